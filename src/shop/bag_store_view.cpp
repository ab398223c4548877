/*
 * Shows the player's bag and the two shops as three tabs over a shared row of goods types, with a
 * detail panel for the selected goods. BeforeData restores the remembered tab, type and selection,
 * SetData fills the list by way of OnTabChange and OnTypeChange, and BeforeOpen clicks the
 * remembered cell. Selecting always goes through a cell's click, which calls UpdateSelectInfo;
 * that stores the ids that the use, buy, give and fuse buttons read later. Each tab has its own
 * position and its own filtered list, from which the rows draw. FuseThingView is a dialog of its
 * own that works out how many fusions a stack allows.
 */
#include "shop/bag_store_view.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "config/tables/city.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/chat.h"
#include "proto/march.h"
#include "proto/user_records.h"
#include "rules/bag_common.h"
#include "rules/city_boosts.h"
#include "rules/role_hud.h"
#include "rules/sweep_rules.h"
#include "rules/things.h"
#include "shop/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/text/markup.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/ports/main_screen.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/hud_marks.h"

namespace torvane::shop {
namespace {

// These are page names of the tab controller. The rest of the view compares against the same
// words, so a renamed page has to be changed in all those places.
constexpr std::array<const char*, 3> kTabs{"bag", "diamondShop", "unionShop"};
// Cells in one row of the list. A selection is stored as the index of its row's first cell plus
// the place within the row, so startIndex is a multiple of this width: the goods at index 12 of
// the bag are 10 and 2.
constexpr int kBagRow = 5;
constexpr int kShopRow = 3;

bool IsTab(std::string_view tab) { return std::ranges::find(kTabs, tab) != kTabs.end(); }

// "[color=#10aa00]12[/color]" and the like: the shop's own colours for owned and missing.
std::string Colored(std::string_view color, std::string_view text) {
  return Format("[color={0}]{1}[/color]", color, text);
}

// The place of the selection once the list holds `count`: the last goods when it is past the end.
void FitPosition(SelectPosition& position, int count, int width) {
  // Nothing to do for an empty list or while the selection still lies inside it.
  if (count <= 0 || count >= position.startIndex + position.subIndex + 1) return;
  const int rows = (count + width - 1) / width;
  const int rest = count % width;
  // Takes the last filled cell. With a width of 5 and 12 goods there are 3 rows and a rest of 2,
  // which gives row start 10 and cell 1, index 11. With 10 goods the rest is 0, so the last row is
  // full and the result is 5 and 4.
  position.SetIndex(rows * width - width, rest == 0 ? width - 1 : rest - 1);
}

// Cells ask for the view at the moment of the click and do not keep it; null when it is not open
// or no longer available.
Ref<BagStoreView> OpenView() {
  const auto view = GetOpenedView<BagStoreView>();
  return view && view->IsViewAvailable() ? view : nullptr;
}

}  // namespace

void UIBagSubItem::Init(const Ptr<proto::Goods>& goods) {
  // Kept for the row's click handler, which passes the stack on to the view.
  data = goods;
  goodsIcon.InitWithGid(goods->gid);
  // The icon keeps its own label on top (a speed-up's time, a chest's worth); the count is below.
  countTxt.SetText("x" + GameUtils::FormatThousandNumber(int64_t{goods->number}));
  newTip.SetVisible(BagCommon::IsNewGoods(goods->gid));
}

void UIBagSubItem::SetChosen(bool chosen) {
  SetSelected(chosen);
  selectFlag.SetVisible(chosen);
}

void UIStoreSubItem::InitDiamondShop(const Ptr<const config::Shop>& cfgShop) {
  shop = cfgShop;
  // A cell may have shown another offer before, so the pointer of the other shop is cleared and
  // just one of the two is set.
  unionShop = nullptr;
  sid = cfgShop->Id;
  gid = cfgShop->GoodsId;
  goodsIcon.InitWithGid(gid);
  if (cfgShop->Number > 1) goodsIcon.SetText("x" + GameUtils::FormatNumber(cfgShop->Number));
  needIcon.InitWithRid(cfgShop->ResourceId);
  needNumLabel.SetText(GameUtils::FormatThousandNumber(cfgShop->Price));
  // A total limit and a daily limit show the same mark.
  LimitGp.SetVisible(cfgShop->Limit > 0 || cfgShop->DailyLimit > 0);
  const bool discount = cfgShop->Price < cfgShop->OriPrice;
  discountGp.SetVisible(discount);
  if (discount) {
    // Divided as floats, since whole numbers would give 0 for every real discount. A price of 80
    // against 100 passes 80 to FormatDiscount.
    discountLabel.SetText(GameUtils::FormatDiscount(static_cast<float>(cfgShop->Price) /
                                                    static_cast<float>(cfgShop->OriPrice) * 100));
    discountTxt.SetText(LocaleText(LocaleKey::Common_discount));
  }
}

void UIStoreSubItem::InitUnionShop(const Ptr<const config::UnionShop>& cfgUnionShop) {
  shop = nullptr;
  unionShop = cfgUnionShop;
  sid = cfgUnionShop->Id;
  gid = cfgUnionShop->GoodsId;
  goodsIcon.InitWithGid(gid);
  needIcon.InitWithRid(Config::ResourceIds().UnionCoinsId);
  needNumLabel.SetText(GameUtils::FormatThousandNumber(cfgUnionShop->Price));
  // The alliance shop shows neither mark, and a cell used again must not keep one from its former
  // offer.
  LimitGp.SetVisible(false);
  discountGp.SetVisible(false);
}

void UIStoreSubItem::SetChosen(bool chosen) {
  SetSelected(chosen);
  selectFlag.SetVisible(chosen);
}

void UIBagItem::InitWithBag(const std::vector<Ptr<proto::Goods>>& goodsList, int startIndex,
                            int len, const SelectPosition& listSelectPos) {
  Len = len;
  StartIndex = startIndex;
  // The renderer keeps a reference to the list, so the list must outlive the row; the view passes
  // its own member for this. StartIndex + k is the place in the whole list: cell 1 of the row that
  // starts at 10 draws goods 11.
  subList.SetRenderer<UIBagSubItem>(this, [this, &goodsList](int k, UIBagSubItem& cell) {
    cell.Init(goodsList.at(static_cast<size_t>(StartIndex + k)));
    cell.SetChosen(false);
  });
  subList.OnClickItem<UIBagSubItem>(this, [this](int k, UIBagSubItem& cell) {
    const auto view = OpenView();
    if (!view) return;
    // The old marks go before the new one is set; the other way round, this cell would lose its
    // mark too.
    view->ClearSelection();
    cell.SetChosen(true);
    view->UpdateSelectInfo(cell.data, StartIndex, k);
  });
  subList.SetNumItems(len);
  // The row that holds the selection clicks it again whenever it is drawn. That is how a refresh
  // of the list also brings the detail panel up to date.
  if (StartIndex == listSelectPos.startIndex) {
    ItemInitCall(listSelectPos.subIndex);
  } else {
    ClearSelection();
  }
}

// Selects by a click, so the handler above does the marking and fills the panel. An index outside
// the row is ignored, be it -1 for no selection or a place that a shorter last row does not have.
void UIBagItem::ItemInitCall(int childIndex) {
  if (childIndex >= 0 && childIndex < Len) subList.ClickItem(childIndex);
}

void UIBagItem::ClearSelection() {
  for (UIBagSubItem* cell : subList.Rows<UIBagSubItem>()) cell->SetChosen(false);
}

// A row of either shop: its cells, and a tap that shows the offer in the detail panel.
template <class Offer>
void UIStoreItem::InitWithShop(const config::Rows<Offer>& offers, int startIndex, int len,
                               const SelectPosition& listSelectPos) {
  // Decided at compile time, because the two kinds of offer have different fields and lead to
  // different overloads of UpdateSelectInfo.
  constexpr bool kDiamonds = std::is_same_v<Offer, config::Shop>;
  Len = len;
  StartIndex = startIndex;
  // As in the bag, the list is held by reference and must outlive the row.
  subList.SetRenderer<UIStoreSubItem>(this, [this, &offers](int k, UIStoreSubItem& cell) {
    const auto& offer = offers.at(static_cast<size_t>(StartIndex + k));
    if constexpr (kDiamonds) {
      cell.InitDiamondShop(offer);
    } else {
      cell.InitUnionShop(offer);
    }
    cell.SetChosen(false);
  });
  subList.OnClickItem<UIStoreSubItem>(this, [this](int k, UIStoreSubItem& cell) {
    const auto view = OpenView();
    if (!view) return;
    view->ClearSelection();
    cell.SetChosen(true);
    if constexpr (kDiamonds) {
      view->UpdateSelectInfo(cell.shop, StartIndex, k);
    } else {
      view->UpdateSelectInfo(cell.unionShop, StartIndex, k);
    }
  });
  subList.SetNumItems(len);
  // Comes last, because selecting clicks a cell, which needs the handler and the cells to be
  // there.
  SetSelected(listSelectPos);
}

void UIStoreItem::InitWithDiamondShop(const config::Rows<config::Shop>& shopList, int startIndex,
                                      int len, const SelectPosition& listSelectPos) {
  InitWithShop(shopList, startIndex, len, listSelectPos);
}

void UIStoreItem::InitWithUnionShop(const config::Rows<config::UnionShop>& unionShopList,
                                    int startIndex, int len, const SelectPosition& listSelectPos) {
  InitWithShop(unionShopList, startIndex, len, listSelectPos);
}

void UIStoreItem::SetSelected(const SelectPosition& listSelectPos) {
  if (StartIndex == listSelectPos.startIndex) {
    ItemInitCall(listSelectPos.subIndex);
  } else {
    ClearSelection();
  }
}

void UIStoreItem::ItemInitCall(int childIndex) {
  if (childIndex >= 0 && childIndex < Len) subList.ClickItem(childIndex);
}

void UIStoreItem::ClearSelection() {
  for (UIStoreSubItem* cell : subList.Rows<UIStoreSubItem>()) cell->SetChosen(false);
}

void BagStoreView::BeforeData() {
  const std::string type = ViewParam.Get(kType);
  const BagSelectMemory& memory = Inst<LocalCache>().BagSelectMemory;
  std::string tab = memory.tabType;
  int start = memory.startIndex, sub = memory.subIndex;
  // A caller that asks for another tab than the remembered one gets it on the "special" page with
  // no selection, as the remembered position belongs to the other list. Otherwise the remembered
  // type is restored, provided that the page still exists.
  if (!type.empty() && type != memory.tabType) {
    tab = type;
    start = sub = -1;
    UI->typeControl.Select("special", toolkit::Notify::No);
  } else if (UI->typeControl.HasPage(memory.goodsType)) {
    UI->typeControl.Select(memory.goodsType, toolkit::Notify::No);
  }
  if (IsTab(tab)) UI->tabControl.Select(tab, toolkit::Notify::No);
  // The positions are set before any list is filled, since drawing a row already looks at them.
  InitSelectPosition(tab, start, sub);

  UI->goodsOwnList.SetRenderer<UIBagItem>(this, &BagStoreView::RenderGoodsOwnListItem);
  UI->goodsList.SetRenderer<UIStoreItem>(this, &BagStoreView::RenderShopListItem);
  UI->unionGoodsList.SetRenderer<UIStoreItem>(this, &BagStoreView::RenderShopListItem);
  // A virtual list keeps rows only for the part in view. That is why the code that wants to click
  // a cell scrolls to its row first.
  for (toolkit::List* list : {&UI->goodsOwnList, &UI->goodsList, &UI->unionGoodsList}) {
    list->SetVirtual();
  }
  // The order has to match the pages of typeControl, because CheckTypeTabRedDot uses the place in
  // this array as the page index.
  _typeTabs = {&UI->type0, &UI->type1, &UI->type2, &UI->type3, &UI->type4};
}

void BagStoreView::InitSelectPosition(const std::string& tab, int startIndex, int subIndex) {
  // All three are reset, and at most the position of the given tab is filled in again; a tab
  // visited later starts without a remembered choice.
  bagSelectPos = shopSelectPos = uShopSelectPos = {};
  if (startIndex == -1 && subIndex == -1) return;
  if (tab == "bag") {
    bagSelectPos.SetIndex(startIndex, subIndex);
    CheckDiamondLabel(true);
  } else if (tab == "diamondShop") {
    shopSelectPos.SetIndex(startIndex, subIndex);
    CheckDiamondLabel(true);
  } else if (tab == "unionShop") {
    uShopSelectPos.SetIndex(startIndex, subIndex);
    UI->unionCoinLabel.Init(Config::ResourceIds().UnionCoinsId, Data::UserResource()->unionCoins);
    // The diamond label is hidden for the alliance shop alone, where the coin label set above
    // takes its place.
    CheckDiamondLabel(false);
  }
}

// Not counted as the player's doing: no marks of new goods are cleared for leaving the bag, and
// the selection is not moved to the first cell.
void BagStoreView::SetData() { OnTabChange(false); }

void BagStoreView::HandleDataChange(DataType type) {
  if (type == DataType::GOODSS) RoleCommon::RedDot4BagNewGoodsTip(selectGid);
  BaseView::HandleDataChange(type);
}

void BagStoreView::BeforeOpen() {
  // From now on OnTypeChange may open the alliance guide by itself. A guide asked for earlier,
  // while the data was being set, is opened on the next line, and the exchange makes sure that it
  // happens once.
  shown_ = true;
  if (std::exchange(guideWaits_, false)) OpenFull(ViewId::UnionGuideView);
  toolkit::List& list = CurrentList();
  const SelectPosition* position = CurrentPosition();
  if (!position || list.NumItems() == 0) return;
  // A negative start means that nothing was remembered, so the first goods are chosen.
  if (position->startIndex < 0) return SelectFirst(list);
  const int width = UI->tabControl.Is("bag") ? kBagRow : kShopRow;
  // The list counts rows, not goods: start 10 in the bag is 10 / 5, row 2. The scroll comes first
  // so that the row exists when the loops look for it.
  list.ScrollToView(position->startIndex / width);
  for (UIBagItem* row : list.Rows<UIBagItem>()) {
    if (row->StartIndex == position->startIndex) row->ItemInitCall(position->subIndex);
  }
  for (UIStoreItem* row : list.Rows<UIStoreItem>()) {
    if (row->StartIndex == position->startIndex) row->ItemInitCall(position->subIndex);
  }
  const float scrollPos = Inst<LocalCache>().BagSelectMemory.scrollPos;
  // The exact offset is set last, because the scroll to the row would otherwise replace it.
  if (scrollPos > 0) list.GetScrollPane().SetPosition({0, scrollPos});
}

void BagStoreView::SelectFirst(toolkit::List& list) {
  // Row 0 has to be in view before it can be found and clicked; a list scrolled far down may not
  // hold it.
  list.ScrollToView(0);
  for (UIBagItem* row : list.Rows<UIBagItem>()) {
    if (row->StartIndex == 0) row->ItemInitCall(0);
  }
  for (UIStoreItem* row : list.Rows<UIStoreItem>()) {
    if (row->StartIndex == 0) row->ItemInitCall(0);
  }
}

// Falls back to the bag's list for an unknown page, whereas CurrentPosition returns null there.
// Callers therefore test the position and not the list.
toolkit::List& BagStoreView::CurrentList() {
  if (UI->tabControl.Is("diamondShop")) return UI->goodsList;
  if (UI->tabControl.Is("unionShop")) return UI->unionGoodsList;
  return UI->goodsOwnList;
}

SelectPosition* BagStoreView::CurrentPosition() {
  if (UI->tabControl.Is("bag")) return &bagSelectPos;
  if (UI->tabControl.Is("diamondShop")) return &shopSelectPos;
  if (UI->tabControl.Is("unionShop")) return &uShopSelectPos;
  return nullptr;
}

void BagStoreView::OnTabChange(bool byPlayer) {
  const std::string tab = UI->tabControl.SelectedPage();
  // When the player leaves the bag, the type that was on show counts as seen. The type page is
  // still the same one here, since only the tab has changed.
  if (byPlayer && tab != "bag" && lastTab_ == "bag") {
    BagCommon::ClearNewGoods(UI->typeControl.SelectedPage());
  }
  // True only on coming back to the bag from another tab, not on the first fill, when lastTab_ is
  // still empty. It keeps CheckTypeTabRedDot from treating a return as a change of type.
  toBagTab = tab == "bag" && !lastTab_.empty() && lastTab_ != "bag";
  // Stored before the list is filled, because OnTypeChange can call this method again when it
  // turns the alliance shop away.
  lastTab_ = tab;
  OnTypeChange(byPlayer);
}

void BagStoreView::OnTypeChange(bool byPlayer) {
  SetTypeTabStyle();
  CheckTypeTabRedDot();
  const std::string page = UI->typeControl.SelectedPage();
  const std::string& tab = UI->tabControl.SelectedPage();
  int count = 0;
  toolkit::List* list = nullptr;
  if (tab == "bag") {
    // Used up by CheckTypeTabRedDot just above, so it may be lowered only now. The next change of
    // type within the bag then clears marks again.
    toBagTab = false;
    _tempDataGoods.clear();
    const bool novice = RoleCommon::CanUseNoviceTeleport();
    for (const auto& goods : Data::Goodss()) {
      if (goods->number < 1) continue;
      // The novice teleport is left out of the bag once the player can no longer use it.
      if (goods->gid == Config::GoodsIds().NoviceTeleportId && !novice) continue;
      const auto row = Config::GoodsHash().Find(goods->gid);
      // Stacks whose gid has no row are left out, and the sort below relies on that when it reads
      // the rows without a test.
      if (row && row->Type == page) _tempDataGoods.push_back(goods);
    }
    std::ranges::sort(_tempDataGoods, [](const auto& a, const auto& b) {
      return Config::GoodsHash()[a->gid]->OrderNum > Config::GoodsHash()[b->gid]->OrderNum;
    });
    count = static_cast<int>(_tempDataGoods.size());
    // The position is fitted before the list is drawn, because a row clicks its selected cell as
    // it is drawn. When the last goods of a type are used up, the selection thus moves to the new
    // last ones.
    FitPosition(bagSelectPos, count, kBagRow);
    list = &UI->goodsOwnList;
    // Rounds up to whole rows: 12 goods make (12 + 4) / 5 = 3.
    list->SetNumItems((count + kBagRow - 1) / kBagRow);
  } else if (tab == "diamondShop") {
    _tempShopGoods.clear();
    for (const auto& row : BagCommon::GetShopGoods()) {
      const auto goods = Config::GoodsHash().Find(row->GoodsId);
      if (!goods) continue;
      // An offer with either limit belongs to the "special" page and is kept off the page of its
      // own type, so no offer stands on two pages. Goods of type "special" join them there even
      // without a limit.
      const bool limited = row->Limit >= 1 || row->DailyLimit >= 1;
      if (page == "special" ? (limited || goods->Type == "special")
                            : (!limited && goods->Type == page)) {
        _tempShopGoods.push_back(row);
      }
    }
    // Tuples compare from left to right, and with > true comes before false. Discounted offers
    // lead, then those limited in time, then those limited in number, and the higher OrderNum
    // decides the rest: a discounted offer with OrderNum 1 stands before a plain one with 90.
    std::ranges::sort(_tempShopGoods, [](const auto& a, const auto& b) {
      const auto key = [](const config::Shop& row) {
        return std::tuple(BagCommon::GoodsShopIsDiscount(row.Id),
                          BagCommon::GoodsShopIsLimitTime(row.Id),
                          BagCommon::GoodsShopIsLimitBuy(row.Id), row.OrderNum);
      };
      return key(*a) > key(*b);
    });
    count = static_cast<int>(_tempShopGoods.size());
    FitPosition(shopSelectPos, count, kShopRow);
    list = &UI->goodsList;
    list->SetNumItems((count + kShopRow - 1) / kShopRow);
  } else if (tab == "unionShop") {
    // Emptied before the membership test, so that a player without an alliance leaves no offers
    // behind in it.
    UI->unionGoodsList.SetNumItems(0);
    if (Data::User()->unionId < 1) {
      // Before the view is shown, the guide is only noted down and BeforeOpen opens it.
      if (shown_) {
        OpenFull(ViewId::UnionGuideView);
      } else {
        guideWaits_ = true;
      }
      // The tab turns back at once, with the goods of the tab it returns to.
      const std::string back = UI->tabControl.PreviousPage();
      // The target is never the alliance shop: a previous page that is this shop or no known tab
      // becomes the bag. That is what ends the call of OnTabChange below, which would otherwise
      // come back here without end. No notice is raised, because that call does the work itself.
      UI->tabControl.Select(IsTab(back) && back != "unionShop" ? back : "bag", toolkit::Notify::No);
      return OnTabChange(byPlayer);
    }
    _tempUnionShopGoods.clear();
    for (const auto& row : BagCommon::GetUnionShopGoods()) {
      const auto goods = Config::GoodsHash().Find(row->GoodsId);
      if (goods && goods->Type == page) _tempUnionShopGoods.push_back(row);
    }
    // Offers limited in time come first, then the higher OrderNum.
    std::ranges::sort(_tempUnionShopGoods, [](const auto& a, const auto& b) {
      return std::pair(BagCommon::GoodsUnionShopIsLimitTime(a->Id), a->OrderNum) >
             std::pair(BagCommon::GoodsUnionShopIsLimitTime(b->Id), b->OrderNum);
    });
    count = static_cast<int>(_tempUnionShopGoods.size());
    FitPosition(uShopSelectPos, count, kShopRow);
    list = &UI->unionGoodsList;
    list->SetNumItems((count + kShopRow - 1) / kShopRow);
    UI->unionCoinLabel.Init(Config::ResourceIds().UnionCoinsId, Data::UserResource()->unionCoins);
  } else {
    return;
  }
  // Only a change made by the player jumps to the first goods. A refresh keeps the selection,
  // which its row has already clicked again while being drawn.
  if (byPlayer && count > 0) SelectFirst(*list);
  UI->selectGroup.SetVisible(count > 0);
  UI->emptyCom.SetVisible(count < 1);
  CheckDiamondLabel(tab != "unionShop");
}

void BagStoreView::SetTypeTabStyle() {
  // Goes over all of the tabs, since the one just left has to shrink back as well.
  for (toolkit::Button* tab : _typeTabs) {
    if (const auto title = tab->TitleField()) title->SetFontSize(tab->IsSelected() ? 24 : 22);
  }
}

void BagStoreView::CheckTypeTabRedDot() {
  const bool onBag = UI->tabControl.Is("bag");
  // Switching types within the bag marks the type just left as seen. On a return from a shop the
  // controller's previous page is an older one, which is not being left now, so nothing is
  // cleared.
  if (!toBagTab && onBag && UI->typeControl.PreviousIndex() >= 0) {
    BagCommon::ClearNewGoods(UI->typeControl.PreviousPage());
  }
  // Outside the bag the count is 0 for each type, which clears badges drawn earlier; the sum then
  // stands on the bag's own tab instead.
  for (size_t i = 0; i < _typeTabs.size(); ++i) {
    const int count =
        onBag ? BagCommon::NewGoodsCount(UI->typeControl.PageName(static_cast<int>(i))) : 0;
    Badge(_typeTabs[i]->GetChild("redDotPos"), count);
  }
  const int all = static_cast<int>(Inst<LocalCache>().NewGoodsTipList.size());
  Badge(UI->bagTab.GetChild("redDotPos"), onBag ? 0 : all);
}

void BagStoreView::RenderGoodsOwnListItem(int row, UIBagItem& item) {
  const int count = static_cast<int>(_tempDataGoods.size());
  // The last row may be shorter: with 12 goods, row 2 starts at 10 and gets min(5, 2) = 2 cells.
  item.InitWithBag(_tempDataGoods, row * kBagRow, std::min(kBagRow, count - row * kBagRow),
                   bagSelectPos);
}

void BagStoreView::RenderShopListItem(int row, UIStoreItem& item) {
  // Both shops share this renderer, so the tab decides which list and which position belong to the
  // row. With 7 offers, row 2 starts at 6 and has one cell.
  if (UI->tabControl.Is("unionShop")) {
    const int count = static_cast<int>(_tempUnionShopGoods.size());
    item.InitWithUnionShop(_tempUnionShopGoods, row * kShopRow,
                           std::min(kShopRow, count - row * kShopRow), uShopSelectPos);
  } else {
    const int count = static_cast<int>(_tempShopGoods.size());
    item.InitWithDiamondShop(_tempShopGoods, row * kShopRow,
                             std::min(kShopRow, count - row * kShopRow), shopSelectPos);
  }
}

// Takes the marks off the cells only; the stored position stays, and the click that follows writes
// the new one.
void BagStoreView::ClearSelection() {
  toolkit::List& list = CurrentList();
  for (UIBagItem* row : list.Rows<UIBagItem>()) row->ClearSelection();
  for (UIStoreItem* row : list.Rows<UIStoreItem>()) row->ClearSelection();
}

void BagStoreView::UpdateSelectInfo(const Ptr<proto::Goods>& stack, int index, int subIndex) {
  // Reset on each selection, as the code below only ever switches it to "give" or "fuse".
  UI->extraUse.Select("none");
  bagSelectPos.SetIndex(index, subIndex);
  selectGoodsId = stack->id;
  selectGid = stack->gid;
  const auto goods = Config::GoodsHash()[stack->gid];
  UI->useNumGroup.SetVisible(false);
  UI->useButton.SetVisible(false);
  UI->totalEffectLabel.SetVisible(false);
  const bool fusable = BagCommon::GoodsIsFuseOrigin(selectGid) && stack->number > 1;
  const bool direct = BagCommon::GoodsIsDirectUse(selectGid);
  // Cleared before the number control is set up, because SetTotalLine reads it; left empty, that
  // method changes nothing.
  totalKind_.clear();
  if (direct || BagCommon::GoodsIsOptionalChest(selectGid) || fusable) {
    UI->useButton.SetVisible(true);
    const auto look = Config::AppearanceHash().Find(goods->EffectHash);
    // Only a gift appearance without a time limit can be given away, an EffectTime of 0 being the
    // permanent one.
    if (!goods->EffectHash.empty() && look && look->IsGiftAppearance == 1 &&
        goods->EffectTime == 0) {
      UI->extraUse.Select("give");
    }
    // Comes after the test for gifts, so goods that are both offer fusing.
    if (fusable) {
      UI->extraUse.Select("fuse");
      // Without a use of its own, the goods are only fused.
      if (!direct) UI->useButton.SetVisible(false);
    }
    if (goods->DirectUseType == "thing") {
      totalKind_ = "thing";
    } else if (Config::Indexes().lockedPackGoodsDict.Contains(goods->Id)) {
      totalKind_ = "lockedPack";
    }
    if (stack->number > 1 && BagCommon::GoodsIsBatchUse(selectGid)) {
      UI->useNumGroup.SetVisible(true);
      int64_t most = stack->number, start = 0;
      if (BagCommon::GoodsIsChest(selectGid)) {
        // A stack of 250 ordinary chests offers at most 100 and starts at 100, one of 30 starts at
        // 30. A chest of choice starts at 1, because the player picks its content.
        most = std::min<int64_t>(100, stack->number);
        start = BagCommon::GoodsIsOptionalChest(selectGid) ? 1 : most;
        if (goods->IndirectUseType == "soulChest") most = start = 20;
      } else {
        // Keeps the configured default within 1 and the stack: a default of 50 with 12 in hand
        // starts at 12, a default of 0 at 1.
        start = std::max<int64_t>(1, std::min<int64_t>(goods->BatchUseDefaultNumber, most));
      }
      UI->numberLabel.Init(most, start, 1, {this, &BagStoreView::SetTotalLine});
    } else if (totalKind_ == "lockedPack") {
      // Without a number control nothing would call SetTotalLine, so the line for a single pack
      // and its one key is written here.
      const auto key = Config::GoodsHash()[Config::Indexes().lockedPackGoodsDict[goods->Id]];
      UI->totalEffectLabel.SetVisible(true);
      UI->totalEffectLabel.SetText(LocaleText(LocaleKey::BagStore_needPackKey, key->Name, 1));
    }
  }
  SetCfgGoods(goods);
}

// Runs on changes of the number control. The selection must have set selectGid and totalKind_
// before.
void BagStoreView::SetTotalLine() {
  const int number = UI->numberLabel.Number();
  if (totalKind_ == "thing") {
    // The line keeps its room while it is blank, so that the keys above it stay under the finger.
    UI->totalEffectLabel.SetVisible(true);
    // Widened before the multiplication. An EffectValue of 500 used 3 times shows 1500; for a
    // single piece the line stays blank.
    const int64_t total = int64_t{Config::GoodsHash()[selectGid]->EffectValue.value_or(0)} * number;
    UI->totalEffectLabel.SetText(number >= 2 ? LocaleText(LocaleKey::Common_totalValue,
                                                          GameUtils::FormatThousandNumber(total))
                                             : std::string{});
  } else if (totalKind_ == "lockedPack") {
    const auto& id = Config::GoodsHash()[selectGid]->Id;
    const auto key = Config::GoodsHash()[Config::Indexes().lockedPackGoodsDict[id]];
    UI->totalEffectLabel.SetVisible(true);
    UI->totalEffectLabel.SetText(LocaleText(LocaleKey::BagStore_needPackKey, key->Name, number));
  }
}

void BagStoreView::UpdateSelectInfo(const Ptr<const config::Shop>& shop, int index, int subIndex) {
  UI->extraUse.Select("none");
  shopSelectPos.SetIndex(index, subIndex);
  selectSid = shop->Id;
  selectGid = shop->GoodsId;
  UI->buyIcon().InitWithRid(shop->ResourceId);
  UI->oriGp().SetVisible(shop->Price < shop->OriPrice);
  if (shop->Price < shop->OriPrice) UI->oriLabel().SetText(GameUtils::FormatNumber(shop->OriPrice));
  // The flag and selectSid are both set before TimeProgress runs, which reads them to find the end
  // time.
  isTimeTickD = BagCommon::GoodsShopIsLimitTime(selectSid);
  UI->limitTimeLabel.SetVisible(isTimeTickD);
  if (isTimeTickD) TimeProgress();
  // The diamond shop counts diamonds whatever its rows are priced in.
  int64_t affordable = shop->Price > 0 ? Data::User()->diamond / shop->Price : 0;
  const int left = BagCommon::GoodsShopLimitTimes(selectSid);
  // Limited offers with nothing left do not show the line and do not lower the number below.
  const bool limited = BagCommon::GoodsShopIsLimitBuy(selectSid) && left > 0;
  UI->limitBuyLabel.SetVisible(limited);
  if (limited) {
    UI->limitBuyLabel.SetText(LocaleText(LocaleKey::BagStore_limitBuy, left));
    // With 5000 diamonds and a price of 300 the player can afford 16; if only 3 may still be
    // bought, the control stops at 3.
    affordable = std::min<int64_t>(affordable, left);
  }
  UI->useNumGroup.SetVisible(true);
  const int price = shop->Price;
  // The maximum is at least 1, so an offer that is too dear still shows its price for one piece,
  // and OnBuy reports the shortage.
  UI->numberLabel.Init(
      std::max<int64_t>(affordable, 1), 1, 1,
      {this, [this, price] {
         UI->buyButton.SetText(GameUtils::FormatNumber(int64_t{price} * UI->numberLabel.Number()));
       }});
  // Null makes SetCfgGoods take the row of selectGid, so that has to be set by now.
  SetCfgGoods(nullptr);
}

void BagStoreView::UpdateSelectInfo(const Ptr<const config::UnionShop>& shop, int index,
                                    int subIndex) {
  UI->extraUse.Select("none");
  uShopSelectPos.SetIndex(index, subIndex);
  selectSid = shop->Id;
  selectGid = shop->GoodsId;
  UI->oriGp().SetVisible(false);
  UI->buyIcon().InitWithRid(Config::ResourceIds().UnionCoinsId);
  // Written here for one piece; the callback below rewrites it when the number changes.
  UI->buyButton.SetText(GameUtils::FormatNumber(shop->Price));
  isTimeTickU = BagCommon::GoodsUnionShopIsLimitTime(selectSid);
  UI->limitTimeLabel.SetVisible(isTimeTickU);
  if (isTimeTickU) TimeProgress();
  UI->limitBuyLabel.SetVisible(false);
  UI->useNumGroup.SetVisible(true);
  const int64_t coins = Data::UserResource()->unionCoins;
  const int price = shop->Price;
  // A price of 0 is not divided by and leaves a maximum of 1. With 950 coins at 200 each the
  // player can take 4.
  UI->numberLabel.Init(
      std::max<int64_t>(1, price > 0 ? coins / price : 0), 1, 1,
      {this, [this, price] {
         UI->buyButton.SetText(GameUtils::FormatNumber(int64_t{price} * UI->numberLabel.Number()));
       }});
  SetCfgGoods(nullptr);
}

void BagStoreView::SetCfgGoods(const Ptr<const config::Goods>& given) {
  // The bag passes the row that it already has; the shops pass null and rely on selectGid.
  const auto goods = given ? given : Config::GoodsHash()[selectGid];
  UI->nameLabel.SetText(goods->Name);
  UI->goodsIcon.InitWithGid(selectGid);
  UI->descLabel.SetText(goods->Description);
  // The flag does more than show a mark: OnGoodsIcon reads it to decide whether a tap opens the
  // chest's contents.
  UI->viewFlag.SetVisible(BagCommon::GoodsIsChest(goods->Id));
  const int owned = UICommon::GetGoodsOwnCount(selectGid);
  UI->ownLabel.SetText(LocaleText(
      LocaleKey::Common_have,
      Colored(owned > 0 ? "#10aa00" : "#64503a", GameUtils::FormatNumber(int64_t{owned}))));
}

// Works for the offer selected in the tab on show. Each shop has its own flag, so a timed choice
// left behind in one shop does not write over the label of the other.
void BagStoreView::TimeProgress() {
  int end = 0;
  bool* flag = nullptr;
  if (UI->tabControl.Is("diamondShop") && isTimeTickD) {
    end = Config::ShopHash()[selectSid]->EndTime;
    flag = &isTimeTickD;
  } else if (UI->tabControl.Is("unionShop") && isTimeTickU) {
    end = Config::UnionShopHash()[selectSid]->EndTime;
    flag = &isTimeTickU;
  } else {
    return;
  }
  int left = end - GameUtils::NowUTC();
  // At the end the flag is lowered, so later calls return before reaching the label. With an end
  // of 1000 and the time at 970, 30 are left; at 1000 the offer is over.
  if (left < 1) {
    *flag = false;
    UI->limitTimeLabel.SetVisible(false);
    left = 0;
  }
  UI->limitTimeLabel.SetText(
      LocaleText(LocaleKey::BagStore_limitTime, GameUtils::FormatLeftTime(left)));
}

void BagStoreView::Handle() {
  UI->tabControl.onChanged.Set(this, [this] { OnTabChange(true); });
  UI->typeControl.onChanged.Set(this, [this] { OnTypeChange(true); });
  UI->reduceButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(-1); });
  UI->addButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(1); });
  longPressValue = 0;
  longPressTimes = 100;
  // One loop sets up both keys, the sign telling them apart. A short tap changes the number by 1
  // through onClick; holding for 0.3 starts the repeated steps.
  for (auto [button, sign] : {std::pair{&UI->reduceButton, -1}, std::pair{&UI->addButton, 1}}) {
    auto& press = button->Make<toolkit::LongPress>(
        *button, toolkit::LongPress::Timing{.trigger = 0.3f, .interval = 0.01f});
    press.onBegin.Set(this, [this] { longPressTimes = 100; });
    press.onAction.Set(this, [this, sign] { StepLongPress(sign); });
    // Ending the press resets the exponent, so the next one starts again with steps of 1.
    press.onEnd.Set(this, [this] { longPressValue = 0, longPressTimes = 0; });
  }
  UI->useButton.onClick.Set(this, &BagStoreView::OnUse);
  UI->buyButton.onClick.Set(this, &BagStoreView::OnBuy);
  UI->goodsIcon.onClick.Set(this, &BagStoreView::OnGoodsIcon);
  UI->giveButton.onClick.Set(this, &BagStoreView::OnGive);
  UI->fuseButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the tap on this button from going on to the elements around it.
    event.StopPropagation();
    OnFuse();
  });
}

// The steps grow while the key is held: 1, then 2, 4, 7 ... up to 56.
void BagStoreView::StepLongPress(int sign) {
  UI->numberLabel.ChangeValue(sign *
                              static_cast<int64_t>(std::floor(std::pow(1.8, longPressValue))));
  // Every tenth step raises the exponent by the remaining count over 80, so the growth slows down.
  // At 100 it becomes 1.25 and the step floor(1.8^1.25) = 2, at 90 it becomes 2.375 and the step
  // 4, at 80 it becomes 3.375 and the step 7. Once the count is used up, the exponent stays at
  // 6.875 and the step at 56.
  if (longPressTimes > 0 && longPressTimes % 10 == 0) {
    longPressValue += static_cast<float>(longPressTimes) / 80;
  }
  --longPressTimes;
}

// Goods with a dialog or command of their own come first, and each of those branches returns. What
// is left goes through the chest of choice, the running boost and the energy limit before the
// plain use is sent.
void BagStoreView::OnUse() {
  const auto& ids = Config::GoodsIds();
  if (Config::RedPacketHash().Contains(selectGid)) {
    // The alliance channel needs both the id and the loaded alliance data; otherwise the packet
    // goes to the world channel.
    const bool inUnion = Data::User()->unionId > 0 && Data::Union();
    OpenWindow(ViewId::RedPacketSendView,
               {{kTid, selectGid},
                {kChannel, inUnion ? proto::ChatChannel::UNION : proto::ChatChannel::WORLD}});
    return;
  }
  if (selectGid == ids.ChangeNameGoodsId) {
    const auto& constants = Config::Constants();
    OpenWindow(ViewId::ChangeNameView, {{kName, Data::User()->name},
                                        {kCommandType, CommandType::CHANGE_USER_NAME},
                                        {kMinLength, constants.MinUserNameLength},
                                        {kMaxLength, constants.MaxUserNameLength},
                                        {kSendParams, Params{}},
                                        {kCheck, true}});
    return;
  }
  if (selectGid == ids.RandomTeleportId) {
    using proto::Troops;
    for (const auto& troop : Data::Troopss()) {
      // Every troop has to be staying and outside a rally. The first that is not stops the
      // teleport, before the player is asked anything.
      if (!(troop->state == Troops::TroopState::STATE_STAY &&
            troop->task != Troops::TroopTask::TASK_RALLY)) {
        return ReportNetError(RetCode::TRANSFER_TROOPS_NOT);
      }
    }
    // Copied, as the selection may have changed by the time the player agrees.
    const std::string gid = selectGid;
    Confirm(MessageKey::Transfer_troopsTip,
            {this, [gid] {
               SendCommand(CommandType::TRANSFER, {{kGid, gid}, {kKingdom, Data::City()->kingdom}});
             }});
    return;
  }
  // A hidden number control may still hold the number of an earlier selection, so one piece is
  // used then.
  const int number = UI->useNumGroup.IsVisible() ? UI->numberLabel.Number() : 1;
  Params use{{kGoodsId, selectGoodsId}, {kNumber, number}};
  if (BagCommon::GoodsIsOptionalChest(selectGid)) {
    use.Set(kGid, selectGid);
    OpenWindow(ViewId::OptionalChestView, use);
    return;
  }
  // The parameters are captured by value, so agreeing uses the goods and number that were chosen
  // when the question appeared.
  if (const std::string name = CheckBuffIsProcess(); !name.empty()) {
    Confirm(LocaleText(LocaleKey::CityBuff_useGoodsConfirm, name),
            {this, [use] { SendCommand(CommandType::DIRECT_USE_GOODS, use); }});
    return;
  }
  if (CheckUseGoodsRemind()) return;
  SendCommand(CommandType::DIRECT_USE_GOODS, use);
}

// Gives the name of a running boost that the selected goods would clash with, or an empty text if
// there is none. OnUse asks for confirmation whenever it gets a name.
std::string BagStoreView::CheckBuffIsProcess() const {
  const auto goods = Config::GoodsHash()[selectGid];
  const auto& boosts = Config::CityBoostIds();
  std::string buff;
  // Finds which boost the goods would start. Ordinary goods name it in EffectHash if their use is
  // a "buff"; shield and anti-scout goods are known by their IndirectUseType and take the fixed
  // ids.
  if (goods->IndirectUseType.empty()) {
    if (goods->DirectUseType == "buff") buff = goods->EffectHash;
  } else if (goods->IndirectUseType == "protect") {
    buff = boosts.ProtectId;
  } else if (goods->IndirectUseType == "antiScout") {
    buff = boosts.AntiScoutId;
  }
  if (buff.empty()) return "";
  const std::string& category = Config::Indexes().cityBoostCategoryDict[buff];
  const auto categoryRow = Config::CityBoostCategoryHash().Find(category);
  const bool exclusive = !category.empty() && categoryRow && categoryRow->IsOnly > 0;
  for (const auto& running : MainCommon::GetCityBoostEffectDic()) {
    // The same boost always clashes, another one only within a category whose IsOnly is above 0.
    // If A is to be started while B of the same category runs, B is named when the category is
    // exclusive and passed over when it is not.
    if (running.bufId != buff && !(exclusive && running.buffCateId == category)) continue;
    if (running.bufId == boosts.ProtectId) return LocaleText(LocaleKey::Common_peaceShield);
    if (running.bufId == boosts.AntiScoutId) return LocaleText(LocaleKey::Common_aniScout);
    return Config::UserBuffHash()[running.bufId]->Title;
  }
  return "";
}

// True means that the use has been stopped and the player told why, so OnUse must not send it.
bool BagStoreView::CheckUseGoodsRemind() {
  if (Config::GoodsHash()[selectGid]->EffectHash != Config::ResourceIds().EnergyId) return false;
  const int limit = MainCommon::GetDailyUseEnergyTimes();
  const int used = MainCommon::GetUseedEnergyTimes();
  // A limit of 0 or less stops nothing. With a limit of 5, the use passes after 4 and is held back
  // after 5, when the text names 0 left of 5.
  if (limit <= 0 || used < limit) return false;
  PlainConfirm(LocaleText(LocaleKey::MopUp_noGoodsTimes, std::max(0, limit - used), limit),
               {this, [] {
                  // Agreeing does not use the goods; it closes the views and leads to MainVipView.
                  CloseAll();
                  OpenFull(ViewId::MainVipView);
                }});
  return true;
}

void BagStoreView::OnBuy() {
  const int number = UI->numberLabel.Number();
  if (number == 0) return;
  const Params buy{{kSid, selectSid}, {kNumber, number}};
  if (UI->tabControl.Is("diamondShop")) {
    // Only a price in diamonds is checked against the diamonds; the purchase itself checks the
    // other currencies.
    const auto& offer = *Config::ShopHash()[selectSid];
    // A row without a currency id counts as priced in diamonds.
    const bool inDiamonds =
        offer.ResourceId.empty() || offer.ResourceId == Config::ResourceIds().DiamondId;
    if (inDiamonds && Data::User()->diamond < int64_t{number} * offer.Price) {
      return ReportNetError(RetCode::DIAMOND_SHORTAGE);
    }
    SendCommand(CommandType::BUY_GOODS, buy);
  } else if (UI->tabControl.Is("unionShop")) {
    // Checked again at the moment of buying, since the control allows one piece even when the
    // coins do not cover it.
    if (Data::UserResource()->unionCoins <
        int64_t{number} * Config::UnionShopHash()[selectSid]->Price) {
      return ReportNetError(RetCode::UNION_COINS_SHORTAGE);
    }
    SendCommand(CommandType::BUY_GOODS_FROM_UNION, buy);
  }
}

void BagStoreView::OnGoodsIcon() {
  if (UI->viewFlag.IsVisible()) OpenWindow(ViewId::CheckChestView, {{kGid, selectGid}});
}

void BagStoreView::OnGive() {
  // Giving needs a separate item first and membership of an alliance second; only the first one
  // missing is named.
  if (UICommon::GetGoodsOwnCount(Config::GoodsIds().GiveAppearanceGoodsId) < 1) {
    return PlainTips(LocaleText(LocaleKey::BagStore_giveGoods));
  }
  if (Data::User()->unionId <= 0) return PlainTips(LocaleText(LocaleKey::Common_joinUnion));
  // Hands over the id of the stack, not its gid.
  OpenFull(ViewId::MemberView, {{kType, "giveAppearance"}, {kGoodsId, selectGoodsId}});
}

void BagStoreView::OnFuse() { OpenWindow(ViewId::FuseThingView, {{kGoodsId, selectGoodsId}}); }

void BagStoreView::CheckDiamondLabel(bool visible) {
  // Does nothing while there is no main screen.
  if (const auto screen = Find<MainScreen>()) screen->ShowDiamondLabel(visible);
}

// The alliance shop may have hidden the label, so it is shown again for whatever comes next.
void BagStoreView::OnClose() { CheckDiamondLabel(true); }

void BagStoreView::OnDispose() {
  // Without an available view the controls below cannot be read, so nothing is remembered.
  if (!IsViewAvailable()) return BaseView::OnDispose();
  const std::string& tab = UI->tabControl.SelectedPage();
  if (const SelectPosition* position = CurrentPosition(); position && IsTab(tab)) {
    // Read back by BeforeData and BeforeOpen the next time. Tab, type, position and scroll offset
    // are saved together because the position means something only in that list.
    Inst<LocalCache>().BagSelectMemory.Save(tab, UI->typeControl.SelectedPage(),
                                            position->startIndex, position->subIndex,
                                            CurrentList().GetScrollPane().Position().y);
  }
  // Leaving the view counts all new goods as seen. The list is emptied before the main screen is
  // told to set its mark.
  Inst<LocalCache>().NewGoodsTipList.clear();
  if (const auto screen = Find<MainScreen>()) screen->SetRedDot4Bag();
  BaseView::OnDispose();
}

void FuseThingView::SetData() {
  originGoodsId = ViewParam.Get(kGoodsId);
  const auto stack = Data::GoodsById(originGoodsId);
  if (!stack) return;
  const auto goods = Config::GoodsHash()[stack->gid];
  UI->origoodsIcon.InitWithGid(stack->gid);
  UI->origoodsName.SetText(goods->Name);
  // The stack's gid must have a row in the fuse table, which is used without a test. It is set
  // before the number control, because OnNumber reads it.
  cfgFuseThing = Config::GoodsFuseThingHash()[stack->gid];
  UI->targoodsIcon.InitWithGid(cfgFuseThing->FuseThingId);
  UI->targoodsName.SetText(Config::GoodsHash()[cfgFuseThing->FuseThingId]->Name);
  // Whole fusions only: 25 pieces at 10 each allow 2. A NeedNumber of 0 allows none and is not
  // divided by.
  most_ = cfgFuseThing->NeedNumber > 0 ? stack->number / cfgFuseThing->NeedNumber : 0;
  // The control offers at least 1 even when the stack is too small, so the dialog still shows what
  // one fusion takes; OnNumber then disables the button.
  UI->numberLabel.Init(std::max<int64_t>(1, most_), fuseNumber, 1,
                       {this, &FuseThingView::OnNumber});
}

void FuseThingView::OnNumber() {
  // Kept in the member for the fuse button, which reads it and not the control.
  fuseNumber = UI->numberLabel.LongNumber();
  UI->fuseNumLabel.SetText(LocaleText(
      LocaleKey::BagStore_fuseNum,
      Colored(most_ < fuseNumber ? "#df2500" : "#10aa00", GameUtils::FormatNumber(most_))));
  // The pieces used up grow with the number: 2 fusions at 10 each show 20.
  UI->oriNumber.SetText("x" +
                        GameUtils::FormatThousandNumber(fuseNumber * cfgFuseThing->NeedNumber));
  UI->tarNumber.SetText(
      "x" + GameUtils::FormatThousandNumber(fuseNumber * cfgFuseThing->FuseThingNumber));
  UI->fuseButton.SetEnabled(most_ >= fuseNumber);
}

void FuseThingView::Handle() {
  UI->reduceButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(-1); });
  UI->addButton.onClick.Set(this, [this] { UI->numberLabel.ChangeValue(1); });
  UI->fuseButton.onClick.Set(this, [this] {
    // The success text is put together now and travels with the command, because the dialog is
    // closed by the time it is shown. Two fusions that yield 3 each announce 6.
    const int64_t made = fuseNumber * cfgFuseThing->FuseThingNumber;
    SendCommand(
        CommandType::FUSE_THING,
        {{kGoodsId, originGoodsId},
         {kFuseNumber, static_cast<int32_t>(fuseNumber)},
         {kTip, LocaleText(LocaleKey::FuseThing_success, UI->targoodsName.GetText(), made)}});
  });
}

}  // namespace torvane::shop
