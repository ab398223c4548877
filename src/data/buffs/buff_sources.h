// What the buff calculator needs from the rules above it. RegisterRules() provides it; until then
// heroes add nothing and the city stands outside every territory. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"

namespace torvane {

// Buff id to amount.
using BuffAmounts = OrderedMap<std::string, float>;

class BuffSources {
 public:
  virtual ~BuffSources() = default;

  // A hero's skill and magic buffs; empty for a hero that the player does not hold.
  virtual BuffAmounts HeroTotalValidBuffs(int64_t heroId) = 0;

  // The player's alliance while the whole city stands in its territory, else 0.
  virtual int64_t GetCityInTerritoryUnionId() = 0;
};

}  // namespace torvane
