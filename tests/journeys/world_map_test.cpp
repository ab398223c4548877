// The world map as a player meets it: in from the city at the own city, a look round, a
// neighbour's hunt, the city moved by dragging its grid, and the alliance's castle sent elsewhere.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/menus.h"
#include "config/tables/soldiers.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/text_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sound.h"
#include "kingdom/kingdom_info_view.h"
#include "proto/city_records.h"
#include "proto/kingdom_records.h"
#include "proto/login.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/player.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/root.h"
#include "toolkit/text.h"
#include "toolkit/text/markup.h"
#include "toolkit/text/text_layout.h"
#include "ui/camera/camera_control.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/views.h"
#include "world/scene/level_info.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/troops/foot_print.h"
#include "world/troops/marching_troops_action.h"
#include "world/troops/monster_walk.h"
#include "world/views/union_castle_view.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

// The sandbox's neighbour Osric hunts the monster by the city: out, the battle, home.
constexpr int64_t kHuntOut = 5001, kHuntBack = 5002, kHuntBattle = 6001;

class WorldJourney : public test::WorldJourneyTest {
 protected:
  explicit WorldJourney(test::GameSetup setup = {}) : WorldJourneyTest(std::move(setup)) {}
};

// The map's road, played in English and in Arabic, which lays the screens out mirrored.
class WorldJourneyEachLanguage : public WorldJourney,
                                 public testing::WithParamInterface<const char*> {
 protected:
  WorldJourneyEachLanguage() : WorldJourney({.language = GetParam()}) {}
};

TEST_P(WorldJourneyEachLanguage, FromTheCityToTheMapAtTheOwnCityRoundItAndBack) {
  auto& scene = EnterFromTheCity();
  const int home = Data::City()->xy;
  const auto city = scene.ObjectAt(home);
  EXPECT_TRUE(city->Find("mypointer"));
  const auto label = city->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->Name(), toolkit::EscapeMarkup(LocaleText(LocaleKey::World_myCity)));
  const Vector2 centre = scene.CenterPos();
  EXPECT_EQ(WorldSceneLogic::Point2Location(centre.x, centre.y), home);

  // Mines and a monster that wanders about its home.
  Ref<engine::Node> monster;
  int mines = 0;
  for (const auto& [xy, info] : scene.Infos()) {
    if (world::As<proto::WorldMine>(info) && scene.ObjectAt(xy)) ++mines;
    if (world::As<proto::WorldMonster>(info) && !monster) monster = scene.ObjectAt(xy);
  }
  EXPECT_GE(mines, 3);
  ASSERT_TRUE(monster);
  const Vector3 before = monster->Position();
  game.WaitUntil([&] { return monster && glm::length(monster->Position() - before) > 1; },
                 "the monster to wander");

  // A drag pans the map, and the window follows.
  game.Drag({640, 360}, {340, 460});
  game.Wait(1);
  const Vector2 panned = scene.CenterPos();
  EXPECT_NE(WorldSceneLogic::Point2Location(panned.x, panned.y), home);
  EXPECT_NE(scene.LastRequest()->centerXy, home);

  // The kingdom's border, with the mountains beyond it.
  scene.CameraPosition(GameUtils::EncodeLocation(996, 520), false);
  game.Wait(1);
  EXPECT_TRUE(engine::Scenes::Find("Border"));
  EXPECT_GT(world::MapData::Inst().LandObjectCount(), 0u);

  // Back at the city, and back into the city.
  scene.CameraPosition(home, true);
  game.Wait(0.5f);
  EXPECT_TRUE(scene.ObjectAt(home));
  game.Tap("sceneSwitchButton");
  game.WaitForScene(kCityScene);
  EXPECT_FALSE(Find<WorldSceneLogic>());
}

// A beast walks out to the corners of its home tile, where the part of it under the finger stands
// over the neighbouring tiles; a tap there is still a tap on the beast.
TEST_P(WorldJourneyEachLanguage, ABeastAtTheCornerOfItsHomeTakesATapOnIt) {
  int32_t lair = 0;
  game.server->Edit([&](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldMonster> beast;
    for (const auto& monster : home.Kept<proto::WorldMonster>().All()) {
      if (!beast || sandbox::Distance(monster->xy, city) < sandbox::Distance(beast->xy, city)) {
        beast = monster;
      }
    }
    // The middle of three by three free tiles, so that every neighbouring tile is bare ground.
    const Vector2 free = GameUtils::DecodeLocation(home.FreeNear(city, 3, 12).value());
    lair = GameUtils::EncodeLocation(static_cast<int>(free.x) + 1, static_cast<int>(free.y) + 1);
    beast->xy = lair;
  });
  auto& scene = EnterFromTheCity();
  scene.CameraPosition(lair, true);
  game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(lair)); }, "the beast in view");
  game.Wait(0.5f);
  const Ref<engine::Node> beast = scene.ObjectAt(lair);
  const auto walk = beast->GetComponent<world::MonsterWalk>();
  ASSERT_TRUE(walk);
  const std::vector<Vector3> corners(walk->Positions().begin() + 1, walk->Positions().end());
  for (const Vector3& corner : corners) {
    SCOPED_TRACE(testing::Message() << "at " << corner.x << ", " << corner.z);
    beast->SetPosition(corner);
    beast->SetEulerAngles(Vector3(0));
    game.TapNode(*beast);
    game.WaitUntil([this] { return game.IsOpen(ViewId::MonsterInfoView); }, "the beast's view");
    EXPECT_EQ(scene.SelectedXy(), lair);
    game.Tap("closeButton");
    game.WaitUntil([this] { return !game.IsOpen(ViewId::MonsterInfoView); }, "the view closed");
  }
}

TEST_P(WorldJourneyEachLanguage, ANeighboursHuntMarchesFightsForEightSecondsAndGoesHome) {
  auto& scene = EnterFromTheCity();
  game.WaitUntil([&] { return static_cast<bool>(scene.TroopLine(kHuntOut)); },
                 "the hunt's march line", 20);
  const auto line = scene.TroopLine(kHuntOut);
  game.WaitUntil([&] { return line && static_cast<bool>(line->Model()); }, "the march's column");
  const Vector3 start = line->Model()->Position();
  game.Wait(3);
  ASSERT_TRUE(line && line->Model());
  EXPECT_GT(glm::length(line->Model()->Position() - start), 2);

  game.WaitUntil([&] { return static_cast<bool>(scene.BattleGroup(kHuntBattle)); }, "the battle",
                 20);
  EXPECT_FALSE(scene.TroopLine(kHuntOut));
  const int target = scene.BattleGroup(kHuntBattle)->worldBattle->targetXy;
  const auto monster = scene.ObjectAt(target);
  ASSERT_TRUE(monster);
  const auto walk = monster->GetComponent<world::MonsterWalk>();
  ASSERT_TRUE(walk);
  game.WaitUntil([&] { return walk->GetState() == world::MonsterWalk::State::ATTACK; },
                 "the monster to fight");
  EXPECT_THAT(engine::Sound::History(), testing::Contains("Sound/war/infantry_calvary"))
      << "the fight is heard";
  game.WaitUntil(
      [] {
        return static_cast<bool>(engine::Scenes::FindComponent<world::MarchingProjectorAction>());
      },
      "a caster's shot");
  game.WaitUntil([&] { return !walk->FlyingLoss().empty(); }, "the lost health to fly up");
  // A loss floating alone keeps its minus first; Arabic puts the percent before the number.
  const bool arabic = std::string_view(GetParam()) == "ar";
  EXPECT_TRUE(walk->FlyingLoss().starts_with(arabic ? "-%" : "-")) << walk->FlyingLoss();
  EXPECT_EQ(walk->FlyingLoss().ends_with("%"), !arabic) << walk->FlyingLoss();

  // The battle shows for eight seconds, then the way home. The battle is the neighbour's: no
  // result of the player's stands over it, and no report comes to him.
  const int unread = Inst<LocalCache>().TotalUnreadMails();
  game.WaitUntil([&] { return !scene.BattleGroup(kHuntBattle); }, "the battle's end", 12);
  game.WaitUntil([&] { return static_cast<bool>(scene.TroopLine(kHuntBack)); }, "the march home",
                 12);
  EXPECT_EQ(scene.TroopLine(kHuntBack)->TroopsInfo()->state,
            proto::MarchingTroops::TroopState::STATE_RETURN);
  EXPECT_FALSE(engine::Scenes::Find("BattleResultInfo"));
  EXPECT_FALSE(game.Sees("Victory at"));
  EXPECT_EQ(Inst<LocalCache>().TotalUnreadMails(), unread);
}

TEST_F(WorldJourney, AReportOfThePlayersOwnBattlePutsItsResultOverThePlace) {
  EnterFromTheCity();
  const int unread = Inst<LocalCache>().TotalUnreadMails();
  game.server->Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                    proto::LazyDataUpdateNotify{
                        .unreadMail = MakePtr(proto::UnreadMail{
                            .type = proto::UnreadMail::MailType::TYPE_REPORT,
                            .number = 1,
                            .troopId = 7,
                            .mapType = static_cast<int32_t>(proto::MapType::MAP_TYPE_MONSTER),
                            .happenXy = Data::City()->xy + 3,
                            .win = true})});
  game.WaitUntil([&] { return static_cast<bool>(engine::Scenes::Find("BattleResultInfo")); },
                 "the result marker");
  EXPECT_EQ(Inst<LocalCache>().TotalUnreadMails(), unread + 1);
}

TEST_P(WorldJourneyEachLanguage, TheCityMovesWhereItsGridIsDraggedAndConfirmed) {
  auto& scene = EnterFromTheCity();
  const int home = Data::City()->xy;
  const Vector2 tile = GameUtils::DecodeLocation(home);
  // Onto the barbarians' camp first, then to open ground beside it.
  const auto camp = std::ranges::find_if(scene.Infos(), [](const auto& entry) {
    return world::As<proto::WorldBarbarian>(entry.second) != nullptr;
  });
  ASSERT_NE(camp, scene.Infos().end());
  const int taken = camp->first;
  scene.Transfer(taken, 0);
  game.Wait(0.5f);
  ASSERT_EQ(scene.GetPlaceMode(), world::PlaceMode::TRANSFER);
  EXPECT_FALSE(scene.ObjectAt(home)->IsActiveInHierarchy());
  EXPECT_EQ(scene.PlaceGridIsValid(), false);

  const int free =
      GameUtils::EncodeLocation(static_cast<int>(tile.x) - 3, static_cast<int>(tile.y) - 8);
  ASSERT_TRUE(scene.IsXyAvailable4Grid(free));
  const Vector2 from = ScreenPoint(scene.PlaceGrid()->Position());
  const Vector2 to = ScreenPoint(WorldSceneLogic::Location2CastlePoint(free));
  game.Drag(from, to, 0.6f);
  game.Wait(0.5f);
  EXPECT_EQ(scene.PlaceXy(), free);
  EXPECT_EQ(scene.PlaceGridIsValid(), true);

  scene.ConfirmPlacement(scene.PlaceXy(), scene.Kingdom());
  game.Wait(0.3f);
  game.Tap("yesBtn");
  game.WaitUntil([&] { return Data::City()->xy == free; }, "the city to move");
  game.WaitUntil([&] { return scene.GetPlaceMode() == world::PlaceMode::NONE; },
                 "placement to end");
  game.WaitUntil([&] { return scene.ObjectAt(free) != nullptr; }, "the city at its new place");
  EXPECT_TRUE(scene.ObjectAt(free)->Find("mypointer"));
  EXPECT_FALSE(scene.ObjectAt(home));
}

// A march's speed-up opened from the map's tile menu moves the map to the march once it closes.
TEST_F(WorldJourney, AMarchsSpeedUpFromTheMapShowsTheMarchWhenItCloses) {
  int64_t id = 0;
  int target = 0;
  game.server->Edit([&](sandbox::Player& player) {
    const int home = player.One<proto::City>()->xy;
    const Vector2 tile = GameUtils::DecodeLocation(home);
    target = GameUtils::EncodeLocation(static_cast<int>(tile.x), static_cast<int>(tile.y) + 24);
    id = player
             .Add(proto::Troops{.xy = home,
                                .targetXy = target,
                                .task = proto::Troops::TroopTask::TASK_TRANSPORT,
                                .state = proto::Troops::TroopState::STATE_MARCH,
                                .soldiers = Config::SoldierHash().Keys().front() + ",50,",
                                .startTime = player.Now() - 100,
                                .endTime = player.Now() + 100,
                                .originalEndTime = player.Now() + 100,
                                .speed = 0.12f,
                                .soldierNum = 50})
             ->id;
  });
  auto& scene = EnterFromTheCity();
  const int away = GameUtils::EncodeLocation(900, 100);
  scene.CameraPosition(away, true);
  game.Wait(0.5f);

  game.Open(ViewId::TroopsSpeedView, {{kQueueId, id}, {kCloseJumpToMap, true}});
  game.Back();
  game.Wait(0.5f);
  ASSERT_FALSE(game.IsOpen(ViewId::TroopsSpeedView));
  ASSERT_TRUE(scene.TroopLine(id)) << "the march is drawn";
  const Vector2 centre = scene.CenterPos();
  const Vector2 at = GameUtils::DecodeLocation(WorldSceneLogic::Point2Location(centre.x, centre.y));
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  EXPECT_NEAR(at.x, home.x, 3) << "on the march's way, not where the map was";
  EXPECT_GT(at.y, home.y + 6);
  EXPECT_LT(at.y, home.y + 18);
  EXPECT_FALSE(scene.IsMenuVisible()) << "a speed-up's jump opens no menu";
}

// The leader sends the alliance's castle to a free place near the view's centre: the old castle and
// its territory go, and the map, asked for again, shows both at the new place.
TEST_P(WorldJourneyEachLanguage, AnAllianceCastleDeployedLeavesItsOldPlaceAndStandsAtTheNew) {
  int64_t unionId = 0;
  int kept = 0;
  game.server->Edit([&](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    const auto alliance = home.PlayersUnion();
    unionId = alliance->unionId;
    for (const auto& castle : home.All<proto::WorldUnionCastle>()) {
      if (castle->unionId == unionId) kept = castle->xy;
    }
    const auto user = player.One<proto::User>();
    user->unionId = unionId;
    user->unionPos = proto::User::UnionPos::UNION_POS_LEADER;
    *player.One<proto::Union>() = proto::Union{.unionId = unionId,
                                               .name = alliance->name,
                                               .tag = alliance->tag,
                                               .kingdom = alliance->kingdom};
  });
  auto& scene = EnterFromTheCity();
  ASSERT_EQ(Data::Union()->unionId, unionId);
  ASSERT_NE(kept, 0);
  scene.CameraPosition(kept, false);
  game.Wait(1.0f);
  const auto castleOf = [&]() -> int {
    for (const auto& [xy, info] : scene.Infos()) {
      const auto castle = world::As<proto::WorldUnionCastle>(info);
      if (castle && castle->unionId == unionId) return xy;
    }
    return 0;
  };
  const int old = castleOf();
  ASSERT_NE(old, 0) << "the alliance's castle stands near the city";
  ASSERT_TRUE(scene.Territories().contains(unionId));

  UICommon::GotoMapDeploy(DeployType::DEPLOY_UNION_CASTLE);
  game.Wait(0.5f);
  ASSERT_EQ(scene.GetPlaceMode(), world::PlaceMode::UNION_CASTLE);
  const int placed = scene.PlaceXy();
  EXPECT_EQ(scene.PlaceGridIsValid(), true);
  scene.ConfirmPlacement(placed, scene.Kingdom());
  game.WaitUntil([&] { return scene.GetPlaceMode() == world::PlaceMode::NONE; },
                 "placement to end");
  game.WaitUntil([&] { return castleOf() == placed; }, "the castle at its new place");
  EXPECT_TRUE(scene.ObjectAt(placed));
  EXPECT_FALSE(scene.Infos().contains(old));
  ASSERT_TRUE(scene.Territories().contains(unionId));
  const Vector2 at = GameUtils::DecodeLocation(placed);
  EXPECT_TRUE(scene.Territories().at(unionId)->Xys().contains(
      GameUtils::EncodeLocation(static_cast<int>(at.x) + 4, static_cast<int>(at.y))))
      << "the territory moved with its castle";
}

// An alliance that has not built its castle yet puts up its first one at the first level.
TEST_P(WorldJourneyEachLanguage, AnAlliancesFirstCastleStandsAtTheFirstLevel) {
  int64_t unionId = 0;
  game.server->Edit([&](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    Ptr<proto::UnionInfo> alliance;
    for (const auto& one : home.Unions()) {
      const auto castles = home.All<proto::WorldUnionCastle>();
      if (std::ranges::none_of(castles, [&](const auto& c) { return c->unionId == one->unionId; }))
        alliance = one;
    }
    ASSERT_TRUE(alliance) << "an alliance without a castle";
    unionId = alliance->unionId;
    alliance->power = std::max<int64_t>(alliance->power, 100'000'000);
    alliance->member = std::max(alliance->member, 100);
    const auto user = player.One<proto::User>();
    user->unionId = unionId;
    user->unionPos = proto::User::UnionPos::UNION_POS_LEADER;
    *player.One<proto::Union>() = proto::Union{.unionId = unionId,
                                               .name = alliance->name,
                                               .tag = alliance->tag,
                                               .kingdom = alliance->kingdom};
  });
  auto& scene = EnterFromTheCity();
  ASSERT_EQ(Data::Union()->unionId, unionId);
  UICommon::GotoMapDeploy(DeployType::DEPLOY_UNION_CASTLE);
  game.Wait(0.5f);
  ASSERT_EQ(scene.GetPlaceMode(), world::PlaceMode::UNION_CASTLE);
  const int placed = scene.PlaceXy();
  scene.ConfirmPlacement(placed, scene.Kingdom());
  game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(placed)); }, "the new castle");
  game.Wait(0.5f);
  const auto castle = world::As<proto::WorldUnionCastle>(scene.Infos().at(placed));
  ASSERT_TRUE(castle);
  EXPECT_EQ(castle->level, 1);
  EXPECT_EQ(Data::UnionCastle()->level, 1);
  game.TapNode(*scene.ObjectAt(placed));
  game.See(GameUtils::FormatLevel(1));
  EXPECT_FALSE(game.Sees(GameUtils::FormatLevel(2)));
  // No troop of his stands in it yet: its page names no commander without a name and a troop.
  game.TapText(Config::MenuHash()["view"]->Name);
  game.WaitUntil([this] { return game.IsOpen(ViewId::UnionCastleInfoView); }, "the castle");
  game.WaitUntil([this] { return game.Has("troopList/0"); }, "the garrison");
  const auto& page = *GetCurrentView<world::UnionCastleInfoView>();
  if (page.UI->haveCommander.Is("true")) {
    EXPECT_NE(page.UI->userNameLabel.GetText(), "");
  }
}

TEST_F(WorldJourney, TheFirstVisitIntroducesTheMapOnceAndThenPointsANoviceTheWayBack) {
  game.server->EditAtLogin([](sandbox::Player& player) {
    const auto& ids = player.Table<config::BuildingIds>();
    player.Get(&proto::Building::bid, ids.CastleId)->level =
        player.Table<config::Constants>().NoviceCastleLevel;
  });
  game.Restart();
  LocalData::HasMapIntroduced.Set(0);
  EnterFromTheCity();
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.See("Welcome to the world map");
  game.TapText("Tap to continue");
  const auto pointed = [] {
    const auto tip = toolkit::GetRoot().FindChild("fingerTip");
    return tip && tip->IsShown();
  };
  game.Wait(6);
  EXPECT_FALSE(pointed());
  game.WaitUntil(pointed, "the finger on the way back", 5);
  game.See("Back to your city");

  game.Tap("sceneSwitchButton");
  game.WaitForScene(kCityScene);
  EnterFromTheCity();
  EXPECT_FALSE(game.IsOpen(ViewId::DefaultNpcDialogView)) << "only once";
}

// The connection drops while the advisor welcomes the lord to the map: the reconnect question
// stands over him, and its first OK answers it.
TEST_F(WorldJourney, TheReconnectQuestionStandsOverTheAdvisorsWelcome) {
  LocalData::HasMapIntroduced.Set(0);
  EnterFromTheCity();
  ASSERT_TRUE(game.IsOpen(ViewId::DefaultNpcDialogView));
  game.server->CloseConnections();
  game.WaitUntil([&] { return game.Sees("Error:"); }, "the reconnect question", 30);
  const auto& yes = game.Find("yesBtn");
  const Vector2 middle = yes.LocalToGlobal(yes.ActualSize() * 0.5f);
  Ref<toolkit::Widget> hit = toolkit::GetRoot().HitTest(middle);
  while (hit && hit.get() != &yes) hit = hit->Parent();
  EXPECT_TRUE(hit) << "nothing lies over it";
  game.TapAt(middle);
  EXPECT_FALSE(game.Has("yesBtn")) << "answered at the first tap";
  game.WaitUntil([&] { return game.IsInScene(kLoadScene); }, "the loading scene");
  game.WaitForScene(kCityScene, 60);
}

// The timed buttons that the map's screen shares with the city's: each leads where the city's does.
TEST_F(WorldJourney, TheSideButtonsLeadToTheEventsTheBoostsAndTheCampaign) {
  EnterFromTheCity();
  ASSERT_TRUE(game.Has("activityBtn")) << "the sandbox's events run";
  game.Tap("activityBtn");
  EXPECT_TRUE(game.IsOpen(ViewId::ActivityView));
  game.Back();
  game.Tap("boostButton");
  EXPECT_TRUE(game.IsOpen(ViewId::CityBuffView));
  game.Back();
  EXPECT_FALSE(game.Has("battlePassBtn")) << "the map never shows the battle pass";
  game.Tap("challengeBtn");
  game.WaitForScene(kChallengeScene);
}

TEST_F(WorldJourney, AlliesHelpRequestsShowTheirCountOnceThePlayerIsInTheAlliance) {
  EnterFromTheCity();
  game.server->Edit([](sandbox::Player& player) {
    for (const int64_t ally : {901, 902}) {
      player.Add(proto::UnionHelp{.uid = ally, .queueId = player.NewId(), .maxHelpNumber = 5});
    }
  });
  game.Wait(1);
  EXPECT_FALSE(game.Has("unionHelpBtn")) << "not a member of any alliance";

  // Once a member, the alliance's help list comes with the join.
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->unionId = sandbox::Kingdom(player).PlayersUnion()->unionId;
    player.Add(proto::UnionHelp{.uid = 903, .queueId = player.NewId(), .maxHelpNumber = 5});
  });
  game.Wait(1);
  ASSERT_TRUE(game.Has("unionHelpBtn"));
  EXPECT_EQ(game.Find("unionHelpBtn/numberTip").GetText(), "3");
  if (game.Has("dailyTaskBtn")) {
    EXPECT_LT(game.Find("unionHelpBtn").LocalToRoot({0, 0}).y,
              game.Find("dailyTaskBtn").LocalToRoot({0, 0}).y)
        << "above the daily quests";
  }
  game.Tap("unionHelpBtn");
  EXPECT_TRUE(game.IsOpen(ViewId::UnionHelpView));
}

// Where a widget stands on the root, whichever way it is mirrored.
engine::Rect RootRect(const toolkit::Widget& widget) {
  const Vector2 from = widget.LocalToRoot({0, 0});
  const Vector2 to = widget.LocalToRoot(widget.ActualSize());
  return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
          std::abs(to.y - from.y)};
}

constexpr Vector2 kScreenSizes[] = {{1280, 720}, {1920, 1080}};

// Whether the label, with the map's camera moved so that it stands under that point of the root on
// a screen of that size, is left undrawn there while the bar named shows; the camera goes back.
bool CoveredUnder(test::Game& game, const world::UILevelInfo& label, Vector2 rootPoint,
                  Vector2 size, const std::string& bar) {
  auto& rig = Find<CameraControl>()->GetNode();
  const Vector2 at = toolkit::GetRoot().LocalToGlobal(rootPoint);
  const Vector3 name = label.GetNode().Position();
  const auto under =
      engine::Camera::Main()->ScreenPointToRay({at.x, size.y - at.y}).HitGround(name.y);
  if (!under) {
    ADD_FAILURE() << "no ground under the point, at " << size.x;
    return false;
  }
  const Vector3 home = rig.Position();
  rig.SetPosition(home + Vector3(name.x - under->x, 0, name.z - under->z));
  game.Wait(0.1f);
  EXPECT_TRUE(game.Has(bar)) << bar << " at " << size.x;
  const bool covered = label.CoveredByBar();
  rig.SetPosition(home);
  game.Wait(0.1f);
  return covered;
}

// Six troops out fill the list to its tallest, and the alliance's help and the daily quests
// stack the column over the chat to its highest: neither reaches into the other.
TEST_P(WorldJourneyEachLanguage, TheTroopsListStaysClearOfTheButtonsOverTheChatAtEitherSize) {
  EnterFromTheCity();
  game.server->Edit([](sandbox::Player& player) {
    player.One<proto::User>()->unionId = sandbox::Kingdom(player).PlayersUnion()->unionId;
    player.Add(proto::UnionHelp{.uid = 901, .queueId = player.NewId(), .maxHelpNumber = 5});
    const int32_t home = player.One<proto::City>()->xy;
    for (int k = 0; k < 6; ++k) {
      player.Add(proto::Troops{.id = player.NewId(),
                               .xy = home,
                               .targetXy = home + 3 + k,
                               .task = proto::Troops::TroopTask::TASK_COLLECT,
                               .state = proto::Troops::TroopState::STATE_STAY,
                               .startTime = player.Now(),
                               .endTime = player.Now() + 3600,
                               .originalEndTime = player.Now() + 3600});
    }
  });
  game.Wait(1);
  ASSERT_TRUE(game.Has("unionHelpBtn"));
  ASSERT_TRUE(game.Has("troopsQueueList/5"));
  for (const Vector2 size : kScreenSizes) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    const engine::Rect list = RootRect(game.Find("troopsQueueList"));
    EXPECT_GE(list.height, 200) << "at its tallest";
    for (const char* button :
         {"unionHelpBtn", "dailyTaskBtn", "challengeBtn", "uiSearchBtn", "boostButton"}) {
      if (!game.Has(button)) continue;
      EXPECT_FALSE(RootRect(game.Find(button)).Overlaps(list)) << button << " at " << size.x;
    }
    const Vector2 root = toolkit::GetRoot().Size();
    EXPECT_GE(list.x, 0);
    EXPECT_LE(list.Right(), root.x);
  }
  Inst<engine::Loop>().SetScreenSize(kScreenSizes[0]);
}

// A name on the map that passes under one of the see-through bars along the top, as the
// coordinates' box, is not drawn through it, at either size of the screen.
TEST_P(WorldJourneyEachLanguage, ACitysNameUnderTheCoordinatesBoxIsNotDrawnThroughIt) {
  auto& scene = EnterFromTheCity();
  const auto city = scene.ObjectAt(Data::City()->xy);
  const auto label = city->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  ASSERT_TRUE(label);
  for (const Vector2 size : kScreenSizes) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    EXPECT_FALSE(label->CoveredByBar()) << "in the open, at " << size.x;
    // Moves the camera so that the name stands where the box's middle is.
    const toolkit::Widget& box = game.Find("locationGroup");
    EXPECT_TRUE(
        CoveredUnder(game, *label, box.LocalToRoot(box.ActualSize() / 2.f), size, "locationGroup"))
        << "under the box, at " << size.x;
  }
  Inst<engine::Loop>().SetScreenSize(kScreenSizes[0]);
}

// The news that scrolls under the top bars is a see-through banner too: a name on the map that
// passes under it while it shows is not drawn through it, at either size of the screen.
TEST_P(WorldJourneyEachLanguage, ACitysNameUnderTheScrollingNewsIsNotDrawnThroughIt) {
  auto& scene = EnterFromTheCity();
  game.server->Edit([](sandbox::Player& player) {
    player.Add(proto::GlobalMarquee{
        .mid = "temporary", .params = "The gates open at dawn", .endTime = player.Now() + 3600});
  });
  game.WaitUntil([this] { return game.Has("gameNotice"); }, "the news to scroll", 40);
  const auto city = scene.ObjectAt(Data::City()->xy);
  const auto label = city->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  ASSERT_TRUE(label);
  for (const Vector2 size : kScreenSizes) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    ASSERT_TRUE(game.Has("gameNotice")) << size.x;
    EXPECT_FALSE(label->CoveredByBar()) << "in the open, at " << size.x;
    // Moves the camera so that the name stands a quarter of the way along the banner.
    const toolkit::Widget& notice = game.Find("gameNotice");
    const engine::Rect band = RootRect(notice);
    EXPECT_TRUE(CoveredUnder(game, *label, {band.x + band.width / 4, band.y + band.height / 2},
                             size, "gameNotice"))
        << "under the news, at " << size.x;
  }
  Inst<engine::Loop>().SetScreenSize(kScreenSizes[0]);
}

// Far from home the way back stands with the bars along the top, clear of the middle of the map,
// where the camera brings what it goes to and the actions open around a tile; a monster's name
// that passes under it is not drawn through it, at either size of the screen.
TEST_P(WorldJourneyEachLanguage, TheWayHomeStandsWithTheTopBarsClearOfTheMapsMiddle) {
  auto& scene = EnterFromTheCity();
  const auto monster = game.server->Read([](sandbox::Player& player) {
    const int32_t city = player.One<proto::City>()->xy;
    Ptr<proto::WorldMonster> found;
    for (const auto& each : sandbox::Kingdom(player).All<proto::WorldMonster>()) {
      const int away = sandbox::Distance(each->xy, city);
      if (away >= 10 && (!found || away < sandbox::Distance(found->xy, city))) found = each;
    }
    return found ? MakePtr(*found) : found;
  });
  ASSERT_TRUE(monster);
  scene.CameraPosition(monster->xy, true);
  game.WaitUntil([&] { return static_cast<bool>(scene.ObjectAt(monster->xy)); }, "the monster");
  game.WaitUntil([this] { return game.Has("distanceArrow"); }, "the way home");
  const auto label =
      scene.ObjectAt(monster->xy)->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  ASSERT_TRUE(label);
  for (const Vector2 size : kScreenSizes) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    const Vector2 root = toolkit::GetRoot().Size();
    const engine::Rect middle{0, root.y * 0.3f, root.x, root.y * 0.55f};
    const toolkit::Widget& arrow = game.Find("distanceArrow");
    EXPECT_FALSE(RootRect(arrow).Overlaps(middle)) << "at " << size.x;
    // Beside the position, in its band, and so clear of the notices that scroll under it.
    const engine::Rect box = RootRect(game.Find("locationGroup"));
    EXPECT_FALSE(RootRect(arrow).Overlaps(box)) << "at " << size.x;
    EXPECT_GE(RootRect(arrow).y, box.y - 1) << "at " << size.x;
    EXPECT_LE(RootRect(arrow).Bottom(), box.Bottom() + 1) << "at " << size.x;
    EXPECT_FALSE(label->CoveredByBar()) << "in the middle, at " << size.x;
    // Moves the camera so that the monster's name stands under the arrow.
    EXPECT_TRUE(CoveredUnder(game, *label, arrow.LocalToRoot(arrow.ActualSize() / 2.f), size,
                             "distanceArrow"))
        << "under the arrow, at " << size.x;
  }
  Inst<engine::Loop>().SetScreenSize(kScreenSizes[0]);
}

// The own city's menu, which the map opens just under the top bars, shows its name plate clear of
// them: the coordinates' box makes way while the menu, which shows the tile's own, stands open.
TEST_P(WorldJourneyEachLanguage, TheOwnCitysMenuShowsItsNameClearOfTheBarsAtEitherSize) {
  auto& scene = EnterFromTheCity();
  for (const Vector2 size : kScreenSizes) {
    Inst<engine::Loop>().SetScreenSize(size);
    game.Wait(0.1f);
    TapWorld(WorldSceneLogic::Location2Point(Data::City()->xy));
    game.Wait(0.6f);
    ASSERT_TRUE(game.Has("eleName")) << size.x;
    const engine::Rect plate = RootRect(*game.Find("eleName").Parent());
    for (const char* bar : {"resGroup", "staminaGroup", "locationGroup"}) {
      if (!game.Has(bar)) continue;
      EXPECT_FALSE(RootRect(game.Find(bar)).Overlaps(plate)) << bar << " at " << size.x;
    }
    scene.HideMenu();
    game.Wait(0.1f);
    EXPECT_TRUE(game.Has("locationGroup")) << "back once the menu closes";
  }
  Inst<engine::Loop>().SetScreenSize(kScreenSizes[0]);
}

// Over another kingdom its name stands under the coordinates; a tile menu whose name plate would
// lie over it has the name make way with the coordinates, and brings both back as it closes.
TEST_P(WorldJourneyEachLanguage, AnotherKingdomsNameMakesWayForATileMenusTitle) {
  EnterFromTheCity();
  game.Tap("thumbnailMap");
  game.Tap("kingdomButton");
  game.WaitUntil([this] { return game.Has("kingdomList/2/serverIcon"); }, "the kingdoms");
  const auto& kingdoms = GetCurrentView<kingdom::KingdomInfoView>()->Kingdoms();
  const auto far = std::ranges::find_if(
      kingdoms, [](const auto& row) { return row->kingdom == sandbox::kFarKingdom; });
  ASSERT_NE(far, kingdoms.end());
  game.Tap(Format("kingdomList/{0}/serverIcon", far - kingdoms.begin()));
  // The map is built anew for the kingdom it goes to.
  game.WaitUntil(
      [] {
        const auto scene = Find<WorldSceneLogic>();
        return scene && scene->Kingdom() == sandbox::kFarKingdom;
      },
      "the far kingdom");
  game.WaitUntil([this] { return game.Has("kingdomGroup"); }, "the far kingdom's name");
  game.Wait(1);
  const engine::Rect name = RootRect(game.Find("kingdomGroup"));
  const Vector2 below = toolkit::GetRoot().LocalToGlobal({name.x + name.width / 2, name.Bottom()});
  // The ground that one pixel down the screen moves over, to drag the map by pixels: a tile's menu
  // stands where its tile is, so the map is moved a few pixels at a time through a tile's height,
  // with the same point under the name tapped each time.
  const auto camera = engine::Camera::Main();
  const Vector2 size = Inst<engine::Loop>().ScreenSize();
  const auto ground = [&](float y) {
    return *camera->ScreenPointToRay({size.x / 2, size.y - y}).HitGround(0);
  };
  const Vector3 perPixel = ground(size.y / 2 + 1) - ground(size.y / 2);
  auto& rig = Find<CameraControl>()->GetNode();
  const Vector3 home = rig.Position();
  int covering = 0;
  for (int moved = 0; moved < 160; moved += 4) {
    rig.SetPosition(home + perPixel * static_cast<float>(moved));
    game.Wait(0.1f);
    game.TapAt({below.x, below.y + 170});
    game.Wait(0.4f);
    if (!game.Has("eleName")) continue;
    const engine::Rect plate = RootRect(*game.Find("eleName").Parent());
    if (plate.Overlaps(name)) {
      ++covering;
      EXPECT_FALSE(game.Has("kingdomGroup")) << "under the plate, moved by " << moved;
    }
    Find<WorldSceneLogic>()->HideMenu();
    game.Wait(0.1f);
    EXPECT_TRUE(game.Has("kingdomGroup")) << "back once the menu closes, moved by " << moved;
  }
  EXPECT_GT(covering, 0) << "some plate lay where the name stands";
}

// The lord joins an alliance from the map's bottom bar and closes it: the own city's name on the
// map carries the alliance's tag at once, as the other lords' cities do, and loses it again when he
// leaves, without the map being left and entered again.
TEST_P(WorldJourneyEachLanguage, TheOwnCitysNameTakesTheAlliancesTagWhenHeJoinsAndLeaves) {
  auto& scene = EnterFromTheCity();
  const auto label = [&scene] {
    const auto city = scene.ObjectAt(Data::City()->xy);
    return city ? city->Find("levelInfo")->GetComponent<world::UILevelInfo>() : nullptr;
  };
  const std::string myCity = LocaleText(LocaleKey::World_myCity);
  ASSERT_TRUE(label());
  ASSERT_LT(Data::User()->unionId, 1);
  const std::string untagged = GameUtils::UserNameInfo("", "", myCity);
  EXPECT_EQ(label()->Name(), untagged);

  game.Tap("unionBtn");
  game.Wait(0.5f);
  game.Tap("joinButton");
  game.WaitUntil([this] { return game.Has("unionList/0/joinButton"); }, "the first page");
  game.Tap("unionList/0/joinButton");
  game.WaitUntil([] { return Data::User()->unionId > 0; }, "membership");
  ASSERT_NE(Data::Union()->tag, "");
  const std::string tag = "[" + Data::Union()->tag + "]";
  game.Wait(0.5f);
  game.Tap("closeButton");
  game.WaitUntil([&] { return label() && Contains(label()->Name(), tag); }, "the tag on the city",
                 3);
  // The tag reads first, as before every other lord's name: at the left in English, at the right
  // among the Arabic words.
  const std::string shown =
      toolkit::TextLayout(label()->Name(), {.size = 17, .bold = true}).ShownOrder();
  EXPECT_TRUE(std::string_view(GetParam()) == "ar" ? shown.ends_with(tag) : shown == tag + myCity)
      << shown;

  // He leaves, as the management's Leave sends once confirmed.
  SendCommand(CommandType::LEAVE_UNION);
  game.WaitUntil([] { return Data::User()->unionId < 1; }, "leaving");
  game.WaitUntil([&] { return label() && label()->Name() == untagged; },
                 "the tag gone from the city", 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, WorldJourneyEachLanguage, testing::Values("en", "ar"));

class WorldJourneyInArabic : public WorldJourney {
 protected:
  WorldJourneyInArabic() : WorldJourney({.language = "ar"}) {}
};

TEST_F(WorldJourneyInArabic, TheMapOpensAndShowsTheOwnCity) {
  auto& scene = EnterFromTheCity();
  EXPECT_TRUE(scene.ObjectAt(Data::City()->xy)->Find("mypointer"));
  game.Tap("sceneSwitchButton");
  game.WaitForScene(kCityScene);
}

}  // namespace
}  // namespace torvane
