/*
 * Checks how the city scene fills its lands and reacts when records, castle level or appearance
 * change. Tests edit the server's records, let them reach Data, and then tell the scene logic,
 * which swaps models, locks plots and sends notifications. Handles to scene objects turn false
 * once the object is gone, and the tests use this to tell a replaced model from a kept one.
 */
#include "base/format.h"
#include "city/scene/building_models.h"
#include "city/scene/land_rules.h"
#include "config/tables/buildings.h"
#include "core/game_notification.h"
#include "rules/building_common.h"
#include "sandbox/sample/sample.h"
#include "tests/city/scene_support.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/scene_overlays.h"
#include "ui/scene_switch.h"

namespace torvane::test {
namespace {

using sandbox::Player;
using Lock = city::LandControl::LOCK_TYPE;
using State = proto::Building::BuildingState;

// A land with nothing built on it, whose plot counts against the castle's limit for resource
// buildings.
const std::string kFreeFarmLand = "10000046";

class CityObjects : public GameTest {
 protected:
  // Changes a record as the server would, and tells the scene.
  void Change(std::string_view kind, int level, State state = State::STATE_NORMAL) {
    const int64_t id = game.Building(kind).id;
    game.server->Edit([&](Player& player) {
      const auto building = player.Get<proto::Building>(id);
      building->level = level;
      building->state = state;
      // A normal building has no end time; any other state ends far enough ahead to last through
      // the test.
      building->stateEndTime = state == State::STATE_NORMAL ? 0 : player.Now() + 9999;
    });
    // The scene looks the building up in Data, so the new record must be there before
    // BuildingChange is called.
    game.Wait(0.1f);
    Logic().BuildingChange(id);
  }

  Ref<engine::Node> Model(std::string_view kind) {
    return Logic().ObjectOnLand(game.Building(kind).land);
  }

  static Lock LockOn(const std::string& landId) {
    // Works just for lands that show an empty plot, since that is the object expected to carry the
    // LandControl.
    return Logic().ObjectOnLand(landId)->GetComponent<city::LandControl>()->LockType();
  }

  static void ExpectEveryLandFilled() {
    for (const std::string& land : Config::LandHash().Keys()) {
      // No building here means that the land must show its empty plot, which is named after the
      // land instead.
      const auto building = Data::BuildingByLand(land);
      const auto object = Logic().ObjectOnLand(land);
      ASSERT_TRUE(object) << land;
      EXPECT_EQ(object->name, building ? Logic().BuildingName(building->id) : "land_" + land);
      EXPECT_THAT(object->Position(), IsAt(city::LandPosition(land)));
    }
  }
};

TEST_F(CityObjects, EveryLandAndFixedBuildingIsThereAndEveryKindHasItsModels) {
  ExpectEveryLandFilled();
  for (const std::string& bid : Config::StaticBuildingHash().Keys()) {
    EXPECT_TRUE(InScene("staticbuilding_" + bid)) << bid;
  }
  for (const std::string& bid : Config::BuildingHash().Keys()) {
    // Samples levels 1, 4, 7 and so on up to 25, nine for each kind.
    for (int level = 1; level <= 25; level += 3) {
      EXPECT_TRUE(city::LoadBuildingModel(bid, level)) << bid << " " << level;
    }
  }
}

TEST_F(CityObjects, BehindTheCloudsItIsBuiltUpOverFramesAndThenTellsTheGuide) {
  int told = 0;
  int shadows = 0;
  // Adds one for a notification that carries a scene name and nothing for others, so unrelated
  // checks of the guide are not counted.
  Inst<GameNotification>().AddObserver(
      NotificationType::CHECK_FORCE_GUIDE,
      {RunOwner(), [&](const Params& params) { told += params.Contains(kSceneName); }});
  Inst<GameNotification>().AddObserver(NotificationType::REFRESH_STATIC_SHADOW,
                                       {RunOwner(), [&](const Params&) { ++shadows; }});
  // Kept so that the wait below can tell the new scene's logic from the old one, which would also
  // have a castle.
  const auto old = Find<city::CitySceneLogic>();
  UICloudVorleLoad::Inst().Close({RunOwner(), [] { LoadScene(kCityScene); }}, {});
  game.WaitUntil([&] { return !old && Logic().ObjectOnLand("10000001"); }, "the new castle");
  // The castle is there while this plot is not, which shows that the lands are filled over several
  // frames. The guide must not be told until that is done.
  EXPECT_FALSE(Logic().ObjectOnLand(kFreeFarmLand));
  EXPECT_EQ(told, 0);
  game.Wait(4);
  ExpectEveryLandFilled();
  EXPECT_FALSE(UICloudVorleLoad::Exist());
  EXPECT_EQ(told, 1);
  EXPECT_EQ(shadows, 1) << "the shadows are cast once the city stands";
}

TEST_F(CityObjects, AModelChangesOnlyAtItsStagesAndRisesWhileTapsWait) {
  // The name depends on the stage and not on the level itself: level 24 still uses the second
  // barracks model, and the treasure trove's name has no stage at all.
  EXPECT_EQ(city::BuildingPrefabName(Config::BuildingIds().BarracksId, 24), "bingying_lv2");
  EXPECT_EQ(city::BuildingPrefabName(Config::BuildingIds().TreasureTroveId, 9), "baoshiku");

  int shadows = 0;
  Inst<GameNotification>().AddObserver(NotificationType::REFRESH_STATIC_SHADOW,
                                       {RunOwner(), [&](const Params&) { ++shadows; }});
  const auto first = Model("altar");
  Change("altar", 7);
  const auto second = Model("altar");
  // Level 7 begins a new stage, so the old model is gone at once, while taps and shadows wait
  // until the new one has risen.
  EXPECT_FALSE(first);
  EXPECT_TRUE(Logic().ClickInterval);
  EXPECT_EQ(shadows, 0);
  game.Wait(1);
  game.See("Altar upgraded");
  EXPECT_FALSE(Logic().ClickInterval);
  EXPECT_EQ(shadows, 1) << "the risen model casts its shadow";

  Change("altar", 8);
  // Level 8 belongs to the same stage, so the model is kept and taps are not held back.
  EXPECT_TRUE(second);
  EXPECT_FALSE(Logic().ClickInterval);
  ExpectEveryLandFilled();
}

TEST_F(CityObjects, TheCastleLimitsLockPlotsAndATapSaysWhenTheyOpen) {
  EXPECT_EQ(LockOn(kFreeFarmLand), Lock::NONE);
  // Lowers the castle, since the sample's starts high enough to have this plot open.
  Change("castle", 10);
  EXPECT_EQ(LockOn(kFreeFarmLand), Lock::RESOURCE);
  EXPECT_EQ(LockOn("10000021"), Lock::HOSPITAL);
  EXPECT_EQ(LockOn("10000013"), Lock::NONE);
  game.TapPlot(kFreeFarmLand);
  game.See("Castle level 13");
  Change("castle", 13);
  EXPECT_EQ(LockOn(kFreeFarmLand), Lock::NONE);
  // The answer depends on the castle's present level: at 10 the next resource plots open at 13,
  // and at 13 the next ones open at 25.
  EXPECT_EQ(city::CastleLevelThatUnlocks(Lock::RESOURCE), 25);
}

TEST_F(CityObjects, ALandThatAllowsNothingDoesNotKeepTheOthersUnlocked) {
  // The first land has no allowBuildings at all. It must not affect how the second, a resource
  // plot, is counted.
  sample::Override("Land", R"({"10000013": {"x": 1}, "10000046": {"allowBuildings": "11000014"}})");
  game.server->Edit(
      [](Player& player) { player.Get(&proto::Building::land, "10000001")->level = 2; });
  game.Wait(0.1f);
  // Loading the scene again makes it work out the locks from the replaced table and the lowered
  // castle.
  LoadScene(kCityScene);
  game.Wait(1);
  EXPECT_EQ(LockOn(kFreeFarmLand), Lock::RESOURCE);
}

TEST_F(CityObjects, ABuildingIsMarkedOnlyWhileItCouldBeUpgraded) {
  // Fetches the building on each call, because a copy taken once would miss the changes made
  // below.
  const auto updatable = [&] { return city::IsBuildingUpdatable(game.Building("altar")); };
  EXPECT_TRUE(updatable());
  Change("altar", 6, State::STATE_UPGRADING);
  EXPECT_FALSE(updatable());
  Change("altar", 25);
  EXPECT_FALSE(updatable());
  Change("altar", 16);  // beyond the castle
  EXPECT_FALSE(updatable());
  // Back to a level that can be upgraded, so that the empty stores are the one reason left for
  // refusing.
  Change("altar", 6);
  game.server->Edit([](Player& player) {
    const auto city = player.One<proto::City>();
    city->food = city->wood = city->rock = city->iron = 0;
  });
  game.Wait(0.1f);
  EXPECT_FALSE(updatable());
}

// The mark agrees with the upgrade screen: kinds and levels that do not pair up are never met.
TEST_F(CityObjects, ABuildingWithUnpairedPrerequisitesIsNotMarked) {
  // From level 1 the next upgrade is read from the table's second row, which is where the
  // conditions below are put.
  Change("altar", 1);
  const proto::Building altar = game.Building("altar");
  // Kinds and levels are paired by place: none with none is met, one with one is compared, and
  // unequal numbers are refused.
  for (const auto& [kinds, levels, met] : {std::tuple{"", "", true},
                                           {"castle", "1", true},
                                           {"", "1", false},
                                           {"castle", "", false},
                                           {"castle,altar", "1", false}}) {
    // Just the lone "castle" is replaced by its real id. "castle,altar" stays as it is, since two
    // kinds against one level fail by their number.
    const std::string kind = kinds == std::string("castle") ? game.Building("castle").bid : kinds;
    // Doubled braces come out of Format as single ones, and the numbered ones are filled in.
    sample::Override(
        "BuildingUpgrade",
        Format(R"({{"{0}": [{{}}, {{"buildingConds": "{1}", "buildingLevelConds": "{2}"}}]}})",
               altar.bid, kind, levels));
    EXPECT_EQ(city::IsBuildingUpdatable(altar), met) << kinds << " / " << levels;
  }
}

TEST_F(CityObjects, APreviewStandsInForThePlotOrTheCastleUntilItEnds) {
  const auto plot = Logic().ObjectOnLand(kFreeFarmLand);
  EXPECT_TRUE(Logic().TemporaryAddBuildingObject(kFreeFarmLand, game.Building("farm").bid));
  // The plot is hidden and not removed, so the same object can come back when the preview ends.
  EXPECT_FALSE(plot->IsActiveSelf());
  // Without a kind the call ends the preview instead of starting one.
  Logic().TemporaryAddBuildingObject(kFreeFarmLand);
  EXPECT_TRUE(plot->IsActiveSelf());

  const proto::Building castle = game.Building("castle");
  Logic().TemporaryChangeCastleAppearance(castle.land, castle.bid, "no such appearance");
  // Rebuilds the real castle during the preview; the new model must stay hidden too, or two
  // castles would stand on the land.
  Logic().CastleChangeAppearance();
  EXPECT_FALSE(Model("castle")->IsActiveSelf());
  Logic().TemporaryChangeCastleAppearance(castle.land);
  EXPECT_TRUE(Model("castle")->IsActiveSelf());
}

TEST_F(CityObjects, TheCastleIsRebuiltForAnAppearanceAtAnyLevel) {
  // One past the last level that changes the model, so no level stage could be the reason for a
  // rebuild.
  Change("castle", BuildingCommon::castleChangeLevels().back() + 1);
  const auto old = Model("castle");
  Logic().CastleChangeAppearance();
  // The old model is gone although the level did not change, so a new appearance does not wait for
  // a stage.
  EXPECT_FALSE(old);
  ExpectEveryLandFilled();
}

}  // namespace
}  // namespace torvane::test
