#include "data/data.h"
#include "tests/support/game/game.h"
#include "ui/scene_names.h"

namespace torvane {
namespace {

TEST(Loading, AFirstStartReachesTheCity) {
  test::Game game;
  game.Start();
  EXPECT_EQ(Data::User()->name, "Aldric");
  game.Restart();
}

}  // namespace
}  // namespace torvane
