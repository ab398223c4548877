/*
 * Checks two static helpers of the rank view: the one that maps a tab's page name and the
 * all-kingdoms toggle to a ranking type, and the one that turns a place into text. Neither needs a
 * view to be opened.
 */
#include "role/rank/rank_info_view.h"

#include <gtest/gtest.h>

namespace torvane::role {
namespace {

TEST(RankList, EachTabAndTheAllKingdomsToggleAskForTheirRanking) {
  const struct {
    const char* page;
    bool allKingdoms;
    RankType type;
  } cases[] = {
      {"personPower", false, RankType::POWER_SERVER},
      {"personKill", false, RankType::KILL_SERVER},
      {"unionPower", false, RankType::POWER_UNION_SERVER},
      {"unionKill", false, RankType::KILL_UNION_SERVER},
      {"personPower", true, RankType::POWER_ALL},
      {"personKill", true, RankType::KILL_ALL},
      {"unionPower", true, RankType::POWER_UNION_ALL},
      {"unionKill", true, RankType::KILL_UNION_ALL},
  };
  for (const auto& [page, allKingdoms, type] : cases) {
    EXPECT_EQ(RankInfoView::GetRankType(page, allKingdoms), type) << page << allKingdoms;
  }
}

TEST(RankList, NoPlaceAndAPlacePast999ShowAs999Plus) {
  // The first entry fixes the pair type for the braces after it. 0 means no place, and 999 is the
  // last number shown as itself.
  for (const auto& [rank, text] : {std::pair{0, "999+"},
                                   {1, "1"},
                                   {999, "999"},
                                   {1000, "999+"},
                                   {5000, "999+"},
                                   {10000, "999+"}}) {
    EXPECT_EQ(RankInfoView::RankText(rank), text) << rank;
  }
}

}  // namespace
}  // namespace torvane::role
