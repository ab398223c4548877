/*
 * Runs the mill's recipe screen and sends its exchange. A tab change fills recipeList_, which
 * RenderRow cuts into rows of four, and a choice goes through SetSelectCfg, which redraws the
 * cells and the right side. RefreshRightData works out the costs and the uses left, and Exchange
 * goes by what it found when the button is tapped. The command then reaches MillController, whose
 * reply handler calls Exchanged if the mill is still the view shown. Data changes only repeat the
 * two redraws.
 */
#include "city/mill/mill_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/common.h"
#include "proto/smith.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/get_thing.h"
#include "ui/param_keys.h"
#include "ui/quick_buy.h"
#include "ui/tips.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::city {
namespace {

constexpr int kCellsInRow = 4;

bool IsResource(std::string_view id) { return Config::ResourceHash().Contains(id); }

// Whether the player can buy more of it here.
bool CanAdd(std::string_view id, bool stoneCoinsToo) {
  // Stone coins are the one resource that depends on the flag: the cost cells pass true, the main
  // cost passes false. Things that aren't resources have to be on sale.
  if (IsResource(id)) return stoneCoinsToo || id != Config::ResourceIds().StoneCoinsId;
  return BagCommon::GoodsIsSelling(id);
}

// Owned and needed.
std::string Fraction(int64_t owned, int64_t need) {
  return GameUtils::FormatPair(GameUtils::FormatNumber(owned), GameUtils::FormatNumber(need));
}

std::vector<std::pair<std::string, int64_t>> Costs(const config::Recipe& recipe) {
  std::vector<std::pair<std::string, int64_t>> costs;
  // The order of the ids is kept, as the first cost is shown apart from the rest. A pair with an
  // empty id or a number that can't be read is dropped.
  for (const auto& [id, number] : PairLists<std::string>(recipe.ThingIds, recipe.Numbers)) {
    if (id.empty()) continue;
    if (const auto amount = ParseLong(number)) costs.emplace_back(id, *amount);
  }
  return costs;
}

using namespace MillCommon;

const char* LimitPage(const std::string& kind) {
  if (kind == LIMITTYPE_LIMITED) return "once";
  if (kind == LIMITTYPE_MONTHLY) return "month";
  if (kind == LIMITTYPE_WEEKLY) return "week";
  if (kind == LIMITTYPE_DAILY) return "day";
  return "none";
}

// A one-time limit has a page of its own in LimitPage but no text of its own here; it shares the
// general one.
LocaleKey LimitText(const std::string& kind) {
  if (kind == LIMITTYPE_MONTHLY) return LocaleKey::Mill_monthLimit;
  if (kind == LIMITTYPE_WEEKLY) return LocaleKey::Mill_weekLimit;
  if (kind == LIMITTYPE_DAILY) return LocaleKey::Mill_dayLimit;
  return LocaleKey::Mill_limit;
}

}  // namespace

// A cost.

void UINeedItem::SetData(const std::string& thingId, int64_t amount) {
  tid = thingId;
  need = amount;
  goodsIcon.InitWithTid(tid);
  ShowThingInfoOnTap(goodsIcon, tid);
  // Reads tid and need at the tap, so a cell that has been given another cost buys the new one.
  addBtn.onClick.Set(this, [this] { UICommon::OpenQuickBuyOnlyView(tid, need); });
  Refresh();
}

void UINeedItem::Refresh() {
  const int64_t owned = UICommon::GetThingOwnNumber(tid);
  // Exchange reads this flag from the cells, so it has to be worked out again when the player's
  // stock changes.
  isCostEnough = owned >= need;
  isEnough.Select(isCostEnough);
  num.SetText(Fraction(owned, need));
  addBtn.SetVisible(CanAdd(tid, /*stoneCoinsToo=*/true));
}

// A recipe.

void UIMillSubItem::SetData(Ptr<const config::Recipe> recipe, bool selected) {
  cfg = std::move(recipe);
  goodsIcon.InitWithTid(cfg->TargetThingId);
  num.SetText("x" + GameUtils::FormatThousandNumber(cfg->TargetNumber));
  isSelected.Select(selected);
  // A locked recipe shows the level that opens it where the uses would stand, and its limit isn't
  // asked for.
  if (MillCommon::MillLevel() < cfg->UnlockLevel) {
    limitType.Select("lock");
    isEnough.Select("lock");
    limit.SetText(GameUtils::FormatLevel(cfg->UnlockLevel));
    return;
  }
  limitType.Select(LimitPage(cfg->LimitType));
  int useCount = 0;
  bool hasTimes = true;
  if (!MillCommon::GetHasLimit(*cfg, useCount, hasTimes)) return isEnough.Select(true);
  isEnough.Select(hasTimes);
  // With a limit of 5 and 2 uses the pair is 3 and 5; 7 uses give 0 and 5, not -2.
  limit.SetText(
      GameUtils::FormatPair(ToText(std::max(0, cfg->Limit - useCount)), ToText(cfg->Limit)));
}

// The screen.

void MillMainView::BeforeData() {
  ReadArgs<Args>();
  UI->dialogTitleLabel.SetText(Config::BuildingHash()[Config::BuildingIds().WaterMillId]->Name);
  UI->goodsList.SetRenderer<UIMillItem>(this, &MillMainView::RenderRow);
  UI->goodsList.SetVirtual();
  UI->tabControl.onChanged.Set(this, &MillMainView::OnTabChange);
  OnTabChange();
}

void MillMainView::OnTabChange() {
  const std::string page = UI->tabControl.SelectedPage();
  int unlockLevel = 0;
  if (!MillCommon::IsTypeOpen(page, unlockLevel)) {
    // Goes back without notifying, or onChanged would call this method again for the tab it
    // returns to.
    UI->tabControl.SelectIndex(UI->tabControl.PreviousIndex(), toolkit::Notify::No);
    if (unlockLevel == INT32_MAX) unlockLevel = 1;
    return PlainTips(LocaleText(LocaleKey::Mill_pageLock, unlockLevel), TIPSICON::ALERT);
  }
  const auto recipes = MillCommon::GetRecipeByType(page);
  if (selectedCfg_ && std::ranges::count(recipes, selectedCfg_) > 0) return;
  recipeList_ = MillCommon::GetOrderRecipeByType(page);
  // Rounds up: 9 recipes make 3 rows, 8 make 2 and none make 0.
  const int rows = (static_cast<int>(recipeList_.size()) + kCellsInRow - 1) / kCellsInRow;
  UI->goodsList.SetNumItems(rows);
  UI->goodsList.GetScrollPane().ScrollToStart();
  // Cleared first because SetSelectCfg refuses a locked recipe and returns early. If the first
  // recipe is locked, nothing stays chosen, and the RefreshRightData call below shows the right
  // side as empty.
  selectedCfg_ = nullptr;
  SetSelectCfg(recipeList_.empty() ? nullptr : recipeList_.front());
  RefreshRightData();
}

void MillMainView::RenderRow(int row, UIMillItem& item) {
  // With 9 recipes, row 2 starts at 8 and takes one. The two min calls keep the range inside the
  // list when a row is short or lies past the end.
  const auto first = recipeList_.begin() + std::min<size_t>(row * kCellsInRow, recipeList_.size());
  item.recipeLineList.assign(first,
                             first + std::min<ptrdiff_t>(kCellsInRow, recipeList_.end() - first));
  // Cells are drawn from the row's own slice and compared with selectedCfg_ at that moment, so
  // refreshing subList is enough to move the selection mark.
  item.subList.SetRenderer<UIMillSubItem>(this, [this, &item](int index, UIMillSubItem& cell) {
    const auto& recipe = item.recipeLineList.at(index);
    cell.SetData(recipe, recipe == selectedCfg_);
  });
  item.subList.OnClickItem<UIMillSubItem>(
      this, [this](int, UIMillSubItem& cell) { SetSelectCfg(cell.cfg); });
  item.subList.SetNumItems(item.recipeLineList.size());
  item.isInit = true;
}

void MillMainView::SetSelectCfg(Ptr<const config::Recipe> recipe) {
  // A locked recipe only brings up a tip and the earlier choice stays. Null passes this check and
  // clears the choice.
  if (recipe && recipe->UnlockLevel > MillCommon::MillLevel()) {
    return PlainTips(LocaleText(LocaleKey::Mill_LockRecipe, recipe->UnlockLevel), TIPSICON::ALERT);
  }
  selectedCfg_ = std::move(recipe);
  RefreshCells();
  RefreshRightData();
}

void MillMainView::RefreshCells() {
  for (UIMillItem* row : UI->goodsList.Rows<UIMillItem>()) row->subList.Refresh();
}

void MillMainView::RefreshRightData() {
  UI->isEmpty.Select(!selectedCfg_);
  if (!selectedCfg_) return;
  const config::Recipe& recipe = *selectedCfg_;
  UI->goodsIcon.InitWithTid(recipe.TargetThingId);
  UI->num.SetText("x" + GameUtils::FormatThousandNumber(recipe.TargetNumber));
  UI->nameLabel.SetText(UICommon::GetThingName(recipe.TargetThingId));

  int useCount = 0;
  const bool limited = MillCommon::GetHasLimit(recipe, useCount, hasTimes_);
  UI->limitLabel.SetVisible(limited);
  if (limited) {
    const std::string count =
        hasTimes_ ? toolkit::Markup::Bold(toolkit::Markup::Good(GameUtils::FormatPair(
                        ToText(recipe.Limit - useCount), ToText(recipe.Limit))))
                  : toolkit::Markup::Bold(
                        toolkit::Markup::Warning(GameUtils::FormatPair("0", ToText(recipe.Limit))));
    UI->limitLabel.SetText(LocaleText(LimitText(recipe.LimitType)) + " " + count);
  }

  costs_ = Costs(recipe);
  if (costs_.empty()) return;
  const auto& [mainId, mainNeed] = costs_.front();
  UI->moonIcon.InitWithTid(mainId);
  UI->resIcon.InitWithTid(mainId);
  ShowThingInfoOnTap(UI->moonIcon, mainId);
  ShowThingInfoOnTap(UI->resIcon, mainId);
  const int64_t owned = UICommon::GetThingOwnNumber(mainId);
  UI->moonCakeNum.SetText(GameUtils::FormatNumber(owned));
  UI->resLabel.SetText(Fraction(owned, mainNeed));
  UI->isResEnough.Select(owned >= mainNeed);
  UI->addResBtn.SetVisible(CanAdd(mainId, /*stoneCoinsToo=*/false));

  // The first cost has its own widgets above, so the list starts at the second: three costs make
  // two cells, and cell 0 shows costs_[1].
  UI->costList.SetRenderer<UINeedItem>(this, [this](int index, UINeedItem& cell) {
    cell.SetData(costs_.at(index + 1).first, costs_.at(index + 1).second);
  });
  UI->costList.SetNumItems(static_cast<int>(costs_.size()) - 1);
}

void MillMainView::Handle() {
  using enum DataType;
  // The cells show levels, limits and uses but no stock, so changes in goods and resources redraw
  // only the right side.
  Watch({RECIPE_LOGS, BUILDINGS}, &MillMainView::RefreshCells);
  Watch({RECIPE_LOGS, BUILDINGS, USER_RESOURCE, GOODSS}, &MillMainView::RefreshRightData);
  UI->fuseButton.onClick.Set(this, &MillMainView::Exchange);
  UI->addResBtn.onClick.Set(this, [this] {
    if (!costs_.empty()) UICommon::OpenQuickBuyView(costs_.front().first, costs_.front().second);
  });
  UI->detailButton.onClick.Set(
      this, [this] { PlainPopupV(LocaleText(LocaleKey::Mill_helpText), UI->detailButton); });
  UI->goodsIcon.onClick.Set(this, [this] {
    if (selectedCfg_) ShowThingInfo(UI->goodsIcon, selectedCfg_->TargetThingId);
  });
}

void MillMainView::Exchange() {
  // The checks run in order and the first that fails ends the call: costs, uses left, then a union
  // for things in the union gift table. Only the recipe's id is sent.
  if (!selectedCfg_) return;
  const auto cells = UI->costList.Rows<UINeedItem>();
  if (UI->isResEnough.Is("false") ||
      std::ranges::any_of(cells, [](const UINeedItem* cell) { return !cell->isCostEnough; })) {
    return PlainTips(LocaleText(LocaleKey::Mill_costLimit), TIPSICON::ALERT);
  }
  if (!hasTimes_) return PlainTips(LocaleText(LocaleKey::Mill_timesLimit), TIPSICON::ALERT);
  if (Config::UnionGiftHash().Contains(selectedCfg_->TargetThingId) && Data::User()->unionId < 1) {
    OpenFull(ViewId::UnionGuideView);
    return;
  }
  SendCommand(CommandType::SEND_MILL_START_EXCHANGE, {{kRid, selectedCfg_->Id}});
}

void MillMainView::Exchanged() {
  if (selectedCfg_) {
    // The flight starts from the icon's centre, turned into root coordinates.
    const toolkit::Widget& icon = UI->goodsIcon;
    GetThing::Inst().GetReward(selectedCfg_->TargetThingId, icon.LocalToRoot(icon.Size() * 0.5f),
                               icon.Width(), icon.Height());
  }
  RefreshRightData();
}

std::vector<DataType> MillMainView::DataInterests() const { return {}; }

void MillController::StartExchange(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_FORGE_RECIPE,
                                   proto::ForgeRecipeReq{.rid = params.Get(kRid)}, [] {
                                     // The view is looked up when the reply comes, not when the
                                     // request goes out, since the player may have left the mill
                                     // in between.
                                     const auto view = GetCurrentView<MillMainView>();
                                     if (view && view->GetUI().IsShown()) view->Exchanged();
                                   });
}

void RegisterMill() {
  // Exchange only sends the command; this binding is what leads it to StartExchange.
  RegisterCommand(CommandType::SEND_MILL_START_EXCHANGE, &MillController::StartExchange);
  RegisterViews<MillMainView>();
}

}  // namespace torvane::city
