/*
 * Builds the shop screen from the live packs in StorePacks, the config tables and the player's
 * records. BeforeData asks the server for the stores and meanwhile shows the packs already held;
 * the reply passes through MergeStores and rebuilds the categories only when packs came or went.
 * RefreshCateList sorts packs into cateDict, adds categories that can stand without packs, and
 * selects one. ShowCategory then hides all pages and fills the chosen one, whose cells hand a
 * config row to PurchaseManager when tapped. TimeProgress moves the countdowns on without filling
 * the cells again.
 */
#include "shop/shop_new_view.h"
#include "shop/param_keys.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/log_manager.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "rules/things.h"
#include "services/purchase_manager.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/armor_tip.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {
namespace {

std::string Thousands(int64_t number) { return GameUtils::FormatThousandNumber(number); }

bool GivesGoldDiamonds() { return Config::Constants().PurchaseGiveGoldDiamond == 1; }

bool IsZhongdong() { return Inst<LocaleManager>().IsZhongdong(); }

// The buy buttons of all the cells end here. Without a purchase manager the tap does nothing.
void Buy(const Ptr<const config::Purchase>& purchase) {
  if (const auto manager = Inst<GameSystem>().GetManager<PurchaseManager>()) {
    manager->Purchase(purchase);
  }
}

// The row of the group that sells the pack's product, if any.
Ptr<const config::Purchase> RowOf(const ShopData& pack) {
  // The key is looked for within the pack's own group only, so the same product sold by another
  // group is not found here.
  for (const auto& row : Config::PurchaseHashList()[pack.GroupId]) {
    if (row->PurchaseKey == pack.PurchaseKey) return row;
  }
  return nullptr;
}

// The first group, in table order, that sells the product.
std::string GroupOfKey(const std::string& purchaseKey) {
  // An empty key means that the caller names no product; it is turned away before the scan so that
  // it cannot match a row with an empty key.
  if (purchaseKey.empty()) return "";
  for (const std::string& group : Config::PurchaseHashList().Keys()) {
    for (const auto& row : Config::PurchaseHashList()[group]) {
      if (row->PurchaseKey == purchaseKey) return group;
    }
  }
  return "";
}

void ShowLimit(int limit, toolkit::Widget& group, toolkit::Text& plain, toolkit::Text& zd) {
  // A limit below 1 means no limit to show, and the texts are then left as they were. Otherwise
  // just one of the two number fields is visible, chosen by the language.
  group.SetVisible(limit >= 1);
  if (limit < 1) return;
  const bool rtl = IsZhongdong();
  (rtl ? zd : plain).SetText(Thousands(limit));
  zd.SetVisible(rtl);
  plain.SetVisible(!rtl);
}

// The lines that a cell lists: the diamonds are shown apart, so their line is left out.
std::vector<RewardData> ThingLines(const config::Purchase& row, bool extraDiamonds) {
  auto rewards = ShopNewCommon::GetReWardData(row, extraDiamonds);
  // Only a diamond line with extra diamonds is dropped: 500 with 50 extra goes, while 500 with 0
  // extra stays in the list. The check looks at the first line alone, so it counts on
  // GetReWardData putting that line in front.
  if (!rewards.empty() && rewards.front().id == Config::ResourceIds().DiamondId &&
      rewards.front().extraCount >= 1) {
    rewards.erase(rewards.begin());
  }
  return rewards;
}

void ShowLines(toolkit::List& list, Object* owner, const std::vector<RewardData>& lines) {
  list.Show<UIRewardItemH>(
      owner, lines, [](UIRewardItemH& cell, const RewardData& line) { cell.InitData(line); });
  // A cell can be filled again for another pack, and its list would otherwise stay scrolled to
  // where the last one was left.
  list.GetScrollPane().ScrollToStart();
}

}  // namespace

// Splits the store's price text at its first digit: "$4.99" gives the symbol "$" and the label
// "4.99", and "US$0.99" splits after three characters. Both fields are cleared when there is no
// row, the text is too short or blank, or no symbol stands before the first digit.
void LocalizeCurrencyShow(const BuyButtonParts& button, const config::Purchase* purchaseItem) {
  if (!purchaseItem) {
    button.label.SetText("");
    button.sybol.SetText("");
    return LogDebug("LocalizeCurrencyShow purchaseItem is null");
  }
  const std::string all = PurchaseManager::GetPriceStr(purchaseItem);
  // Two characters are the least that can hold a symbol and a digit.
  if (all.size() < 2 || all.find_first_not_of(" \t\r\n") == std::string::npos) {
    button.label.SetText("");
    button.sybol.SetText("");
    return LogDebug("LocalizeCurrencyShow allStr.Length < 2");
  }
  const auto digit = std::ranges::find_if(all, [](char c) { return c >= '0' && c <= '9'; });
  // The value -1 stands for a text without digits and 0 for one that starts with a digit; both
  // fail the check below.
  const int symbolLength = digit == all.end() ? -1 : static_cast<int>(digit - all.begin());
  if (symbolLength < 1) {
    button.label.SetText("");
    button.sybol.SetText("");
    return LogDebug("LocalizeCurrencyShow symbolLength < 1      symbolLength:{0}", symbolLength);
  }
  button.sybol.SetText(all.substr(0, static_cast<size_t>(symbolLength)));
  button.label.SetText(all.substr(static_cast<size_t>(symbolLength)));
  const int tokens = UICommon::GetGoodsOwnCount(Config::GoodsIds().PurchaseTokenId);
  const int price = ShopUtil::TokenPrice(*purchaseItem);
  // Owning exactly the price is enough: 5 tokens for a price of 5 selects "true".
  button.isPass.Select(price <= tokens ? "true" : "false");
  button.officon.InitWithTid(Config::GoodsIds().PurchaseTokenId);
  // The whole tokens that the payment takes, not the dollars: a $0.99 pack takes one.
  button.offnum.SetText("x" + ToText(price));
}

namespace shopNew {

void UIRewardItem::InitData(const RewardData& reward, bool showNum) {
  tid = reward.id;
  thingIcon.InitWithTid(tid);
  num.SetVisible(showNum);
  if (showNum) {
    num.SetText("×" + GameUtils::FormatNumber(int64_t{reward.count}));
  } else {
    // The caller shows the count elsewhere, so whatever text the icon holds is cleared.
    thingIcon.SetText("");
  }
  onClick.Set(this, [this](toolkit::EventContext& event) {
    // Without this the tap would go on to the row that holds the icon, and a chest's row would
    // open its window on top of the tooltip.
    event.StopPropagation();
    // An armour shows the blacksmith's tooltip; a second tap puts it away.
    if (const auto armor = Config::ArmorHash().Find(tid)) return ShowArmorTip(*this, *armor);
    SinglePopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(tid), *this);
  });
}

}  // namespace shopNew

// Fills one reward line in one of two main looks, diamonds or a thing, and ties a tap to the chest
// window where the reward is a chest. Cells are filled again for other rewards, so each branch has
// to select its own state.
void UIRewardItemH::InitData(const RewardData& reward) {
  if (reward.id == Config::ResourceIds().DiamondId) {
    cateState.Select("diamond");
    // Diamonds have three forms. 500 without extra shows the big picture and "500"; 500 with 50
    // extra shows two icons with "500 + " and "50" where packs give gold diamonds, and otherwise
    // one icon with both numbers in a single text.
    if (reward.extraCount < 1) {
      goldDiamondIcon.InitWithBigDiamond("diamond_4");
      hasNormalDiamond.Select("false");
      goldDiamondNum.SetText(Thousands(reward.count));
    } else if (GivesGoldDiamonds()) {
      diamondIcon1.InitWithTid(Config::ResourceIds().DiamondId);
      goldDiamondIcon1.InitWithTid(Config::ResourceIds().GoldDiamondId);
      hasNormalDiamond.Select("true");
      goldDiamondNum1.SetText(Thousands(reward.count) + " + ");
      diamondNum1.SetText(Thousands(reward.extraCount));
    } else {
      goldDiamondIcon.InitWithTid(Config::ResourceIds().DiamondId);
      hasNormalDiamond.Select("false");
      goldDiamondNum.SetText(Thousands(reward.count) + " " +
                             GameUtils::FormatPlus(Thousands(reward.extraCount)));
    }
  } else {
    cateState.Select("thing");
    thingItem.InitData(reward, /*showNum=*/false);
    // The card names every kind of thing, soldiers and decrees too, and armour in its colour.
    thingInfoPop.InitWithTid(reward.id, /*isHeroFragment=*/true);
    thingNum.SetText(reward.extraCount >= 1
                         ? Thousands(reward.count) + " " +
                               GameUtils::FormatPlus(Thousands(reward.extraCount))
                         : Thousands(reward.count));
    // The name is borrowed from the info card, so it has to be read after the card's InitWithTid
    // has filled in the title.
    thingName.SetText(thingInfoPop.title.GetText());
  }
  // A reward is a chest when the treasure pack table has rows under its id.
  const bool chest = !Config::TreasurePackHashList()[reward.id].empty();
  thingItem.viewFlag.SetVisible(chest);
  const std::string id = reward.id;
  // Set on every fill, chest or not, so that a cell used before for a chest does not open that
  // chest again.
  onClick.Set(this, [chest, id] {
    if (chest) OpenWindow(ViewId::CheckChestView, {{kGid, id}});
  });
}

// Shows a pack's own diamonds and its extra ones. Two icons appear only where packs give gold
// diamonds and there are extra ones: 500 and 50 become "500 + " and "50". In the other cases a
// single icon and text carry both, and its icon follows the kind of diamond given.
void DiamondDisplay::Show(int count, int extraCount) {
  const auto& ids = Config::ResourceIds();
  if (GivesGoldDiamonds() && extraCount >= 1) {
    goldDiamondIcon1.InitWithTid(ids.GoldDiamondId);
    goldDiamondNum1.SetText(Thousands(count) + " + ");
    diamondIcon1.InitWithTid(ids.DiamondId);
    diamondNum1.SetText(Thousands(extraCount));
    hasNormalDiamond.Select("true");
    return;
  }
  goldDiamondIcon.InitWithTid(GivesGoldDiamonds() ? ids.GoldDiamondId : ids.DiamondId);
  hasNormalDiamond.Select("false");
  goldDiamondNum.SetText(extraCount >= 1
                             ? Thousands(count) + " " + GameUtils::FormatPlus(Thousands(extraCount))
                             : Thousands(count));
}

void UINormalItem::InitData(const ShopData& shopData) {
  const auto& rows = Config::PurchaseHashList()[shopData.GroupId];
  // The row's place in its group is needed as well as the row, since InitUI picks the picture by
  // it. If no row has the key, the cell keeps what it showed.
  for (int i = 0; i < rows.size(); ++i) {
    if (rows[i]->PurchaseKey != shopData.PurchaseKey) continue;
    return InitUI(rows[i], !shopData.NoExtraDiamond, i);
  }
}

void UINormalItem::InitUI(const Ptr<const config::Purchase>& purchase, bool giveExtraDiamond,
                          int index) {
  // Rows 0 to 5 have a picture of their own; from row 6 on, picture 4 is used again.
  const int n = index <= 5 ? index : 4;
  const bool gold = GivesGoldDiamonds();
  bigDiamondIcon.SetIcon(
      UIUitls::IconPath("ShopsResident", (gold ? "gold_diamond_" : "diamond_") + ToText(n)));
  // Without gold diamonds the cell shows the extra ones whatever the pack's flag.
  DiamondDisplay::Of(*this).Show(
      purchase->Diamond,
      (!gold || giveExtraDiamond) && purchase->ExtraDiamond > 0 ? purchase->ExtraDiamond : 0);
  unionGiftGp.SetVisible(!purchase->UnionGift.empty());
  if (const auto gift = Config::UnionGiftHash().Find(purchase->UnionGift)) {
    unionGiftIcon.SetIcon(UIUitls::IconPath("UnionGift", gift->IconLabel));
    const std::string id = purchase->UnionGift;
    unionGiftIcon.onClick.Set(this, [this, id](toolkit::EventContext& event) {
      // Keeps the tap on the gift icon from reaching the widgets around it.
      event.StopPropagation();
      PopupV(toolkit::Create<UIThingInfoPop>(this).InitWithTid(id), unionGiftIcon);
    });
  }
  LocalizeCurrencyShow(buyButton, purchase.get());
  buyButton.onClick.Set(this, [purchase] { Buy(purchase); });
}

void UINormalCom::InitData(const std::vector<Ptr<ShopData>>& dataList) {
  if (dataList.empty()) return;
  // The renderer below reads this member whenever the list asks for a cell, which may be long
  // after this call, so the list is kept here and not borrowed from the caller.
  packs_ = dataList;
  // The page's title and text come from the first pack's group alone, whatever groups the other
  // packs have.
  if (const auto group = Config::PurchaseGroupHash().Find(dataList.front()->GroupId)) {
    // The title is set inside colour tags, so brackets of its own are escaped lest they be read as
    // markup.
    groupName.SetText(
        Format("[color=#ffffff,#ffda78]{0}[/color]", toolkit::EscapeMarkup(group->Title)));
    desc.SetText(
        Format("[color=#ffda78,#ffffff]{0}[/color]", toolkit::EscapeMarkup(group->Description)));
    // The banner is loaded only while the page has none; later visits keep the first one.
    if (backTopImg.GetIcon().empty()) backTopImg.SetIcon(UIUitls::LoadJpg("shopnew", group->NewUI));
  }
  cateList.SetRenderer<UINormalItem>(this, [this](int i, UINormalItem& cell) {
    cell.InitData(*packs_.at(static_cast<size_t>(i)));
  });
  // Comes after the renderer is set and packs_ is filled, since the list draws its cells from
  // both.
  cateList.SetNumItems(packs_.size());
}

void UISuperValueItem::InitData(const Ptr<ShopData>& shopData) {
  _shopData = shopData;
  ShowLimit(shopData->PurchaseLimit, limitBuyGp, limitNum, zdLimitNum);
  // Looked up without a check: the packs reach this page through GetCateGoryDic, which drops those
  // whose group is not in the table.
  const auto group = Config::PurchaseGroupHash()[shopData->GroupId];
  backImg.SetIcon(UIUitls::LoadJpg("shopnew", group->NewUI));
  groupName.SetText(
      Format("[color=#ffda78,#ffffff]{0}[/color]", toolkit::EscapeMarkup(group->Title)));
  desc.SetText(group->Description);
  if (const auto row = RowOf(*shopData)) InitListData(row, !shopData->NoExtraDiamond);
  TimeProgress();
}

void UISuperValueItem::InitListData(const Ptr<const config::Purchase>& purchase,
                                    bool hasExtraDiamond) {
  auto lines = ShopNewCommon::GetReWardData(*purchase, hasExtraDiamond);
  // The pack's diamonds have a line of their own only with extra ones; a pack that gives diamonds
  // says so all the same.
  const std::string& diamondId = Config::ResourceIds().DiamondId;
  // A pack with 500 diamonds and no extra ones may have no diamond line, so one is put in front.
  // Its extra count of 0 makes UIRewardItemH use the big picture with a single number.
  if (purchase->Diamond > 0 && (lines.empty() || lines.front().id != diamondId)) {
    lines.insert(lines.begin(), {diamondId, purchase->Diamond, 0});
  }
  ShowLines(rewardList, this, lines);
  LocalizeCurrencyShow(buyButton, purchase.get());
  buyButton.onClick.Set(this, [purchase] { Buy(purchase); });
}

void UISuperValueItem::TimeProgress() {
  if (!_shopData) return;
  timeGp.SetVisible(_shopData->ShowLeftTime);
  if (!_shopData->ShowLeftTime) return;
  // At zero or below the text is left alone, so the last time shown stays until the cell is filled
  // again.
  if (const int left = _shopData->LeftTime(); left > 0) {
    timeTxt.SetText(GameUtils::FormatLeftTime(left));
  }
}

void UISuperValueCom::InitData(const std::vector<Ptr<ShopData>>& dataList) {
  // The swipe hint plays to its end once a run.
  static bool scrollTip = false;
  packs_ = dataList;
  cateList.SetVirtual();
  cateList.SetRenderer<UISuperValueItem>(this, [this](int i, UISuperValueItem& cell) {
    cell.InitData(packs_.at(static_cast<size_t>(i)));
  });
  cateList.SetNumItems(packs_.size());
  // With a single pack there is nothing to swipe to, so neither the hint nor, below, the touch
  // scrolling is turned on.
  if (packs_.size() >= 2 && !scrollTip) {
    finger.SetVisible(true);
    fingerTip.Play({.times = 2, .delay = 0.3f}, {this, [this] {
                                                   scrollTip = true;
                                                   finger.SetVisible(false);
                                                 }});
  }
  cateList.GetScrollPane().SetTouchEffect(packs_.size() >= 2);
}

void UISuperValueCom::TimeProgress() {
  // The list is virtual and has cells just for the rows near the view. A row scrolled in later
  // gets its time from InitData.
  for (UISuperValueItem* cell : cateList.Rows<UISuperValueItem>()) cell->TimeProgress();
}

// The castle fund.

void UICastleFundItem::InitData(const CastleReward& reward, int castleLevel, bool lastRow,
                                int64_t eventId) {
  rewardList.SetVirtual();
  ShowLines(rewardList, this, reward.rewardDataList);
  // The button has three outcomes. Fund bought, level reached and award unclaimed: live, with the
  // red mark. The same but claimed: the button gives way to the claimed picture. Fund not bought
  // or level not reached: visible but grayed, even if the award is logged as claimed.
  const bool bought = Data::UserFirstLog()->purchaseCastleFund;
  const bool reached = castleLevel >= reward.requireLevel;
  const bool open = bought && reached;
  claimButton.SetVisible(!open || !reward.claimed);
  claimButton.SetGrayed(!open);
  claimedImg.SetVisible(open && reward.claimed);
  markTip.SetVisible(open && !reward.claimed);
  // The arrow follows the castle level alone, so it shows progress even to a player without the
  // fund.
  arrowImg.SetGrayed(!reached);
  arrowImg.SetVisible(!lastRow);
  conditionFailTip.SetVisible(false);
  conditionTxt.SetText(LocaleText(LocaleKey::ShopNew_requireCastle, reward.requireLevel));
  // A grayed button still explains itself.
  claimButton.onClick.Set(this, [bought, reached, level = reward.requireLevel, eventId] {
    if (!bought) return Tips(MessageKey::Activity_buyFundGroup, TIPSICON::ALERT);
    if (!reached) return Tips(MessageKey::Common_castleShortage, TIPSICON::ALERT, level);
    SendCommand(CommandType::GET_EVENT_AWARD, {{kEid, Config::EventIds().CastleFundEventId},
                                               {kEventId, eventId},
                                               {kAwardId, std::to_string(level)}});
  });
}

// The packs are ignored, as the page draws on config and the player's records. This is why it also
// works with the empty list that RefreshCateList and RefreshCastleFundClaimState give it.
void UICastleFundCom::InitData(const std::vector<Ptr<ShopData>>&) {
  const auto group = Config::PurchaseGroupHash().Find(Config::PurchaseGroupIds().CastleFundId);
  if (!group) return;
  groupName.SetText(group->Title);
  backTopImg.SetIcon(UIUitls::LoadJpg("shopnew", group->NewUI));
  const auto& rows = Config::PurchaseHashList()[group->Id];
  if (rows.empty()) return;
  // The description has a slot for the fund's total, plain and extra together: 500 and 50 put 550
  // into the text.
  desc.SetText(Format(group->Description, Thousands(rows[0]->Diamond + rows[0]->ExtraDiamond)));
  InitUI(rows[0]);
}

void UICastleFundCom::InitUI(const Ptr<const config::Purchase>& purchase) {
  LocalizeCurrencyShow(buyButton, purchase.get());
  buyButton.SetVisible(!Data::UserFirstLog()->purchaseCastleFund);
  buyButton.onClick.Set(this, [purchase] { Buy(purchase); });
  const std::string& eid = Config::EventIds().CastleFundEventId;
  rewards_.clear();
  for (const std::string& key : Config::CastleFundEventAwardHashList().Keys()) {
    CastleReward reward = ShopNewCommon::MakeCastleReward(key);
    // A reward is claimed when the player's logs hold this event with the reward's key as award
    // id. The claim button sends the level as that id, so key and level have to agree.
    reward.claimed = std::ranges::any_of(Data::EventAwardLogs(), [&](const auto& log) {
      return log->eid == eid && log->awardId == key;
    });
    rewards_.push_back(std::move(reward));
  }
  // Stays 0 when no castle fund event is in its started state; the claim command then carries 0.
  eventId_ = 0;
  for (const auto& event : Data::CommonEvents()) {
    if (event->eid == eid && event->state == proto::CommonEvent::EventState::STATE_START) {
      eventId_ = event->id;
      break;
    }
  }
  // Sorted before the list is drawn because the row at the end, taken as the highest level, is the
  // one without an arrow.
  std::ranges::stable_sort(rewards_, {}, &CastleReward::requireLevel);
  castleLevel_ = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  cateList.SetRenderer<UICastleFundItem>(this, [this](int i, UICastleFundItem& row) {
    row.InitData(rewards_.at(static_cast<size_t>(i)), castleLevel_,
                 i + 1 == static_cast<int>(rewards_.size()), eventId_);
  });
  cateList.SetNumItems(rewards_.size());
}

// The supply depots.

namespace {

// A week's depot, or a longer one.
constexpr int kWeekDays = 7;

// "diamonds;thing ids;counts", as the server writes a depot's award of the day.
std::vector<RewardData> DailyAwardLines(const std::string& dailyAwards) {
  std::vector<RewardData> lines;
  const auto parts = Split(dailyAwards, ';');
  // Anything but three parts gives no lines at all. In a proper award a first part of "20" becomes
  // a line of 20 diamonds, while 0 or a text that is no number adds none.
  if (parts.size() != 3) return lines;
  if (const int diamonds = ParseInt(parts[0]).value_or(0); diamonds > 0) {
    lines.push_back({.id = Config::ResourceIds().DiamondId, .count = diamonds});
  }
  for (const auto& [id, count] : PairLists<int>(parts[1], parts[2])) {
    lines.push_back({.id = id, .count = count});
  }
  return lines;
}

}  // namespace

// The same cell may show a pack on sale at one time and an owned depot at another, so both
// InitData overloads start by hiding what the other could have left visible.
void UISupplyDepotItem::Reset() {
  buyButton.SetVisible(false);
  claimButton.SetVisible(false);
  claimedGp.SetVisible(false);
  markTip.SetVisible(false);
}

// False means that the group is unknown and the texts were not touched; an owned depot is then
// shown without award lines.
bool UISupplyDepotItem::ShowGroup(const std::string& group) {
  const auto row = Config::PurchaseGroupHash().Find(group);
  if (!row) return false;
  cateName.SetText(row->Title);
  desc.SetText(row->Description);
  backImg.SetIcon(UIUitls::LoadJpg("shopnew", row->NewUI));
  return true;
}

void UISupplyDepotItem::Finish(int days, const std::vector<RewardData>& lines) {
  // Seven days or fewer select "week", and so does the 0 that stands for an unknown length; 30
  // selects "month".
  cateState.Select(days > kWeekDays ? "month" : "week");
  rewardList.SetVirtual();
  ShowLines(rewardList, this, lines);
}

// The look of a depot on sale: a price, both length tips, and no days left. If the pack has no
// row, the buy button stays hidden and the list is empty.
void UISupplyDepotItem::InitData(const Ptr<ShopData>& onSale) {
  Reset();
  dayGp.SetVisible(false);
  tip7.SetVisible(true);
  tip30.SetVisible(true);
  groupId = onSale->GroupId;
  ShowGroup(groupId);
  int days = 0;
  std::vector<RewardData> lines;
  if (const auto row = RowOf(*onSale)) {
    days = row->SupplyDay.value_or(0);
    lines = ShopNewCommon::GetReWardData(*row, !onSale->NoExtraDiamond);
    LocalizeCurrencyShow(buyButton, row.get());
    buyButton.SetVisible(true);
    buyButton.onClick.Set(this, [row] { Buy(row); });
  }
  Finish(days, lines);
}

// The look of a depot the player owns: days left and a claim button in place of the price. Its
// award lines come from the server's record and not from the config row.
void UISupplyDepotItem::InitData(const Ptr<proto::SupplyDepot>& owned) {
  Reset();
  claimButton.SetVisible(true);
  groupId = owned->purchaseGroupId;
  int days = 0;
  std::vector<RewardData> lines;
  if (ShowGroup(groupId)) {
    const auto& rows = Config::PurchaseHashList()[groupId];
    // The record names only the group, so the length is taken from the group's first row.
    if (!rows.empty()) days = rows[0]->SupplyDay.value_or(0);
    if (!owned->dailyAwards.empty()) lines = DailyAwardLines(owned->dailyAwards);
  }
  tip7.SetVisible(false);
  tip30.SetVisible(false);
  dayGp.SetVisible(true);
  (IsZhongdong() ? zdDayLeft : dayLeft).SetText(Thousands(owned->leftDays));
  zdDayLeft.SetVisible(IsZhongdong());
  dayLeft.SetVisible(!IsZhongdong());
  // A depot never claimed has no day yet.
  const bool claimed = !owned->supplyDay.empty() && owned->supplyDay == GameUtils::TodayUTC();
  // The day is compared as text with today's date in UTC. A depot claimed yesterday is therefore
  // open again at the first fill after UTC midnight.
  claimedGp.SetVisible(claimed);
  claimButton.SetVisible(!claimed);
  markTip.SetVisible(!claimed);
  // Takes the id by value, so the handler does not depend on the cell's or the record's later
  // state.
  claimButton.onClick.Set(this, [id = owned->id] {
    SendCommand(CommandType::GET_SUPPLY_DEPOT_AWARD, {{kSupplyDepotId, id}});
  });
  Finish(days, lines);
}

void UISupplyDepotCom::InitData(const std::vector<Ptr<ShopData>>& dataList) {
  // By the groups' order; an owned depot takes the place of what is on sale in its slot.
  std::map<int, Entry> byOrder;
  for (const auto& pack : dataList) {
    if (const auto group = Config::PurchaseGroupHash().Find(pack->GroupId)) {
      // The order number is the slot: of two packs with the same number the later one stays.
      byOrder[group->OrderNum] = pack;
    }
  }
  for (const auto& depot : Data::SupplyDepots()) {
    const auto group = Config::PurchaseGroupHash().Find(depot->purchaseGroupId);
    // A depot that has run out is passed over, which leaves its slot to the pack on sale. With
    // packs in slots 3 and 2 and a running depot in slot 2, the page lists the pack of slot 3 and
    // then the depot.
    if (group && depot->leftDays > 0) byOrder[group->OrderNum] = depot;
  }
  contentList.clear();
  // The map runs from the lowest order up and the page shows the highest first, hence the backward
  // walk.
  for (auto it = byOrder.rbegin(); it != byOrder.rend(); ++it) contentList.push_back(it->second);
  InitUI();
}

void UISupplyDepotCom::InitUI() {
  cateList.SetVirtual();
  cateList.SetRenderer<UISupplyDepotItem>(this, [this](int i, UISupplyDepotItem& cell) {
    // The entry's type picks the overload of InitData: a pack on sale or an owned depot.
    std::visit([&cell](const auto& entry) { cell.InitData(entry); },
               contentList.at(static_cast<size_t>(i)));
  });
  cateList.SetNumItems(contentList.size());
}

void UICommonItem::InitData(const Ptr<ShopData>& pack) {
  // Kept for TimeProgress, which runs again and again after this fill.
  shopData = pack;
  newGp.SetVisible(pack->IsNew);
  ShowLimit(pack->PurchaseLimit, limitBuyGp, limitNum, zdLimitNum);
  const auto group = Config::PurchaseGroupHash().Find(pack->GroupId);
  if (!group) return;
  groupName.SetText(group->Title);
  desc.SetText(group->Description);
  backImg.SetIcon(UIUitls::LoadJpg("shopnew", group->NewUI));
  if (const auto row = RowOf(*pack)) InitUI(row, !pack->NoExtraDiamond);
}

void UICommonItem::InitUI(const Ptr<const config::Purchase>& purchase, bool extraDiamonds) {
  // The diamonds come from the row itself, whether or not the reward list holds their line.
  DiamondDisplay::Of(*this).Show(purchase->Diamond, extraDiamonds ? purchase->ExtraDiamond : 0);
  ShowLines(rewardList, this, ThingLines(*purchase, extraDiamonds));
  specialGp.SetVisible(!purchase->Tag.empty());
  tagTxt.SetText(purchase->Tag);
  const int discount = purchase->Discount.value_or(0);
  // A tag takes precedence: a pack with both a tag and a discount shows the tag only.
  discountGp.SetVisible(purchase->Tag.empty() && discount > 0);
  if (discount > 0) {
    const std::string number = ToText(discount, "###,##0.#");
    discountTxt.SetText(GameUtils::FormatPercent(number));
  }
  LocalizeCurrencyShow(buyButton, purchase.get());
  buyButton.onClick.Set(this, [purchase] { Buy(purchase); });
  TimeProgress();
}

void UICommonItem::TimeProgress() {
  // A pack that shows no time counts as having 0 left, so one test hides the clock both for it and
  // for a pack that has run out.
  const int left = shopData && shopData->ShowLeftTime ? shopData->LeftTime() : 0;
  timeGp.SetVisible(left >= 1);
  if (left >= 1) timeTxt.SetText(GameUtils::FormatLeftTime(left));
}

void UICommonCom::InitData(const std::vector<Ptr<ShopData>>& dataList) {
  packs_ = dataList;
  cateList.SetRenderer<UICommonItem>(this, [this](int i, UICommonItem& cell) {
    // The cells share the page's pack objects, so times that MergeStores updates in place reach
    // the clocks at the next TimeProgress.
    cell.InitData(packs_.at(static_cast<size_t>(i)));
  });
  cateList.SetNumItems(packs_.size());
}

void UICommonCom::TimeProgress() {
  for (UICommonItem* cell : cateList.Rows<UICommonItem>()) cell->TimeProgress();
}

void UIDailyItem::InitData(const std::string& groupId, bool bought, int index) {
  // The chest picture goes by the row in the list, counted from 0, and not by anything in the
  // pack.
  chestIcon.SetIcon(UIUitls::LoadJpg("shopnew", "daily/box_level" + ToText(index)));
  const auto group = Config::PurchaseGroupHash().Find(groupId);
  if (!group) return;
  cateName.SetText(group->Title);
  const auto& rows = Config::PurchaseHashList()[groupId];
  // A daily group sells through its first row; any further rows are not shown here.
  if (!rows.empty()) InitUI(rows[0], rows[0]->ExtraDiamond > 0, bought);
  // The cell has two faces: the button and the chest turn it to the rewards, and the back button
  // returns it to the front.
  checkButton.onClick.Set(this, [this] { pageState.Select("reward"); });
  chestIcon.onClick.Set(this, [this] { pageState.Select("reward"); });
  backButton.onClick.Set(this, [this] { pageState.Select("main"); });
}

void UIDailyItem::InitUI(const Ptr<const config::Purchase>& purchase, bool extraDiamonds,
                         bool bought) {
  // The diamonds come from the row itself, whether or not the reward list holds their line.
  DiamondDisplay::Of(*this).Show(purchase->Diamond, extraDiamonds ? purchase->ExtraDiamond : 0);
  ShowLines(rewardList, this, ThingLines(*purchase, extraDiamonds));
  buyButton.SetVisible(!bought);
  buyedGp.SetVisible(bought);
  newGp.SetVisible(!bought);
  LocalizeCurrencyShow(buyButton, purchase.get());
  buyButton.onClick.Set(this, [purchase] { Buy(purchase); });
}

void UIDailyOfferCom::InitData(const std::vector<Ptr<ShopData>>& dataList) {
  const auto log = Data::DailyLog();
  // The day's log holds the bought group ids as one text split by commas; without a log or with an
  // empty text nothing counts as bought.
  bought_ = log && !log->offerIds.empty() ? Split(log->offerIds, ',') : std::vector<std::string>{};
  // Bought groups and live packs are merged by order number so that an offer stays in its place
  // after it is bought. With group a of order 1 bought and group b of order 2 on sale, the rows
  // are b, a.
  std::map<int, std::string> byOrder;
  for (const std::string& id : bought_) {
    if (const auto group = Config::PurchaseGroupHash().Find(id)) byOrder[group->OrderNum] = id;
  }
  for (const auto& pack : dataList) {
    if (const auto group = Config::PurchaseGroupHash().Find(pack->GroupId)) {
      byOrder[group->OrderNum] = pack->GroupId;
    }
  }
  ids_.clear();
  for (auto entry = byOrder.rbegin(); entry != byOrder.rend(); ++entry)
    ids_.push_back(entry->second);
  if (!ids_.empty()) {
    // Every id in ids_ was found in the group table above, so the lookup needs no check.
    backTopImg.SetIcon(UIUitls::LoadJpg("shopnew", Config::PurchaseGroupHash()[ids_[0]]->NewUI));
  }
  cateList.SetVirtual();
  cateList.SetRenderer<UIDailyItem>(this, [this](int i, UIDailyItem& cell) {
    const std::string& id = ids_.at(static_cast<size_t>(i));
    cell.InitData(id, std::ranges::find(bought_, id) != bought_.end(), i);
  });
  cateList.SetNumItems(ids_.size());
  // Scrolling by touch starts at four offers.
  cateList.GetScrollPane().SetTouchEffect(ids_.size() >= 4);
  RefreshState();
  chestIcon.onClick.Set(this, [this] {
    const auto daily = Data::DailyLog();
    // The log is read at the tap and not at the fill, so a second tap after the record has changed
    // does nothing.
    if (daily && daily->freeOffer) return;
    const std::string& pack = Config::Constants().DailyFreeOfferPack;
    if (!pack.empty()) {
      std::vector<std::string> things;
      for (const auto& row : Config::TreasurePackHashList()[pack]) things.push_back(row->ThingId);
      // The rewards fly from the chest's centre, turned into root coordinates. This plays before
      // the server has answered, and the command is sent even when there is nothing to play.
      const Vector2 from = chestIcon.LocalToRoot({chestIcon.Width() / 2, chestIcon.Height() / 2});
      if (!things.empty()) GetThing::Inst().GetRewards(things, from);
    }
    SendCommand(CommandType::GET_DAILY_FREE_OFFER);
  });
}

// Gives the offer's row in the list as drawn, or -1 if it is not there. JumpToGroup needs it
// because bought offers shift the rows.
int UIDailyOfferCom::RowOf(const std::string& groupId) const {
  const auto found = std::ranges::find(ids_, groupId);
  return found == ids_.end() ? -1 : static_cast<int>(found - ids_.begin());
}

void UIDailyOfferCom::RefreshState() {
  // This runs while the page is being filled, so it may only draw the category buttons again.
  // Selecting a category here would fill the page once more and never end.
  if (const auto view = GetOpenedView<ShopNewView>()) view->RefreshRedTip();
  const auto log = Data::DailyLog();
  const bool taken = log && log->freeOffer;
  boxState.Select(taken ? "open" : "close");
  timeTxt.SetVisible(taken);
  freeClaimDesc.SetVisible(!taken);
  // The clock is set at once so that it does not show an old text until the next TimeProgress.
  if (taken) TimeProgress();
}

void UIDailyOfferCom::TimeProgress() {
  const auto log = Data::DailyLog();
  if (log && log->freeOffer) {
    // A taken free offer counts down to the next day.
    timeTxt.SetText(GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow()));
  }
}

void UIFirstPurchaseCom::InitReward(const config::Rows<config::TreasurePack>& treasurePacks) {
  backImg.SetIcon(UIUitls::LoadJpg("shopnew/firstpurchase", "firstpurchase"));
  std::vector<RewardData> lines;
  for (const auto& row : treasurePacks) lines.push_back({row->ThingId, row->Number, 0});
  rewardList.Show<shopNew::UIRewardItem>(this, lines,
                                         [](shopNew::UIRewardItem& cell, const RewardData& line) {
                                           cell.InitData(line, /*showNum=*/true);
                                         });
  buyButton.onClick.Set(this, [] {
    const auto view = GetOpenedView<ShopNewView>();
    // The button leads to the first live pack, read at the tap. Without an open shop or any live
    // packs it does nothing.
    const auto& packs = Inst<StorePacks>().ShopDataList;
    if (!view || !packs || packs->empty()) return;
    view->JumpToGroup(packs->front()->PurchaseKey);
  });
}

// Brings the held packs in line with the server's list and tells whether packs came or went. With
// A and B held and B and C sent, A is dropped, B is updated in place and C goes in front: C, B,
// and the result is true. If only values changed the result is false and the caller draws nothing
// anew.
bool ShopNewView::MergeStores(const std::vector<Ptr<proto::Store>>& stores) {
  OrderedMap<std::string, Ptr<proto::Store>> byKey;
  for (const auto& store : stores) {
    if (!Config::PurchaseGroupHash().Contains(store->purchaseGroupId)) continue;
    // Of two stores with the same key the first one stays.
    byKey.try_emplace(store->purchaseKey, store);
  }
  auto& packs = Inst<StorePacks>().ShopDataList;
  std::vector<Ptr<ShopData>> list = packs.value_or(std::vector<Ptr<ShopData>>{});
  bool changed = false;
  std::vector<std::string> known;
  std::erase_if(list, [&](const Ptr<ShopData>& pack) {
    known.push_back(pack->PurchaseKey);
    const auto store = byKey.Find(pack->PurchaseKey);
    if (store) {
      // The object is updated and not replaced, because pages and cells hold pointers to it and
      // read their times from it.
      pack->UpdateValue(**store);
      return false;
    }
    changed = true;
    return true;
  });
  for (const auto& [key, store] : byKey) {
    if (std::ranges::find(known, key) != known.end()) continue;
    // Each new pack goes to the front, so several new ones end up in the reverse of the server's
    // order.
    list.insert(list.begin(), MakePtr<ShopData>(*store));
    changed = true;
  }
  packs = std::move(list);
  return changed;
}

OrderedMap<std::string, std::vector<Ptr<ShopData>>> ShopNewView::GetCateGoryDic(
    const std::vector<Ptr<ShopData>>& packs) {
  OrderedMap<std::string, std::vector<Ptr<ShopData>>> dict;
  for (const auto& pack : packs) {
    const auto group = Config::PurchaseGroupHash().Find(pack->GroupId);
    // A pack whose group or category the tables do not know is left out of the screen but stays in
    // StorePacks. Within a category the packs keep their order.
    if (!group || group->Category.empty() ||
        !Config::PurchaseCategoryHash().Contains(group->Category)) {
      continue;
    }
    dict[group->Category].push_back(pack);
  }
  return dict;
}

void ShopNewView::BeforeData() {
  const auto tokenId = Config::GoodsIds().PurchaseTokenId;
  UI->officon.InitWithTid(tokenId);
  UI->officon.onClick.Set(this, [this, tokenId] { ShowThingInfo(UI->officon, tokenId); });
  // The reply comes later; the rest of this method works with the packs already held, and a failed
  // request leaves them on screen.
  HandleProcessAnyCode<proto::LoadStoresResp>(
      MsgId::ID_LOAD_STORES, proto::LoadStoresReq{}, [this](const proto::LoadStoresResp& reply) {
        if (reply.code == RetCode::SUCCESS && MergeStores(reply.stores)) RefreshCateList();
      });
  if (ViewParam.Contains(kNobilityAwards)) {
    // Copied now and held until OnClose, which shows them when the player leaves the shop.
    for (const auto& award : ViewParam.Get(kNobilityAwards)) {
      nobilityAwards.push_back(MakePtr<proto::ThingInfo>(award));
    }
  }
  const std::string purchaseKey = ViewParam.Get(kPurchaseKey);
  if (const std::string group = GroupOfKey(purchaseKey); !group.empty()) {
    curCateId = Config::PurchaseGroupHash()[group]->Category;
  }
  // A category named by the caller replaces the one derived from the product for the first
  // selection.
  if (ViewParam.Contains(kCategory)) curCateId = ViewParam.Get(kCategory);
  // Has to be set before RefreshCateList, which lists the OtherId category only for a jump.
  jumpHere = ViewParam.Contains(kJump);
  RefreshCateList();
  // Comes after RefreshCateList because a jump needs the category buttons and the chosen page's
  // list to exist.
  if (!purchaseKey.empty()) JumpToGroup(purchaseKey);
  SetUpCumulativeCharge();
}

void ShopNewView::SetUpCumulativeCharge() {
  const auto data = Data::UserPersonalData();
  auto& banner = UI->cumulativePurchased;
  const int now = GameUtils::NowUTC();
  banner.SetVisible(data && now < data->cumulativeChargeEndTime);
  if (data && now < data->cumulativeChargeEndTime) {
    Inst<LogManager>().MarkPoint(100);
    if (const auto row = Config::CumulativeChargeHash().Find(data->cumulativeCharge)) {
      // Diamonds gathered as a share of the step's goal: 250 of 1000 gives 25. The value is capped
      // at 100, and a goal of 0 counts as reached so that nothing is divided by it.
      const float progress =
          row->Diamond > 0 ? std::min(100.0f, static_cast<float>(data->cumulativeChargeDiamond) *
                                                  100 / static_cast<float>(row->Diamond))
                           : 100.0f;
      banner.progressBar.SetValue(static_cast<int>(progress));
      // Taken from the clock once; from here on TimeProgress counts it down.
      cumulativeChargeLeftTime = data->cumulativeChargeEndTime - now;
      banner.timeLeft.SetText(GameUtils::FormatLeftTime(cumulativeChargeLeftTime));
    }
    VorleManager::AddVorle2UI(banner.holder, "Vorles/Activity/Diamond", Vector3(30),
                              Vector3(45, -48, 1000));
  }
  banner.onClick.Set(this, [] {
    OpenFull(ViewId::DiamondWelfareView, {{kType, "purchasedDiamond"}});
    Inst<LogManager>().MarkPoint(101);
  });
}

void ShopNewView::SetData() {
  UI->goldDiamondLabel.InitAsGoldDiamondOnly();
  UI->diamondLabel.InitAsExchangeDiamond();
  UI->diamondLabel.GetChild("n2").SetVisible(false);
  const int tokens = UICommon::GetGoodsOwnCount(Config::GoodsIds().PurchaseTokenId);
  // The count shows again when tokens come while the screen is open.
  UI->tokenGp.SetVisible(tokens != 0);
  if (tokens != 0) UI->offnum.SetText(Thousands(tokens));
}

void ShopNewView::Handle() {
  Watch({DataType::SUPPLY_DEPOTS}, &ShopNewView::RefreshSupplyDepots);
  Watch({DataType::DAILY_LOG}, &ShopNewView::RefreshDailyOffer);
}

void ShopNewView::HandleDataChange(DataType type) {
  // Award logs are tied to the castle fund's refresh here and do not reach the base class; other
  // types go on to it.
  if (type == DataType::EVENT_AWARD_LOGS) {
    return RegisterDataHandler({this, &ShopNewView::RefreshCastleFundClaimState});
  }
  BaseView::HandleDataChange(type);
}

// Only the daily offers can be finished: the free offer must be taken and the group of each live
// pack must be among today's bought ids. With the free offer taken and no entry in cateDict the
// answer is true.
bool ShopNewView::IsAllFinished(const std::string& categoryId) const {
  if (categoryId != Config::PurchaseCategoryIds().DailyOfferId) return false;
  const auto log = Data::DailyLog();
  if (!log || !log->freeOffer) return false;
  const auto bought = Split(log->offerIds, ',');
  const auto* packs = cateDict.Find(categoryId);
  if (!packs) return true;
  return std::ranges::all_of(*packs, [&](const Ptr<ShopData>& pack) {
    return std::ranges::find(bought, pack->GroupId) != bought.end();
  });
}

// Picks what to open when nothing valid is chosen: the first purchase category if shown, else the
// category of the first live pack that has a button, else the first one shown. Empty means that
// nothing is shown.
std::string ShopNewView::DefaultCategory(const std::vector<std::string>& shown) const {
  const auto has = [&](const std::string& id) {
    return std::ranges::find(shown, id) != shown.end();
  };
  for (const std::string& id : {Config::PurchaseCategoryIds().FirstPurchaseId}) {
    if (has(id) && !IsAllFinished(id)) return id;
  }
  if (const auto& packs = Inst<StorePacks>().ShopDataList) {
    for (const auto& pack : *packs) {
      const auto group = Config::PurchaseGroupHash().Find(pack->GroupId);
      if (group && has(group->Category)) return group->Category;
    }
  }
  return shown.empty() ? "" : shown.front();
}

void ShopNewView::RefreshCateList() {
  const auto& ids = Config::PurchaseCategoryIds();
  cateDict = GetCateGoryDic(Inst<StorePacks>().ShopDataList.value_or(std::vector<Ptr<ShopData>>{}));
  // This category has no packs of its own; an empty entry is enough to give it a button while the
  // player has paid nothing.
  if (Data::User()->payDollar <= 0) cateDict.insert_or_assign(ids.FirstPurchaseId, {});
  if (std::ranges::any_of(Data::SupplyDepots(),
                          [](const auto& depot) { return depot->leftDays > 0; })) {
    // A running depot keeps its category alive when no depot is on sale. An entry that already has
    // packs is left as it is.
    cateDict.try_emplace(ids.SupplyDepotId);
  }
  if (const auto log = Data::DailyLog(); log && !log->offerIds.empty()) {
    // Likewise, offers bought today keep the daily page after the last live pack is gone.
    cateDict.try_emplace(ids.DailyOfferId);
  }
  // The castle fund follows its event and not the packs: once finished it goes even if a pack is
  // live, and until then it shows without one.
  if (ActivityCommon::SpecialEventIsFinished(Config::EventIds().CastleFundEventId)) {
    cateDict.erase(ids.CastleFundId);
  } else {
    cateDict.try_emplace(ids.CastleFundId);
  }
  std::vector<std::string> shown = cateDict.Keys();
  // The OtherId category stays hidden unless the screen was opened by a jump that leads to it.
  if (!(jumpHere && curCateId == ids.OtherId)) std::erase(shown, ids.OtherId);
  cateDataList.clear();
  for (const std::string& id : shown) {
    if (const auto row = Config::PurchaseCategoryHash().Find(id)) cateDataList.push_back(row);
  }
  // Larger order numbers come first; equal ones keep the order in which their categories were
  // found.
  std::ranges::stable_sort(cateDataList,
                           [](const auto& a, const auto& b) { return a->OrderNum > b->OrderNum; });
  RenderCateButtons();
  const bool known = !curCateId.empty() && std::ranges::find(shown, curCateId) != shown.end();
  // The player's category survives a rebuild as long as it is still shown, for instance when the
  // store reply comes in while a page is open.
  SelectCategory(known ? curCateId : DefaultCategory(shown));
}

// Draws the buttons and their red marks from cateDataList without choosing a category or touching
// a page, so it can be called whenever a mark may have changed.
void ShopNewView::RenderCateButtons() {
  UI->cateList.SetRenderer<UICateButton>(this, [this](int i, UICateButton& button) {
    button.data = cateDataList.at(static_cast<size_t>(i));
    button.SetText(button.data->Title);
    button.markTip.SetVisible(RoleCommon::RedDot4Shop(button.data->Id));
  });
  UI->cateList.OnClickItem<UICateButton>(
      this, [this](int, UICateButton& button) { ShowCategory(button.data->Id); });
  UI->cateList.SetNumItems(cateDataList.size());
}

// Marks the button and shows its page. An id without a button, the empty one included, changes
// nothing, and the open page and curCateId stay.
void ShopNewView::SelectCategory(const std::string& categoryId) {
  for (size_t i = 0; i < cateDataList.size(); ++i) {
    if (cateDataList[i]->Id != categoryId) continue;
    UI->cateList.ClearSelection();
    UI->cateList.AddSelection(static_cast<int>(i), /*scrollToView=*/true);
    LogDebug("+++++++++++++++>>>>>>>>>jumpToCate={0}", categoryId);
    return ShowCategory(categoryId);
  }
}

void ShopNewView::ShowCategory(const std::string& categoryId) {
  curCateId = categoryId;
  // All pages are hidden first because just one may show, and TimeProgress and the refresh methods
  // go by which page is visible. If the category has no entry, none is shown afterwards.
  for (toolkit::Widget* page :
       {static_cast<toolkit::Widget*>(&UI->normalPage),
        static_cast<toolkit::Widget*>(&UI->superValuePage),
        static_cast<toolkit::Widget*>(&UI->commonPage),
        static_cast<toolkit::Widget*>(&UI->firstPurchasePage),
        static_cast<toolkit::Widget*>(&UI->dailyOfferPage),
        static_cast<toolkit::Widget*>(&UI->castleFundPage),
        static_cast<toolkit::Widget*>(&UI->supplyDepotPage), &UI->chargeBackPage}) {
    page->SetVisible(false);
  }
  const auto* packs = cateDict.Find(categoryId);
  if (!packs) return;
  const auto& ids = Config::PurchaseCategoryIds();
  const auto show = [packs](auto& page) {
    page.SetVisible(true);
    page.InitData(*packs);
  };
  if (categoryId == ids.FirstPurchaseId) {
    UI->firstPurchasePage.SetVisible(true);
    const auto& rows = Config::TreasurePackHashList()[Config::Constants().FirstPurchasePack];
    if (!rows.empty()) UI->firstPurchasePage.InitReward({rows.begin(), rows.end()});
  } else if (categoryId == ids.SuperValueId) {
    show(UI->superValuePage);
  } else if (categoryId == ids.NormalId) {
    show(UI->normalPage);
  } else if (categoryId == ids.DailyOfferId) {
    show(UI->dailyOfferPage);
  } else if (categoryId == ids.CastleFundId) {
    show(UI->castleFundPage);
  } else if (categoryId == ids.SupplyDepotId) {
    show(UI->supplyDepotPage);
  } else {
    // Any category without a page of its own, OtherId among them, uses the common page.
    show(UI->commonPage);
  }
}

// Opens the category that sells the product and scrolls its list to the product's group. A key
// that no group sells leaves the current category selected.
void ShopNewView::JumpToGroup(const std::string& purchaseKey) {
  const std::string group = GroupOfKey(purchaseKey);
  const auto row = Config::PurchaseGroupHash().Find(group);
  SelectCategory(row ? row->Category : "");
  const auto& ids = Config::PurchaseCategoryIds();
  // Reads curCateId again because SelectCategory has just set it, or has left it alone if the
  // category has no button.
  const auto* packs = cateDict.Find(curCateId);
  if (curCateId == ids.FirstPurchaseId || curCateId == ids.NormalId || !packs) return;
  if (curCateId == ids.SupplyDepotId) {
    // The depots' page mixes packs on sale with owned depots in its own order, so the row is
    // looked up in the page's entries and not among the packs.
    const auto& entries = UI->supplyDepotPage.Entries();
    const auto groupOf = [](const UISupplyDepotCom::Entry& entry) {
      return std::visit(
          [](const auto& value) -> std::string {
            // The two kinds of entry name their group by different fields.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Ptr<ShopData>>) {
              return value->GroupId;
            } else {
              return value->purchaseGroupId;
            }
          },
          entry);
    };
    const auto found = std::ranges::find_if(
        entries, [&](const UISupplyDepotCom::Entry& entry) { return groupOf(entry) == group; });
    if (found != entries.end()) {
      UI->supplyDepotPage.cateList.ScrollToView(static_cast<int>(found - entries.begin()),
                                                /*animated=*/false, /*asFirst=*/true);
    }
    return;
  }
  toolkit::List& list = curCateId == ids.DailyOfferId   ? UI->dailyOfferPage.cateList
                        : curCateId == ids.CastleFundId ? UI->castleFundPage.cateList
                        : curCateId == ids.SuperValueId ? UI->superValuePage.cateList
                                                        : UI->commonPage.cateList;
  // A list that holds all its rows in view has nowhere to go.
  if (!list.GetScrollPane().Scrolls(0) && !list.GetScrollPane().Scrolls(1)) return;
  int index = -1;
  if (curCateId == ids.DailyOfferId) {
    // The day's offers are listed by their order, with those bought today among them, so the
    // pack's place among the live packs is not its row.
    index = UI->dailyOfferPage.RowOf(group);
  } else {
    const auto found =
        std::ranges::find_if(*packs, [&](const auto& pack) { return pack->GroupId == group; });
    // The common and super value pages list the packs in this same order, so the place among them
    // is the row.
    if (found != packs->end()) index = static_cast<int>(found - packs->begin());
  }
  if (index < 0) return;
  // An index past the end of the list falls back to the first row.
  list.ScrollToView(index < list.NumItems() ? index : 0, /*animated=*/false, /*asFirst=*/true);
}

// Selecting the category again fills its page anew, which is how a depot just bought or claimed
// changes its look. It also takes the player to that page from any other.
void ShopNewView::RefreshSupplyDepot() {
  RenderCateButtons();
  SelectCategory(Config::PurchaseCategoryIds().SupplyDepotId);
}

void ShopNewView::RefreshSupplyDepots() {
  // A change of the depots moves nobody to their page: if another page is open, only the buttons
  // and their marks are drawn again.
  if (UI->supplyDepotPage.IsVisible()) return RefreshSupplyDepot();
  RenderCateButtons();
}

void ShopNewView::RefreshRedTip() { RenderCateButtons(); }

void ShopNewView::RefreshCastleFundClaimState() {
  const auto& ids = Config::PurchaseCategoryIds();
  // Once the event is over the category loses its button at once, and the player is moved to a
  // default one chosen from the buttons that remain.
  if (ActivityCommon::SpecialEventIsFinished(Config::EventIds().CastleFundEventId)) {
    std::erase_if(cateDataList, [&](const auto& row) { return row->Id == ids.CastleFundId; });
    RenderCateButtons();
    std::vector<std::string> shown;
    for (const auto& row : cateDataList) shown.push_back(row->Id);
    return SelectCategory(DefaultCategory(shown));
  }
  RenderCateButtons();
  // The empty list will do, as the fund's page reads its rewards and claims from config and the
  // player's logs.
  if (UI->castleFundPage.IsVisible()) UI->castleFundPage.InitData({});
}

void ShopNewView::TimeProgress() {
  // Pages exclude one another, so the first visible one is the only one with clocks to move.
  if (UI->dailyOfferPage.IsVisible()) {
    UI->dailyOfferPage.TimeProgress();
  } else if (UI->commonPage.IsVisible()) {
    UI->commonPage.TimeProgress();
  } else if (UI->superValuePage.IsVisible()) {
    UI->superValuePage.TimeProgress();
  }
  if (cumulativeChargeLeftTime < 1) return UI->cumulativePurchased.SetVisible(false);
  // One step for each call, without reading the clock, so the banner keeps time only if the calls
  // come once a second. When the count is used up the banner is hidden.
  --cumulativeChargeLeftTime;
  UI->cumulativePurchased.timeLeft.SetText(GameUtils::FormatLeftTime(cumulativeChargeLeftTime));
}

void ShopNewView::OnClose() {
  // Awards that came with the view are shown as the shop closes, and on this path RemindReliefFlag
  // is not set.
  if (!nobilityAwards.empty()) {
    std::vector<proto::ThingInfo> things;
    for (const auto& award : nobilityAwards) things.push_back(*award);
    OpenWindow(ViewId::CommonRewardView, {{kThings, things},
                                          {kTitle, LocaleText(LocaleKey::Nobility_daiyGift)},
                                          {kType, "nobility"}});
    MusicUtils::PlaySound("get_reward");
    return;
  }
  Inst<LocalCache>().RemindReliefFlag = true;
}

}  // namespace torvane::shop
