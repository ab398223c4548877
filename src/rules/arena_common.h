// The arena's coins, which accrue by rank.
#pragma once

#include <optional>

namespace torvane::ArenaCommon {

// For one period; 0 without a rank.
int GetRankAward(int rank);
// What can be collected now: the stored coins and every whole period since, at the present rank.
int GetTotalRankAward();
// Seconds until the next period's coins accrue ("next in 3500 s"); none while the periods have no
// length.
std::optional<int> NextRankAwardIn();

}  // namespace torvane::ArenaCommon
