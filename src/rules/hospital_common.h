// The rules of the hospitals.
#pragma once

namespace torvane::HospitalCommon {

// How many wounded all the hospitals hold, before and after buffs.
int TotalOriginWoundedCapacity();
int TotalWoundedCapacity();

}  // namespace torvane::HospitalCommon
