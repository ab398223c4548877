/*
 * Counts the wounded and the hospital places, and prices the healing of a chosen batch. A batch is
 * a map from soldier kind to number: GetDefaultHealNumDict proposes one that the city's stock can
 * pay for, and the other functions total its soldiers, resources and time. Resource amounts pass
 * through the military buffs first and the constant rate after; time takes the rate first and the
 * buffs last.
 */
#include "rules/hospital_common.h"

#include "base/numbers.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "rules/soldier_costs.h"

namespace torvane::HospitalCommon {

int TotalOriginWoundedCapacity() {
  int64_t total = 0;
  for (const auto& hospital : Data::GetBuildingsByBid(Config::BuildingIds().HospitalId)) {
    // Levels index the upgrade table from 1, so a hospital at level 0 would read before its first
    // row.
    if (hospital->level < 1) continue;
    total += Config::HospitalUpgradeList()[hospital->level - 1]->WoundedCapacity;
  }
  return Saturate<int>(total);
}

int TotalWoundedCapacity() { return BuildingBuff::HospitalCapacity(TotalOriginWoundedCapacity()); }

int TotalWoundedCount() {
  int64_t total = 0;
  for (const auto& soldier : Data::WoundedSoldiers()) total += soldier->woundedCount;
  return Saturate<int>(total);
}

int GetHealQueueNum() { return Data::SoldierHeals().empty() ? 1 : 0; }

HealNumbers GetDefaultHealNumDict(const Records<proto::Soldier>& wounded) {
  HealNumbers numbers;
  // A running budget: each kind's cost is taken from it, so later kinds get only what earlier ones
  // leave.
  CityResources stock = CityStock();
  for (const auto& kind : wounded) {
    const auto& soldier = *Config::SoldierHash()[kind->sid];
    const auto price = [&soldier](int64_t base) {
      return CeilToLong(HealRealResource(base, soldier.Type) *
                        Config::Constants().HealResourceRate);
    };
    const CityResources costs = CostsOf(soldier);
    // The upper bound is at least 0, which keeps the range valid if a wounded count is negative.
    const int number =
        Clamp(AffordableCount(stock, costs, price), 0, std::max(kind->woundedCount, 0));
    numbers[kind->sid] = number;
    for (size_t i = 0; i < stock.size(); ++i) {
      // Prices the whole number at once, so rounding up happens once per kind and resource. The
      // clamp keeps a rounded price from pushing the budget below zero.
      stock[i] -= Clamp<int64_t>(price(costs[i] * number), 0, std::max<int64_t>(stock[i], 0));
    }
  }
  return numbers;
}

int HealNumber(const HealNumbers& numbers, std::string_view sid) { return numbers.Get(sid); }

int HealTotalNumber(const HealNumbers& numbers) {
  int64_t total = 0;
  for (const auto& [sid, number] : numbers) total += number;
  return Saturate<int>(total);
}

OrderedMap<std::string, int64_t> GetHealResourceDict(const HealNumbers& numbers) {
  OrderedMap<std::string, int64_t> needs;
  const auto ids = CityResourceIds();
  for (size_t i = 0; i < ids.size(); ++i) {
    float sum = 0;
    for (const auto& [sid, number] : numbers) {
      const auto& soldier = *Config::SoldierHash()[sid];
      sum += HealRealResource(CostsOf(soldier)[i] * number, soldier.Type);
    }
    // Rounds up once, after all kinds are summed: two kinds at 0.4 each come to 1, not 2.
    needs[ids[i]] = CeilToLong(sum * Config::Constants().HealResourceRate);
  }
  return needs;
}

int HealTotalTime(const HealNumbers& numbers) {
  double seconds = 0;
  for (const auto& [sid, number] : numbers) {
    const auto& soldier = *Config::SoldierHash()[sid];
    if (soldier.Star > 1) seconds += static_cast<double>(soldier.Time) * number;
  }
  // The sum is gathered in double and narrowed before the rate. 5 soldiers at 10 seconds with a
  // rate of 0.5 pass 25 seconds on to the buffs.
  return HealRealTime(CeilToLong(static_cast<float>(seconds) * Config::Constants().HealTimeRate));
}

float HealRealResource(int64_t amount, const std::string& soldierType) {
  return MilitaryBuff::HealSoldierResource(amount, soldierType);
}

int HealRealTime(int64_t seconds) { return MilitaryBuff::SoldierHealTime(seconds); }

int HealRealDiamond(int seconds) { return MilitaryBuff::HealTimeDiamond(seconds); }

}  // namespace torvane::HospitalCommon
