#include "config/tables/items.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "ui/quick_buy.h"
#include "ui/screen.h"

namespace torvane {
namespace {

using GoodsDialogs = test::GameTest;

TEST_F(GoodsDialogs, AShortageOfFoodIsCoveredByTheInstantSupply) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 1'000; });
  game.Wait(0.5f);
  const int64_t before = Data::City()->food;
  const int64_t tenThousands = Data::GoodsByGid("30010002")->number;

  UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, 30'000);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::QuickBuyView));
  game.See("1,000");
  game.Tap("goodsList/0/instantUseBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::InstantUseView));
  game.See("29,000");

  game.Tap("useButton");
  game.WaitUntil([] { return Data::City()->food >= 30'000; }, "the food");
  EXPECT_EQ(Data::City()->food, before + 29'000);
  // The largest packs that do not overshoot: two of ten thousand, then nine of one thousand.
  EXPECT_EQ(Data::GoodsByGid("30010002")->number, tenThousands - 2);
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::InstantUseView));
  EXPECT_FALSE(game.IsOpen(ViewId::QuickBuyView));
}

TEST_F(GoodsDialogs, AStillShortListFollowsWhatIsUsed) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 0; });
  game.Wait(0.5f);
  UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, 5'000'000);
  game.Wait(0.5f);
  game.Tap("goodsList/0/instantUseBtn");
  game.Tap("useButton");
  game.Wait(1);
  // Everything owned was used, and the shortfall is still there: the list stays, without the
  // supply, and offers what is left to buy.
  EXPECT_FALSE(game.IsOpen(ViewId::InstantUseView));
  ASSERT_TRUE(game.IsOpen(ViewId::QuickBuyView));
  EXPECT_FALSE(game.Sees("Instant Supply"));
  const int64_t food = Data::City()->food;
  game.Tap("goodsList/0/buyUseButton");
  if (TopDialog()) game.Tap("yesBtn");
  game.WaitUntil([&] { return Data::City()->food == food + 1'000; }, "the bought food");
}

}  // namespace
}  // namespace torvane
