// The parameters of the world map's views, commands and notifications.
#pragma once

#include <cstdint>

#include "base/params.h"

namespace torvane::world {

// A map location: (x - 1) * 1000 + (y - 1).
inline constexpr ParamKey<int32_t> kXy{"xy"};
// The record of what stands at the location, as the map shows it.
inline constexpr ParamKey<Params::Value> kElementInfo{"elementInfo"};
// The menu is over a marching troop.
inline constexpr ParamKey<bool> kIsTroop{"troop"};

}  // namespace torvane::world
