#include "data/data.h"
#include "proto/growth_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/widget.h"

namespace torvane {
namespace {

using Boosts = test::GameTest;

constexpr char kFoodBoost[] = "30030015";
constexpr char kFoodProduction[] = "60010003";

TEST_F(Boosts, GoodsStartABoostWhichThenCountsDownAndAskBeforeASecondIsUsed) {
  const int owned = UICommon::GetGoodsOwnCount(kFoodBoost);
  game.Tap("boostButton");
  ASSERT_TRUE(game.IsOpen(ViewId::CityBuffView));
  game.TapText("Food Production");
  game.See("Food Production Boost");
  game.Tap("useButton");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(kFoodBoost), owned - 1);
  ASSERT_TRUE(Data::UserBuffTemporaryByTypeId(kFoodProduction,
                                              proto::UserBuffTemporary::BuffType::BUFF_TYPE_GOODS));

  EXPECT_FALSE(game.IsOpen(ViewId::BuffGoodsListView));
  game.See("Food Production (25%)");
  game.See("11:59:");

  game.TapText("Food Production (25%)");
  game.Tap("useButton");
  game.See("is already in effect");
  game.Tap("yesBtn");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(kFoodBoost), owned - 2);
  game.See("23:59:");
}

TEST_F(Boosts, TheFuryWindowShowsTheInitialAttackAndTheDurationsByCastleLevel) {
  game.Open(ViewId::CityBuffView);
  game.TapText("War Fury");
  game.See("Not in force");
  game.See("Army Attack +5%");
  game.See("6~15");
}

TEST_F(Boosts, TheFuryWindowsThreeRatesKeepClearOfItsDescription) {
  game.server->EditAtLogin([](sandbox::Player& player) {
    player.Add(proto::UserBuff{.buffId = "60010109", .value = 3});  // the fury's defence
    player.Add(proto::UserBuff{.buffId = "60010110", .value = 4});  // and its health
  });
  game.Restart();
  game.Open(ViewId::CityBuffView);
  game.TapText("War Fury");
  game.See("+3%");
  game.See("+4%");
  const auto top = [&](std::string_view name) { return game.Find(name).LocalToGlobal({}).y; };
  const auto bottom = [&](std::string_view name) {
    auto& widget = game.Find(name);
    return widget.LocalToGlobal({0, widget.Height()}).y;
  };
  EXPECT_LE(bottom("firstBuffLabel"), top("thirdBuffLabel"));
  EXPECT_LE(bottom("secondBuffLabel"), top("thirdBuffLabel"));
  EXPECT_LE(bottom("thirdBuffLabel"), top("descTxt"));
}

}  // namespace
}  // namespace torvane
