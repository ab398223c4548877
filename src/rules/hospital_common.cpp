#include "rules/hospital_common.h"

#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"

namespace torvane::HospitalCommon {

int TotalOriginWoundedCapacity() {
  int64_t total = 0;
  for (const auto& hospital : Data::GetBuildingsByBid(Config::BuildingIds().HospitalId)) {
    if (hospital->level < 1) continue;
    total += Config::HospitalUpgradeList()[hospital->level - 1]->WoundedCapacity;
  }
  return Saturate<int>(total);
}

int TotalWoundedCapacity() { return BuildingBuff::HospitalCapacity(TotalOriginWoundedCapacity()); }

}  // namespace torvane::HospitalCommon
