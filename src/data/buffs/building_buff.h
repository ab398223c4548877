// The city's values after the player's buffs: each takes the base value from the tables.
//
//   const int seconds = BuildingBuff::BuildingTime(step->Time);
//
// Main thread only.
#pragma once

#include <string>

namespace torvane::BuildingBuff {

// Whether the VIP level gives the extra building queue for good.
bool VipHasExtraQueue();
// Counts an extra queue that was ever rented, even if it has run out.
int MaxBuildingQueue();
// How many builds may run at once now.
int MaxBuildingQueueValid();

// The factor on a building's resource costs.
float getResourceRate();
int BuildingTime(int originalNeedTime);
// The last seconds of a build, which the VIP level finishes free.
int BuildingFreeTime();
// Prices only what lies beyond the free time.
int BuildingTimeDiamond(int needTime);

// Per hour; 0 for anything but the five city resources.
int ProduceRate(const std::string& resourceId, float originalProduceRate);
int MaxWallHealth(float originalHealth);
float WallFireSpeed(float originalSpeed);
// Wall health per hour.
float WallRepairSpeed();
int MaxReinforceSoldiers(float originalLimit);
int WarehouseCapacity(int originalCapacity);
int HospitalCapacity(int originalCapacity);
int AltarActiveTime(int originalTime);
int MaxDeposit(int originalNumber);

}  // namespace torvane::BuildingBuff

namespace torvane::TechnologyBuff {

int TechnologyTime(int originalTime);
// The factor on a research's resource costs.
float ResourceRate();
// Research has no free time.
int TechnologyTimeDiamond(int needTime);

}  // namespace torvane::TechnologyBuff
