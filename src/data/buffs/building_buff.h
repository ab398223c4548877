// The city's values after the player's buffs: each takes the base value from the tables.
//
//   const int seconds = BuildingBuff::BuildingTime(step->Time);
//   const int charged = BuildingBuff::BuildingStepDiamond(sandboxPlayersState, *step);
//
// The forms without a BuffState read the client's, on the main thread (buff_state.h).
#pragma once

#include <string>

namespace torvane {
class BuffState;
namespace config {
struct BuildingUpgrade;
struct TechnologyUpgrade;
}  // namespace config
}  // namespace torvane

namespace torvane::BuildingBuff {

// Whether the VIP level gives the extra building queue for good.
bool VipHasExtraQueue();
bool VipHasExtraQueue(const BuffState& state);
// Counts an extra queue that was ever rented, even if it has run out.
int MaxBuildingQueue();
// How many builds may run at once now.
int MaxBuildingQueueValid();
int MaxBuildingQueueValid(const BuffState& state);

// The factor on a building's resource costs.
float getResourceRate();
float getResourceRate(const BuffState& state);
int BuildingTime(int originalNeedTime);
int BuildingTime(const BuffState& state, int originalNeedTime);
// The last seconds of a build, which the VIP level finishes free.
int BuildingFreeTime();
int BuildingFreeTime(const BuffState& state);
// Prices only what lies beyond the free time.
int BuildingTimeDiamond(int needTime);
int BuildingTimeDiamond(const BuffState& state, int needTime);
// The price of a step at once: its time after buffs beyond the free time, and whatever of its
// resources (after buffs) and goods the city lacks.
int BuildingStepDiamond(const BuffState& state, const config::BuildingUpgrade& step);

// Per hour; 0 for anything but the five city resources.
int ProduceRate(const std::string& resourceId, float originalProduceRate);
int ProduceRate(const BuffState& state, const std::string& resourceId, float originalProduceRate);
int MaxWallHealth(float originalHealth);
int MaxWallHealth(const BuffState& state, float originalHealth);
float WallFireSpeed(float originalSpeed);
// Wall health per hour.
float WallRepairSpeed();
float WallRepairSpeed(const BuffState& state);
int MaxReinforceSoldiers(float originalLimit);
int WarehouseCapacity(int originalCapacity);
int WarehouseCapacity(const BuffState& state, int originalCapacity);
int HospitalCapacity(int originalCapacity);
int AltarActiveTime(int originalTime);
int MaxDeposit(int originalNumber);
// What a deposit brings back when it is collected: the diamonds with the offer's interest and the
// bonus granted to the deposit, both in per cent, summed in single precision and floored. The bank
// quotes it and the server pays it.
int DepositReturn(float bonusRate, int interest, int diamond);

}  // namespace torvane::BuildingBuff

namespace torvane::TechnologyBuff {

int TechnologyTime(int originalTime);
int TechnologyTime(const BuffState& state, int originalTime);
// The factor on a research's resource costs.
float ResourceRate();
float ResourceRate(const BuffState& state);
// Research has no free time.
int TechnologyTimeDiamond(int needTime);
int TechnologyTimeDiamond(const BuffState& state, int needTime);
// The price of a research at once: its time and whatever of its costs the city lacks.
int TechnologyStepDiamond(const BuffState& state, const config::TechnologyUpgrade& step);

}  // namespace torvane::TechnologyBuff
