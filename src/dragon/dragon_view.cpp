/*
 * Lists the configured dragons and shows each as owned, recruitable or locked. BeforeData settles
 * the order in tempDragons, SetData sets the row count, and the renderer looks up each id's table
 * row for UIDragonItem, which reads the player's data afresh. Filling a row again therefore
 * updates its state but not its place in the list.
 */
#include "dragon/dragon_view.h"
#include "dragon/param_keys.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/dragons.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/dragon_common.h"
#include "ui/views.h"

namespace torvane::dragon {

std::vector<std::string> SortedDragonIds() {
  std::vector<std::string> ids = Config::DragonHash().Keys();
  std::ranges::stable_sort(ids, [](const std::string& a, const std::string& b) {
    // Each test decides only when the two dragons differ on it, so an owned dragon that needs
    // castle level 20 still comes before one not owned that needs 5. Full ties keep the order of
    // Keys(), as the sort is stable.
    const bool ownA = DragonCommon::DragonIsExist(a), ownB = DragonCommon::DragonIsExist(b);
    if (ownA != ownB) return ownA;
    const bool openA = DragonCommon::DragonIsUnlock(a), openB = DragonCommon::DragonIsUnlock(b);
    if (openA != openB) return openA;
    return Config::DragonHash()[a]->UnlockCastleLevel < Config::DragonHash()[b]->UnlockCastleLevel;
  });
  return ids;
}

void UIDragonItem::InitWithData(const config::Dragon& row) {
  const std::string did = row.Id;
  icon.InitWithGid(did);
  const auto dragon = Data::DragonByDid(did);
  if (dragon) {
    SetText(Format("{0}({1})", row.Name, GameUtils::FormatLevel(dragon->level)));
    stateShow.Select("dragon");
    powerLabel.SetText(GameUtils::FormatThousandNumber(DragonCommon::GetDragonPower(dragon->id)));
  } else {
    SetText(row.Name);
    const std::string& castle = Config::BuildingIds().CastleId;
    if (BuildingCommon::GetBuildingMaxLevel(castle) < row.UnlockCastleLevel) {
      stateShow.Select("locked");
      // A need above the castle's highest upgrade level cannot be met, so the row says so instead
      // of naming the level: with a top of 30, a need of 35 gets the first text and a need of 25
      // the second.
      const bool never = row.UnlockCastleLevel > BuildingCommon::GetBuildingUpgradeMaxLevel(castle);
      lockLabel.SetText(never ? LocaleText(LocaleKey::Dragon_tempNotOpen)
                              : LocaleText(LocaleKey::Dragon_unlock, row.UnlockCastleLevel));
    } else {
      stateShow.Select("unlock");
    }
  }
  const int64_t dragonId = dragon ? dragon->id : 0;
  detailButton.onClick.Set(
      this, [dragonId] { OpenFull(ViewId::DragonDetailView, {{kDragonId, dragonId}}); });
  recruitButton.onClick.Set(this, [did] { OpenFull(ViewId::DragonRecruitView, {{kDid, did}}); });
}

void DragonView::BeforeData() {
  UI->dragonList.SetRenderer<UIDragonItem>(this, [this](int index, UIDragonItem& item) {
    item.InitWithData(*Config::DragonHash()[tempDragons.at(index)]);
  });
  // Asks for the auras if they have not come yet: they count in the power.
  Data::DragonSkills();
  tempDragons = SortedDragonIds();
}

void DragonView::SetData() { UI->dragonList.SetNumItems(tempDragons.size()); }

}  // namespace torvane::dragon
