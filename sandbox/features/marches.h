// What other features of the sandbox that send their own troops need of the marches.
#pragma once

#include "proto/military_records.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// Draws the troop's leg on the home kingdom's map, as a march that the marches start is drawn.
void ShowMarchOnMap(Player& player, const proto::Troops& troop);

}  // namespace torvane::sandbox
