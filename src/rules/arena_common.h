// The arena's coins, which accrue by rank.
#pragma once

namespace torvane::ArenaCommon {

// For one period; 0 without a rank.
int GetRankAward(int rank);
// What can be collected now: the stored coins and every whole period since, at the present rank.
int GetTotalRankAward();

}  // namespace torvane::ArenaCommon
