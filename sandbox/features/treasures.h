// What tests may do to the warehouse's treasures beyond the protocol.
#pragma once

#include <cstdint>

#include "sandbox/player.h"

namespace torvane::sandbox {

// The player's troops start to dig the treasure, as the march that brings them would have them do.
void StartDig(Player& player, int64_t treasureId, int32_t seconds);

}  // namespace torvane::sandbox
