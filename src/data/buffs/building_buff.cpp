/*
 * Applies the player's buffs to building and research figures: times, costs, production,
 * capacities and diamond prices. Each rule picks its buff ids from the tables and leaves the
 * arithmetic to CommonBuff, directly or through the shared shapes. Where a function exists with
 * and without a state, both must use the same ids and rounding, or a quoted figure would differ
 * from the charged one. The step prices chain the other rules: buffed time first, then resources,
 * then goods.
 */
#include "data/buffs/building_buff.h"

#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "data/buffs/buff_rules.h"
#include "data/data.h"

namespace torvane::BuildingBuff {

using namespace buff_rules;

namespace {

// VIP and rent share one extra queue: with a table value of 1, having both still gives 2.
int QueueCount(const BuffState& state, bool hasRentedQueue) {
  // Added in 64 bits, so a huge table value saturates instead of overflowing.
  return Saturate<int>(int64_t{state.Tables().Get<config::Constants>().BuildingQueueNum} +
                       (VipHasExtraQueue(state) || hasRentedQueue ? 1 : 0));
}

// What a step's four resources cost after the buff; `rate` is the cost factor.
int64_t RealCost(float rate, int amount) { return TruncToLong(static_cast<float>(amount) * rate); }

}  // namespace

bool VipHasExtraQueue(const BuffState& state) {
  const auto& tables = state.Tables();
  const auto unlock =
      tables.Get<config::VIPUnlock>().Find(tables.Get<config::VIPUnlockIds>().ExtraBuildQueueId);
  // A table without this unlock gives nobody the extra queue.
  return unlock && state.User()->vipLevel >= unlock->UnlockLevel;
}

bool VipHasExtraQueue() { return VipHasExtraQueue(ClientBuffState()); }

int MaxBuildingQueue() {
  const BuffState& state = ClientBuffState();
  // Counts a rented queue even after it has lapsed, since any end time from 1 up will do. With an
  // end at 500 and the time at 600, this still includes it and MaxBuildingQueueValid does not.
  return QueueCount(state, state.City()->extraBuildQueueEndTime >= 1);
}

int MaxBuildingQueueValid(const BuffState& state) {
  // Strictly later: in the second of the end time itself the rented queue is already gone.
  return QueueCount(state, state.City()->extraBuildQueueEndTime > state.Now());
}

int MaxBuildingQueueValid() { return MaxBuildingQueueValid(ClientBuffState()); }

float getResourceRate(const BuffState& state) {
  // The factor that BuildingStepDiamond multiplies each resource by.
  return CostFactor(state, Ids(state).BuildingResourceReduceId);
}

float getResourceRate() { return getResourceRate(ClientBuffState()); }

int BuildingTime(const BuffState& state, int originalNeedTime) {
  const auto& ids = Ids(state);
  // The speeding and the slowing buff go in together, so one call weighs them against each other.
  return CommonBuff::TimeWithBuff(state, originalNeedTime,
                                  {ids.BuildingSpeedRateId, ids.BuildingSpeedReduceRateId});
}

int BuildingTime(int originalNeedTime) { return BuildingTime(ClientBuffState(), originalNeedTime); }

int BuildingFreeTime(const BuffState& state) {
  const auto& levels = state.Tables().Get<config::UserVipLevel>();
  const int vip = state.User()->vipLevel;
  // The level is used as an index into the table, so one outside it gets no free time instead of
  // reading past the end.
  return vip >= 0 && vip < std::ssize(levels) ? levels[vip]->BuildingFreeTime : 0;
}

int BuildingFreeTime() { return BuildingFreeTime(ClientBuffState()); }

// Expects a time with the buffs already applied, as BuildingStepDiamond passes it. The free time
// comes off before the exchange: 400 seconds with 300 free are priced as 100.
int BuildingTimeDiamond(const BuffState& state, int needTime) {
  return CommonBuff::TimeDiamondExchange(
      state, Saturate<int>(int64_t{needTime} - BuildingFreeTime(state)));
}

int BuildingTimeDiamond(int needTime) { return BuildingTimeDiamond(ClientBuffState(), needTime); }

int BuildingStepDiamond(const BuffState& state, const config::BuildingUpgrade& step) {
  const float rate = getResourceRate(state);
  // The sum is kept in 64 bits and narrowed once at the end, so several large parts saturate
  // instead of wrapping.
  int64_t price = BuildingTimeDiamond(state, BuildingTime(state, step.Time));
  // Each resource is cut to a whole number by itself: 101 at a factor of 0.75 costs 75. The last
  // argument is 0 because a building step passes no crystal.
  price += CommonBuff::CheckResourceToDiamond(state, RealCost(rate, step.Food),
                                              RealCost(rate, step.Wood), RealCost(rate, step.Rock),
                                              RealCost(rate, step.Iron), 0);
  // Pairs each goods id with its required number from the other list.
  for (const auto& [gid, number] : PairLists(step.GoodsConds, step.GoodsNumConds)) {
    price += CommonBuff::CheckGoodsToDiamond(state, gid, number);
  }
  return Saturate<int>(price);
}

int ProduceRate(const BuffState& state, const std::string& resourceId, float originalProduceRate) {
  const auto& resources = state.Tables().Get<config::ResourceIds>();
  const auto& ids = Ids(state);
  if (resourceId == resources.FoodId) {
    return Nearest(state, originalProduceRate,
                   {ids.FoodProduceRateId, ids.FoodProduceReduceRateId});
  }
  if (resourceId == resources.WoodId) {
    return Nearest(state, originalProduceRate,
                   {ids.WoodProduceRateId, ids.WoodProduceReduceRateId});
  }
  if (resourceId == resources.RockId) {
    return Nearest(state, originalProduceRate,
                   {ids.RockProduceRateId, ids.RockProduceReduceRateId});
  }
  if (resourceId == resources.IronId) {
    return Nearest(state, originalProduceRate,
                   {ids.IronProduceRateId, ids.IronProduceReduceRateId});
  }
  if (resourceId == resources.CrystalId) {
    return Nearest(state, originalProduceRate,
                   {ids.CrystalProduceRateId, ids.CrystalProduceReduceRateId});
  }
  // A resource without a production buff, diamonds included, yields 0 and not the original rate.
  return 0;
}

int ProduceRate(const std::string& resourceId, float originalProduceRate) {
  return ProduceRate(ClientBuffState(), resourceId, originalProduceRate);
}

int MaxWallHealth(const BuffState& state, float originalHealth) {
  const auto& ids = Ids(state);
  return Nearest(state, originalHealth, {ids.WallHealthRateId, ids.WallHealthValueRateId});
}

int MaxWallHealth(float originalHealth) {
  return Nearest(originalHealth, {Ids().WallHealthRateId, Ids().WallHealthValueRateId});
}

float WallFireSpeed(float originalSpeed) {
  // The weakening buff is an ordinary one, while the speed buff takes the castle's place. The
  // result is a whole number despite the float type.
  return static_cast<float>(NearestWithUnionCastle(
      "", originalSpeed, {Ids().WallFireSpeedWeakRateId}, Ids().WallFireSpeedRateId));
}

float WallRepairSpeed(const BuffState& state) {
  // The base rate comes from the constants table, not from the caller, and the result is again
  // rounded to a whole number.
  return static_cast<float>(Nearest(state,
                                    state.Tables().Get<config::Constants>().WallRepairHourRate,
                                    {Ids(state).WallRepairSpeedRateId}));
}

float WallRepairSpeed() {
  return static_cast<float>(
      Nearest(Config::Constants().WallRepairHourRate, {Ids().WallRepairSpeedRateId}));
}

int MaxReinforceSoldiers(float originalLimit) {
  return Nearest(originalLimit, {Ids().MaxReinforceSoldiersId, Ids().MaxReinforceSoldiersRateId});
}

int WarehouseCapacity(const BuffState& state, int originalCapacity) {
  const std::string& buffId = Ids(state).WarehouseCapacityRateId;
  // The same id serves as the ordinary buff and as the castle's, so both sources raise the
  // capacity.
  return NearestWithUnionCastle(state, originalCapacity, {buffId}, buffId);
}

int WarehouseCapacity(int originalCapacity) {
  return WarehouseCapacity(ClientBuffState(), originalCapacity);
}

int HospitalCapacity(int originalCapacity) {
  return Nearest(originalCapacity, {Ids().HospitalCapacityId, Ids().HospitalCapacityRateId});
}

int AltarActiveTime(int originalTime) { return Nearest(originalTime, {Ids().AltarActiveTimeId}); }

// Cuts the fraction off, so a limit of 10.9 allows 10.
int MaxDeposit(int originalNumber) { return Truncated(originalNumber, {Ids().MaxDepositId}); }

int DepositReturn(float bonusRate, int interest, int diamond) {
  // Both rates are percentages and are added, not compounded: 25 and 50 give a factor of 1.75, so
  // 101 diamonds return 176 after rounding down.
  const float factor = bonusRate * 0.01f + 1.0f + static_cast<float>(interest) * 0.01f;
  return FloorToInt(factor * static_cast<float>(diamond));
}

}  // namespace torvane::BuildingBuff

namespace torvane::TechnologyBuff {

using namespace buff_rules;

int TechnologyTime(const BuffState& state, int originalTime) {
  const auto& ids = Ids(state);
  // The same calculation as for buildings, with research's own pair of buffs.
  return CommonBuff::TimeWithBuff(state, originalTime,
                                  {ids.TechnologySpeedRateId, ids.TechnologySpeedReduceRateId});
}

int TechnologyTime(int originalTime) { return TechnologyTime(ClientBuffState(), originalTime); }

float ResourceRate(const BuffState& state) {
  return CostFactor(state, Ids(state).TechnologyResourceReduceId);
}

float ResourceRate() { return ResourceRate(ClientBuffState()); }

int TechnologyTimeDiamond(const BuffState& state, int needTime) {
  // Prices the whole time: research has no free period to take off, unlike BuildingTimeDiamond.
  return CommonBuff::TimeDiamondExchange(state, needTime);
}

int TechnologyTimeDiamond(int needTime) {
  return TechnologyTimeDiamond(ClientBuffState(), needTime);
}

int TechnologyStepDiamond(const BuffState& state, const config::TechnologyUpgrade& step) {
  const float rate = ResourceRate(state);
  const auto real = [rate](int amount) { return TruncToInt(static_cast<float>(amount) * rate); };
  int64_t price = TechnologyTimeDiamond(state, TechnologyTime(state, step.Time));
  // Unlike a building step, research also passes crystal, reduced by the same factor as the rest.
  price += CommonBuff::CheckResourceToDiamond(state, real(step.Food), real(step.Wood),
                                              real(step.Rock), real(step.Iron), real(step.Crystal));
  // The goods are priced only when both lists have entries.
  if (!step.GoodsConds.empty() && !step.GoodsNumConds.empty()) {
    for (const auto& [gid, number] : PairLists(step.GoodsConds, step.GoodsNumConds)) {
      price += CommonBuff::CheckGoodsToDiamond(state, gid, number);
    }
  }
  // A total beyond the range of int is held at its limit.
  return Saturate<int>(price);
}

}  // namespace torvane::TechnologyBuff
