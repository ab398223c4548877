/*
 * Checks the city's boosts from the list that shows them: goods start or lengthen a boost, a
 * kingdom boost comes and goes with its time, and the fury window lays out its rates and
 * durations. Tests change the player on the server or use goods on the screen, then read the texts
 * shown and the client's Data. The Arabic fixture covers the one text whose numbers change order.
 */
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/widget.h"
#include "ui/param_keys.h"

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
  game.See("Raises food production: 25%");
  // The seconds are left out because they tick while the test runs.
  game.See("11:59:");

  game.TapText("Food Production (25%)");
  game.Tap("useButton");
  game.See("is already in effect");
  game.Tap("yesBtn");
  EXPECT_EQ(UICommon::GetGoodsOwnCount(kFoodBoost), owned - 2);
  // The second use adds its 12 hours to the time left instead of starting again: just under 12
  // hours becomes just under 24.
  game.See("23:59:");
}

// A boost of the kingdom is listed while it lasts, and the open list lets it go once it ends.
TEST_F(Boosts, AKingdomBoostLeavesTheOpenListWhenItEnds) {
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::City>()->fightStartTime = player.Now();
    player.One<proto::City>()->fightEndTime = player.Now() + 5;
  });
  game.Wait(0.1f);
  game.Open(ViewId::CityBuffView);
  game.See("Kingdom Clash");
  // The boost lasts 5 seconds, so 10 is well past its end, and the list stays open throughout.
  game.Advance(10s);
  EXPECT_FALSE(game.Sees("Kingdom Clash"));
  EXPECT_TRUE(game.IsOpen(ViewId::CityBuffView));
}

TEST_F(Boosts, ShieldAndAntiScoutGoodsAreUsedFromTheirBoostsWindows) {
  struct Cover {
    const char* description;
    const char* goods;
    // A pointer to the member, so one loop can check a different end time of the city for each
    // kind of goods.
    int32_t proto::City::* end;
  };
  for (const Cover& cover :
       {Cover{"No one can attack or scout your city.", "30030001", &proto::City::protectEndTime},
        Cover{"Scouts see nothing of your city.", "30030003", &proto::City::antiScoutEndTime}}) {
    SCOPED_TRACE(cover.goods);
    // Two are given, so the goods are there to use whatever the player had before.
    game.server->Edit([&](sandbox::Player& player) { player.Give(cover.goods, 2); });
    game.Wait(0.1f);
    const int owned = UICommon::GetGoodsOwnCount(cover.goods);
    game.Open(ViewId::CityBuffView);
    game.TapText(cover.description);
    ASSERT_TRUE(game.IsOpen(ViewId::BuffGoodsListView));
    game.Tap("goodsList/0/useButton");
    EXPECT_EQ(UICommon::GetGoodsOwnCount(cover.goods), owned - 1);
    EXPECT_GT(Data::City().get()->*cover.end, GameUtils::NowUTC());
    game.Tap("closeButton");
  }
}

TEST_F(Boosts, TheFuryWindowShowsTheInitialAttackAndTheDurationsByCastleLevel) {
  game.Open(ViewId::CityBuffView);
  game.TapText("War Fury");
  game.See("Not in force");
  game.See("Army Attack +5%");
  game.See("6~15");
}

TEST_F(Boosts, TheFuryWindowsThreeRatesKeepClearOfItsDescription) {
  // The rates are set for the next login, so the restart below is needed before the window can
  // show them.
  game.server->EditAtLogin([](sandbox::Player& player) {
    player.Add(proto::UserBuff{.buffId = "60010109", .value = 3});  // the fury's defence
    player.Add(proto::UserBuff{.buffId = "60010110", .value = 4});  // and its health
  });
  game.Restart();
  game.Open(ViewId::CityBuffView);
  game.TapText("War Fury");
  game.See("+3%");
  game.See("+4%");
  // Edges are measured in global coordinates, since the labels may have different parents.
  const auto top = [&](std::string_view name) { return game.Find(name).LocalToGlobal({}).y; };
  const auto bottom = [&](std::string_view name) {
    auto& widget = game.Find(name);
    return widget.LocalToGlobal({0, widget.Height()}).y;
  };
  // The first two rates must each end above the third, and the third above the description;
  // touching is allowed.
  EXPECT_LE(bottom("firstBuffLabel"), top("thirdBuffLabel"));
  EXPECT_LE(bottom("secondBuffLabel"), top("thirdBuffLabel"));
  EXPECT_LE(bottom("thirdBuffLabel"), top("descTxt"));
}

class BoostsInArabic : public test::GameTest {
 protected:
  BoostsInArabic() : GameTest({.language = "ar"}) {}
};

TEST_F(BoostsInArabic, TheFuryDurationsWriteTheirCastleLevelsLargerFirst) {
  game.OpenAsWindow(ViewId::FuryBuffView, {{kTitle, "Fury"}});
  game.See("15~6");
  game.See("25~16");
  // The English order must be gone, not merely joined by the Arabic one.
  EXPECT_FALSE(game.Sees("6~15"));
}

}  // namespace
}  // namespace torvane
