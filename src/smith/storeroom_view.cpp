/*
 * Fills the storeroom grid, four cells to a row, and acts on taps. A change of tab, part or data
 * rebuilds the current tab's list, and SetRows then sizes the grid from its count. Each rendered
 * row asks ShownIds for the ids, cuts out its own four and passes them as text to
 * UIStoreBoardItem, which makes the cells. The lists must therefore be ready before the row count
 * is set.
 */
#include "smith/storeroom_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/building_common.h"
#include "rules/sort_orders.h"
#include "smith/choose_armor_view.h"
#include "smith/gem_view.h"
#include "smith/param_keys.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/armor_item.h"

namespace torvane::smith {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string type = Read(kType, "armor");
  // The building menu says which blacksmith it was opened from; any one serves.
  int64_t buildingId = Read(kBuildingId, 0);
};

// The slots' width and gap, and an armour cell's width, as the layouts have them.
constexpr float kSlotWidth = 150;
constexpr float kSlotGap = 16;
constexpr float kArmorCellWidth = 96;

// The highest blacksmith counts, and reaching GemOpenLevel exactly is enough to unlock the tab.
bool GemTabLocked() {
  return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().BlacksmithId) <
         Config::Constants().GemOpenLevel;
}

}  // namespace

// Rounds up to whole rows: 13 items make 16 / 4 = 4 rows, while 5 items would make 2 and get 3.
int StoreRows(size_t count) { return std::max(static_cast<int>((count + 3) / 4), 3); }

// A row.

void UIStoreBoardItem::InitWithTabType(const std::string& tabType, const std::string& dataIds,
                                       const std::string& entrance) {
  tabType_ = tabType;
  entrance_ = entrance;
  for (UIStoreDefaultItem* slot : defaultList.Rows<UIStoreDefaultItem>()) {
    slot->typeControl.Select(tabType, toolkit::Notify::No);
  }
  // A row object can be filled again for other ids, so its earlier cells are handed back first.
  targetDataList.RemoveChildrenToPool();
  targetDataList.onClickItem.Set(this, &UIStoreBoardItem::OnCell);
  // Armour cells are smaller than the slots; each sits in the middle of its own, which right to
  // left the row begins at its other end.
  const bool armor = tabType == "armor";
  // For armour (150 - 96) / 2 = 27. The gap below becomes 16 + 150 - 96 = 70, so cells start every
  // 96 + 70 = 166 units, just as slots do at 150 + 16.
  const float inset = armor ? (kSlotWidth - kArmorCellWidth) / 2 : 0;
  targetDataList.SetGap({armor ? kSlotGap + kSlotWidth - kArmorCellWidth : kSlotGap, 0});
  targetDataList.SetOffset({IsZhongdong() ? -inset : inset, 0});
  // Rows that only pad the grid to its minimum arrive without ids and show just their slots.
  if (dataIds.empty()) return;
  for (const auto& text : Split(dataIds, ',')) {
    const int64_t id = ParseLong(text).value_or(0);
    if (tabType == "armor") {
      targetDataList.AddRow<UIStoreArmorItem>().InitWithArmor(id, 0, false,
                                                              entrance != "chooseArmor");
    } else if (tabType == "material") {
      targetDataList.AddRow<UIMaterialItem>().InitWithMaterial(id);
    } else if (tabType == "gem") {
      auto& cell = targetDataList.AddRow<UIGemItem>();
      // The text carries ids without their kind, so one that is not found among the ordinary gems
      // is shown as a red gem.
      if (Data::GemById(id)) {
        cell.InitWithGem(id);
      } else {
        cell.InitWithRedGem(id);
      }
    }
  }
}

// The cell's class, not the tab, decides what a tap does.
void UIStoreBoardItem::OnCell(int, toolkit::Widget& cell) {
  if (auto* armor = dynamic_cast<UIStoreArmorItem*>(&cell)) {
    // Comes before the entrance check, so armour being forged ignores taps in both places.
    if (armor->statePage() == "forging") return;
    if (entrance_ == "chooseArmor") {
      if (const auto view = GetCurrentView<ChooseArmorView>()) view->SetArmorAttrs(armor->armorId);
      return;
    }
    OpenFull(ViewId::InlayGemView, {{kArmorId, armor->armorId}});
  } else if (auto* material = dynamic_cast<UIMaterialItem*>(&cell)) {
    OpenWindow(ViewId::MaterialView, {{kMid, material->mid}});
  } else if (auto* gem = dynamic_cast<UIGemItem*>(&cell)) {
    const Params params{{kGemGid, gem->gid}, {kRecordId, gem->gemId}};
    // Levels up to 5 open the GemView window and 6 upwards the full red gem screen; both take the
    // same parameters.
    if (Config::GemHash()[gem->gid]->Level < 6) {
      OpenWindow(ViewId::GemView, params);
    } else {
      OpenFull(ViewId::RedGemView, params);
    }
  }
}

// The view.

std::vector<DataType> StoreroomView::DataInterests() const {
  using enum DataType;
  return {BUILDINGS, ARMORS, MATERIALS, GEMS, USER, RED_GEMS};
}

void StoreroomView::HandleDataChange(DataType type) {
  // A change to the user only refreshes the diamond label, which spares rebuilding the grid.
  if (type == DataType::USER) {
    RegisterDataHandler({this, [this] { UI->diamondLabel.Init(); }});
  } else {
    RegisterDataHandler({this, &StoreroomView::SetData});
  }
}

void StoreroomView::BeforeOpen() {
  UI->backImg.SetIcon(UIUitls::LoadJpg("blacksmith", "storeroom"));
}

void StoreroomView::BeforeData() {
  _tabType = ReadArgs<Args>().type;
  // Selected silently, as SetData builds the grid.
  UI->tabControl.Select(_tabType, toolkit::Notify::No);
  _tempArmors.clear();
  _tempMaterials.clear();
  _tempGems.clear();
  _redGems.clear();
  UI->storeList.list.SetVirtual();
  UI->storeList.list.SetRenderer<UIStoreBoardItem>(this, &StoreroomView::RenderStoreListItem);
  UI->diamondLabel.Init();
}

void StoreroomView::SetData() {
  // The part comes first because BuildArmors filters by its selected page. It is set without
  // notice so that OnPartOptionsChange does not run as well.
  UI->partType.Select(Inst<LocalCache>().storePositionPage, toolkit::Notify::No);
  OnTabOptionsChange(false);
}

void StoreroomView::Handle() {
  UI->tabControl.onChanged.Set(this, [this] { OnTabOptionsChange(true); });
  UI->partType.onChanged.Set(this, [this] { OnPartOptionsChange(true); });
  UI->originButton.onClick.Set(this, [this] {
    OpenWindow(ViewId::GainOriginView,
               {{kType, UI->tabControl.SelectedPage()}, {kOriginArmorId, ""}});
  });
}

void StoreroomView::BuildArmors() {
  const std::string& page = UI->partType.SelectedPage();
  _tempArmors.clear();
  for (const auto& armor : Data::Armors()) {
    const auto row = Config::ArmorHash().Find(armor->aid);
    // Armour without a config row is left out; the "default" page takes every position.
    if (row && (page == "default" || row->Position == page)) _tempArmors.push_back(armor);
  }
  // A stable sort keeps equal items in their data order, so a refresh does not shuffle them.
  std::ranges::stable_sort(_tempArmors, CustomDataArmorCompare);
}

void StoreroomView::OnTabOptionsChange(bool fromEvent) {
  const std::string& tab = UI->tabControl.SelectedPage();
  if (tab == "armor") {
    BuildArmors();
    return SetRows(_tempArmors.size(), fromEvent);
  }
  if (tab == "material") {
    _tempMaterials.clear();
    for (const auto& material : Data::Materials()) {
      // Records whose number has fallen to zero are not shown.
      if (Config::MaterialHash().Contains(material->mid) && material->number > 0) {
        _tempMaterials.push_back(material);
      }
    }
    std::ranges::stable_sort(_tempMaterials, CustomDataMaterialCompare);
    return SetRows(_tempMaterials.size(), fromEvent);
  }
  if (tab == "gem") {
    if (GemTabLocked()) {
      // Goes back silently and leaves the grid as it was. The selected tab has to match the rows
      // again, since ShownIds reads it whenever a row is rendered.
      UI->tabControl.SelectIndex(UI->tabControl.PreviousIndex(), toolkit::Notify::No);
      Tips(MessageKey::Storeroom_gemLock, TIPSICON::ALERT, Config::Constants().GemOpenLevel);
      return;
    }
    _tempGems.clear();
    for (const auto& gem : Data::Gems()) {
      if (Config::GemHash().Contains(gem->gid) && gem->number > 0) _tempGems.push_back(gem);
    }
    std::ranges::stable_sort(_tempGems, CustomDataGemCompare);
    _redGems = Data::RedGems();
    // Both kinds share the grid, so the count must cover the same two lists that ShownIds joins.
    SetRows(_tempGems.size() + _redGems.size(), fromEvent);
  }
}

void StoreroomView::OnPartOptionsChange(bool fromEvent) {
  // Stored so that the next SetData selects the same part again.
  Inst<LocalCache>().storePositionPage = UI->partType.SelectedPage();
  BuildArmors();
  // The armour list is rebuilt under any tab, but the grid is resized only while it shows armour.
  if (UI->tabControl.Is("armor")) SetRows(_tempArmors.size(), fromEvent);
}

void StoreroomView::SetRows(size_t count, bool fromEvent) {
  UI->storeList.list.SetNumItems(StoreRows(count));
  // Only a player's switch returns to the top; a data refresh passes false and makes no scroll.
  if (fromEvent && UI->storeList.list.NumItems() > 0) UI->storeList.list.ScrollToView(0);
}

std::vector<int64_t> StoreroomView::ShownIds() const {
  std::vector<int64_t> ids;
  const std::string& tab = UI->tabControl.SelectedPage();
  if (tab == "armor") {
    for (const auto& armor : _tempArmors) ids.push_back(armor->id);
  } else if (tab == "material") {
    for (const auto& material : _tempMaterials) ids.push_back(material->id);
  } else if (tab == "gem") {
    // Red gems lead the grid, ahead of the sorted ordinary gems.
    for (const auto& red : _redGems) ids.push_back(red->id);
    for (const auto& gem : _tempGems) ids.push_back(gem->id);
  }
  return ids;
}

void StoreroomView::RenderStoreListItem(int row, UIStoreBoardItem& item) {
  const auto ids = ShownIds();
  std::vector<std::string> texts;
  // With six ids, row 0 takes 0 to 3, row 1 takes 4 and 5, and row 2 gets an empty text.
  for (size_t i = static_cast<size_t>(row) * 4; i < ids.size() && i < (row + 1) * 4u; ++i) {
    texts.push_back(std::to_string(ids[i]));
  }
  item.InitWithTabType(UI->tabControl.SelectedPage(), Join(texts, ","), "storeroom");
}

}  // namespace torvane::smith
