// What other parts of the sandbox change in the events.
#pragma once

#include "sandbox/player.h"

namespace torvane::sandbox {

// Puts the home kingdom into a duel with its neighbour, in its fight, from now on: at this login
// and the next, until the duel's days are over. Without it the last duel has ended.
void OpenTheClash(Player& player);

}  // namespace torvane::sandbox
