// The rules of the hospitals: how many wounded they hold, and what healing costs.
//
//   const auto numbers = HospitalCommon::GetDefaultHealNumDict(Data::WoundedSoldiers());
//   const int seconds = HospitalCommon::HealTotalTime(numbers);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane::HospitalCommon {

// A kind of soldier to the number to heal.
using HealNumbers = OrderedMap<std::string, int>;

int TotalWoundedCount();
// How many wounded all the hospitals hold, before and after buffs.
int TotalOriginWoundedCapacity();
int TotalWoundedCapacity();
// The free queues: one batch is healed at a time.
int GetHealQueueNum();

// As many as the city's stock pays for, the kinds being served in the order given.
HealNumbers GetDefaultHealNumDict(const Records<proto::Soldier>& wounded);
int HealNumber(const HealNumbers& numbers, std::string_view sid);
int HealTotalNumber(const HealNumbers& numbers);
// Food, wood, rock, iron and crystal by their ids, zeros included.
OrderedMap<std::string, int64_t> GetHealResourceDict(const HealNumbers& numbers);
// Soldiers of the first star heal at once.
int HealTotalTime(const HealNumbers& numbers);

// After buffs.
float HealRealResource(int64_t amount, const std::string& soldierType);
int HealRealTime(int64_t seconds);
int HealRealDiamond(int seconds);

}  // namespace torvane::HospitalCommon
