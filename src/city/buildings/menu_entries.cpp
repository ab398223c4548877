/*
 * Builds the ordered list of menu ids for a tapped building, from its state, its level and the
 * config tables. For a player's building, the fixed entries come first, then those from the kind's
 * comma-separated list, and last the ones not yet available are taken out. A fixed building has
 * only its configured list and the dragon cave's exception. Nothing is cached, so each call
 * reflects the data at that moment.
 */
#include "city/buildings/menu_entries.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/menus.h"
#include "config/tables/research.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/building_common.h"

namespace torvane::MainCommon {
namespace {

using city::BuildingState;

// Erases the first match only; an id that is not in the menu is left alone, so callers need not
// check.
void RemoveEntry(std::vector<std::string>& menu, const std::string& id) {
  if (const auto entry = std::ranges::find(menu, id); entry != menu.end()) menu.erase(entry);
}

bool CanSaveFormations() {
  const std::string& tid = Config::TechnologyIds().BattalionSaverId;
  const int level = AcademyCommon::GetTechnologyLevel(tid);
  // Rows count from 0 and levels from 1: level 3 reads row 2. Level 0 asks for row -1, and a
  // missing row means no.
  const auto row = Config::TechnologyUpgradeHashList()[tid].Find(int64_t{level} - 1);
  return row && row->EffectValue.value_or(0) > 0;
}

}  // namespace

std::vector<std::string> CheckNormalMenu(int64_t buildingId, BuildingState state) {
  const auto building = Data::BuildingById(buildingId);
  if (!building) return {};
  const auto& ids = Config::MenuIds();
  const bool upgrading = state == BuildingState::UPGRADING;

  std::vector<std::string> menu{ids.DetailId};
  // Work in progress offers finishing and speeding up in place of the upgrade entry, which is also
  // left out at the top level.
  if (upgrading || state == BuildingState::QUEUE) {
    menu.insert(menu.end(), {ids.InstantId, ids.AccelerateId});
  } else if (building->level < BuildingCommon::GetBuildingUpgradeMaxLevel(building->bid)) {
    menu.push_back(ids.UpgradeId);
  }
  for (const std::string& id : CommaList(Config::BuildingHash()[building->bid]->MenuFunc)) {
    // During an upgrade, only entries whose IsTiming is 0 stay. A queue does not filter them.
    if (!upgrading || Config::MenuHash()[id]->IsTiming == 0) menu.push_back(id);
  }

  if (building->bid == Config::BuildingIds().CastleId) {
    const auto isLocked = [&](const std::string& unlockId) {
      return building->level < Config::CastleUnlockHash()[unlockId]->UnlockLevel;
    };
    const auto& unlocks = Config::CastleUnlockIds();
    // Appearance goes for either reason, an upgrade or too low a level; appointing depends on the
    // level alone.
    if (upgrading || isLocked(unlocks.ChangeAppearanceId)) RemoveEntry(menu, ids.AppearanceId);
    if (isLocked(unlocks.AppointId)) RemoveEntry(menu, ids.AppointId);
  } else if (building->bid == Config::BuildingIds().MassId && !CanSaveFormations()) {
    RemoveEntry(menu, ids.FormationId);
  }
  return menu;
}

std::vector<std::string> CheckStaticMenu(const std::string& bid) {
  std::vector<std::string> menu = CommaList(Config::StaticBuildingHash()[bid]->MenuFunc);
  if (bid == Config::BuildingIds().DragonCaveId && Data::Dragons().empty()) {
    RemoveEntry(menu, Config::MenuIds().GarrisonId);
    RemoveEntry(menu, Config::MenuIds().LargessId);
  }
  return menu;
}

}  // namespace torvane::MainCommon
