// What training and healing share: the five resources that a soldier costs.
#pragma once

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "base/numbers.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "data/data.h"

namespace torvane {

// Food, wood, rock, iron and crystal.
using CityResources = std::array<int64_t, 5>;

inline std::array<std::string, 5> CityResourceIds() {
  const auto& ids = Config::ResourceIds();
  return {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId, ids.CrystalId};
}

inline CityResources CityStock() {
  const auto city = Data::City();
  return {city->food, city->wood, city->rock, city->iron, city->crystal};
}

inline CityResources CostsOf(const config::Soldier& soldier) {
  return {soldier.Food, soldier.Wood, soldier.Rock, soldier.Iron, soldier.Crystal};
}

// How many the stock pays for, with `price` turning a cost into its buffed amount. What costs
// nothing at all gives 0; a cost that the buffs cancel sets no bound.
template <class Price>
int AffordableCount(const CityResources& stock, const CityResources& costs, const Price& price) {
  if (std::ranges::max(costs) < 1) return 0;
  int count = INT_MAX;
  for (size_t i = 0; i < costs.size(); ++i) {
    const auto unit = static_cast<float>(costs[i] < 1 ? 0 : price(costs[i]));
    if (unit <= 0) continue;
    count = std::min(count, FloorToInt(static_cast<float>(std::max<int64_t>(stock[i], 0)) / unit));
  }
  return count;
}

}  // namespace torvane
