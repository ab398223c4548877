// What stands on a tile, as the screens pass it to each other. From CASTLE on, the numbers are
// those of proto::MapType.
#pragma once

#include <cstdint>

#include "base/enum.h"

namespace torvane {

// clang-format off
TORVANE_ENUM(MAP_TYPE, int32_t,
  BLANK = -1, CASTLE, MINE, MONSTER, BARBARIAN, TREASURE, OCCUPY_TROOPS, UNION_CASTLE, TEMPLE,
  VORTEX, TRIAL);
// clang-format on

}  // namespace torvane
