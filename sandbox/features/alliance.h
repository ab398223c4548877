// What the player may do in his own alliance, for the features that an alliance's privilege guards.
#pragma once

#include <string>

#include "sandbox/player.h"

namespace torvane::sandbox {

// The alliance's own record of the privilege, or else the table's defaults.
bool HoldsAlliancePrivilege(Player& player, const std::string& pid);

}  // namespace torvane::sandbox
