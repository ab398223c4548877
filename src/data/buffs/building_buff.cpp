#include "data/buffs/building_buff.h"

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "data/buffs/buff_rules.h"
#include "data/data.h"

namespace torvane::BuildingBuff {

using namespace buff_rules;

namespace {

int QueueCount(bool hasRentedQueue) {
  return Saturate<int>(int64_t{Config::Constants().BuildingQueueNum} +
                       (VipHasExtraQueue() || hasRentedQueue ? 1 : 0));
}

}  // namespace

bool VipHasExtraQueue() {
  return Data::User()->vipLevel >=
         Config::VIPUnlockHash()[Config::VIPUnlockIds().ExtraBuildQueueId]->UnlockLevel;
}

int MaxBuildingQueue() { return QueueCount(Data::City()->extraBuildQueueEndTime >= 1); }

int MaxBuildingQueueValid() {
  return QueueCount(Data::City()->extraBuildQueueEndTime > GameUtils::NowUTC());
}

float getResourceRate() { return CostFactor(Ids().BuildingResourceReduceId); }

int BuildingTime(int originalNeedTime) {
  return CommonBuff::TimeWithBuff(originalNeedTime,
                                  {Ids().BuildingSpeedRateId, Ids().BuildingSpeedReduceRateId});
}

int BuildingFreeTime() {
  return Config::UserVipLevelList()[Data::User()->vipLevel]->BuildingFreeTime;
}

int BuildingTimeDiamond(int needTime) {
  return CommonBuff::TimeDiamondExchange(Saturate<int>(int64_t{needTime} - BuildingFreeTime()));
}

int ProduceRate(const std::string& resourceId, float originalProduceRate) {
  const auto& resources = Config::ResourceIds();
  if (resourceId == resources.FoodId) {
    return Nearest(originalProduceRate, {Ids().FoodProduceRateId, Ids().FoodProduceReduceRateId});
  }
  if (resourceId == resources.WoodId) {
    return Nearest(originalProduceRate, {Ids().WoodProduceRateId, Ids().WoodProduceReduceRateId});
  }
  if (resourceId == resources.RockId) {
    return Nearest(originalProduceRate, {Ids().RockProduceRateId, Ids().RockProduceReduceRateId});
  }
  if (resourceId == resources.IronId) {
    return Nearest(originalProduceRate, {Ids().IronProduceRateId, Ids().IronProduceReduceRateId});
  }
  if (resourceId == resources.CrystalId) {
    return Nearest(originalProduceRate,
                   {Ids().CrystalProduceRateId, Ids().CrystalProduceReduceRateId});
  }
  return 0;
}

int MaxWallHealth(float originalHealth) {
  return Nearest(originalHealth, {Ids().WallHealthRateId, Ids().WallHealthValueRateId});
}

float WallFireSpeed(float originalSpeed) {
  return static_cast<float>(NearestWithUnionCastle(
      "", originalSpeed, {Ids().WallFireSpeedWeakRateId}, Ids().WallFireSpeedRateId));
}

float WallRepairSpeed() {
  return static_cast<float>(
      Nearest(Config::Constants().WallRepairHourRate, {Ids().WallRepairSpeedRateId}));
}

int MaxReinforceSoldiers(float originalLimit) {
  return Nearest(originalLimit, {Ids().MaxReinforceSoldiersId, Ids().MaxReinforceSoldiersRateId});
}

int WarehouseCapacity(int originalCapacity) {
  const std::string& buffId = Ids().WarehouseCapacityRateId;
  return NearestWithUnionCastle("", originalCapacity, {buffId}, buffId);
}

int HospitalCapacity(int originalCapacity) {
  return Nearest(originalCapacity, {Ids().HospitalCapacityId, Ids().HospitalCapacityRateId});
}

int AltarActiveTime(int originalTime) { return Nearest(originalTime, {Ids().AltarActiveTimeId}); }

int MaxDeposit(int originalNumber) { return Truncated(originalNumber, {Ids().MaxDepositId}); }

}  // namespace torvane::BuildingBuff

namespace torvane::TechnologyBuff {

using namespace buff_rules;

int TechnologyTime(int originalTime) {
  return CommonBuff::TimeWithBuff(originalTime,
                                  {Ids().TechnologySpeedRateId, Ids().TechnologySpeedReduceRateId});
}

float ResourceRate() { return CostFactor(Ids().TechnologyResourceReduceId); }

int TechnologyTimeDiamond(int needTime) { return CommonBuff::TimeDiamondExchange(needTime); }

}  // namespace torvane::TechnologyBuff
