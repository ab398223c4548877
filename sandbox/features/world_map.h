// What other features of the sandbox change on the world map.
#pragma once

#include <cstdint>

#include "sandbox/player.h"

namespace torvane::sandbox {

// An alliance that is gone takes its castle and territory off the home kingdom's map, and a
// client that looks at it is told so.
void TakeAllianceOffTheMap(Player& player, int64_t unionId);

}  // namespace torvane::sandbox
