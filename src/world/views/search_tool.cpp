/*
 * Runs the map search panel: a list of kinds, a level slider and a search button. Render, Tapped
 * and Step choose a kind and call SetUp, which fits the slider and texts to it. Search reads the
 * choice back from the selected row, then either steps the camera through the cached tiles or
 * sends a new search command. The cache is filled from outside through CacheSearchXys and serves
 * only the kind and level it was asked for.
 */
#include "world/views/search_tool.h"

#include <algorithm>

#include "core/controller_manager.h"
#include "core/locale.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/world_controller.h"

namespace torvane::world {
namespace {

constexpr int kMonsterMapType = 2;
// The technology that opens the special monsters to the search.
constexpr std::string_view kHuntTechnology = "20000101";

bool IsNormalMonster(const config::SearchMapType& row) {
  return row.MapType == kMonsterMapType && row.NormalMonster == 1;
}

// Without personal data the level counts as 0, which leaves normal monsters searchable at level 1
// only.
int KilledMonsterLevel() {
  const auto personal = Data::UserPersonalData();
  return personal ? personal->killMonsterLevel : 0;
}

}  // namespace

void UISearchToolItem::InitMe(const Ptr<const config::SearchMapType>& row, int index) {
  icon.SetIcon(UIUitls::IconPath("MapSearch", row->Icon));
  nameTxt.SetText(row->Name);
  TypeData = row;
  Index = index;
}

void UISearchToolItem::SetSelected(bool selected) { selectControl.Select(selected ? "yes" : "no"); }

bool UISearchTool::IsLocked(const config::SearchMapType& row) {
  return row.MapType == kMonsterMapType && row.NormalMonster == 0 &&
         !Data::TechnologyByTid(kHuntTechnology);
}

// Lists and handlers are set up on the first call only; later calls just set the item count again.
void UISearchTool::InitMe() {
  if (!init_) {
    init_ = true;
    searchTypeList_ = Config::SearchMapTypeList().Array;
    searchList.SetRenderer<UISearchToolItem>(this, &UISearchTool::Render);
    searchList.OnClickItem<UISearchToolItem>(this, &UISearchTool::Tapped);
    leftArrow.onClick.Set(this, [this] { Step(-1); });
    rightArrow.onClick.Set(this, [this] { Step(1); });
    searchBtn.onClick.Set(this, &UISearchTool::Search);
  }
  searchList.SetNumItems(searchTypeList_.size());
}

void UISearchTool::Render(int index, UISearchToolItem& item) {
  const auto& row = searchTypeList_[index];
  item.InitMe(row, index);
  item.SetGrayed(false);
  // The first row is the default choice, so drawing it also sets the slider, the texts and
  // searchItem_. It returns before the lock test and is therefore not grayed.
  if (index == 0) {
    descriptionTxt.SetText(row->Description);
    item.SetSelected(true);
    searchItem_ = row;
    SetUp(*row);
    return;
  }
  item.SetGrayed(IsLocked(*row));
  item.SetSelected(false);
}

void UISearchTool::DeselectAll() {
  for (int i = 0; i < searchList.NumChildren(); ++i) {
    searchList.RowAt<UISearchToolItem>(i).SetSelected(false);
  }
}

void UISearchTool::Tapped(int index, UISearchToolItem& item) {
  // A tap on a locked kind leaves the slider and the other rows as they are, but the arrows step
  // on from the tapped index.
  if (IsLocked(*item.TypeData)) {
    item.SetGrayed(true);
    item.SetSelected(false);
    PlainTips(LocaleText(LocaleKey::World_noTechnology), TIPSICON::NORMAL);
    Index = index;
    return;
  }
  Index = index;
  DeselectAll();
  item.SetSelected(true);
  SetUp(*item.TypeData);
}

void UISearchTool::Step(int by) {
  const int last = static_cast<int>(searchTypeList_.size()) - 1;
  int next = Index + by;
  if (next < 0 || next > last) return;
  // A locked kind is passed over, unless it stands at the end.
  if (IsLocked(*searchTypeList_[next]) && next + by >= 0 && next + by <= last) next += by;
  searchList.ScrollToView(next, true);
  DeselectAll();
  // Rows are reached by child index, which can differ from the item index, so the result is
  // checked against the children present before it is used.
  const int child = searchList.ItemIndexToChildIndex(next);
  if (child >= 0 && child < searchList.NumChildren()) {
    searchList.RowAt<UISearchToolItem>(child).SetSelected(true);
  }
  // A locked last kind is shown selected, but the arrows stay where they were.
  if (!(by > 0 && next == last && IsLocked(*searchTypeList_[next]))) Index = next;
  SetUp(*searchTypeList_[next]);
}

void UISearchTool::SetUp(const config::SearchMapType& row) {
  descriptionTxt.SetText(row.Description);
  const Action show{this, &UISearchTool::ShowLevel};
  if (IsNormalMonster(row)) {
    const int killed = KilledMonsterLevel();
    // One level above the highest kill is allowed, up to the row's maximum: with 4 killed and a
    // maximum of 10 the cap is 5, with 10 killed it stays 10. The inner max keeps the cap at 1 or
    // more when MaxLevel is 0.
    const int cap = std::min(killed + 1, std::max(row.MaxLevel, 1));
    slider.Init(row.MaxLevel, 1, std::max(1, cap), show);
    slider.NoMoreThan(std::max(1, cap));
    descTxt.SetText(killed >= row.MaxLevel
                        ? LocaleText(LocaleKey::World_normalMonsterMax)
                        : LocaleText(LocaleKey::World_normalMonster, killed + 1));
  } else {
    slider.Init(row.MaxLevel, 1, 1, show);
    descTxt.SetText("");
  }
  ShowLevel();
}

void UISearchTool::ShowLevel() { levelTxt.SetText(std::to_string(slider.Number())); }

void UISearchTool::Search() {
  const int level = slider.Number();
  UISearchToolItem* chosen = nullptr;
  for (int i = 0; i < searchList.NumChildren() && !chosen; ++i) {
    auto& item = searchList.RowAt<UISearchToolItem>(i);
    if (item.IsSelected()) chosen = &item;
  }
  if (!chosen) return;
  // The same kind at the same level with tiles in the cache needs no new request. With three
  // tiles, presses served from here take entries 1, 2, 0, 1 and so on, because the index grows
  // first and then wraps by the remainder.
  if (chosen->TypeData == searchItem_ && cacheXys_ && !cacheXys_->empty() && level == cacheLevel_) {
    ++cacheIndex_;
    const int xy = (*cacheXys_)[cacheIndex_ % static_cast<int>(cacheXys_->size())];
    if (const auto scene = Find<WorldSceneLogic>()) {
      scene->CameraPosition(WorldController::SearchLandingXy(xy), true);
    }
  } else {
    // The old tiles go before the command is sent, so a press made before new ones arrive asks
    // again and doesn't step through results of another search.
    cacheXys_.reset();
    cacheIndex_ = 0;
    cacheLevel_ = level;
    SendCommand(CommandType::SEARCH_STH_IN_WORLD,
                {{kMapType, chosen->TypeData}, {kSearchLevel, level}});
  }
  searchItem_ = chosen->TypeData;
}

}  // namespace torvane::world
