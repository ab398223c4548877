// Counts, requirements and prices. What buildings give is in building_benefits.cpp.
#include "rules/building_common.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/common_buff.h"
#include "data/data.h"
#include "rules/things.h"

namespace torvane::BuildingCommon {
namespace {

using Step = config::BuildingUpgrade;

// Null outside the kind's steps.
Ptr<const Step> FindStep(std::string_view bid, int level) {
  return Config::BuildingUpgradeHashList()[bid].Find(level);
}

// The column of the castle's table that limits the number of this kind, or null.
int config::CastleUpgrade::* CastleLimitColumn(std::string_view bid) {
  // All resource buildings share one column, yet each kind is compared with it by its own count.
  // Returning the column itself lets AllowBuildMaxNumber read it at one castle level and
  // CastleLevelLimitBuild search it through all of them.
  if (!UICommon::GetResourceId(bid).empty()) return &config::CastleUpgrade::ResourceLimit;
  if (bid == Config::BuildingIds().BarracksId) return &config::CastleUpgrade::BarrackLimit;
  if (bid == Config::BuildingIds().HospitalId) return &config::CastleUpgrade::HospitalLimit;
  return nullptr;
}

// A step that names more kinds than levels, or more levels than kinds, can never be taken.
bool BuildingCondsPair(const Step& step) {
  // Two empty lists pair as well, so a step without prerequisites passes.
  return CommaList(step.BuildingConds).size() == IntList(step.BuildingLevelConds).size();
}

std::vector<std::pair<std::string, int>> UnmetBuildings(const Step& step) {
  auto required = PairLists(step.BuildingConds, step.BuildingLevelConds);
  if (!BuildingCondsPair(step)) return required;  // every kind it names is held against it
  std::erase_if(required,
                [](const auto& need) { return GetBuildingMaxLevel(need.first) >= need.second; });
  return required;
}

// Whether the one free queue is the rented one, and the rent ends before the step would.
bool OutlastsRentedQueue(const Step& step, const Records<proto::Building>& busy) {
  const int count = static_cast<int>(busy.size());
  const bool extraIsBusy = std::ranges::any_of(busy, [](const auto& building) {
    return building->queue == proto::Building::BuildingQueue::QUEUE_EXTRA;
  });
  // One queue is free when the busy ones number one less than the maximum, and if no building
  // occupies the rented queue, the free one must be the rented one. With a maximum of 2 and one
  // ordinary queue busy, the check goes on to the rent.
  if (count < 1 || count + 1 != BuildingBuff::MaxBuildingQueueValid() || extraIsBusy) return false;
  const int64_t rentLeft = int64_t{Data::City()->extraBuildQueueEndTime} - GameUtils::NowUTC();
  // With 600 seconds of rent left, a step that takes 900 after buffs does not fit. An extra queue
  // from VIP makes the rent irrelevant.
  return !BuildingBuff::VipHasExtraQueue() && rentLeft < BuildingRealTime(step.Time);
}

// The busy buildings that the step has to wait for, the one that finishes first in front.
Records<proto::Building> BuildingsInTheWay(const Step& step) {
  Records<proto::Building> busy = GetBuildingQueues();
  std::ranges::stable_sort(
      busy, [](const auto& a, const auto& b) { return a->stateEndTime < b->stateEndTime; });
  if (std::ssize(busy) >= BuildingBuff::MaxBuildingQueueValid() ||
      OutlastsRentedQueue(step, busy)) {
    return busy;
  }
  // A usable queue is free from here on. A busy building still stands in the way if its kind is an
  // unmet prerequisite, because its work may be what brings that kind to the level needed. The
  // others are dropped.
  const auto unmet = UnmetBuildings(step);
  std::erase_if(busy, [&](const auto& building) {
    return std::ranges::none_of(unmet,
                                [&](const auto& need) { return need.first == building->bid; });
  });
  return busy;
}

}  // namespace

// Starts from default levels and replaces them one by one, in the order of the soldier table, with
// the first building level that each higher infantry's technology requires. A technology without
// such a requirement keeps the default but still uses up its place. The final sort keeps the
// stages ascending when the two kinds of value mix: if only the first entry changes, to 16, the
// list 0, 16, 13, 19, 25 becomes 0, 13, 16, 19, 25.
std::array<int, 5> castleChangeLevels() {
  std::array<int, 5> levels{0, 7, 13, 19, 25};
  size_t stage = 1;
  for (const auto& soldier : Config::SoldierHash()) {
    if (soldier->Type != "infantry" || soldier->Star < 2) continue;
    if (stage == levels.size()) break;
    const auto unlock = Config::TechnologyUpgradeHashList()[soldier->UnlockTech][0];
    const auto required = PairLists(unlock->BuildingConds, unlock->BuildingLevelConds);
    if (!required.empty()) levels[stage] = required.front().second;
    ++stage;
  }
  std::ranges::sort(levels);
  return levels;
}

int GetBuildingNumber(std::string_view bid) {
  return static_cast<int>(Data::GetBuildingsByBid(bid).size());
}

int GetBuildingMaxLevel(std::string_view bid) {
  const auto building = GetMaxLevelBuilding(bid);
  return building ? building->level : 0;
}

Ptr<proto::Building> GetMaxLevelBuilding(std::string_view bid) {
  Ptr<proto::Building> best;
  for (const auto& building : Data::Buildings()) {
    // While nothing is found the level to beat is 0, which shuts out plots at level 0. The strict
    // comparison keeps the first of several equal buildings.
    if (building->bid == bid && building->level > (best ? best->level : 0)) best = building;
  }
  return best;
}

Ptr<proto::Building> GetHighestBuilding(std::string_view bid) {
  Ptr<proto::Building> best;
  for (const auto& building : Data::GetBuildingsByBid(bid)) {
    if (!best || building->level > best->level) best = building;
  }
  return best;
}

int CastleLevel() { return GetBuildingMaxLevel(Config::BuildingIds().CastleId); }

int GetBuildingUpgradeMaxLevel(std::string_view bid) {
  // Step n leads from level n to n + 1, so the number of steps is also the top level: steps 0 to
  // 24 end at level 25.
  return Config::BuildingUpgradeHashList()[bid].size();
}

bool BuildingIsMaxLevel(const Ptr<proto::Building>& building) {
  if (!building) return false;
  const int maxLevel = GetBuildingUpgradeMaxLevel(building->bid);
  // A kind without steps has a top level of 0. Without the first test, a building of such a kind
  // would count as finished at level 0.
  return maxLevel > 0 && building->level >= maxLevel;
}

bool IsTotalBuildingMaxLevel() {
  return std::ranges::all_of(Config::BuildingHash(), [](const auto& kind) {
    const auto owned = Data::GetBuildingsByBid(kind->Id);
    // The count is tested too, because all_of holds for an empty list: a kind with nothing built
    // yet would otherwise pass.
    return std::ssize(owned) >= kind->MaxNumber && std::ranges::all_of(owned, BuildingIsMaxLevel);
  });
}

std::set<std::string> MaxNumberBuildings() {
  std::set<std::string> kinds;
  for (const auto& kind : Config::BuildingHash()) {
    if (GetBuildingNumber(kind->Id) >= kind->MaxNumber) kinds.insert(kind->Id);
  }
  return kinds;
}

int AllowBuildMaxNumber(std::string_view bid) {
  const int maxNumber = Config::BuildingHash()[bid]->MaxNumber;
  const auto limit = CastleLimitColumn(bid);
  if (!limit) return maxNumber;
  return std::min(maxNumber, (*Config::CastleUpgradeList()[CastleLevel() - 1]).*limit);
}

int CastleLevelLimitBuild(std::string_view bid) {
  const auto limit = CastleLimitColumn(bid);
  if (!limit) return 0;
  // Capped at the kind's maximum, so a city that has them all gets the castle level for the last
  // one and not for one that can never exist. With limits of 1, 1, 2 and 3 and one building owned,
  // the target is 2 and the loop stops at castle level 3.
  const int target = std::min(GetBuildingNumber(bid) + 1, Config::BuildingHash()[bid]->MaxNumber);
  int level = 0;
  for (const auto& row : Config::CastleUpgradeList()) {
    ++level;
    if ((*row).*limit >= target) break;
  }
  return level;
}

std::string PreBuildingLimitBuild(std::string_view bid, int levelIdx) {
  const auto step = FindStep(bid, levelIdx);
  if (!step) return "";
  std::vector<std::string> unmet;
  for (const auto& [kind, level] : UnmetBuildings(*step)) {
    unmet.push_back(Format("{0},{1}", kind, level));
  }
  return Join(unmet, ",");
}

bool BuildingCanFastBuild(std::string_view bid, int levelIdx) {
  if (levelIdx == 0 && CastleLevel() < CastleLevelLimitBuild(bid)) return false;
  // Unpaired lists are refused here, so the answer does not rest on what PairLists makes of lists
  // of unequal length. The castle test above concerns construction only, since an upgrade adds no
  // building.
  if (const auto step = FindStep(bid, levelIdx); step && !BuildingCondsPair(*step)) return false;
  return PreBuildingLimitBuild(bid, levelIdx).empty();
}

// The order of the entries matters: BuildingCanBuild reports the first one that fails, so queues
// come before buildings, goods and resources. Entries that are already met stay in the list, and
// the caller compares each value with what the player has.
std::vector<BuildingUpgradeData> GetBuildingUpgradeList(std::string_view bid, int level) {
  const auto step = FindStep(bid, level);
  if (!step) return {};

  std::vector<BuildingUpgradeData> list;
  for (const auto& building : BuildingsInTheWay(*step)) {
    const std::string& name = Config::BuildingHash()[building->bid]->Name;
    list.push_back({"queue", LocaleText(LocaleKey::Common_build_ing, name), building->id});
  }
  for (const auto& [kind, need] : PairLists(step->BuildingConds, step->BuildingLevelConds)) {
    list.push_back({"preBuildings", kind, need});
  }
  for (const auto& [gid, number] : PairLists(step->GoodsConds, step->GoodsNumConds)) {
    list.push_back({"preGoods", gid, number});
  }
  const auto& ids = Config::ResourceIds();
  for (const auto& [resId, cost] : {std::pair{ids.FoodId, step->Food},
                                    {ids.WoodId, step->Wood},
                                    {ids.RockId, step->Rock},
                                    {ids.IronId, step->Iron}}) {
    // The buffed cost is cut to a whole number: 105 at a rate of 0.9 is 94.5 and asks for 94. A
    // resource that comes to 0 is left out.
    const int amount = TruncToInt(ResourceRealNum(cost));
    if (amount > 0) list.push_back({"resources", resId, amount});
  }
  return list;
}

std::string BuildingCanBuild(std::string_view bid, int levelIdx) {
  if (const auto step = FindStep(bid, levelIdx); step && !BuildingCondsPair(*step)) {
    return "preBuildings";
  }
  for (const auto& [type, key, value] : GetBuildingUpgradeList(bid, levelIdx)) {
    // A queue entry is listed only when that building is in the way, so it needs no comparison,
    // unlike the three types below.
    if (type == "queue") return type;
    if (type == "preBuildings" && GetBuildingMaxLevel(key) < value) return type;
    if (type == "preGoods" && UICommon::GetGoodsOwnCount(key) < value) return type;
    if (type == "resources" && UICommon::GetCityResById(key) < value) return type + "," + key;
  }
  return "";
}

Records<proto::Building> GetBuildingQueues() {
  Records<proto::Building> busy;
  for (const auto& building : Data::Buildings()) {
    if (building->state != proto::Building::BuildingState::STATE_NORMAL) busy.push_back(building);
  }
  return busy;
}

int GetBuildingQueueUsingNum() { return static_cast<int>(GetBuildingQueues().size()); }

int BuildingRealTime(int time) { return BuildingBuff::BuildingTime(time); }

float ResourceRealNum(int num) { return static_cast<float>(num) * BuildingBuff::getResourceRate(); }

int BuildingRealDiamond(int realTime) { return BuildingBuff::BuildingTimeDiamond(realTime); }

int GetBuildingFreeTime() { return BuildingBuff::BuildingFreeTime(); }

int BuildNeedDiamond(std::string_view bid, int level) {
  // A negative level is priced as construction, step 0. Past the last step there is nothing to buy
  // and the price is 0.
  const auto step = FindStep(bid, std::max(level, 0));
  return step ? BuildingBuff::BuildingStepDiamond(ClientBuffState(), *step) : 0;
}

int WallHealth(int health) { return BuildingBuff::MaxWallHealth(static_cast<float>(health)); }

int64_t FindPowerChest(std::string_view pid) {
  const auto& ids = Config::PowerChestIds();
  const auto power = Data::UserPower();
  if (pid == ids.PowerId) return power->power;
  if (pid == ids.BuildingPowerId) return power->buildingPower;
  if (pid == ids.HeroPowerId) return power->heroPower;
  if (pid == ids.DragonPowerId) return power->dragonPower;
  if (pid == ids.RolePowerId) return power->rolePower;
  if (pid == ids.SoldierPowerId) return power->soldierPower;
  if (pid == ids.TechnicPowerId) return power->technicPower;
  if (pid == ids.TaskPowerId) return power->taskPower;
  return 0;
}

}  // namespace torvane::BuildingCommon
