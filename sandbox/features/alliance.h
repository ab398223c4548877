// What the player may do in his own alliance, for the features that an alliance's privilege guards.
#pragma once

#include <string>

#include "sandbox/player.h"

namespace torvane::sandbox {

// The alliance's own record of the privilege, or else the table's defaults.
bool HoldsAlliancePrivilege(Player& player, const std::string& pid);

// Makes the player a member of the hostile resident's alliance (residents_hostile.h).
void JoinHostileAlliance(Player& player);

}  // namespace torvane::sandbox
