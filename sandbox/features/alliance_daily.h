// What the other alliance features tell the daily task.
#pragma once

#include <cstdint>
#include <string>

#include "sandbox/player.h"

namespace torvane::sandbox {

// Counts towards today's task, if it is `task` (a row of UnionDaily).
void AddDailyPoints(Player& player, const std::string& task, int64_t points);

}  // namespace torvane::sandbox
