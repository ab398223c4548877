#include "sandbox/residents.h"
#include "proto/chat.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

using ResidentsJourney = test::GameTest;

// The start of the newest line that a resident said in the world's channel; the strip cuts what
// does not fit.
std::string LastWorldLine(test::Game& game) {
  return game.server->Read([](sandbox::Player& player) {
    const auto log = sandbox::ChatLog(player, proto::ChatChannel::WORLD);
    return log.empty() ? std::string() : log.back()->msg.substr(0, 10);
  });
}

TEST_F(ResidentsJourney, AResidentsChatLineReachesTheMainScreensStrip) {
  ASSERT_TRUE(
      game.server->Read([](sandbox::Player& player) { return player.ActNow("Brenna", "chat"); }));
  game.Wait(0.5f);
  game.See("[IRN]Brenna:");
  game.See(LastWorldLine(game));
}

TEST_F(ResidentsJourney, TheKingdomTalksOnTheClockAndTheLinesStayAfterALogin) {
  game.Advance(20min);
  const std::string said = LastWorldLine(game);
  ASSERT_FALSE(said.empty());
  game.See(said);
  game.Restart();
  game.See(said);
}

}  // namespace
}  // namespace torvane
