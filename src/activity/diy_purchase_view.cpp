/*
 * Lets the player fill two packs from three rows of candidates and buy the pack on show. The picks
 * of a pack live in a SummerFunGiftBoxInfo, made when its tab is first shown, and
 * currentGiftBoxInfo points at the one for the selected tab, so switching tabs keeps both sets. A
 * tap on a candidate changes the picks, and the counters and the card are then redrawn from them.
 * InitInfo has to run before RefreshNums and RefreshBuyList, which read the pointer it sets.
 */
#include "activity/diy_purchase_view.h"

#include <algorithm>

#include "activity/param_keys.h"
#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/event_records.h"
#include "toolkit/scroll_pane.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::activity {
namespace {

constexpr const char* kTitleFormat = "[color=#ffffff,#ffda78]{0}[/color]";
constexpr const char* kRowNames[] = {"first", "second", "third"};
constexpr float kLongPressSeconds = 0.3f;

// Turns a row's name back into its index, so "second" gives 1; an unknown name counts as the first
// row.
int RowOf(const std::string& rowname) {
  for (int i = 0; i < 3; ++i) {
    if (rowname == kRowNames[i]) return i;
  }
  return 0;
}

std::string Counter(int done, int all) {
  return GameUtils::FormatPair(std::to_string(done), std::to_string(all));
}

}  // namespace

// A pack's picks.

int SummerFunGiftBoxInfo::Total() const {
  // The limits of all rows together, so limits of 2, 3 and 1 make a full pack of 6.
  int total = 0;
  for (const int limit : SelectnumList) total += limit;
  return total;
}

// The index is checked against the limits first, so a pack with two groups refuses picks for a
// third row. A limit of 0 refuses every pick.
bool SummerFunGiftBoxInfo::CheckRowSelect(int row) const {
  return row >= 0 && row < static_cast<int>(SelectnumList.size()) &&
         static_cast<int>(Rowsselectuids[row].size()) < SelectnumList[row];
}

// Each pick is stored twice: by row, for the limits and the groups sent to the server, and in one
// list in the order of picking, for the card. The row gets its copy before the goods is moved
// away.
bool SummerFunGiftBoxInfo::SetRowSelect(int row, SummerFunGoodsInfo goods) {
  if (!CheckRowSelect(row)) return false;
  Rowsselectuids[row].push_back(goods);
  Goodsuids.push_back(std::move(goods));
  return true;
}

// Erases from both stores so that they stay in step. Goods are equal by thing, row and index; the
// number is not compared.
void SummerFunGiftBoxInfo::Remove(const SummerFunGoodsInfo& goods) {
  std::erase(Goodsuids, goods);
  for (auto& row : Rowsselectuids) std::erase(row, goods);
}

bool SummerFunGiftBoxInfo::Holds(const SummerFunGoodsInfo& goods) const {
  return std::ranges::count(Goodsuids, goods) > 0;
}

// Rows with groups a, b, a and picked indexes 0, 2, 1 give a with 0 and 1, and b with 2. A row
// without picks still adds its group, with an empty list.
DiyGroupPicks SummerFunGiftBoxInfo::Groups() const {
  DiyGroupPicks groups;
  for (size_t row = 0; row < Groupids.size() && row < Rowsselectuids.size(); ++row) {
    auto group = std::ranges::find(groups, Groupids[row], &DiyGroupPicks::value_type::first);
    if (group == groups.end()) group = groups.insert(groups.end(), {Groupids[row], {}});
    for (const auto& goods : Rowsselectuids[row]) group->second.push_back(goods.index_);
  }
  return groups;
}

// Without a matching record the whole limit is left, and with several the last one counts. A pack
// with no limit set is taken as 0, which the page shows as sold out.
int DiyPurchasesLeft(const config::Purchase& pack, int64_t eventId) {
  int bought = 0;
  for (const auto& record : Data::DiyPurchases()) {
    if (record->eventId == eventId && record->purchaseKey == pack.PurchaseKey) {
      bought = record->shoppingTimes;
    }
  }
  return pack.PurchaseLimit.value_or(0) - bought;
}

// The page.

void SummerFunActivityView::BeforeData() {
  const auto args = ReadArgs<Args>();
  eid = args.eid;
  eventId = args.eventId;
  event_ = Config::EventHash()[eid];
  purchasesList = Config::PurchaseHashList()[Config::PurchaseGroupIds().DiyPurchaseId].Array;
  // currentGiftBoxInfo points into this vector, so it must not reallocate. At most one entry is
  // added for each of the two modes, and clearing the vector keeps the capacity.
  giftBoxInfos.reserve(2);
  UI->titleLabel.SetText(Format(kTitleFormat, event_->Title));
  UI->detailButton.SetVisible(!event_->Detail.empty());
  UI->detailButton.onClick.Set(this, [this] { PlainPopup(event_->Detail, UI->detailButton); });
  const auto rows = Rows();
  for (int r = 0; r < 3; ++r) {
    rows[r]->rowname = kRowNames[r];
    auto& list = rows[r]->list;
    list.SetRenderer<UISummerFunGoodsBtn>(this, [this, r](int index, UISummerFunGoodsBtn& button) {
      RenderCandidate(r, index, button);
    });
    list.OnClickItem<UISummerFunGoodsBtn>(
        this, [this, r](int, UISummerFunGoodsBtn& button) { OnCandidate(r, button); });
    auto& pane = list.GetScrollPane();
    pane.onScroll.Set(this, [this] {
      // Scrolling raises this event again and again; the flag closes the bubble once per drag and
      // also keeps long presses from opening one meanwhile.
      if (isDragGoodsList) return;
      isDragGoodsList = true;
      HidePopup();
    });
    pane.onScrollEnd.Set(this, [this] { isDragGoodsList = false; });
  }
  // The two pack cards.
  UI->buylist.SetRenderer<UISummerFunBuyListItem>(
      this, [this](int index, UISummerFunBuyListItem& card) {
        card.statestr = card.Size.PageName(index);
        card.Size.Select(Config::Constants().PurchaseGiveGoldDiamond == 1 ? "small" : "diamond");
        card.buylist.SetRenderer<UISummerFunBuyGoodsBtn>(
            this, [this](int item, UISummerFunBuyGoodsBtn& goods) {
              // RefreshBuyList sets the item count of the current card to the size of Goodsuids,
              // which is what `item` indexes.
              if (!currentGiftBoxInfo) return;
              const auto& picked = currentGiftBoxInfo->Goodsuids.at(item);
              goods.thingid = picked.thingid;
              goods.SetText("x" + std::to_string(picked.num));
              goods.tIcon.InitWithTid(picked.thingid);
            });
        card.buylist.OnClickItem<UISummerFunBuyGoodsBtn>(
            this, [&card](int, UISummerFunBuyGoodsBtn& goods) {
              // A half-hidden goods scrolls into view first, then tells what it is.
              auto& pane = card.buylist.GetScrollPane();
              if (pane.IsChildWhollyInView(goods)) return ShowThingInfo(goods, goods.thingid);
              // Touch stays off until the scroll ends, so a second tap cannot start another scroll
              // in between.
              card.buylist.SetTouchable(false);
              const std::string tid = goods.thingid;
              const Ref<UISummerFunBuyGoodsBtn> target = &goods;
              pane.onScrollEnd.Set(&card, [&card, tid, target] {
                card.buylist.SetTouchable(true);
                card.buylist.GetScrollPane().onScrollEnd.Clear();
                if (target) ShowThingInfo(*target, tid);
              });
              pane.ScrollToView(goods, true);
            });
      });
  // The cards must exist before InitInfo runs, because it fetches the current one through Card.
  UI->buylist.SetNumItems(2);
  state = SummerFunMode::small;
  InitInfo();
  RefreshNums();
  RefreshBuyList(false);
  UI->tab.onChanged.Set(this, [this] {
    state = UI->tab.SelectedIndex() == 1 ? SummerFunMode::big : SummerFunMode::small;
    InitInfo();
    RefreshNums();
    RefreshBuyList(false);
  });
  UI->buybutton.onClick.Set(this, &SummerFunActivityView::Buy);
  // Writes the time at once instead of leaving the label as it is until the next tick. It comes
  // last because it may close the page.
  TimeProgress();
}

std::array<UISummerFunList*, 3> SummerFunActivityView::Rows() {
  return {&UI->firstrow, &UI->secondrow, &UI->thirdrow};
}

// The mode's value doubles as the card's position: small is 0 and big is 1. InitInfo uses the same
// number to choose the pack from purchasesList.
UISummerFunBuyListItem& SummerFunActivityView::Card(SummerFunMode mode) {
  return UI->buylist.RowAt<UISummerFunBuyListItem>(static_cast<int>(mode));
}

// Finds the selected tab's pack, or builds it on the first visit, then refills the card, the rows,
// the price and the purchases left. A pack that was built before keeps its picks.
void SummerFunActivityView::InitInfo() {
  const std::string name = state == SummerFunMode::small ? "small" : "big";
  // Cleared first, so that a tab without a pack in the table does not go on showing the other
  // tab's pack; the other methods return early on null.
  currentGiftBoxInfo = nullptr;
  for (auto& info : giftBoxInfos) {
    if (info.Statestr == name) currentGiftBoxInfo = &info;
  }
  const int index = static_cast<int>(state);
  if (!currentGiftBoxInfo && index < static_cast<int>(purchasesList.size())) {
    SummerFunGiftBoxInfo& info = giftBoxInfos.emplace_back();
    info.Statestr = name;
    info.PurchaseInfo = purchasesList[index];
    info.ListItem = &Card(state);
    info.Groupids = CommaList(info.PurchaseInfo->DiyPurchaseGroupIds);
    // Both vectors grow by one entry per group, which keeps their indexes equal to the row's. A
    // group missing from the table gets a limit of 0, so nothing can be picked for it.
    for (const auto& group : info.Groupids) {
      const auto row = Config::DiyPurchaseGroupHash()[group];
      info.SelectnumList.push_back(row ? row->Limit : 0);
      info.RowGiftList.push_back(Config::DiyPurchaseThingHashList()[group].Array);
    }
    currentGiftBoxInfo = &info;
  }
  if (!currentGiftBoxInfo) return;
  const auto& pack = *currentGiftBoxInfo->PurchaseInfo;
  auto& card = Card(state);
  const std::string diamonds = GameUtils::FormatThousandNumber(pack.Diamond) + " +";
  const std::string extra = GameUtils::FormatThousandNumber(pack.ExtraDiamond);
  card.golddiamondnum.SetText(diamonds);
  card.golddiamondnum1.SetText(diamonds);
  card.diamondnum.SetText(extra);
  card.diamondnum1.SetText(extra);
  const auto rows = Rows();
  for (int r = 0; r < 3; ++r) {
    const int count = r < static_cast<int>(currentGiftBoxInfo->RowGiftList.size())
                          ? currentGiftBoxInfo->RowGiftList[r].size()
                          : 0;
    rows[r]->list.SetNumItems(count);
    rows[r]->list.GetScrollPane().ScrollToStart();
  }
  ShowPrice(UI->buybutton, pack);
  const int left = DiyPurchasesLeft(pack, eventId);
  // Both tabs share one buy button, so each branch sets the grey look and the touch state, undoing
  // what the other tab left.
  if (left < 1) {
    UI->buybutton.SetGrayed(true);
    UI->buybutton.SetTouchable(false);
    UI->buynum.SetText(LocaleText(LocaleKey::SummerFun_BuyLimit));
  } else {
    UI->buybutton.SetGrayed(false);
    UI->buybutton.SetTouchable(true);
    UI->buynum.SetText(LocaleText(LocaleKey::BagStore_limitBuy, left));
  }
  UI->buylist.ScrollToView(static_cast<int>(state), true);
}

// Runs again whenever the list draws the button for an item, so the index, row and thing are
// written anew each time, and the tap and long-press handlers read them from the button.
void SummerFunActivityView::RenderCandidate(int row, int index, UISummerFunGoodsBtn& button) {
  button.index_ = index;
  button.rowname = kRowNames[row];
  if (!currentGiftBoxInfo || row >= static_cast<int>(currentGiftBoxInfo->RowGiftList.size())) {
    return;
  }
  const auto& candidate = *currentGiftBoxInfo->RowGiftList[row].at(index);
  button.SetText("x" + std::to_string(candidate.Number));
  button.num = candidate.Number;
  button.thingid = candidate.ThingId;
  button.ticon.InitWithTid(button.thingid);
  // The mark comes from the stored picks and not from the button's earlier state, so it is right
  // after a change of tab too.
  button.pselect_.Select(
      currentGiftBoxInfo->Holds({button.thingid, button.index_, button.num, button.rowname})
          ? "yes"
          : "no");
  // A button can be rendered many times; the flag gives it a single long-press gesture.
  if (button.pressWatched) return;
  button.pressWatched = true;
  auto& press = button.Make<toolkit::LongPress>(
      button,
      toolkit::LongPress::Timing{.trigger = kLongPressSeconds, .once = true, .stopsTouch = true});
  const Ref<UISummerFunGoodsBtn> target = &button;
  press.onAction.Set(this, [this, target] {
    if (isDragGoodsList || !target) return;
    // Remembered until the next tap handler, which clears it and leaves the picks alone.
    isLongPress = true;
    ShowThingInfo(*target, target->thingid);
  });
  press.onEnd.Set(this, [this] {
    if (!isDragGoodsList) HidePopup();
  });
}

void SummerFunActivityView::OnCandidate(int row, UISummerFunGoodsBtn& button) {
  // The tap that ends a long press only closed its bubble.
  if (isLongPress) {
    isLongPress = false;
    return;
  }
  if (!currentGiftBoxInfo) return;
  // The button flips first, and the new value is then taken as the player's wish: "no" removes the
  // goods, "yes" adds it.
  button.pselect_.Select(button.pselect_.Is("yes") ? "no" : "yes");
  if (button.thingid.empty()) return;
  SummerFunGoodsInfo goods{button.thingid, button.index_, button.num, kRowNames[row]};
  const bool picked = currentGiftBoxInfo->Holds(goods);
  if (button.pselect_.Is("no")) {
    if (picked) currentGiftBoxInfo->Remove(goods);
    RefreshNums();
    RefreshBuyList(false);
    return;
  }
  // Goods already among the picks only need a redraw; adding them again would use up a second
  // place in the row.
  if (picked) {
    RefreshNums();
    RefreshBuyList(false);
    return;
  }
  const int rowOfList = RowOf(button.rowname);
  // With a limit of 2 and two goods picked, a third is refused: the tip names the row, counted
  // from 1, and the limit, and the button goes back to "no".
  if (!currentGiftBoxInfo->SetRowSelect(rowOfList, goods)) {
    const int limit = rowOfList < static_cast<int>(currentGiftBoxInfo->SelectnumList.size())
                          ? currentGiftBoxInfo->SelectnumList[rowOfList]
                          : 0;
    PlainTips(LocaleText(LocaleKey::SummerFunBuy_ChoiceTip, rowOfList + 1, limit),
              TIPSICON::NORMAL);
    button.pselect_.Select("no");
  }
  RefreshNums();
  // A new pick is added at the end, so the card scrolls there to show it.
  RefreshBuyList(true);
}

void SummerFunActivityView::RefreshNums() {
  if (!currentGiftBoxInfo) return;
  const auto& info = *currentGiftBoxInfo;
  const std::string name = LocaleText(info.Statestr == "small" ? LocaleKey::SummerFun_samllGift
                                                               : LocaleKey::SummerFun_bigGift);
  UI->giftnum.SetText(name + "(" + Counter(static_cast<int>(info.Goodsuids.size()), info.Total()) +
                      ")");
  toolkit::Text* labels[] = {&UI->firstrownum, &UI->secondrownum, &UI->thirdrownum};
  for (int r = 0; r < 3; ++r) {
    const int limit = r < static_cast<int>(info.SelectnumList.size()) ? info.SelectnumList[r] : 0;
    labels[r]->SetText(Counter(static_cast<int>(info.Rowsselectuids[r].size()), limit));
  }
}

// Works on the selected tab's card only. Callers that removed goods or changed the tab pass false,
// so no scroll is started.
void SummerFunActivityView::RefreshBuyList(bool scroll) {
  if (!currentGiftBoxInfo) return;
  auto& card = Card(state);
  card.buylist.SetNumItems(currentGiftBoxInfo->Goodsuids.size());
  if (scroll && !card.buylist.GetScrollPane().IsAtEnd()) {
    card.buylist.GetScrollPane().ScrollToEnd(true);
  }
}

// A pack with places still open, even one with no picks, asks before buying; a full one goes
// straight on.
void SummerFunActivityView::Buy() {
  if (!currentGiftBoxInfo) return;
  if (static_cast<int>(currentGiftBoxInfo->Goodsuids.size()) >= currentGiftBoxInfo->Total()) {
    return BuyFun();
  }
  Confirm(MessageKey::SummerFun_BuyTip, {this, &SummerFunActivityView::BuyFun});
}

// The pointer is tested again because the confirmation is answered later. The picks are left in
// place here; ClearSelectGoods is what drops them.
void SummerFunActivityView::BuyFun() {
  if (!currentGiftBoxInfo) return;
  const auto& pack = currentGiftBoxInfo->PurchaseInfo;
  SendCommand(CommandType::SAVE_DIY_PURCHASE_THING,
              {{kPurchase, pack},
               {kPurchaseKey, pack->PurchaseKey},
               {kDiyPurchaseGroups, currentGiftBoxInfo->Groups()}});
}

// Drops the picks of both packs. The pointer is reset together with the vector it points into, and
// InitInfo then rebuilds the selected tab's pack; the other one is rebuilt when its tab is chosen.
void SummerFunActivityView::ClearSelectGoods() {
  giftBoxInfos.clear();
  currentGiftBoxInfo = nullptr;
  InitInfo();
  RefreshNums();
  RefreshBuyList(false);
}

void SummerFunActivityView::TimeProgress() {
  const auto instance = Data::GetCommonEventById(eventId, eid);
  // The page outlives the event by Disappear seconds: with an end of 1000 and 60 more, it still
  // shows zero at 1060 and closes at 1061.
  const int end = (instance ? instance->endTime : 0) + event_->Disappear;
  const int left = end - GameUtils::NowUTC();
  if (left < 0) return CloseMySelf();
  // The time keeps its own order after an Arabic text.
  UI->time_.SetText(
      LocaleText(LocaleKey::SummerFun_RemainingTime) +
      Format(IsolatePlaceholders("[color=#7bff00]{0}[/color]"), GameUtils::FormatLeftTime(left)));
}

}  // namespace torvane::activity
