// A beginner's first hour after the opening guide: the guides that the city starts as features
// open, and the windows that come up while one runs.
#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "tests/support/game/game.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/guide.h"
#include "ui/view.h"
#include "ui/views.h"

namespace torvane {
namespace {

const GuidePort& TheGuide() { return *Find<GuidePort>(); }

// A lord who has just finished the opening guide.
class BeginnersFirstHour : public test::GameTest {
 protected:
  // Through the guide to collect, to the step that points at the iron.
  void ReachTheIron(bool onTheBubble) {
    game.Wait(2);
    ASSERT_EQ(TheGuide().CurrentGuideId(), "900031");
    game.See("Let us collect what they made.");
    game.TapAt({640, 300});  // the line
    game.Wait(1);
    ASSERT_EQ(TheGuide().CurrentGuideId(), "900032");
    const int64_t stone = Data::City()->rock;
    onTheBubble ? TapTheBubble() : game.Tap("circle");
    EXPECT_GT(Data::City()->rock, stone);
    ASSERT_EQ(TheGuide().CurrentGuideId(), "900033");
    game.See("And the iron.");
  }
  // On the step that points at the iron: the ring collects it, and the guide's last line, tapped,
  // ends the guide.
  void CollectTheIronAndEndTheGuide() {
    game.Tap("circle");
    game.Wait(1);
    ASSERT_EQ(TheGuide().CurrentGuideId(), "900034");
    game.TapAt({640, 300});  // the last line
    game.Wait(2);
    ASSERT_FALSE(TheGuide().IsOpen());
  }
  // On the icon in the upper part of the bubble over the building that the guide points at, where
  // a player taps it, whatever the clear square's size.
  void TapTheBubble() {
    const auto& square = game.Find("maskArea");
    const float left = square.LocalToRoot({0, 0}).x;
    const float right = square.LocalToRoot(square.ActualSize()).x;
    const auto city = Find<CityScene>();
    ASSERT_TRUE(city);
    std::vector<Ref<IView>> panels;
    for (const auto& building : Data::Buildings())
      panels.push_back(city->BuildingInfoView(building->id));
    panels.push_back(city->StaticBuildingInfoView(Config::BuildingIds().SummonId));
    for (const auto& panel : panels) {
      if (!panel) continue;
      const auto bubble = panel->GetUI().FindChild("statusIcon");
      if (!bubble || !bubble->IsShown()) continue;
      const Vector2 top = bubble->LocalToRoot({0, 0});
      const Vector2 end = bubble->LocalToRoot(bubble->ActualSize());
      const float middle = (top.x + end.x) / 2;
      if (middle < left || middle > right) continue;
      game.TapAt({middle, top.y + (end.y - top.y) / 4});
      game.Wait(1);
      return;
    }
    FAIL() << "no bubble over what the guide points at";
  }

  // The castle's upgrade under way on the server, ending two seconds later, and the time past it.
  void FinishTheCastlesUpgrade() {
    game.server->Edit([](sandbox::Player& player) {
      const auto castle =
          player.Get(&proto::Building::bid, player.Table<config::BuildingIds>().CastleId);
      castle->state = proto::Building::BuildingState::STATE_UPGRADING;
      player.StartJob(*castle, 2);
    });
    game.Advance(5s);
    game.Wait(2);
  }

  // The guide to collect has been seen, so that it does not start at the login.
  static void HasSeenTheGuideToCollect(sandbox::Player& player) {
    player.Ensure(&proto::Guide::guideId, std::string("900031"))->type =
        proto::Guide::GuideType::TYPE_TRIGGER;
  }

  BeginnersFirstHour() : GameTest({.newPlayer = true}) {
    game.server->EditAtLogin([](sandbox::Player& player) {
      player.Ensure(&proto::Guide::type, proto::Guide::GuideType::TYPE_NOVICE)->guideId = "9999";
      // What the opening guide builds: the four fields.
      for (const auto& [land, bid] : {std::pair{"10000043", "11000014"},
                                      {"10000031", "11000012"},
                                      {"10000026", "11000011"},
                                      {"10000039", "11000013"}}) {
        player.Add(proto::Building{.bid = bid, .land = land, .level = 1});
      }
    });
  }
};

// The arrow points at the bubble above the building, which the clear square shows over the ring.
TEST_F(BeginnersFirstHour, TheGuideToCollectTakesTheStoneAndTheIronAtTheFirstTapOnTheirBubbles) {
  ASSERT_NO_FATAL_FAILURE(ReachTheIron(/*onTheBubble=*/true));
  const int64_t iron = Data::City()->iron;
  TapTheBubble();
  EXPECT_GT(Data::City()->iron, iron);
  EXPECT_EQ(TheGuide().CurrentGuideId(), "900034");
}

// The castle finishes while the guide points at the iron: its window waits for the guide, then
// closes as it always does, and the summons that the level opens are led to and made.
TEST_F(BeginnersFirstHour, ACastleFinishedUnderAGuideIsCelebratedAfterItAndLeadsToASummon) {
  ASSERT_NO_FATAL_FAILURE(ReachTheIron(/*onTheBubble=*/false));
  FinishTheCastlesUpgrade();
  ASSERT_EQ(Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front()->level, 2);
  EXPECT_FALSE(game.IsOpen(ViewId::CastleUpgradeView)) << "not under the guide's layer";
  EXPECT_EQ(TheGuide().CurrentGuideId(), "900033");
  const int64_t iron = Data::City()->iron;
  ASSERT_NO_FATAL_FAILURE(CollectTheIronAndEndTheGuide());
  EXPECT_GT(Data::City()->iron, iron);
  ASSERT_TRUE(game.IsOpen(ViewId::CastleUpgradeView));
  game.See("Castle Level 2!");
  game.Tap("closeButton");
  game.Wait(2);
  EXPECT_FALSE(game.IsOpen(ViewId::CastleUpgradeView));

  // The level opens the summons.
  ASSERT_EQ(TheGuide().CurrentGuideId(), "400000");
  game.See("Heroes may now answer your summons.");
  game.TapAt({640, 300});
  game.Wait(3);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "400001");
  TapTheBubble();  // over the Statue of Heroes
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::SummonView));
  ASSERT_EQ(TheGuide().CurrentGuideId(), "400002");
  const int diamonds = Data::User()->diamond;
  const int price = 300;
  ASSERT_GE(diamonds, price);
  const int luck = Data::HeroCallLog()->luck;
  // Declining the price leaves the beginner with the arrow on the summon, as before the tap.
  game.Tap("circle");
  game.See("Spend 300 Diamonds on this purchase?");
  game.Tap("noBtn");
  game.Wait(1);
  ASSERT_TRUE(TheGuide().IsOpen());
  EXPECT_EQ(TheGuide().CurrentGuideId(), "400002");
  const auto& ring = game.Find("circle");
  ASSERT_TRUE(ring.IsShown());
  const auto& summon = game.Find("advSummonButon");
  const Vector2 middle = summon.LocalToRoot(summon.ActualSize() / 2.f);
  EXPECT_NEAR(ring.Position().x, middle.x, 1);
  EXPECT_NEAR(ring.Position().y, middle.y, 1);
  EXPECT_EQ(Data::User()->diamond, diamonds);
  game.Tap("circle");  // the golden summon, bought
  game.Tap("yesBtn");
  game.Advance(3s);
  EXPECT_EQ(Data::User()->diamond, diamonds - price);
  ASSERT_TRUE(game.IsOpen(ViewId::SummonThingsView));
  while (game.IsOpen(ViewId::SummonAHeroView)) game.Tap("confirmBtn");
  game.Wait(2);
  game.Tap("closeButton");
  game.Wait(2);
  EXPECT_FALSE(game.IsOpen(ViewId::SummonThingsView));
  EXPECT_GT(Data::HeroCallLog()->luck, luck) << "a draw was made";
}

// At the third castle level the guide has the castle sped up with the half hour's speed-up that a
// beginner is given, and the new level is celebrated once the guide has ended.
class BeginnerAtTheThirdCastleLevel : public BeginnersFirstHour {
 protected:
  BeginnerAtTheThirdCastleLevel() {
    game.server->EditAtLogin([](sandbox::Player& player) {
      HasSeenTheGuideToCollect(player);
      const auto& ids = player.Table<config::BuildingIds>();
      player.Get(&proto::Building::bid, ids.CastleId)->level = 3;
      player.Get(&proto::Building::bid, ids.WallId)->level = 3;
      auto city = player.One<proto::City>();
      city->wood = city->food = city->rock = city->iron = 50'000;
    });
  }
};

TEST_F(BeginnerAtTheThirdCastleLevel, IsLedToSpeedItUpWithAHalfHourAndSeesTheNewLevel) {
  game.Wait(2);
  ASSERT_FALSE(TheGuide().IsOpen());
  const int64_t castle = Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front()->id;
  game.Open(ViewId::BuildUpgradeView, {{kType, std::string("upgrade")}, {kBuildingId, castle}});
  game.Tap("buildButton");
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "800201");
  game.Tap("circle");  // the castle
  game.Wait(2);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "800202");
  // The back key keeps the menu that the guide points into: it asks whether to leave the game,
  // and a no gives the guide back where it was.
  const auto city = Find<CityScene>();
  ASSERT_TRUE(city && city->IsMenuVisible());
  game.Back();
  game.Wait(1);
  EXPECT_TRUE(city->IsMenuVisible());
  game.See("Do you want to leave the game?");
  game.Tap("noBtn");
  game.Wait(1);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "800202");
  EXPECT_TRUE(game.Find("circle").IsShown());
  EXPECT_TRUE(city->IsMenuVisible());
  game.Tap("circle");  // its speed-up entry
  game.Wait(2);
  ASSERT_TRUE(game.IsOpen(ViewId::BuildSpeedView));
  ASSERT_EQ(TheGuide().CurrentGuideId(), "800203") << "a half hour's speed-up to point at";
  game.Tap("circle");  // use it, which finishes the castle and ends the guide
  game.Wait(2);
  EXPECT_EQ(Data::BuildingById(castle)->level, 4);
  ASSERT_FALSE(TheGuide().IsOpen());
  ASSERT_TRUE(game.IsOpen(ViewId::CastleUpgradeView));
  game.See("Castle Level 4!");
  game.Tap("closeButton");
  game.Wait(1);
  EXPECT_FALSE(game.IsOpen(ViewId::CastleUpgradeView));
}

// The castle's third level leads two heroes: the guide takes the beginner to the wall's garrison,
// tells him there what to do, and the advisor's words leave the garrison's places in sight.
class BeginnerReachingTheThirdCastleLevel : public BeginnersFirstHour {
 protected:
  BeginnerReachingTheThirdCastleLevel() {
    game.server->EditAtLogin([](sandbox::Player& player) {
      HasSeenTheGuideToCollect(player);
      const auto& ids = player.Table<config::BuildingIds>();
      player.Get(&proto::Building::bid, ids.CastleId)->level = 2;
    });
  }
};

TEST_F(BeginnerReachingTheThirdCastleLevel, IsLedToTheWallsGarrisonWithItsPlacesInSight) {
  game.Wait(2);
  ASSERT_FALSE(TheGuide().IsOpen());
  FinishTheCastlesUpgrade();
  ASSERT_TRUE(game.IsOpen(ViewId::CastleUpgradeView));
  game.Tap("closeButton");
  game.Wait(2);
  std::vector<std::string> steps;
  for (int tap = 0; tap < 6 && TheGuide().IsOpen(); ++tap) {
    steps.push_back(TheGuide().CurrentGuideId());
    if (steps.back() == "900075") break;
    game.Has("circle") && game.Find("circle").IsShown() ? game.Tap("circle")
                                                        : game.TapAt({640, 300});
    game.Wait(2);
  }
  EXPECT_THAT(steps, testing::ElementsAre("900071", "900072", "900073", "900074", "900075"));
  ASSERT_TRUE(game.IsOpen(ViewId::GarrisonInfoView));
  // What the advisor says there is what the player is to do, since nobody guards the wall yet.
  game.See("Tap an empty place to set a hero there.");
  const auto& box = game.Find("guideTextArea");
  const Vector2 top = box.LocalToRoot({0, 0});
  for (const char* covered : {"noDragonTxt", "heroItem1", "heroItem2"}) {
    const auto& widget = game.Find(covered);
    EXPECT_LT(widget.LocalToRoot(widget.ActualSize()).y, top.y) << covered << " under the words";
  }
  game.TapAt({640, 300});
  game.Wait(1);
  EXPECT_FALSE(TheGuide().IsOpen());
  game.Tap("heroItem2");
  EXPECT_TRUE(game.IsOpen(ViewId::SetGarrisonHeroView)) << "the place is there to tap";
}

// A beginner whose fields have nothing to collect yet, so that no guide runs at the login.
class BeginnerBeforeTheFirstHarvest : public BeginnersFirstHour {
 protected:
  BeginnerBeforeTheFirstHarvest() {
    game.server->EditAtLogin([](sandbox::Player& player) {
      const auto& ids = player.Table<config::ResourceIds>();
      for (const std::string& resId : {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId}) {
        player.Ensure(&proto::ResourceProduction::resourceId, resId)->startTime = player.Now();
      }
    });
  }
};

// The castle's second level, taken for free, opens its window; the guide to collect that the
// first full store then starts closes every window, and the castle's comes back once that guide
// has ended, and leads on to the summons as it always does.
TEST_F(BeginnerBeforeTheFirstHarvest, TheSecondCastleLevelIsCelebratedThoughAGuideStartsOverIt) {
  game.Wait(2);
  ASSERT_FALSE(TheGuide().IsOpen());
  const int64_t castle = Data::GetBuildingsByBid(Config::BuildingIds().CastleId).front()->id;
  game.Open(ViewId::BuildUpgradeView, {{kType, std::string("upgrade")}, {kBuildingId, castle}});
  game.See("Free");
  game.Tap("fastBuildButton");
  game.Wait(1);
  ASSERT_EQ(Data::BuildingById(castle)->level, 2);
  ASSERT_TRUE(game.IsOpen(ViewId::CastleUpgradeView));
  game.server->Edit([](sandbox::Player& player) {
    const auto& ids = player.Table<config::ResourceIds>();
    for (const std::string& resId : {ids.FoodId, ids.WoodId, ids.RockId, ids.IronId}) {
      player.Ensure(&proto::ResourceProduction::resourceId, resId)->startTime = player.Now() - 3600;
    }
  });
  game.Wait(3);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "900031") << "the guide to collect has started";
  EXPECT_FALSE(game.IsOpen(ViewId::CastleUpgradeView)) << "not under the guide's layer";
  game.TapAt({640, 300});  // the line
  game.Wait(1);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "900032");
  game.Tap("circle");  // the stone
  game.Wait(1);
  ASSERT_EQ(TheGuide().CurrentGuideId(), "900033");
  ASSERT_NO_FATAL_FAILURE(CollectTheIronAndEndTheGuide());
  ASSERT_TRUE(game.IsOpen(ViewId::CastleUpgradeView));
  game.See("Castle Level 2!");
  game.Tap("closeButton");
  game.Wait(2);
  EXPECT_EQ(TheGuide().CurrentGuideId(), "400000");
  game.See("Heroes may now answer your summons.");
}

// Supplies arrive while the guide points at the iron: the reminder that points at them waits for
// the guide, whose layer would take its taps, and speaks once the guide has ended.
TEST_F(BeginnersFirstHour, TheReliefReminderWaitsForTheGuide) {
  ASSERT_NO_FATAL_FAILURE(ReachTheIron(/*onTheBubble=*/false));
  game.server->Edit([](sandbox::Player& player) {
    const auto relief = player.One<proto::ReliefResource>();
    relief->food = 2000;
    relief->reliefTime = player.Now();
  });
  game.Wait(3);
  ASSERT_GT(Data::ReliefResource()->food, 0);
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView)) << "not under the guide's layer";
  EXPECT_EQ(TheGuide().CurrentGuideId(), "900033");
  ASSERT_NO_FATAL_FAILURE(CollectTheIronAndEndTheGuide());
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.See("My lord, supplies have arrived to help the city back on its feet.");
}

// The first purchases reach the support team's threshold while a guide runs: its letter, which
// comes of a change of data rather than of a tap, waits for the guide and opens after it.
TEST_F(BeginnersFirstHour, TheSupportLetterWaitsForTheGuide) {
  ASSERT_NO_FATAL_FAILURE(ReachTheIron(/*onTheBubble=*/false));
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->payDollar = player.Table<config::Constants>().VipSupportDollar;
  });
  game.Wait(3);
  EXPECT_FALSE(game.IsOpen(ViewId::VipSupportView)) << "not under the guide's layer";
  ASSERT_NO_FATAL_FAILURE(CollectTheIronAndEndTheGuide());
  ASSERT_TRUE(game.IsOpen(ViewId::VipSupportView));
  game.Wait(3);  // the letter gives way to its page
  game.See("a support team of your own now stands ready for you");
}

}  // namespace
}  // namespace torvane
