// The arena screen's shop and lottery tabs.
#include <algorithm>

#include "arena/arena_main_view.h"
#include "arena/param_keys.h"
#include "base/numbers.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/hero_common.h"
#include "rules/things.h"
#include "services/analytics_service.h"
#include "services/prefab_manager.h"
#include "toolkit/text/markup.h"
#include "ui/ports/main_screen.h"
#include "ui/tips.h"
#include "ui/ui_effect.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"

namespace torvane::arena {

using toolkit::EscapeMarkup;
using toolkit::Markup;
namespace {

constexpr int kCellsPerRow = 3;
// Whole days since the epoch come from dividing the UTC time by this, so the rotation in OffersNow
// turns at midnight UTC.
constexpr int kSecondsPerDay = 86'400;
constexpr std::string_view kLottery = "Lottery";
const Vector3 kLotteryScale{98.8f, 89, 98.8f};
const Vector3 kLotteryPlace{281, -286.2f, 1000};
constexpr float kDiamondDelay = 0.2f;
constexpr float kDiamondFlight = 1;
constexpr float kDiamondFromLeft = 32;

// The template and its five copies: (name, looping animation or none, render order). A higher
// render order draws above: the second diamonds (1500) fall under "std3" (2000).
struct LotteryPart {
  std::string_view name;
  std::string_view loop;
  int renderOrder;
};
// The position in this table is also the index into lotteryParts_. Entry 0 is the template the
// others are attached to, and PlayDraw picks the entries without a loop by their indexes 1 and 4,
// so moving rows here means changing it too. For those two entries the name doubles as the name of
// the animation to play.
constexpr std::array<LotteryPart, 6> kParts{{{"std1", "std_1", 500},
                                             {"diaoluo_12", "", 800},
                                             {"std2", "std_2", 1000},
                                             {"std3", "std_3", 2000},
                                             {"diaoluo_23", "", 1500},
                                             {"std4", "std_4", 2500}}};

// Gives back the shared log itself, so a change made through it shows in Data. Null means no log
// exists for this offer.
Ptr<proto::ColosseumShopLog> LogOf(std::string_view sid) {
  for (const auto& log : Data::ColosseumShopLogs()) {
    if (log->sid == sid) return log;
  }
  return nullptr;
}

// Trusts the log's number without looking at its day. The number fits today only once OffersNow
// has rolled old logs over.
int BoughtToday(std::string_view sid) {
  const auto log = LogOf(sid);
  return log ? log->number : 0;
}

int64_t Coins() { return Data::UserResource()->colosseumCoins; }

// Takes a null node and passes the null on, so a caller can test the result alone.
Ref<engine::SkeletalPlayer> PlayerOf(const Ref<engine::Node>& node) {
  return node ? node->GetComponent<engine::SkeletalPlayer>() : nullptr;
}

// Puts the larger OrderNum first. Equal numbers keep the table's order, because the caller uses a
// stable sort.
bool ByOrder(const Ptr<const config::ColosseumShop>& a, const Ptr<const config::ColosseumShop>& b) {
  return a->OrderNum > b->OrderNum;
}

}  // namespace

// The cells.

void UIStoreSubItem::InitUnionShop(const Ptr<const config::ColosseumShop>& row) {
  // The offer's own id (sid) and the id of the goods it sells (gid) are kept apart: selection and
  // buying go by sid, icons and owned counts by gid.
  configData = row;
  sid = row->Id;
  gid = row->GoodsId;
  thingIcon.InitWithTid(gid);
  needIcon.InitWithRid(Config::ResourceIds().ColosseumCoinsId);
  needNumLabel.SetText(GameUtils::FormatThousandNumber(row->Price));
  // A list cell can be filled again with another offer, so its highlight is set from the shared
  // selection each time and not left from its last use.
  SetChosen(Inst<ShopSelection>().selectSid == sid);
}

void UIStoreSubItem::SetChosen(bool chosen) {
  SetSelected(chosen);
  selectFlag.SetVisible(chosen);
}

void UIStoreItem::InitWithUnionShop(const std::vector<Ptr<const config::ColosseumShop>>& offers,
                                    int startIndex, int len) {
  // Both fields are set before SetNumItems, since the renderer adds StartIndex to the cell's index
  // to find its offer.
  StartIndex = startIndex;
  Len = len;
  // The capture copies the vector, so this row keeps valid offers even after the view replaces
  // shopGoods_.
  subList.SetRenderer<UIStoreSubItem>(this, [this, offers](int i, UIStoreSubItem& cell) {
    cell.InitUnionShop(offers.at(StartIndex + i));
  });
  subList.OnClickItem<UIStoreSubItem>(this, [](int, UIStoreSubItem& cell) {
    const auto main = GetOpenedView<ArenaMainView>();
    if (!main) return;
    // The old highlight may sit in another row, so the view clears all its rows before this cell
    // is marked. UpdateSelectInfo then records the new choice.
    main->ClearSelection();
    cell.SetChosen(true);
    main->UpdateSelectInfo(cell.configData);
  });
  subList.SetNumItems(Len);
}

void UIStoreItem::ItemInitCall(int index) {
  // An index past the row's cells is ignored. RefreshShop passes 0 to choose the first offer
  // through the same click handler a tap uses.
  if (index < 0 || index >= Len) return;
  subList.ClickItem(index);
}

void UIStoreItem::ClearSelection() {
  for (auto* cell : subList.Rows<UIStoreSubItem>()) cell->SetChosen(false);
}

// The offers.

std::vector<Ptr<const config::ColosseumShop>> ArenaMainView::OffersNow() {
  // Logs are rolled over before the offers are filtered, because the limit test below reads their
  // numbers through BoughtToday. A log with an empty buyDay keeps its number.
  const std::string today = GameUtils::TodayUTC();
  for (const auto& log : Data::ColosseumShopLogs()) {
    // A new day, in the client's copy until the server's next push.
    if (!log->buyDay.empty() && log->buyDay != today) {
      log->number = 0;
      log->buyDay = today;
    }
  }
  const int day = GameUtils::NowUTC() / kSecondsPerDay;
  std::vector<Ptr<const config::ColosseumShop>> offers;
  for (const auto& row : Config::ColosseumShopHash().Values()) {
    // An offer with a divisor appears on one day in every ModDivisor: with divisor 3 and value 1
    // it shows on days 1, 4 and 7. A divisor of 0 means every day, and testing it first also
    // avoids a division by zero.
    if (row->ModDivisor != 0 && day % row->ModDivisor != row->ModValue) continue;
    // A limit of 0 or less means unlimited. An offer with limit 5 and 5 bought drops out of the
    // list until its log is reset.
    if (row->DailyLimit > 0 && BoughtToday(row->Id) >= row->DailyLimit) continue;
    offers.push_back(row);
  }
  std::ranges::stable_sort(offers, ByOrder);
  return offers;
}

// Returns whether the list must be redrawn. Offers are compared by id and in order, so a changed
// order counts as a change. An empty result always counts as changed, which lets RefreshShop bring
// the list down to zero rows.
bool ArenaMainView::_getUnionShopGoodsData() {
  auto offers = OffersNow();
  const bool same = !offers.empty() && offers.size() == shopGoods_.size() &&
                    std::ranges::equal(offers, shopGoods_, {}, &config::ColosseumShop::Id,
                                       &config::ColosseumShop::Id);
  if (!same) shopGoods_ = std::move(offers);
  UI->isHasGoods.Select(!shopGoods_.empty());
  return !same;
}

void ArenaMainView::SetUpShop() {
  UI->goodsList.SetVirtual();
  UI->goodsList.SetRenderer<UIStoreItem>(this, &ArenaMainView::RenderShopRow);
  UI->descLabel.SetText("");
}

void ArenaMainView::RenderShopRow(int index, UIStoreItem& item) {
  const int start = index * kCellsPerRow;
  // The last row may be short: with 7 offers, row 2 starts at 6 and gets min(3, 7 - 6) = 1 cell.
  item.InitWithUnionShop(shopGoods_, start,
                         std::min<int>(kCellsPerRow, static_cast<int>(shopGoods_.size()) - start));
}

void ArenaMainView::RefreshShop() {
  const bool changed = _getUnionShopGoodsData();
  // With the same offers the player's choice stays, and only the details are worked out again, as
  // coins or purchases may have changed. This also sets the amount back to its starting value.
  if (!changed && selectUnionShopCfg_) return UpdateSelectInfo(selectUnionShopCfg_);
  // Rounds up, so a partly filled row is counted: 7 offers give (7 + 2) / 3 = 3 rows, and 0 offers
  // give 0.
  const int rows = static_cast<int>((shopGoods_.size() + kCellsPerRow - 1) / kCellsPerRow);
  UI->goodsList.SetNumItems(rows);
  if (shopGoods_.empty()) return;
  // Scrolls to the top before taking the front row, so that the row clicked below is the one
  // holding the first offer.
  UI->goodsList.ScrollToView(0);
  if (const auto first = UI->goodsList.Rows<UIStoreItem>(); !first.empty()) {
    first.front()->ItemInitCall(0);
  }
}

void ArenaMainView::ClearSelection() {
  if (!UI->tabControl.Is("shop")) return;
  for (auto* row : UI->goodsList.Rows<UIStoreItem>()) row->ClearSelection();
}

// The one place where the choice changes. It is stored as the row for RefreshShop, as the shared
// sid for the cells and Buy, and as the goods id for the details. The row must not be null.
void ArenaMainView::UpdateSelectInfo(const Ptr<const config::ColosseumShop>& row) {
  selectUnionShopCfg_ = row;
  Inst<ShopSelection>().selectSid = row->Id;
  selectGid_ = row->GoodsId;
  const std::string coin = Config::ResourceIds().ColosseumCoinsId;
  UI->buyButton.GetChild("oriGp").SetVisible(false);
  UI->buyButton.GetChild("icon").As<UIResourceIcon>().InitWithRid(coin);
  UI->buyButton.SetText(GameUtils::FormatNumber(row->Price));

  // The amount the coins can pay for, but at least 1, so a player who is short can still press buy
  // and be told so. With a price of 100, 250 coins give 2, while 50 coins give 0, raised to 1.
  int most = std::max<int64_t>(1, row->Price > 0 ? Coins() / row->Price : 0);
  if (row->DailyLimit > 0) {
    const int left = row->DailyLimit - BoughtToday(row->Id);
    UI->limitBuyLabel.SetVisible(true);
    UI->limitBuyLabel.SetText(LocaleText(LocaleKey::BagStore_limitBuy, left));
    // What is left of the daily limit caps the amount: limit 5 with 3 bought leaves 2. If nothing
    // is left the starting amount becomes 0, which Buy ignores.
    most = std::min(most, left);
  } else {
    UI->limitBuyLabel.SetVisible(false);
  }
  const int price = row->Price;
  UI->numberLabel.Init(most, 1, std::min(1, most),
                       Action{this, [this, price] {
                                // The product is formed in 64 bits before it is narrowed: 50,000
                                // times 50,000 is 2,500,000,000, above the int maximum of
                                // 2,147,483,647.
                                UI->buyButton.SetText(GameUtils::FormatNumber(
                                    Saturate<int>(int64_t{price} * UI->numberLabel.Number())));
                              }});

  UI->thingIcon.InitWithTid(selectGid_);
  // Stays 0 for a soul, whose branch does not count, so the label shows a muted 0 there. For a
  // hero the number is that of fragments.
  int64_t owned = 0;
  if (const auto hero = Config::HeroHash().Find(selectGid_)) {
    UI->nameLabel.SetText(UICommon::GetThingName(selectGid_));
    UI->descLabel.SetText("");
    owned = UICommon::GetHeroFragmentOwnCount(selectGid_);
  } else if (const auto soul = Config::SoulHash().Find(selectGid_)) {
    UI->nameLabel.SetText(soul->Name);
    UI->descLabel.SetText(HeroCommon::GetSoulDescribe(selectGid_));
  } else {
    const auto goods = Config::GoodsHash().Find(selectGid_);
    UI->nameLabel.SetText(goods ? goods->Name : UICommon::GetThingName(selectGid_));
    UI->descLabel.SetText(goods ? EscapeMarkup(goods->Description) : "");
    owned = UICommon::GetGoodsOwnCount(selectGid_);
  }
  const std::string count = GameUtils::FormatNumber(owned);
  UI->ownLabel.SetText(
      LocaleText(LocaleKey::Common_have, owned > 0 ? Markup::Good(count) : Markup::Muted(count)));
}

void ArenaMainView::Buy() {
  const int count = UI->numberLabel.Number();
  if (count <= 0) return;
  // Looks the offer up again from the shared sid and stops if the table has no such row.
  const auto row = Config::ColosseumShopHash().Find(Inst<ShopSelection>().selectSid);
  if (!row) return;
  // Multiplied in 64 bits so a large order cannot overflow. Having exactly the full price is
  // enough.
  if (Coins() < int64_t{count} * row->Price) {
    const auto coin = Config::ResourceHash().Find(Config::ResourceIds().ColosseumCoinsId);
    return PlainTips(LocaleText(LocaleKey::Arena_notEnough, coin ? coin->Name : ""),
                     TIPSICON::ALERT);
  }
  // The value under kGid is the offer's id, not its GoodsId.
  SendCommand(CommandType::ARENA_BUY_GOODS, {{kGid, row->Id}, {kNum, count}});
}

// The lottery.

void ArenaMainView::SetUpLottery() {
  UI->backLottery.SetIcon(UIUitls::LoadJpg("others/arena", "diamondlottery"));
  UI->plusButton.SetVisible(false);
  UI->lotteryList.SetVirtual();
  UI->lotteryList.SetRenderer<UIlotteryRecordItem>(this, [this](int i, UIlotteryRecordItem& row) {
    // Reads lotteryData_ without a null test: RefreshLottery sets the number of rows, and does so
    // only after a reply has been stored.
    const auto& person = lotteryData_->users.at(i);
    row.even.SelectIndex(i % 2);
    // The first three places use the control's own pages 0 to 2. From index 3 on the place is
    // written as a number, one above the index, so index 3 reads 4.
    if (i < 3) {
      row.rank.SelectIndex(i);
    } else {
      row.rank.Select("more");
      row.playerRank.SetText(GameUtils::FormatThousandNumber(i + 1));
    }
    row.playerName.SetText(GameUtils::UserNameInfo("", person->tag, person->name));
    row.diamondLabel.SetText(GameUtils::FormatThousandNumber(person->point));
  });

  const auto model = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(kLottery),
                                              PrefabManager::OtherModelName(kLottery));
  // Leaving here keeps every entry of lotteryParts_ null, which PlayDraw and LotteryParts both
  // allow for. The record list is already set up and works without the model.
  if (!model || !PlayerOf(model)) {
    VorleManager::CheckVorleAsset(model);
    return;
  }
  lotteryParts_[0] = model;
  for (size_t i = 1; i < kParts.size(); ++i) {
    lotteryParts_[i] = PrefabManager::GetPrefab(PrefabManager::OtherAbPath(kLottery),
                                                PrefabManager::OtherModelName(kLottery));
  }
  // A node's children draw in turn, over it: the copies join the template in the order of their
  // render orders.
  std::array<size_t, kParts.size() - 1> byOrder{1, 2, 3, 4, 5};
  // Sorting by 800, 1000, 2000, 1500 and 2500 turns the indexes into 1, 2, 4, 3, 5. The table
  // itself keeps its order, as its indexes are used elsewhere.
  std::ranges::sort(byOrder, {}, [](size_t i) { return kParts[i].renderOrder; });
  for (const size_t i : byOrder) {
    if (lotteryParts_[i]) lotteryParts_[i]->SetParent(model.get(), /*keepWorldPlace=*/false);
  }
  for (size_t i = 0; i < kParts.size(); ++i) {
    const auto& part = lotteryParts_[i];
    if (!part) continue;
    part->name = std::string(kParts[i].name);
    // Parts without a loop start hidden, and PlayDraw shows them for the length of one draw.
    part->SetActive(!kParts[i].loop.empty());
    if (!kParts[i].loop.empty()) PlayerOf(part)->Play(std::string(kParts[i].loop), true);
  }
  model->SetLocalEulerAngles({0, 0, 0});
  VorleManager::AddVorle2UI(UI->lotteryHolder, model, kLotteryScale, kLotteryPlace);
}

// Names the parts in the order they draw, template first: std1, diaoluo_12, std2, diaoluo_23,
// std3, std4 when all loaded. Children that are not among lotteryParts_ are left out, and without
// a template the list is empty.
std::vector<std::string> ArenaMainView::LotteryParts() const {
  std::vector<std::string> names;
  if (!lotteryParts_[0]) return names;
  names.push_back(lotteryParts_[0]->name);
  for (const engine::Node* child : lotteryParts_[0]->Children()) {
    if (std::ranges::find(lotteryParts_, child, &Ref<engine::Node>::get) != lotteryParts_.end()) {
      names.push_back(child->name);
    }
  }
  return names;
}

void ArenaMainView::RequestLottery() {
  HandleProcess<proto::ColosseumLotteryInfoResp>(
      MsgId::ID_COLOSSEUM_LOTTERY_INFO, proto::ColosseumLotteryInfoReq{},
      [this](const proto::ColosseumLotteryInfoResp& reply) {
        // The reply arrives by reference, so a copy is kept for later redraws and for the rows
        // drawn as the player scrolls.
        lotteryData_ = MakePtr(reply);
        RefreshLottery();
      });
}

void ArenaMainView::RefreshLottery() {
  if (!lotteryData_) return;
  const std::string ticket = Config::GoodsIds().LotteryTicketId;
  UI->diamondLabel.SetText(GameUtils::FormatThousandNumber(lotteryData_->diamondPool));
  const auto goods = Config::GoodsHash().Find(ticket);
  // Falls back to the ticket's id as the icon name when the goods row is missing or names no icon.
  UI->lotteryButton.SetIcon(UIUitls::IconPath(
      "Goods", goods && !goods->Icon.empty() ? std::string(goods->Icon) : ticket));
  if (const auto label = UI->lotteryButton.FindChild("label")) label->SetText("1");
  UI->lotteryList.SetNumItems(lotteryData_->users.size());
  UI->lotteryIcon.InitWithGid(ticket);
  UI->goodsNumber.SetText(GameUtils::FormatThousandNumber(UICommon::GetGoodsOwnCount(ticket)));
  UI->plusButton.SetVisible(false);
}

void ArenaMainView::Draw() {
  const std::string ticket = Config::GoodsIds().LotteryTicketId;
  if (UICommon::GetGoodsOwnCount(ticket) <= 0) {
    return PlainTips(LocaleText(LocaleKey::Arena_notEnough, UICommon::GetThingName(ticket)),
                     TIPSICON::ALERT);
  }
  HandleProcess<proto::ColosseumLotteryResp>(MsgId::ID_COLOSSEUM_LOTTERY,
                                             proto::ColosseumLotteryReq{},
                                             [this](const proto::ColosseumLotteryResp& reply) {
                                               // The animation starts from this reply, while the
                                               // pool, the records and the ticket count are redrawn
                                               // when the second request is answered.
                                               PlayDraw(reply.diamond);
                                               RequestLottery();
                                               Inst<AnalyticsService>().Tq_arena_lottery();
                                             });
}

void ArenaMainView::PlayDraw(int diamonds) {
  for (const size_t index : {size_t{1}, size_t{4}}) {
    const Ref<engine::Node> part = lotteryParts_[index];
    const auto player = PlayerOf(part);
    if (!player) continue;
    part->SetActive(true);
    // Drops whatever an earlier draw left on the track, so a quick second draw plays from its
    // beginning.
    player->ClearTrack();
    player->Play(std::string(kParts[index].name), /*loop=*/false);
    player->onComplete.Set(this, [part](const std::string&) {
      if (part) part->SetActive(false);
    });
  }
  // A draw without diamonds still plays the animation above, but shows no reward tip and no
  // flight.
  if (diamonds <= 0) return;
  const std::string diamond = Config::ResourceIds().DiamondId;
  PlainTips(LocaleText(LocaleKey::Common_claimSth, UICommon::GetThingName(diamond),
                       GameUtils::FormatThousandNumber(diamonds)),
            TIPSICON::REWARD, diamond);
  // An earlier sequence still waiting out its delay is dropped, so one flight at most is pending.
  if (diamondSeq_) diamondSeq_->Kill(false);
  diamondSeq_ =
      &engine::Sequence(this)
           .AppendInterval(kDiamondDelay)
           .AppendCallback(
               {this, [this, diamond] {
                  const Vector2 from{UI->diamondLabel.X() - kDiamondFromLeft, UI->diamondLabel.Y()};
                  // Without an open main screen, or without a label on it, the flight ends at (0,
                  // 0) with no counter. Otherwise the label's origin is converted through global
                  // coordinates, because it belongs to another view.
                  Vector2 to{0, 0};
                  Ref<toolkit::Widget> counter;
                  if (const auto screen = Find<MainScreen>()) {
                    const auto labels = screen->DiamondLabels();
                    if (!labels.empty() && labels.front()) {
                      counter = labels.front();
                      to = UI->GlobalToLocal(counter->LocalToGlobal({0, 0}));
                    }
                  }
                  UIEffect::Inst().GetReward(diamond, *UI, from, to, counter, 1, kDiamondFlight);
                }});
}

}  // namespace torvane::arena
