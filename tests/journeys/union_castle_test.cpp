// An alliance castle from its tile menu: its garrison, a reinforcement sent into an empty place,
// the command taken over once it stands there, and the castles' buffs; in English and Arabic.

#include "config/tables/constants.h"
#include "config/tables/menus.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/text.h"
#include "ui/dialogs/troops_speed_view.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/union_castle_view.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

// The fixture for an alliance member whose alliance owns a castle in the sandbox kingdom. The
// helpers build on each other: GoToTheCastle yields the record whose tile the others tap,
// OpenMenuEntry needs that tile's object to exist, and SendAReinforcementFromAnEmptyPlace needs
// the castle screen that the "view" entry opens.
class UnionCastleJourney : public test::WorldJourneyTest {
 protected:
  explicit UnionCastleJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {
    // The user record gets the same alliance id that GoToTheCastle later matches castles against.
    // The edit is registered in the constructor, so it is in place before a test body enters the
    // world.
    game.server->EditAtLogin([](sandbox::Player& player) {
      sandbox::Kingdom home(player);
      player.One<proto::User>()->unionId = home.PlayersUnion()->unionId;
    });
  }

  // The player's alliance's castle, with the camera on it.
  Ptr<proto::WorldUnionCastle> GoToTheCastle(WorldSceneLogic& scene) {
    // Takes the first castle with the alliance's id from the server's records, or a null Ptr when
    // there is none.
    const auto castle = game.server->Read([](sandbox::Player& player) {
      sandbox::Kingdom home(player);
      for (const auto& one : home.All<proto::WorldUnionCastle>()) {
        if (one->unionId == home.PlayersUnion()->unionId) return one;
      }
      return Ptr<proto::WorldUnionCastle>();
    });
    // A fatal ASSERT needs a function that returns void, so a missing castle is recorded here and
    // handed back as null. Each caller asserts it again before using it.
    EXPECT_TRUE(castle);
    if (!castle) return castle;
    scene.CameraPosition(castle->xy, true);
    // ObjectAt gives nothing until the castle is on the map around the camera, and the callers
    // dereference its result in order to tap it.
    game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(castle->xy)); }, "the castle");
    game.Wait(0.5f);
    return castle;
  }

  // The entry's label comes from the menu table by its id, so the same call works in English and
  // in Arabic. An object must already stand at xy, which holds once GoToTheCastle has returned a
  // castle.
  void OpenMenuEntry(WorldSceneLogic& scene, int xy, const std::string& id) {
    game.TapNode(*scene.ObjectAt(xy));
    game.TapText(Config::MenuHash()[id]->Name);
  }

  // From the open castle screen: the first empty place of its garrison sends a troop there.
  void SendAReinforcementFromAnEmptyPlace() {
    // The castle screen has to be the current view here, with its garrison rows filled in, because
    // the rows decide which place is tapped.
    const auto& view = *GetCurrentView<world::UnionCastleInfoView>();
    // Ends as the index of the first row of type "none". With rows 0 and 1 taken and row 2 empty,
    // it stops at 2 and troopList/2 is tapped.
    int empty = 0;
    for (auto* cell : view.UI->troopList.Rows<world::UITroopItem>()) {
      if (cell->Type() == "none") break;
      ++empty;
    }
    game.Tap(Format("troopList/{0}", empty));
    game.WaitUntil([this] { return game.IsOpen(ViewId::MarchView); }, "the reinforcement");
    game.Wait(0.5f);
    game.Tap("btnMarch");
    // Any troop ends this wait, so it relies on the player having none out beforehand. Callers
    // then read the new troop as Data::Troopss()[0].
    game.WaitUntil([] { return !Data::Troopss().empty(); }, "the troop");
  }
};

TEST_F(UnionCastleJourney, AReinforcementFillsAnEmptyPlaceAndTakesTheCommand) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  OpenMenuEntry(scene, castle->xy, "view");
  game.WaitUntil([this] { return game.IsOpen(ViewId::UnionCastleInfoView); }, "the castle");
  game.WaitUntil([this] { return game.Has("troopList/0"); }, "the garrison");
  game.See("100,000/100,000");
  EXPECT_TRUE(game.Has("userNameLabel"));
  // A member's troop unfolds its soldiers.
  game.Tap("troopList/0");
  game.WaitUntil([this] { return game.Has("troopList/0/soldierList/0"); }, "the soldiers");

  SendAReinforcementFromAnEmptyPlace();
  // Task and target together show that the empty place started a reinforcement of this very castle
  // and not some other march.
  EXPECT_EQ(Data::Troopss()[0]->task, proto::Troops::TroopTask::TASK_REINFORCE);
  EXPECT_EQ(Data::Troopss()[0]->targetXy, castle->xy);

  // Once it stands in the castle, the player may take the command.
  game.WaitUntil([] { return Data::Troopss()[0]->state == proto::Troops::TroopState::STATE_STAY; },
                 "the troop in the castle", 200);
  // The screen is opened from the tile once more after the troop's arrival, since the button for
  // the command is expected only with the troop standing there.
  OpenMenuEntry(scene, castle->xy, "view");
  game.WaitUntil([this] { return game.Has("replaceButton"); }, "the command to take");
  game.Tap("replaceButton");
  game.WaitUntil(
      [&] {
        // The proof is the server's own record, looked up by tile on every poll, rather than what
        // the screen shows. While no castle matches, the poll yields false and the wait goes on.
        return game.server->Read([&](sandbox::Player& player) {
          sandbox::Kingdom home(player);
          for (const auto& one : home.All<proto::WorldUnionCastle>()) {
            if (one->xy == castle->xy) return one->commanderUid == player.Uid();
          }
          return false;
        });
      },
      "the player in command");
}

// A garrison's change reaches the speed-up of a troop marching into the castle, with no castle
// screen open.
TEST_F(UnionCastleJourney, AGarrisonChangeRefreshesTheSpeedUpOfATroopOnItsWay) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  OpenMenuEntry(scene, castle->xy, "view");
  game.WaitUntil([this] { return game.Has("troopList/0"); }, "the garrison");
  SendAReinforcementFromAnEmptyPlace();
  // The march may or may not lead back to the castle screen, so it is closed only if open. Left
  // open, it could itself be what refreshes the troop, and the test would prove nothing.
  if (game.IsOpen(ViewId::UnionCastleInfoView)) game.Back();
  game.WaitUntil([this] { return !game.IsOpen(ViewId::UnionCastleInfoView); }, "the castle closed");

  const auto own = Data::Troopss()[0];
  // Built by hand from the troop's id and times, with the name left unset. The name checked at the
  // end therefore cannot come from this record.
  const auto marching =
      MakePtr(proto::TroopsData{.id = own->id,
                                .state = proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
                                .startTime = own->startTime,
                                .endTime = own->endTime,
                                .originalEndTime = own->originalEndTime});
  game.OpenAsWindow(ViewId::TroopsSpeedView, {{kQueueId, own->id}, {kRallyTroopsData, marching}});
  const Ref<TroopsSpeedView> speedUp = GetCurrentView<TroopsSpeedView>();
  ASSERT_TRUE(speedUp);
  // Read before the push, because the wait recognises the refresh by the window's troop differing
  // from this one.
  const auto shown = speedUp->RallyTroops();
  // The push names just the alliance and carries no troop, so the window's new troop has to be
  // obtained in answer to it.
  game.server->Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                    proto::RallyReinforceTroopsNotify{.unionCastleUnionId = castle->unionId});
  game.WaitUntil([&] { return speedUp && speedUp->RallyTroops() != shown; },
                 "the speed-up's troop");
  EXPECT_EQ(speedUp->RallyTroops()->name, Data::User()->name);
}

TEST_F(UnionCastleJourney, TheBuffsListWhatTheTerritoryGives) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  OpenMenuEntry(scene, castle->xy, "view_func");
  game.WaitUntil([this] { return game.IsOpen(ViewId::UnionCastleBuffView); }, "the buffs");
  game.See("+20%");
}

// The alliance's own castle, commanded by its leader, is on the player's side: it offers a
// reinforcement, never an attack; under repair, the reinforcement builds.
TEST_F(UnionCastleJourney, TheOwnAlliancesCastleOffersTheReinforcementAndNoAttack) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  // These two checks fix the case under test: the castle has a commander, and it is somebody other
  // than the player.
  ASSERT_GT(castle->commanderUid, 0);
  ASSERT_NE(castle->commanderUid, Data::User()->uid);
  game.TapNode(*scene.ObjectAt(castle->xy));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.See(Config::MenuHash()["dispatch"]->Name);
  EXPECT_FALSE(game.Sees(Config::MenuHash()["attack"]->Name));
  // This is the record that the scene holds for the tile. It is edited in place, without the
  // server, and the second tap makes the menu show the change.
  const auto shownCastle = world::As<proto::WorldUnionCastle>(*scene.InfoAt(castle->xy));
  shownCastle->originHealth = Config::Constants().UnionCastleHeatlh / 2;
  game.TapNode(*scene.ObjectAt(castle->xy));
  game.See(Config::MenuHash()["build"]->Name);
  game.See("(Damaged) Lv.");
}

// While the castle is being built its durability on the tile menu rises with every frame, not
// once a second, and never beyond the full durability once the building is over.
TEST_F(UnionCastleJourney, ACastleBeingBuiltCountsItsDurabilityUpOnTheMenuEveryFrame) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  const int full = Config::Constants().UnionCastleHeatlh;
  // Starts 100 short of full and gains 10 a second for 10 seconds, so full - 100 + 10 * 10 reaches
  // the full durability exactly at stateEndTime.
  const auto building = [full](proto::WorldUnionCastle& one, int started) {
    one.unionCastleState = proto::WorldUnionCastle::UnionCastleState::STATE_BUILDING;
    one.originHealth = full - 100;
    one.secondRate = 10;
    one.stateStartTime = started;
    one.stateEndTime = started + 10;
  };
  const auto shownCastle = world::As<proto::WorldUnionCastle>(*scene.InfoAt(castle->xy));
  ASSERT_TRUE(shownCastle);
  building(*shownCastle, GameUtils::NowUTC());
  game.TapNode(*scene.ObjectAt(castle->xy));
  ASSERT_TRUE(scene.IsMenuVisible());
  game.See("(Building) Lv.");
  // At 10 points a second about ten different numbers can appear in one second, while a count made
  // once a second would show one or two. Asking for 8 leaves some room for the frames' timing.
  EXPECT_GE(TextsShownInASecond("resNumber"), 8u) << "in a second of tenths";
  // Opened late in its building, the count stops at the full durability.
  building(*shownCastle, GameUtils::NowUTC() - 9);
  game.TapNode(*scene.ObjectAt(castle->xy));
  // Begun 9 seconds ago, the count opens near full - 100 + 90 = full - 10 and has one second to
  // go. Three seconds later an unbounded count would stand at about full + 20.
  game.Wait(3);
  EXPECT_EQ(game.Find<toolkit::Text>("resNumber").GetText(), GameUtils::FormatThousandNumber(full));
}

// Changes nothing but the language. The tests of the base fixture are not repeated here, since a
// TEST_F belongs to the fixture it names.
class UnionCastleJourneyInArabic : public UnionCastleJourney {
 protected:
  UnionCastleJourneyInArabic() : UnionCastleJourney({.language = "ar"}) {}
};

TEST_F(UnionCastleJourneyInArabic, TheGarrisonReadsItsRoomFirst) {
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  OpenMenuEntry(scene, castle->xy, "view");
  game.WaitUntil([this] { return game.Has("troopList/0"); }, "the garrison");
  const std::string capacity = game.Find<toolkit::Text>("armyCapacityLabel").GetText();
  // Levels count from 1 and the list from 0, so a level 1 castle reads entry 0.
  const int room = Config::UnionCastleLevelList()[castle->level - 1]->ReinforceSoldiersNumber;
  // The slash is part of the comparison so that a longer number with the same beginning does not
  // pass: "5,000/" does not match "5,000,000/".
  EXPECT_TRUE(capacity.starts_with(GameUtils::FormatThousandNumber(room) + "/")) << capacity;
}

TEST_F(UnionCastleJourney, TheLeaderTearsTheCastleDownFromTheAlliancesHomeAndItLeavesTheMap) {
  // Leadership is written to the alliance in the kingdom as well as to the player's own user and
  // union records, so that they agree. The player's castle record is copied from the castle on the
  // map for the same reason.
  game.server->EditAtLogin([](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    const auto alliance = home.PlayersUnion();
    alliance->leader = player.Uid();
    player.One<proto::User>()->unionPos = proto::User::UnionPos::UNION_POS_LEADER;
    const auto record = player.One<proto::Union>();
    record->unionId = alliance->unionId;
    record->leader = player.Uid();
    record->kingdom = alliance->kingdom;
    for (const auto& castle : home.All<proto::WorldUnionCastle>()) {
      if (castle->unionId != alliance->unionId) continue;
      *player.One<proto::UnionCastle>() = {
          .level = castle->level, .xy = castle->xy, .kingdom = alliance->kingdom};
    }
  });
  // The edit above applies at a login, so the game is started again before the world is entered.
  game.Restart();
  auto& scene = EnterFromTheCity();
  const auto castle = GoToTheCastle(scene);
  ASSERT_TRUE(castle);
  // The tile is above 0 while the castle stands and 0 once it is gone. Without this check the
  // comparison with 0 at the end would also pass if the client had never received the castle.
  ASSERT_GT(Data::UnionCastle()->xy, 0);
  game.Tap("menu/unionBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::UnionHomeView));
  game.Tap("destroyBaseBtn");
  game.TapText("OK");
  game.WaitUntil([&] { return !scene.ObjectAt(castle->xy); }, "the castle to leave the map");
  EXPECT_EQ(Data::UnionCastle()->xy, 0);
  EXPECT_FALSE(game.Has("destroyBaseBtn")) << "nothing left to tear down";
}

}  // namespace
}  // namespace torvane
