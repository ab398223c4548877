/*
 * Works out what a plot or a building should show from the castle's level, the config tables and
 * the player's data. No result is kept, so callers must ask again when any of these change. A
 * plot's lock compares how many buildings of a kind exist with the castle's limit for it, and the
 * same limits, read level by level, give the castle level that would raise them.
 */
#include "city/scene/land_rules.h"

#include "base/numbers.h"
#include "base/text.h"
#include "city/scene/building_models.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/things.h"

namespace torvane::city {
namespace {

using Lock = LandControl::LOCK_TYPE;

Lock LockOfKind(const std::string& bid) {
  if (bid == Config::BuildingIds().BarracksId) return Lock::BARRACKS;
  if (bid == Config::BuildingIds().HospitalId) return Lock::HOSPITAL;
  return IsResourceBuilding(bid) ? Lock::RESOURCE : Lock::NONE;
}

// Row 0 is level 1, so the level must lie between 1 and the size of the list. A lock other than
// BARRACKS or HOSPITAL reads the resource limit.
int LimitAt(int castleLevel, Lock lock) {
  const auto row = Config::CastleUpgradeList()[castleLevel - 1];
  if (lock == Lock::BARRACKS) return row->BarrackLimit;
  return lock == Lock::HOSPITAL ? row->HospitalLimit : row->ResourceLimit;
}

bool IsUpgrading(const proto::Building& building) {
  return building.state == proto::Building::BuildingState::STATE_UPGRADING;
}

bool CanAfford(const config::BuildingUpgrade& step) {
  for (const auto& [gid, count] : PairLists<int>(step.GoodsConds, step.GoodsNumConds)) {
    if (UICommon::GetGoodsOwnCount(gid) < count) return false;
  }
  const auto city = Data::City();
  return city->food >= step.Food && city->wood >= step.Wood && city->rock >= step.Rock &&
         city->iron >= step.Iron;
}

// Kinds and levels are paired by place; lists that do not pair up (levels with no kinds too) are
// never met, as the upgrade screen's own check has it, so the mark never offers what it refuses.
bool HasPrerequisites(const config::BuildingUpgrade& step) {
  const auto kinds = CommaList(step.BuildingConds);
  const auto levels = IntList(step.BuildingLevelConds);
  return std::ranges::equal(kinds, levels, [](const std::string& bid, int level) {
    return BuildingCommon::GetBuildingMaxLevel(bid) >= level;
  });
}

}  // namespace

// The first kind with room opens the land; if none has room, the last kind's lock is shown. With
// limits of 2 barracks and 1 hospital, owning 2 and 0 gives NONE, since 0 < 1.
std::optional<Lock> LockOfLand(const std::string& landId) {
  const int castleLevel = BuildingCommon::CastleLevel();
  if (castleLevel < 1) return std::nullopt;
  std::optional<Lock> lock;
  for (const std::string& bid : CommaList(Config::LandHash()[landId]->AllowBuildings)) {
    lock = LockOfKind(bid);
    if (lock == Lock::NONE) return std::nullopt;
    const bool isCounted = Config::BuildingHash()[bid]->MaxNumber > 1;
    const int count = isCounted ? BuildingCommon::GetBuildingNumber(bid) : 0;
    if (count < LimitAt(castleLevel, *lock)) return Lock::NONE;
  }
  return lock;
}

// With limits 1, 1, 2 for levels 1 to 3, a castle at level 1 passes level 2 and gets 3.
int CastleLevelThatUnlocks(Lock lock) {
  const int highest = std::max(static_cast<int>(Config::CastleUpgradeList().size()), 1);
  int level = Clamp(BuildingCommon::CastleLevel(), 1, highest);
  const int limit = LimitAt(level, lock);
  while (level < highest && LimitAt(level, lock) <= limit) ++level;
  return level;
}

// A land that allows a single kind returns it even when that kind has reached its full number.
std::string CheckUniqueBuilding(const std::string& landId) {
  std::vector<std::string> kinds = CommaList(Config::LandHash()[landId]->AllowBuildings);
  if (kinds.size() > 1) {
    const auto complete = BuildingCommon::MaxNumberBuildings();
    std::erase_if(kinds, [&](const std::string& bid) { return complete.contains(bid); });
  }
  return kinds.size() == 1 ? kinds.front() : "";
}

bool IsBuildingUpdatable(const proto::Building& building) {
  const auto& steps = Config::BuildingUpgradeHashList()[building.bid];
  // The step at index `level` leads to the next level, so this test must come before the lookup:
  // with 30 steps, a building at level 30 has none.
  if (building.level >= static_cast<int>(steps.size()) || IsUpgrading(building)) return false;
  const auto busyQueues =
      std::ranges::count_if(Data::Buildings(), [](const auto& each) { return IsUpgrading(*each); });
  const auto step = steps[building.level];
  return busyQueues < BuildingBuff::MaxBuildingQueueValid() && CanAfford(*step) &&
         HasPrerequisites(*step);
}

}  // namespace torvane::city
