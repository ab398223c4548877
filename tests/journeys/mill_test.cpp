/*
 * Checks the mill's exchange view: what an exchange takes and gives, how uses are counted, and
 * when a recipe or a tab is refused. The tests tap the view and compare the player's holdings, the
 * visible text and the requests that reached the server.
 */
#include "data/data.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/button.h"

namespace torvane {
namespace {

using Mill = test::GameTest;

constexpr char kFood[] = "31000001";
constexpr char kWood[] = "31000002";

TEST_F(Mill, AnExchangeTakesTheCostGivesTheYieldAndCountsTheUse) {
  game.TapBuilding("11000029");
  game.TapText("Exchange");
  ASSERT_TRUE(game.IsOpen(ViewId::MillMainView));
  const int64_t food = UICommon::GetThingOwnNumber(kFood);
  const int64_t wood = UICommon::GetThingOwnNumber(kWood);
  game.See("5/5");
  game.Tap("fuseButton");
  // Read straight after the tap with no wait, so the holdings must already have changed when the
  // tap returns.
  EXPECT_EQ(UICommon::GetThingOwnNumber(kFood), food - 20000);
  EXPECT_EQ(UICommon::GetThingOwnNumber(kWood), wood + 15000);
  game.See("4/5");
}

TEST_F(Mill, AUsedUpRecipeIsRefusedWithoutAsking) {
  // The five uses fill the limit shown as 5/5 in the test above, and the expiry an hour ahead
  // keeps the record current. The edit is applied at a login, hence the restart.
  game.server->EditAtLogin([](sandbox::Player& player) {
    player.Add(
        proto::RecipeLog{.rid = "90000001", .number = 5, .expiredTime = player.Now() + 3600});
  });
  game.Restart();
  game.Open(ViewId::MillMainView);
  game.Tap("fuseButton");
  game.See("no uses left");
  EXPECT_THAT(game.server->Received<proto::ForgeRecipeReq>(MsgId::ID_FORGE_RECIPE),
              testing::IsEmpty());
}

TEST_F(Mill, ATabWhoseRecipesAreAllLockedStaysShut) {
  game.Open(ViewId::MillMainView);
  game.Tap("typeTab5");
  game.See("level 5");
  // The refused tap must leave the first tab selected.
  EXPECT_TRUE(game.Find<toolkit::Button>("typeTab1").IsSelected());
}

TEST_F(Mill, TheFirstTapOnTheYieldShowsWhatItIs) {
  game.Open(ViewId::MillMainView);
  const std::string about = UICommon::GetThingDesc(kWood);  // the first recipe's yield
  ASSERT_FALSE(about.empty());
  // Without this check, text already on the screen would let the test pass.
  EXPECT_FALSE(game.Sees(about));
  game.Tap("goodsIcon");
  EXPECT_TRUE(game.Sees(about));
}

}  // namespace
}  // namespace torvane
