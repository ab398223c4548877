/*
 * Works out the limits, speeds and obstacles of the player's marches. A typical limit starts from
 * a row of the configuration, chosen by a building's level, and then passes through the buff
 * functions together with the march's heroes. Level n is at index n - 1, so the building must
 * stand before its limit is asked for; FindTaskObstacle is what reports a missing rally hall or
 * embassy. Troops that have joined a rally are judged by the rally's record instead of their own.
 */
#include "rules/troops_common.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/lord.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/hero_common.h"
#include "rules/lists.h"
#include "rules/world_common.h"

namespace torvane::TroopsCommon {
namespace {

using enum Task;
using State = proto::Troops::TroopState;

int RallyHallLevel() { return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().MassId); }

int EmbassyLevel() { return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().EmbassyId); }

// A troop that has arrived at a rally stays, and from then on goes where the rally goes.
Ptr<proto::RallyTask> RallyOf(const proto::Troops& troop) {
  // Null also when the rally's record is not found; the callers then go by the troop itself.
  if (troop.task != TASK_RALLY || troop.state != State::STATE_STAY) return nullptr;
  return Data::RallyTaskById(troop.rallyTaskId);
}

// The heroes' leadership, raised for those whom the constellation favours. A percent of 20 gives
// the factor 1.2, so 500 counts as 600. Each hero is rounded before adding, and the sum is kept in
// 64 bits until Saturate fits it into an int.
int Leadership(const HeroIds& heroIds, const std::string& constellationsId) {
  const auto& constellation = *Config::ColosseumConstellationsHash()[constellationsId];
  OrderedMap<std::string, int> favoured;
  for (const auto& [hid, percent] :
       PairLists(constellation.Heroes, constellation.HeroBuffPercents)) {
    favoured[hid] = percent;
  }
  int64_t total = 0;
  for (const int64_t heroId : HeroCommon::HeroIdBatchs(heroIds)) {
    const auto hero = Data::HeroById(heroId);
    if (!hero) continue;
    const float factor = static_cast<float>(favoured.Get(hero->hid)) / 100 + 1;
    total += RoundToInt(factor * HeroCommon::HeroTotalAttrParams(hero->hid).leadership);
  }
  return Saturate<int>(total);
}

// `isRally` matters only for tasks without a bonus of their own. TASK_RALLY takes the bonus for
// joining, so a rally's own march is told by the flag.
std::string TaskSpeedBuffId(Task task, bool isRally) {
  const auto& ids = Config::BuffIds();
  switch (task) {
    case TASK_COLLECT:
      return ids.GatherMarchSpeedRateId;
    case TASK_DIGG:
      return ids.TreasureMarchSpeedRateId;
    case TASK_REINFORCE:
      return ids.ReinforceMarchSpeedRateId;
    case TASK_ATTACK_MONSTER:
      return ids.HuntMarchSpeedRateId;
    case TASK_RALLY:
      return ids.JoinRallyMarchSpeedRateId;
    default:
      return isRally ? ids.RallyMarchSpeedRateId : "";
  }
}

}  // namespace

// "a,50,b,x" gives (a, 50) and (b, 0), since a count that does not parse becomes 0. The loop adds
// to `i` rather than subtracting from the unsigned size, which would wrap for an empty list.
std::vector<std::pair<std::string, int>> ParseSoldiers(std::string_view soldiers) {
  std::vector<std::pair<std::string, int>> kinds;
  const auto parts = CommaList(soldiers);
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i].empty()) kinds.emplace_back(parts[i], ParseInt(parts[i + 1]).value_or(0));
  }
  return kinds;
}

namespace {

// Each share in `Real`: float is the game's own rounding, double the fallback for counts whose
// products float cannot hold.
template <typename Real>
std::vector<int> CutShares(const std::vector<int>& counts, int64_t total, int64_t excess) {
  std::vector<int> cut;
  cut.reserve(counts.size());
  for (const int n : counts) {
    // Such a count has nothing to give up, but keeps its place so that the result lines up with
    // the input.
    if (n < 1) {
      cut.push_back(n);
      continue;
    }
    const Real share =
        std::ceil(static_cast<Real>(excess) * static_cast<Real>(n) / static_cast<Real>(total));
    cut.push_back(n - static_cast<int>(std::min(share, static_cast<Real>(n))));
  }
  return cut;
}

}  // namespace

std::vector<int> CutToLimit(const std::vector<int>& counts, int limit) {
  int64_t total = 0;
  for (const int n : counts) total += n;
  const int64_t excess = total - limit;
  // Past this line the excess is at least 1, so with a limit of 0 or more the total is too and can
  // be divided by.
  if (excess < 1) return counts;
  auto cut = CutShares<float>(counts, total, excess);
  int64_t left = 0;
  for (const int n : cut) left += n;
  // Rounding up makes the sum fit in exact arithmetic, but float holds whole numbers exactly only
  // up to 16777216. The sum is therefore checked, and cut anew from the original counts if it is
  // too large.
  return left <= limit ? cut : CutShares<double>(counts, total, excess);
}

// Leaves out troops that carry a rally's id under another task. HasFreeQueue counts this list, so
// the filter decides what takes up a queue.
Records<proto::Troops> GetOutCityTroops() {
  return Where(Data::Troopss(), [](const auto& troop) {
    return troop->task == TASK_RALLY || troop->rallyTaskId == 0;
  });
}

// A troop waiting in a rally has STATE_STAY itself, yet counts as moving once the rally marches.
Records<proto::Troops> GetOutCityMarchTroops() {
  return Where(GetOutCityTroops(), [](const auto& troop) {
    const auto rally = RallyOf(*troop);
    return rally ? rally->state == proto::RallyTask::RallyState::STATE_MARCH
                 : troop->state != State::STATE_STAY;
  });
}

// The rally is asked first, because a troop that has joined one would otherwise give its own
// target instead of the rally's.
int FindMyTroopsOtherXy(const proto::Troops& troop) {
  if (const auto rally = RallyOf(troop)) return rally->targetXy;
  return troop.state == State::STATE_RETURN ? troop.xy : troop.targetXy;
}

// The first case that fits wins: a constellation overrides the task, and a rally against
// barbarians must be tested before the general rally, which shares its capacity with
// reinforcements. The castle's level must be at least 1.
int MaxLeadTroopsNum(const HeroIds& heroIds, Task task, const std::string& constellationsId,
                     MAP_TYPE targetMapType) {
  using namespace MilitaryBuff;
  const auto& castle = *Config::CastleUpgradeList()[BuildingCommon::CastleLevel() - 1];
  const int base =
      Saturate<int>(int64_t{castle.MarchingTroops} + Leadership(heroIds, constellationsId));
  const std::string heroes = HeroCommon::HeroIdMerge(heroIds);
  if (!constellationsId.empty()) return MarchingCapacityInColosseum(heroes, constellationsId, base);
  if (task == TASK_COLLECT) return GatheringCapacity(heroes, base);
  if (task == TASK_RALLY && targetMapType == MAP_TYPE::BARBARIAN) {
    return BarbarianMarchCapacity(heroes, base);
  }
  if (task == TASK_RALLY || task == TASK_REINFORCE) return ReinforceMarchCapacity(heroes, base);
  return MarchingCapacity(heroes, base);
}

int MaxRallyTroopsNum(const HeroIds& heroIds, MAP_TYPE targetMapType) {
  const int base = Config::MassUpgradeList()[RallyHallLevel() - 1]->RallyCapacity;
  const std::string heroes = HeroCommon::HeroIdMerge(heroIds);
  return targetMapType == MAP_TYPE::TEMPLE ? MilitaryBuff::TempleRallyMarchingCapacity(heroes, base)
                                           : MilitaryBuff::RallyMarchingCapacity(heroes, base);
}

int MaxReinforceTroopsNum() {
  const int base = Config::EmbassyUpgradeList()[EmbassyLevel() - 1]->ReinforceLimit;
  return BuildingBuff::MaxReinforceSoldiers(static_cast<float>(base));
}

int MaxTroopQueue() {
  return MilitaryBuff::MarchingLimit(Config::NobilityHash()[Data::User()->nobility]->MarchNumber);
}

// Level 0 has no row, so it is answered before the table is read.
int CurrentHeroMarchNumber() {
  const int level = BuildingCommon::CastleLevel();
  return level < 1 ? 0 : Config::CastleUpgradeList()[level - 1]->MaxMarchHeroNumber;
}

// Takes the last row for the highest level, so the table must be in rising order and not empty.
int MaxHeroMarchNumber() {
  const auto& levels = Config::CastleUpgradeList();
  return levels[levels.size() - 1]->MaxMarchHeroNumber;
}

float CalcMarchingDistance(MAP_TYPE targetMapType, int xy1, int xy2) {
  return MilitaryBuff::MarchDistance(xy1, xy2, WorldCommon::Is4Grid(targetMapType));
}

// Only gathers the parameters; MilitaryBuff::MarchTime does the reckoning. `rallyTimeId` is tested
// for being empty and its value is not used otherwise.
int CalcTroopsMarchTime(const HeroIds& heroIds, Task task, float distance,
                        std::string_view soldiers, std::string_view rallyTimeId, bool isRally,
                        MAP_TYPE targetMapType) {
  using Target = MilitaryBuff::March::Target;
  const std::string heroes = HeroCommon::HeroIdMerge(heroIds);
  return MilitaryBuff::MarchTime(
      ClientBuffState(), {.task = task,
                          .heroIds = heroes,
                          .soldiers = soldiers,
                          .distance = distance,
                          .launchesRally = !rallyTimeId.empty(),
                          .isRally = isRally,
                          .rallyTarget = targetMapType == MAP_TYPE::TEMPLE      ? Target::Temple
                                         : targetMapType == MAP_TYPE::BARBARIAN ? Target::Barbarian
                                                                                : Target::Other});
}

float CalcOriginTroopsSpeed(std::string_view soldiers) {
  return MilitaryBuff::OriginTroopsSpeed(ClientBuffState(), soldiers);
}

float CalcTroopsSpeed(const HeroIds& heroIds, Task task, std::string_view soldiers, bool isRally) {
  const auto& ids = Config::BuffIds();
  return CommonBuff::ValueWithBuffOutBattle(
      HeroCommon::HeroIdMerge(heroIds), CalcOriginTroopsSpeed(soldiers),
      {ids.MarchSpeedRateId, ids.MarchSpeedReduceRateId, TaskSpeedBuffId(task, isRally)});
}

// Reinforcing and joining a rally use the hero's general speed here, although TaskSpeedBuffId has
// bonuses for both.
float CalcHeroTroopSpeed(int64_t heroId, Task task) {
  switch (task) {
    case TASK_COLLECT:
      return CustomBuff::HeroGatherMarchSpeed(heroId);
    case TASK_DIGG:
      return CustomBuff::HeroTreasureMarchSpeed(heroId);
    case TASK_ATTACK_MONSTER:
      return CustomBuff::HeroHuntMarchSpeed(heroId);
    default:
      return CustomBuff::HeroMarchSpeed(heroId);
  }
}

// The troop's load spread over its time from start to end, rounded up: a load of 1000 over 300
// seconds gives 4.
int CalcGatherSpeed(const proto::Troops& troop) {
  const int load = MilitaryBuff::TroopLoad(troop.heroId, troop.soldiers);
  return CeilToInt(Ratio(load, int64_t{troop.endTime} - troop.startTime));
}

// With a limit of 3, two troops out leave a queue free and three do not.
bool HasFreeQueue() { return std::ssize(GetOutCityTroops()) < MaxTroopQueue(); }

// A position of 0 means none, so nothing is within reach from or to it. This measures a straight
// line, not CalcMarchingDistance, and the limit itself still passes.
bool IsWithinReach(int targetXy) {
  const int cityXy = Data::City()->xy;
  const auto reach = static_cast<float>(Config::Constants().MaxMarchDistance);
  return targetXy != 0 && cityXy != 0 && GameUtils::CalcLineLength(cityXy, targetXy) <= reach;
}

// The target is compared with the user's kingdom, but the second test asks where the city is: from
// a world kingdom, each target is allowed.
bool CanMarchToKingdom(std::string_view targetKingdom) {
  return targetKingdom == Data::User()->kingdom ||
         WorldCommon::IsWorldKingdom(Data::City()->kingdom);
}

bool IsReinforcing(int targetXy) {
  return std::ranges::any_of(Data::Troopss(), [targetXy](const auto& troop) {
    return troop->task == TASK_REINFORCE && troop->targetXy == targetXy;
  });
}

// Reports the first obstacle found. For a rally the running ones are checked in list order before
// the hall's level. Transports need the embassy just as reinforcements do, but may go to a target
// that is already being reinforced.
TaskObstacle FindTaskObstacle(Task task, int targetXy) {
  if (task == TASK_RALLY) {
    for (const auto& rally : Data::RallyTasks()) {
      if (rally->initiateUid == Data::User()->uid) return {RetCode::TROOPS_RALLY_UNIQUE};
      if (rally->targetXy == targetXy) return {.isRallyConflict = true};
    }
    if (RallyHallLevel() < 1) return {RetCode::TROOPS_RALLY_MASS};
  }
  if ((task == TASK_REINFORCE || task == TASK_TRANSPORT) && EmbassyLevel() < 1) {
    return {RetCode::TROOPS_EMBASSY_EXIST};
  }
  if (task == TASK_REINFORCE && IsReinforcing(targetXy)) return {RetCode::REINFORCE_SAME_MEMBER};
  return {};
}

}  // namespace torvane::TroopsCommon
