/*
 * Works out the military values after buffs: training, healing, forging, marches, capacities,
 * loads, hunting combos and gathering. Most functions only choose the buff ids and leave the sums
 * to CommonBuff or to the helpers of buff_rules. Troop marches take one path: the MarchTime that
 * is given a March finds the time rate and the slowest soldier's speed, and sends them by task to
 * a named rule. That rule adds its own buff ids, and the shared MarchTime then divides the
 * distance by the buffed speed.
 */
#include "data/buffs/military_buff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/buffs/buff_rules.h"

namespace torvane::MilitaryBuff {

using namespace buff_rules;

namespace {

using Task = proto::Troops::TroopTask;

// Puts the two general march ids ahead of the caller's, so a special rate adds to the general one
// instead of multiplying it: +10% and +20% make a factor of 1.3, not 1.32. The list comes by value
// because it is changed here.
float MarchSpeed(const BuffState& state, std::string_view heroIds, float originSpeed,
                 BuffIdList buffIds) {
  const auto& ids = Ids(state);
  buffIds.insert(buffIds.begin(), {ids.MarchSpeedRateId, ids.MarchSpeedReduceRateId});
  return CommonBuff::ValueWithBuffOutBattle(state, heroIds, originSpeed, buffIds);
}

float MarchSpeed(std::string_view heroIds, float originSpeed, BuffIdList buffIds) {
  return MarchSpeed(ClientBuffState(), heroIds, originSpeed, std::move(buffIds));
}

// Debuffs can bring the speed to 0 or below. The troop then never arrives, which INT32_MAX stands
// for, though a distance of 0 still takes no time. Otherwise part seconds round up: a distance of
// 10 at speed 4 takes 3 seconds.
int MarchTime(const BuffState& state, std::string_view heroIds, float distance, float originSpeed,
              BuffIdList buffIds) {
  const float speed = MarchSpeed(state, heroIds, originSpeed, std::move(buffIds));
  if (speed > 0) return CeilToInt(distance / speed);
  return distance > 0 ? INT32_MAX : 0;
}

// Hunting and digging use their own rates only when these are above 0, and share the general rate
// otherwise. The general rate is returned unchecked, so the caller tests it before dividing by it.
float TimeRate(const config::Constants& constants, Task task) {
  if (task == Task::TASK_ATTACK_MONSTER && constants.HuntMarchTimeRate > 0) {
    return constants.HuntMarchTimeRate;
  }
  if (task == Task::TASK_DIGG && constants.DigMarchTimeRate > 0) return constants.DigMarchTimeRate;
  return constants.MarchTimeRate;
}

}  // namespace

// The base time is clamped to int first, because TimeWithBuff takes no more. The general
// recruiting buffs and the soldier type's own go into one sum.
int RecruitSoldierTime(const BuffState& state, int64_t originalTime,
                       const std::string& soldierType) {
  const auto type = state.Tables().Get<config::SoldierBuff>()[soldierType];
  const auto& ids = Ids(state);
  return CommonBuff::TimeWithBuff(
      state, Saturate<int>(originalTime),
      {ids.RecruitSpeedRateId, ids.RecruitSpeedReduceRateId, type->RecruitSpeedRate});
}

int RecruitSoldierTime(int64_t originalTime, const std::string& soldierType) {
  return RecruitSoldierTime(ClientBuffState(), originalTime, soldierType);
}

// The early return keeps a free resource free. A flat amount among the buffs would otherwise turn
// 0 into a cost, since Apply adds it to the base before multiplying.
int64_t RecruitSoldierResource(const BuffState& state, const std::string& buffId,
                               int64_t originalResource) {
  if (originalResource == 0) return 0;
  return RoundToLong(CommonBuff::ValueWithBuff(state, static_cast<float>(originalResource),
                                               {buffId, Ids(state).FlameRefiningId}));
}

int64_t RecruitSoldierResource(const std::string& buffId, int64_t originalResource) {
  return RecruitSoldierResource(ClientBuffState(), buffId, originalResource);
}

// Prices the whole time it is given: it takes off no free seconds, as building does, and applies
// no buff, so a buffed time has to come in already buffed. Healing and forging are priced the same
// way.
int RecruitTimeDiamond(const BuffState& state, int needTime) {
  return CommonBuff::TimeDiamondExchange(state, needTime);
}

int RecruitTimeDiamond(int needTime) { return RecruitTimeDiamond(ClientBuffState(), needTime); }

int TrainingLimit(const BuffState& state, int originLimit) {
  return Nearest(state, static_cast<float>(originLimit), {Ids(state).TrainingLimitId});
}

int TrainingLimit(int originLimit) { return Nearest(originLimit, {Ids().TrainingLimitId}); }

// The test comes first because TimeWithBuff returns at least 1 second, so healing nobody would
// still take time.
int SoldierHealTime(const BuffState& state, int64_t originalTime) {
  if (originalTime < 1) return 0;
  return CommonBuff::TimeWithBuff(state, Saturate<int>(originalTime), {Ids(state).HealSpeedRateId});
}

int SoldierHealTime(int64_t originalTime) {
  return SoldierHealTime(ClientBuffState(), originalTime);
}

// The result stays unrounded, unlike that of RecruitSoldierResource, so a caller that adds up
// several soldier types decides itself where to round.
float HealSoldierResource(const BuffState& state, int64_t originalResource,
                          const std::string& soldierType) {
  const auto type = state.Tables().Get<config::SoldierBuff>()[soldierType];
  return CommonBuff::ValueWithBuff(state, static_cast<float>(originalResource),
                                   {Ids(state).HealResourceReduceId, type->HealResourceReduce});
}

float HealSoldierResource(int64_t originalResource, const std::string& soldierType) {
  return HealSoldierResource(ClientBuffState(), originalResource, soldierType);
}

int HealTimeDiamond(const BuffState& state, int needTime) {
  return CommonBuff::TimeDiamondExchange(state, needTime);
}

int HealTimeDiamond(int needTime) { return HealTimeDiamond(ClientBuffState(), needTime); }

int ForgeTime(const BuffState& state, int originalTime) {
  return CommonBuff::TimeWithBuff(state, originalTime, {Ids(state).ForgeArmorSpeedRateId});
}

int ForgeTime(int originalTime) { return ForgeTime(ClientBuffState(), originalTime); }

int ForgeTimeDiamond(const BuffState& state, int needTime) {
  return CommonBuff::TimeDiamondExchange(state, needTime);
}

int ForgeTimeDiamond(int needTime) { return ForgeTimeDiamond(ClientBuffState(), needTime); }

// Counts the heroes' buffs too, which the recruiting, healing and forging times leave out.
int DiggingTime(std::string_view heroIds, int originalNeedTime) {
  return CommonBuff::TimeWithBuffOutBattle(heroIds, originalNeedTime, {Ids().DiggingSpeedId});
}

// The empty list leaves just the two general ids that MarchSpeed puts in.
int TroopsMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {});
}

int GatherMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {Ids(state).GatherMarchSpeedRateId});
}

int TreasureMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                      float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {Ids(state).TreasureMarchSpeedRateId});
}

int TroopHuntTime(const BuffState& state, std::string_view heroIds, float distance,
                  float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {Ids(state).HuntMarchSpeedRateId});
}

int TroopRallyTime(const BuffState& state, std::string_view heroIds, float distance,
                   float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {Ids(state).RallyMarchSpeedRateId});
}

// Takes the rally rate besides its own, so a buff to rally marches speeds up this march too.
// TempleRallyMarchTime pairs the rally and temple rates in the same way.
int BarbarianMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                       float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed,
                   {Ids(state).RallyMarchSpeedRateId, Ids(state).BarbarianMarchSpeedRateId});
}

int TempleMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                    float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed, {Ids(state).TempleMarchSpeedRateId});
}

int TempleRallyMarchTime(const BuffState& state, std::string_view heroIds, float distance,
                         float originSpeed) {
  return MarchTime(state, heroIds, distance, originSpeed,
                   {Ids(state).RallyMarchSpeedRateId, Ids(state).TempleMarchSpeedRateId});
}

// The hero list is empty here, as it is for joining a barbarian rally, for reinforcing and for
// transports. Only the player's own, the lord's and the kingdom's buffs count.
int JoinRallyMarchTime(const BuffState& state, float distance, float originSpeed) {
  return MarchTime(state, "", distance, originSpeed, {Ids(state).JoinRallyMarchSpeedRateId});
}

int JoinBarbarianRallyMarchTime(const BuffState& state, float distance, float originSpeed) {
  return MarchTime(
      state, "", distance, originSpeed,
      {Ids(state).JoinRallyMarchSpeedRateId, Ids(state).JoinBarbarianRallyMarchSpeedRateId});
}

int ReinforceMarchTime(const BuffState& state, float distance, float originSpeed) {
  return MarchTime(state, "", distance, originSpeed, {Ids(state).ReinforceMarchSpeedRateId});
}

int TroopTransportTime(const BuffState& state, float distance, float originSpeed) {
  return MarchTime(state, "", distance, originSpeed, {Ids(state).TransportSpeedRateId});
}

int TroopsMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return TroopsMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int GatherMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return GatherMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int TreasureMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return TreasureMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int TroopHuntTime(std::string_view heroIds, float distance, float originSpeed) {
  return TroopHuntTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int TroopRallyTime(std::string_view heroIds, float distance, float originSpeed) {
  return TroopRallyTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int BarbarianMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return BarbarianMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int TempleMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return TempleMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int TempleRallyMarchTime(std::string_view heroIds, float distance, float originSpeed) {
  return TempleRallyMarchTime(ClientBuffState(), heroIds, distance, originSpeed);
}

int JoinRallyMarchTime(float distance, float originSpeed) {
  return JoinRallyMarchTime(ClientBuffState(), distance, originSpeed);
}

int JoinBarbarianRallyMarchTime(float distance, float originSpeed) {
  return JoinBarbarianRallyMarchTime(ClientBuffState(), distance, originSpeed);
}

int ReinforceMarchTime(float distance, float originSpeed) {
  return ReinforceMarchTime(ClientBuffState(), distance, originSpeed);
}

int TroopTransportTime(float distance, float originSpeed) {
  return TroopTransportTime(ClientBuffState(), distance, originSpeed);
}

// Reads `soldiers` as pairs of id and count and returns the speed of the slowest kind present. If
// a, b and c have speeds 8, 3 and 6, "a,10,b,0,c,5" gives 6. A last id without a count is ignored.
// If no kind is present the largest float remains, so the result is not a speed of 0.
float OriginTroopsSpeed(const BuffState& state, std::string_view soldiers) {
  float speed = std::numeric_limits<float>::max();
  const auto parts = Split(soldiers, ',');
  const auto& table = state.Tables().Get<config::Soldier>();
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    // The count is tested before the table is asked, so a kind with no soldiers needs no row.
    if (ParseInt(parts[i + 1]).value_or(0) > 0) speed = std::min(speed, table[parts[i]]->Speed);
  }
  return speed;
}

// The city's end of the way is shifted by half a tile, and so is a target that covers four tiles.
// The two shifts then cancel out: points 3 and 4 tiles apart on the axes are 5 apart. Any other
// target is measured from its decoded point as it is.
float MarchDistance(int cityXy, int targetXy, bool targetCoversFourTiles) {
  const Vector2 way = (GameUtils::DecodeLocation(targetXy) - (targetCoversFourTiles ? 0.5f : 0.f)) -
                      (GameUtils::DecodeLocation(cityXy) - 0.5f);
  return std::sqrt(way.x * way.x + way.y * way.y);
}

int MarchTime(const BuffState& state, const March& march) {
  using enum Task;
  using Target = March::Target;
  const auto& constants = state.Tables().Get<config::Constants>();
  const float distance = march.distance;
  // A scout's time is the rate times the distance, rounded up. Neither buffs nor soldiers enter
  // into it.
  if (march.task == TASK_SCOUT) return CeilToInt(constants.ScoutTimeRate * distance);
  if (march.task == TASK_TRANSPORT) {
    // The rate first gives whole seconds, and the speed that needs just that long is then buffed.
    // Rate 2 and distance 10 make 20 seconds, a speed of 0.5; +25% raises it to 0.625, which takes
    // 16 seconds. With 0 seconds the division is skipped.
    const float seconds = std::ceil(constants.TransportTimeRate * distance);
    return seconds > 0 ? TroopTransportTime(state, distance, distance / seconds) : 0;
  }
  const float rate = TimeRate(constants, march.task);
  // The speed below is divided by this rate, so a rate of 0 or less ends here with a time of 0.
  if (rate <= 0) return 0;
  // Dividing the speed by the rate multiplies the time by it: a slowest speed of 2, a rate of 4
  // and a distance of 10 give a speed of 0.5 and 20 seconds before buffs.
  const float speed = OriginTroopsSpeed(state, march.soldiers) / rate;
  const std::string_view heroes = march.heroIds;
  switch (march.task) {
    case TASK_COLLECT:
      return GatherMarchTime(state, heroes, distance, speed);
    case TASK_DIGG:
      return TreasureMarchTime(state, heroes, distance, speed);
    case TASK_REINFORCE:
      return ReinforceMarchTime(state, distance, speed);
    case TASK_ATTACK_MONSTER:
      return TroopHuntTime(state, heroes, distance, speed);
    case TASK_OCCUPY_TEMPLE:
      return TempleMarchTime(state, heroes, distance, speed);
    case TASK_RALLY:
      // Launching and joining a rally use different rates. For those who join, only a barbarian
      // target is told apart, so joining a temple rally takes the plain joining rate.
      if (!march.launchesRally) {
        return march.rallyTarget == Target::Barbarian
                   ? JoinBarbarianRallyMarchTime(state, distance, speed)
                   : JoinRallyMarchTime(state, distance, speed);
      }
      if (march.rallyTarget == Target::Temple) {
        return TempleRallyMarchTime(state, heroes, distance, speed);
      }
      if (march.rallyTarget == Target::Barbarian) {
        return BarbarianMarchTime(state, heroes, distance, speed);
      }
      return TroopRallyTime(state, heroes, distance, speed);
    // Tasks without a case of their own end up here, and only here does isRally count; the cases
    // above do not look at it.
    default:
      return march.isRally ? TroopRallyTime(state, heroes, distance, speed)
                           : TroopsMarchTime(state, heroes, distance, speed);
  }
}

// Stops at the speed, as the treasure and hunting speeds below do. It goes through the same
// MarchSpeed as the march times and with the same ids, so a speed and its time rest on the same
// buffs.
float GatherMarchSpeed(std::string_view heroIds, float originalSpeed) {
  return MarchSpeed(heroIds, originalSpeed, {Ids().GatherMarchSpeedRateId});
}

float TreasureMarchSpeed(std::string_view heroIds, float originalSpeed) {
  return MarchSpeed(heroIds, originalSpeed, {Ids().TreasureMarchSpeedRateId});
}

float HuntMarchSpeed(std::string_view heroIds, float originalSpeed) {
  return MarchSpeed(heroIds, originalSpeed, {Ids().HuntMarchSpeedRateId});
}

// Flat amounts join the base before the factor is applied. If the rows give 200 flat and +10%, a
// capacity of 1000 becomes (200 + 1000) * 1.1 = 1320.
int MarchingCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(heroIds, originalCapacity,
                 {Ids().MarchingCapacityId, Ids().MarchingCapacityRateId});
}

// Repeats the two ids of MarchingCapacity and adds its own, as the reinforcing and barbarian
// capacities do. An id added to the plain march does not reach these lists by itself.
int GatheringCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(
      heroIds, originalCapacity,
      {Ids().MarchingCapacityId, Ids().MarchingCapacityRateId, Ids().GatheringCapacityId});
}

int ReinforceMarchCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(
      heroIds, originalCapacity,
      {Ids().MarchingCapacityId, Ids().MarchingCapacityRateId, Ids().ReinforceMarchCapacityId});
}

// Takes the reinforcing id as well as its own, so a buff meant for reinforcements raises this
// capacity too.
int BarbarianMarchCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(heroIds, originalCapacity,
                 {Ids().MarchingCapacityId, Ids().MarchingCapacityRateId,
                  Ids().BarbarianMarchCapacityId, Ids().ReinforceMarchCapacityId});
}

// The ids are those of MarchingCapacity, but the arena's rule does the sum, so a running temporary
// buff or a kingdom title that raises the normal capacity changes nothing here.
int MarchingCapacityInColosseum(std::string_view heroIds, const std::string& constellationsId,
                                int originalCapacity) {
  return RoundToInt(CommonBuff::BuffValueInColosseumOutBattle(
      heroIds, constellationsId, originalCapacity,
      {Ids().MarchingCapacityId, Ids().MarchingCapacityRateId}));
}

// Rallies have capacity ids of their own, so the buffs of MarchingCapacity do not carry over.
int RallyMarchingCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(heroIds, originalCapacity, {Ids().RallyCapacityId, Ids().RallyCapacityRateId});
}

int TempleRallyMarchingCapacity(std::string_view heroIds, int originalCapacity) {
  return Nearest(heroIds, originalCapacity,
                 {Ids().RallyCapacityId, Ids().RallyCapacityRateId, Ids().TempleRallyCapacityId});
}

// The base comes from the constants table, not from the caller.
int RallyNumber(std::string_view heroIds) {
  return Nearest(heroIds, Config::Constants().RallyPlayerNum, {Ids().RallyNumberId});
}

// When a city is attacked the second rate joins the first in one sum: +10% and +20% raise 1000 to
// 1300, while any other march gets 1100.
int ArmyWeight(const BuffState& state, std::string_view heroIds, int64_t originalWeight,
               bool attackCity) {
  BuffIdList buffIds{Ids(state).ArmyWeightRateId};
  if (attackCity) buffIds.push_back(Ids(state).PlunderWeightRateId);
  return Nearest(state, heroIds, static_cast<float>(originalWeight), buffIds);
}

// Each kind's load is rounded up before it is added: two kinds of 3 soldiers, each soldier
// carrying 1.5, give 5 + 5 = 10 and not 9. An id without a row is skipped here. The sum is kept in
// 64 bits and then buffed without the plunder rate.
int TroopLoad(const BuffState& state, std::string_view heroIds, std::string_view soldiers) {
  const auto& rows = state.Tables().Get<config::Soldier>();
  const auto parts = CommaList(soldiers);
  int64_t weight = 0;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const int count = ParseInt(parts[i + 1]).value_or(0);
    const auto row = rows.Find(parts[i]);
    if (count > 0 && row) weight += CeilToLong(row->Carry * static_cast<float>(count));
  }
  return ArmyWeight(state, heroIds, weight, false);
}

int TroopLoad(std::string_view heroIds, std::string_view soldiers) {
  return TroopLoad(ClientBuffState(), heroIds, soldiers);
}

int ArmyWeight(std::string_view heroIds, int64_t originalWeight, bool attackCity) {
  return ArmyWeight(ClientBuffState(), heroIds, originalWeight, attackCity);
}

int MarchingLimit(int originNumber) { return Nearest(originNumber, {Ids().MarchNumberId}); }

int MarchingLimit(const BuffState& state, int originNumber) {
  return Nearest(state, static_cast<float>(originNumber), {Ids(state).MarchNumberId});
}

int TransportCapacity(int originalCapacity) {
  return Nearest(originalCapacity, {Ids().TransportCapacityRateId});
}

int ShelterCapacity(int originalCapacity) {
  return Nearest(originalCapacity, {Ids().ShelterCapacityId});
}

int ReinforcementsNumber(int originalNumber) {
  return Nearest(originalNumber, {Ids().ReinforcementsNumberId});
}

// Both the base and the buff come from the given state, so one player's limit does not mix with
// another's tables.
int HuntBatterTimes(const BuffState& state) {
  return Nearest(state, static_cast<float>(state.Tables().Get<config::Constants>().HuntBatterTimes),
                 {Ids(state).HuntBatterTimesId});
}

int HuntBatterTimes() { return HuntBatterTimes(ClientBuffState()); }

// Each hunt after the first adds the fixed step plus an increase that grows by one part each time,
// so the last term is a sum of 1 to huntTimes - 1. With an initial bonus of 10, a step of 2 and an
// increase of 1, the fourth hunt gives 10 + 2 * 3 + 1 * 6 = 22. The product of two neighbouring
// numbers is even, so halving it loses nothing.
float HuntComboBonus(const BuffState& state, int huntTimes) {
  const auto& rules = state.Tables().Get<config::Constants>();
  if (huntTimes < 1) return 0;
  return rules.HuntBatterInitialDamageBonus +
         rules.HuntBatterDamageBonus * static_cast<float>(huntTimes - 1) +
         rules.HuntBatterIncreaseDamageBonus * static_cast<float>((huntTimes - 1) * huntTimes / 2);
}

float HuntComboBonus(int huntTimes) { return HuntComboBonus(ClientBuffState(), huntTimes); }

int ProtectedResourceCapacity(int originalCapacity) {
  return Nearest(originalCapacity, {Ids().PlunderSkillId});
}

int ReliefResource(int originalResource) {
  return Nearest(originalResource, {Ids().ReliefResourceId});
}

int ReliefResource(const BuffState& state, int originalResource) {
  return Nearest(state, static_cast<float>(originalResource), {Ids(state).ReliefResourceId});
}

// Diamonds take their own buff alone, without the general gathering rate and without the union
// castle. For other resources the general id serves twice: as one of the summed buffs and as the
// key of the castle's bonus.
int GatherSpeed(const BuffState& state, std::string_view heroIds, int originalSpeed,
                const std::string& resourceId) {
  const std::string ownId = GatheringBuffId(state, resourceId);
  if (resourceId == state.Tables().Get<config::ResourceIds>().DiamondId)
    return Nearest(state, heroIds, static_cast<float>(originalSpeed), {ownId});
  const std::string& generalId = Ids(state).GatherSpeedRateId;
  return NearestWithUnionCastle(state, heroIds, static_cast<float>(originalSpeed),
                                {generalId, ownId}, generalId);
}

int GatherSpeed(std::string_view heroIds, int originalSpeed, const std::string& resourceId) {
  return GatherSpeed(ClientBuffState(), heroIds, originalSpeed, resourceId);
}

}  // namespace torvane::MilitaryBuff
