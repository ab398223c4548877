/*
 * Works out arena coins from the rank's award per period and the time since the last collection,
 * with the countdown on the same interval and clock so that both agree on when a period ends.
 */
#include "rules/arena_common.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/arena.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"

namespace torvane::ArenaCommon {

int GetRankAward(int rank) {
  if (rank < 1) return 0;
  // The first band that reaches the rank wins, so the table has to run from the smallest MaxRank
  // up; a rank beyond the last band earns 0.
  for (const auto& band : Config::ColosseumRankAwardList()) {
    if (band->MaxRank >= rank) return band->Number;
  }
  return 0;
}

namespace {

int SecondsSinceCollect() {
  return Saturate<int>(int64_t{GameUtils::NowUTC()} - Data::Colosseum()->collectTime);
}

}  // namespace

int GetTotalRankAward() {
  const auto arena = Data::Colosseum();
  const int64_t periods =
      SafeDiv(SecondsSinceCollect(), Config::Constants().ColosseumRankAwardInterval);
  return Saturate<int>(arena->stored + periods * GetRankAward(arena->rank));
}

std::optional<int> NextRankAwardIn() {
  const int interval = Config::Constants().ColosseumRankAwardInterval;
  if (interval <= 0) return std::nullopt;
  // A collect time ahead of the clock counts as just collected.
  const int elapsed = std::max(SecondsSinceCollect(), 0);
  // With an interval of 3600, 100 seconds elapsed leave 3500, and exactly 7200 leave a full 3600,
  // never 0.
  return interval - elapsed % interval;
}

}  // namespace torvane::ArenaCommon
