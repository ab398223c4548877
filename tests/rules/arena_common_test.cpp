/*
 * Checks the coins a Colosseum rank earns over time and the wait for the next ones, by storing a
 * record dated back from Now() and asking ArenaCommon, which reads the record and the config.
 */
#include "rules/arena_common.h"

#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using Arena = test::StoreTest;

TEST_F(Arena, CoinsAccrueByRankInWholePeriods) {
  sample::Override("Constants", R"({"colosseumRankAwardInterval": 3600})");
  sample::Override("ColosseumRankAward",
                   R"([{"$rows": 3, "maxRank": [10, 50, 100], "number": [30, 20, 10]}])");
  for (const auto& [rank, coins] : {std::pair{0, 0}, {10, 30}, {11, 20}, {100, 10}, {101, 0}}) {
    EXPECT_EQ(ArenaCommon::GetRankAward(rank), coins);
  }
  // Rank 11 earns 20 a period: 7199 seconds hold one whole period, 5 + 20 = 25, and 7200 hold two,
  // 5 + 40 = 45.
  for (const auto& [elapsed, coins] : {std::pair{7199, 25}, {7200, 45}}) {
    Put(proto::Colosseum{.rank = 11, .stored = 5, .collectTime = Now() - elapsed});
    EXPECT_EQ(ArenaCommon::GetTotalRankAward(), coins);
  }
  // An interval of zero has no periods, so just the stored 5 remain and there is no next award to
  // wait for.
  sample::Override("Constants", R"({"colosseumRankAwardInterval": 0})");
  EXPECT_EQ(ArenaCommon::GetTotalRankAward(), 5);
  EXPECT_EQ(ArenaCommon::NextRankAwardIn(), std::nullopt);
}

TEST_F(Arena, TheNextPeriodsCoinsComeAtTheEndOfThePeriod) {
  sample::Override("Constants", R"({"colosseumRankAwardInterval": 3600})");
  // 7300 seconds are 100 into the third period, which leaves 3500. A collect time in the future
  // gives one full period, not 3650.
  for (const auto& [elapsed, left] :
       {std::pair{100, 3500}, {3599, 1}, {3600, 3600}, {7300, 3500}, {-50, 3600}}) {
    Put(proto::Colosseum{.rank = 11, .collectTime = Now() - elapsed});
    EXPECT_EQ(ArenaCommon::NextRankAwardIn(), left) << elapsed;
  }
}

}  // namespace
}  // namespace torvane
