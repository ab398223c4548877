/*
 * Watches the altar's screen pass from a running boost to its level's offer, then opens the
 * epitaph.
 */
#include "tests/support/game/game.h"

namespace torvane {
namespace {

using Altar = test::GameTest;

TEST_F(Altar, ShowsTheRunningBoostUntilItEndsAndThenWhatItsLevelOffers) {
  game.TapBuilding("11000027");
  game.TapText("Boost");
  game.See("Your army is blessed");
  game.See("+10.5%");

  // No tap follows the jump: the open screen must change by itself.
  game.Advance(std::chrono::hours(6) + 1min);
  game.See("What the altar's level offers");
  EXPECT_FALSE(game.Sees("+10.5%"));

  game.Tap("epitaphButton");
  game.See("Lady Morwen");
  game.Tap("killedByButton");
  game.See("[IRN]Baron Voss");
}

}  // namespace
}  // namespace torvane
