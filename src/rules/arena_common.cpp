#include "rules/arena_common.h"

#include "base/numbers.h"
#include "config/tables/arena.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"

namespace torvane::ArenaCommon {

int GetRankAward(int rank) {
  if (rank < 1) return 0;
  for (const auto& band : Config::ColosseumRankAwardList()) {
    if (band->MaxRank >= rank) return band->Number;
  }
  return 0;
}

int GetTotalRankAward() {
  const auto arena = Data::Colosseum();
  const int elapsed = Saturate<int>(int64_t{GameUtils::NowUTC()} - arena->collectTime);
  const int64_t periods = SafeDiv(elapsed, Config::Constants().ColosseumRankAwardInterval);
  return Saturate<int>(arena->stored + periods * GetRankAward(arena->rank));
}

}  // namespace torvane::ArenaCommon
