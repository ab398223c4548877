/*
 * Shows a chain of materials as cells and sends the commands that fuse or divide them. BeforeData
 * picks the chain and, for a fixed material, the opening tab; SetData makes the cells.
 * OnQualityChange then works out the target and the origin, the material to be used up, from the
 * tab and the chosen cell. _originMid carries that origin to the cells' counts and to
 * GetMaterialId, whose result Send puts in the command. After an accepted command FuseDivideEffect
 * runs SetData again, which keeps the chosen cell.
 */
#include "smith/material_view.h"

#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "proto/item_records.h"
#include "rules/blacksmith_common.h"
#include "smith/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/vorle_manager.h"

namespace torvane::smith {
namespace {

struct Args : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string mid = Read(kMid);
  bool fixed = Read(kFixed, false);
};

// How many of this row fuse into one of the next quality; a row without a number counts as 1.
int CombineOf(const config::Material& row) { return row.CombineNum.value_or(1); }

}  // namespace

// A chain cell.

void UIFuseDivideItem::InitWithMaterial(const std::string& id) {
  mid = id;
  type.Select("material");
  quality = Config::MaterialHash()[id]->Quality;
  materialIcon.InitWithMaterial(id);
  // A material with no record counts as 0 owned, so the chain can also show qualities the player
  // lacks.
  const auto owned = Data::MaterialByMid(id);
  ownNumber = owned ? owned->number : 0;
  SetUsual();
}

void UIFuseDivideItem::InitWithGem(const std::string& id) {
  gid = id;
  type.Select("gem");
  const auto row = Config::GemHash()[id];
  level = row->Level;
  quality = row->Quality;
  gemIcon.InitWithGid(id);
  const auto owned = Data::GemByGid(id);
  ownNumber = owned ? owned->number : 0;
  SetUsual();
}

// Undoes SetOrigin and HideNumbers. curVal is written anew because the Arabic order puts the need
// there. ownNumber must be set before the call, as both Init methods do.
void UIFuseDivideItem::SetUsual() {
  numberShow.Select("one");
  curVal.SetVisible(true);
  needVal.SetVisible(true);
  UIUitls::Set(curVal, ownNumber);
  needVal.SetText("");
}

// Owned against needed; in Arabic the need comes first.
void UIFuseDivideItem::SetOrigin(int combineNum) {
  needNumber = combineNum;
  curVal.SetVisible(true);
  needVal.SetVisible(true);
  // With 9 owned and 4 needed the texts are "9" and "/4", or "4/" and "9" in the Arabic order.
  // Exactly 4 owned is already enough.
  const bool enough = ownNumber >= needNumber;
  if (IsZhongdong()) {
    numberShow.Select(enough ? "two" : "zdtwored");
    curVal.SetText(GameUtils::FormatNumber(needNumber) + "/");
    UIUitls::Set(needVal, ownNumber);
  } else {
    numberShow.Select(enough ? "two" : "twored");
    UIUitls::Set(curVal, ownNumber);
    needVal.SetText("/" + GameUtils::FormatNumber(needNumber));
  }
}

void UIFuseDivideItem::HideNumbers() {
  curVal.SetVisible(false);
  needVal.SetVisible(false);
}

// Takes the id of the owned record, not the config id; the record supplies that one as mid, which
// finds the name and icon.
void UIMaterialItem::InitWithMaterial(int64_t id) {
  materialId = id;
  const auto record = Data::MaterialById(id);
  if (!record) return;
  mid = record->mid;
  materialIcon.InitWithMaterial(mid);
  materialName.SetText(Config::MaterialHash()[mid]->Name);
  materialCount.SetText(GameUtils::FormatNumber(record->number));
}

void PlayChainEffect(Object& owner, toolkit::Holder& holder, toolkit::List& list,
                     UIFuseDivideItem* cell, Ref<engine::Node>& wrapper) {
  // The node is made on the first play and kept in the caller's wrapper for the later ones.
  if (!wrapper) {
    wrapper = VorleManager::AddVorle2UI(holder, "Vorles/LevelUpgrade/GemFuse", Vector3(90),
                                        Vector3(58, -55, 1000));
  }
  if (!wrapper) return;
  // The cell's X counts from the list: a list at 40 and a cell at 210 put the holder at 250.
  // Without a cell the holder stays where it was and the effect still plays.
  if (cell) holder.SetX(list.X() + cell->X());
  holder.SetVisible(true);
  wrapper->SetActive(true);
  const auto player = wrapper->GetComponent<engine::SkeletalPlayer>();
  player->ClearTrack();
  player->Play("animation", /*loop=*/false);
  Ref<toolkit::Holder> held = &holder;
  Ref<engine::Node> node = wrapper;
  player->onComplete.Set(&owner, [held, node](const std::string&) {
    if (held) held->SetVisible(false);
    if (node) node->SetActive(false);
  });
}

// The view.

void MaterialView::BeforeData() {
  const auto args = ReadArgs<Args>();
  _mid = args.mid;
  _targetIsFixed = args.fixed;
  const auto row = Config::MaterialHash()[_mid];
  _quality = row->Quality;
  UI->materialDesc.SetVisible(true);
  UI->targetMaterial.SetVisible(true);
  UI->targetGem.SetVisible(false);
  UI->gemAttrList.SetVisible(false);
  UI->tab3.SetVisible(false);
  UI->Gemforging.SetVisible(false);
  materialList = BlacksmithCommon::GetSameMaterials(row, 1);
  UI->materialList.SetRenderer<UIFuseDivideItem>(this, [this](int i, UIFuseDivideItem& cell) {
    cell.InitWithMaterial(materialList[static_cast<size_t>(i)]->Id);
    cell.SetLight(_targetIsFixed && cell.mid == _mid);
  });
  if (_targetIsFixed) {
    // nextMaterialDict is keyed by the result of a fusion, so no entry means that nothing fuses
    // into this material and it can only come from dividing. Otherwise divide opens only when
    // fusing yields 0 and dividing yields some; if both yield 0, fuse opens.
    const bool lowest = !Config::Indexes().nextMaterialDict[_mid];
    const bool divide = lowest || (BlacksmithCommon::FuseMaterialCount(_mid) == 0 &&
                                   BlacksmithCommon::DivideMaterialCount(_mid) > 0);
    // No notification here: the cells are not made yet, and SetData runs OnTabChange itself once
    // they are.
    UI->tabControl.Select(divide ? "divide" : "fuse", toolkit::Notify::No);
    UI->titleControl.Select(divide ? "material_divide" : "material_fuse");
  }
}

void MaterialView::SetData() {
  UI->materialList.SetNumItems(materialList.size());
  // Only the first run looks up the opened material; later runs keep the player's choice. A
  // material absent from the chain falls back to the first cell.
  if (selectedIndex_ < 0) {
    const auto found =
        std::ranges::find(materialList, _mid, [](const auto& row) { return row->Id; });
    selectedIndex_ =
        found == materialList.end() ? 0 : static_cast<int>(found - materialList.begin());
  }
  UI->qualityChange.SelectIndex(selectedIndex_, toolkit::Notify::No);
  OnTabChange();
}

void MaterialView::Handle() {
  UI->tabControl.onChanged.Set(this, &MaterialView::OnTabChange);
  UI->qualityChange.onChanged.Set(this, &MaterialView::OnQualityChange);
  // A click only moves qualityChange, whose handler does the rest, so both ways of choosing share
  // one path.
  UI->materialList.OnClickItem<UIFuseDivideItem>(
      this, [this](int index, UIFuseDivideItem&) { UI->qualityChange.SelectIndex(index); });
  UI->fuseButton.onClick.Set(this, [this] { Send(false); });
  UI->fuseAllButton.onClick.Set(this, [this] { Send(true); });
}

// Both commands carry the origin's record id, not that of the target on show.
void MaterialView::Send(bool all) {
  if (UI->tabControl.Is("fuse")) {
    SendCommand(CommandType::FUSE_MATERIAL, {{kMaterialId, GetMaterialId()}, {kFuseAll, all}});
  } else if (UI->tabControl.Is("divide")) {
    SendCommand(CommandType::DIVIDE_MATERIAL, {{kMaterialId, GetMaterialId()}, {kDivideAll, all}});
  }
}

// The origin depends on the tab as well as the quality, so it is worked out again on a tab change.
void MaterialView::OnTabChange() {
  OnQualityChange();
  UI->titleControl.Select(UI->tabControl.Is("fuse") ? "material_fuse" : "material_divide");
}

UIFuseDivideItem* MaterialView::CurrentMaterialItem() const {
  const auto rows = UI->materialList.Rows<UIFuseDivideItem>();
  const int index = UI->qualityChange.SelectedIndex();
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)]
                                                             : nullptr;
}

void MaterialView::OnQualityChange() {
  const int index = UI->qualityChange.SelectedIndex();
  if (index < 0 || index >= static_cast<int>(materialList.size())) return;
  const auto& selected = materialList[static_cast<size_t>(index)];
  selectedIndex_ = index;
  _quality = UI->qualityChange.SelectedPage();
  std::string origin;
  int need = 1;
  // In a chain a, b, c, choosing b here makes a the origin, with a's own combine number as the
  // need. Choosing a, which has nothing below it, leaves a as its own origin.
  if (UI->tabControl.Is("fuse")) {
    if (const auto lower = Config::Indexes().nextMaterialDict[selected->Id]) {
      origin = lower->Id;
      need = CombineOf(*lower);
    } else {
      origin = selected->Id;
      need = CombineOf(*selected);
    }
  } else if (UI->tabControl.Is("divide")) {
    // Dividing uses up one of the next quality, so need stays 1: choosing b makes c the origin,
    // while c, with no NextMaterial, stays its own.
    origin = selected->Id;
    for (const auto& row : materialList) {
      if (row->NextMaterial.empty()) continue;
      if (row->Id == selected->Id) origin = row->NextMaterial;
    }
  } else {
    return;
  }
  SetTargetMaterial(selected->Id);
  _originMid = origin;
  SetMaterialOrigin(need);
}

void MaterialView::SetTargetMaterial(const std::string& mid) {
  const auto row = Config::MaterialHash()[mid];
  UI->targetMaterial.InitWithMaterial(mid);
  UI->materialName.SetText(row->Name);
  UI->materialDesc.SetText(row->Description);
}

// Goes over the whole chain, so that the former origin drops its need when another takes over.
// _originMid must be set first.
void MaterialView::SetMaterialOrigin(int combineNum) {
  for (UIFuseDivideItem* cell : UI->materialList.Rows<UIFuseDivideItem>()) {
    if (cell->mid == _originMid) {
      cell->SetOrigin(combineNum);
    } else {
      cell->SetUsual();
    }
  }
}

int64_t MaterialView::GetMaterialId() const {
  if (_originMid.empty()) return 0;
  const auto record = Data::MaterialByMid(_originMid);
  return record ? record->id : 0;
}

// The ends of the chain have no origin beyond them, so the effect moves one cell inward: in a
// chain of 5, dividing at index 4 gives 3 and fusing at 0 gives 1. A chain of one gives null.
UIFuseDivideItem* MaterialView::FindCurrentTargetItem(bool divide) const {
  const auto rows = UI->materialList.Rows<UIFuseDivideItem>();
  int index = UI->qualityChange.SelectedIndex();
  const int last = static_cast<int>(materialList.size()) - 1;
  if (!divide && index == 0) index = 1;
  if (divide && index == last) index = last - 1;
  return index >= 0 && index < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(index)]
                                                             : nullptr;
}

void MaterialView::PlayFuseOrDivideEffect(bool divide) {
  PlayChainEffect(*this, UI->fuseHolder, UI->materialList, FindCurrentTargetItem(divide),
                  fuseWrapper);
}

void MaterialView::FuseDivideEffect(bool divide) {
  toolkit::Transition& move = divide ? UI->divideTrans.moveLeft : UI->fuseTrans.moveRight;
  // SetData is handed to the move as its callback, so the counts change when the move is done, not
  // when it starts.
  move.Play({this, &MaterialView::SetData});
  PlayFuseOrDivideEffect(divide);
}

}  // namespace torvane::smith
