/*
 * Checks that a saved line-up, a comma-separated text of soldier id and count in turn, adds up to
 * its soldiers.
 */
#include "role/talent/talent_preset_view.h"

#include <gtest/gtest.h>

namespace torvane::role {
namespace {

TEST(SavedLineUp, CountsTheSoldiersOfEveryPair) {
  // A pair lacking its id or count adds nothing: ",7,13000001,5," gives 5.
  for (const auto& [soldiers, total] : {std::pair{"13000001,100,13000002,250,", 350},
                                        {"13000001,100,13000002,250", 350},
                                        {"", 0},
                                        {",7,13000001,5,", 5},
                                        {"13000001", 0}}) {
    EXPECT_EQ(UITalentPresetItems::SoldierTotal(soldiers), total) << soldiers;
  }
}

}  // namespace
}  // namespace torvane::role
