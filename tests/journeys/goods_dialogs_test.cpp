#include <gmock/gmock.h>

#include "base/format.h"
#include "city/buildings/build_upgrade_view.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/text.h"
#include "ui/quick_buy.h"
#include "ui/screen.h"

namespace torvane {
namespace {

using GoodsDialogs = test::GameTest;

TEST_F(GoodsDialogs, AShortageOfFoodIsCoveredByTheInstantSupply) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 1'000; });
  game.TapBuilding("castle");
  game.TapText("Upgrade");
  ASSERT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
  int foodRow = -1, need = 0;
  const auto rows = game.Find<toolkit::List>("requireList").Rows<city::UIUpgradeItem>();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i]->resourcesId != Config::ResourceIds().FoodId) continue;
    foodRow = static_cast<int>(i);
    need = rows[i]->needData;
  }
  ASSERT_GE(foodRow, 0) << "the castle's upgrade takes food";
  ASSERT_GT(need, 1'000);
  const int64_t tenThousands = Data::GoodsByGid("30010002")->number;

  game.Tap(Format("requireList/{0}/plusButton", foodRow));
  ASSERT_TRUE(game.IsOpen(ViewId::QuickBuyView));
  game.See("1,000");
  game.Tap("goodsList/0/instantUseBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::InstantUseView));
  game.Tap("useButton");
  game.WaitUntil([&] { return Data::City()->food >= need; }, "the food");
  // The largest packs that do not overshoot come first, so few of the small ones are needed.
  EXPECT_LT(Data::City()->food, need + 10'000);
  EXPECT_LE(Data::GoodsByGid("30010002")->number, tenThousands);
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::InstantUseView));
  EXPECT_FALSE(game.IsOpen(ViewId::QuickBuyView));
  EXPECT_TRUE(game.IsOpen(ViewId::BuildUpgradeView));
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

// What is owned against what is needed reads as the header above it does, "Owned / Needed", in
// both languages: in Arabic the need stands on the left, under its word, as every count against
// its limit reads there. So does the instant supply's total.
struct GoodsDialogsInArabic : test::GameTest {
  GoodsDialogsInArabic() : GameTest({.language = "ar"}) {}
};

TEST_F(GoodsDialogsInArabic, TheOwnedAndNeededCountsPutTheNeedFirst) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->food = 1'000; });
  game.Wait(0.5f);
  UICommon::OpenQuickBuyView(Config::ResourceIds().FoodId, 5'000'000);
  game.Wait(0.5f);
  ASSERT_TRUE(game.IsOpen(ViewId::QuickBuyView));
  EXPECT_EQ(game.Find<toolkit::RichText>("goodsNeedLabel").PlainText(), "5,000,000/1,000");
  game.Tap("goodsList/0/instantUseBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::InstantUseView));
  const std::string shown = game.Find<toolkit::RichText>("InstantUse/goodsNeedLabel").PlainText();
  EXPECT_THAT(shown, testing::StartsWith("5,000,000/")) << shown;
}

}  // namespace
}  // namespace torvane
