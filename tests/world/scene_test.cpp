// The world map scene over the sandbox: its window of tiles, what the replies and pushes make of
// the map, and the faults that it mends.
#include "engine/scene.h"
#include <optional>
#include <string>

#include "core/game_utils.h"
#include "data/data.h"
#include "engine/camera.h"
#include "engine/visuals.h"
#include "proto/city_records.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"
#include "sandbox/player.h"
#include "sandbox/sample/sample.h"
#include "tests/support/test_main.h"
#include "tests/world/world_map_fixture.h"
#include "toolkit/text/markup.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "world/scene/level_info.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"
#include "world/troops/foot_print.h"
#include "world/troops/marching_troops_action.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

int At(int x, int y) { return GameUtils::EncodeLocation(x, y); }

class WorldMap : public test::WorldMapTest {
 protected:
  std::vector<proto::GetMapElementsReq> Requests() {
    return game.server->Received<proto::GetMapElementsReq>(MsgId::ID_GET_MAP_ELEMENTS);
  }
};

TEST_F(WorldMap, TilesAndScenePointsConvertBothWays) {
  struct Case {
    float coordinate;
    bool isX;
    int tile;
  };
  for (const auto& [coordinate, isX, tile] : {Case{4995, true, 1},
                                              {4990, true, 2},
                                              {-4995, true, 1000},
                                              {-6000, true, 1000},
                                              {6000, true, 1},
                                              {-4995, false, 1},
                                              {5, false, 501},
                                              {4995, false, 1000}}) {
    EXPECT_EQ(WorldSceneLogic::GetLocation(coordinate, isX), tile) << coordinate << " " << isX;
  }
  EXPECT_EQ(WorldSceneLogic::Location2Point(At(1, 1)), Vector3(4995, 0, -4995));
  EXPECT_EQ(WorldSceneLogic::Location2Point(At(500, 500)), Vector3(5, 0, -5));
  // A 2 x 2 element stands on the corner that its four tiles share.
  EXPECT_EQ(WorldSceneLogic::Location2CastlePoint(At(500, 500)), Vector3(10, 0, -10));
  for (const int xy : {At(1, 1), At(480, 520), At(1000, 1000)}) {
    const Vector3 point = WorldSceneLogic::Location2Point(xy);
    EXPECT_EQ(WorldSceneLogic::Point2Location(point.x, point.z), xy);
  }
}

TEST_F(WorldMap, TheWindowAsksOnlyForTheTilesNewToIt) {
  auto& scene = Enter();
  const auto first = Requests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0].enterMap);
  EXPECT_EQ(first[0].xys.size(), 841u);
  EXPECT_EQ(first[0].centerXy, Data::City()->xy);

  // One tile towards larger x: one column, of 29 tiles.
  scene.CameraPosition(Data::City()->xy + 1000, false);
  game.Wait(0.3f);
  auto requests = Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[1].enterMap);
  EXPECT_EQ(requests[1].xys.size(), 29u);
  const Vector2 centre = GameUtils::DecodeLocation(Data::City()->xy);
  for (const int xy : requests[1].xys) {
    EXPECT_EQ(GameUtils::DecodeLocation(xy).x, centre.x + 1 + 14);
  }
  // Within the same tile nothing is asked.
  scene.CameraPosition(Data::City()->xy + 1000, false);
  game.Wait(0.3f);
  EXPECT_EQ(Requests().size(), 2u);

  // At a corner of the map the window is cut to 15 by 15.
  scene.CameraPosition(At(1, 1), false);
  game.Wait(0.3f);
  EXPECT_EQ(Requests().back().xys.size(), 225u);
}

TEST_F(WorldMap, ACameraPlacedOverATileReadsItBackAsTheCentre) {
  auto& scene = Enter();
  for (const int xy : {At(480, 520), At(3, 998), At(1000, 1000)}) {
    scene.CameraPosition(xy, false);
    const Vector2 centre = scene.CenterPos();
    EXPECT_EQ(WorldSceneLogic::Point2Location(centre.x, centre.y), xy);
  }
}

TEST_F(WorldMap, TheOwnCityStandsWithItsPointerAndItsNeighboursAround) {
  auto& scene = Enter();
  const auto city = scene.ObjectAt(Data::City()->xy);
  ASSERT_TRUE(city);
  EXPECT_EQ(city->tag, world::CASTLE_TAG);
  EXPECT_TRUE(city->Find("mypointer"));
  EXPECT_TRUE(city->Find("levelInfo"));
  const auto label = city->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->Name(), "My City");
  EXPECT_TRUE(label->MySide());

  int mines = 0, monsters = 0;
  for (const auto& [xy, info] : scene.Infos()) {
    if (world::As<proto::WorldMine>(info)) ++mines;
    if (world::As<proto::WorldMonster>(info)) {
      ++monsters;
      EXPECT_EQ(scene.ObjectAt(xy)->tag, world::MONSTER_TAG);
    }
  }
  EXPECT_GE(mines, 5);
  EXPECT_GE(monsters, 2);
}

// The look with a dragon on its tower, as the appearance screen previews it: the fire in its jaws
// bursts out when the city is shown, and again every ten seconds.
TEST_F(WorldMap, ACastleLooksDragonBreathesItsFireAgainEveryTenSeconds) {
  auto& scene = Enter();
  scene.TemporaryAddCastle(Data::City()->xy, 15, "46000001");
  game.Wait(0.2f);
  const auto preview = engine::Scenes::Find("temporaryCastle");
  ASSERT_TRUE(preview);
  const auto jaws = preview->FindDeep("dragonFire");
  ASSERT_TRUE(jaws);
  const auto fire = jaws->GetComponentInChildren<engine::Particles>();
  ASSERT_TRUE(fire);
  EXPECT_TRUE(fire->IsPlaying());
  game.Wait(2.8f);
  EXPECT_FALSE(fire->IsPlaying());
  game.Wait(7.5f);
  EXPECT_TRUE(fire->IsPlaying());
  game.Wait(2);
  EXPECT_FALSE(fire->IsPlaying());
}

TEST_F(WorldMap, WhatLeavesTheWindowGoesAndComesBackWhenTheViewDoes) {
  auto& scene = Enter();
  const int home = Data::City()->xy;
  ASSERT_TRUE(scene.ObjectAt(home));
  scene.CameraPosition(At(900, 900), false);
  game.Wait(0.5f);
  EXPECT_FALSE(scene.ObjectAt(home));
  EXPECT_FALSE(scene.InfoAt(home));
  scene.CameraPosition(home, false);
  game.Wait(0.5f);
  EXPECT_TRUE(scene.ObjectAt(home));
}

// A record whose object could not be made goes with its tile, so nothing blocks it afterwards.
TEST_F(WorldMap, ARecordWithoutAnObjectDoesNotOutliveItsTile) {
  auto& scene = Enter();
  const int xy = Data::City()->xy - 4;
  game.server->Push(
      MsgId::ID_MAP_ELEMENTS_NOTIFY,
      proto::MapElementNotify{
          .worldMonsters = {MakePtr(proto::WorldMonster{.id = 77,
                                                        .xy = xy,
                                                        .mid = "no such monster",
                                                        .level = 1,
                                                        .endTime = GameUtils::NowUTC() + 3600})},
          .kingdom = scene.Kingdom()});
  game.Wait(0.3f);
  ASSERT_TRUE(scene.InfoAt(xy));
  EXPECT_FALSE(scene.ObjectAt(xy));
  scene.RemoveObject(xy, false);
  EXPECT_FALSE(scene.InfoAt(xy));
}

TEST_F(WorldMap, APushForAnotherKingdomOrOutsideTheViewChangesNothing) {
  auto& scene = Enter();
  const int home = Data::City()->xy;
  game.server->Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                    proto::MapElementNotify{.removeXys = {home}, .kingdom = "002"});
  game.Wait(0.3f);
  EXPECT_TRUE(scene.ObjectAt(home));

  const Vector2 tile = GameUtils::DecodeLocation(home);
  const auto city = [](int xy) {
    return MakePtr(proto::WorldCastle{.uid = 5, .xy = xy, .name = "Far", .level = 3});
  };
  const int near = At(tile.x + 14, tile.y), far = At(tile.x + 15, tile.y);
  game.server->Push(
      MsgId::ID_MAP_ELEMENTS_NOTIFY,
      proto::MapElementNotify{.worldCastles = {city(near), city(far)}, .kingdom = scene.Kingdom()});
  game.Wait(0.3f);
  EXPECT_TRUE(scene.ObjectAt(near));
  EXPECT_FALSE(scene.ObjectAt(far));
  EXPECT_FALSE(scene.InfoAt(far));
}

// A city whose appearance has no model here stands as the fallback, named apart from what it asks
// for; were that name compared, every report of it would rebuild it and play the move again.
TEST_F(WorldMap, ACityWhoseAppearanceIsNotDownloadedIsKeptAcrossReports) {
  // A look whose model this game has not got: its path leads to nothing.
  sample::Override("Appearance", R"({"lost/46000099": {"useType": "castle", "name": "Lost"}})");
  auto& scene = Enter();
  const Vector2 tile = GameUtils::DecodeLocation(Data::City()->xy);
  const int xy = At(tile.x + 3, tile.y + 3);
  const auto report = [&](int level) {
    game.server->Push(
        MsgId::ID_MAP_ELEMENTS_NOTIFY,
        proto::MapElementNotify{
            .worldCastles = {MakePtr(proto::WorldCastle{.uid = 5,
                                                        .xy = xy,
                                                        .name = "Dressed",
                                                        .level = level,
                                                        .appearanceId = "lost/46000099",
                                                        .userKingdom = scene.Kingdom()})},
            .kingdom = scene.Kingdom()});
    game.Wait(2);
  };
  report(3);
  const Ref<engine::Node> first = scene.ObjectAt(xy);
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->name.ends_with("_1")) << first->name;
  const Vector3 at = first->Position();
  report(4);
  EXPECT_EQ(scene.ObjectAt(xy).get(), first.get());
  game.Wait(0.1f);
  // No move from below: the object stands where it stood.
  EXPECT_EQ(first->Position(), at);
}

TEST_F(WorldMap, AReplyOutsideTheWindowIsSkipped) {
  auto& scene = Enter();
  const int outside = At(10, 10);
  game.server->AnswerWith(
      MsgId::ID_GET_MAP_ELEMENTS,
      proto::GetMapElementsResp{.worldCastles = {MakePtr(proto::WorldCastle{
                                    .uid = 5, .xy = outside, .name = "Late", .level = 3})}});
  scene.CameraPosition(Data::City()->xy + 5000, false);
  game.Wait(0.3f);
  EXPECT_FALSE(scene.InfoAt(outside));
}

// A reply that came with an error, or one that nobody asked for, takes nothing off the map: the
// cities and camps around stay, and after an error the next request asks for the whole window.
// What a reply holds is shown whichever request it answers.
TEST_F(WorldMap, AFailedOrUnaskedReplyLeavesTheMapAsItStands) {
  auto& scene = Enter();
  std::vector<int> shown;
  for (const auto& [xy, info] : scene.Infos()) shown.push_back(xy);
  ASSERT_GT(shown.size(), 5u);
  const Vector2 home = GameUtils::DecodeLocation(Data::City()->xy);
  // Whether all that was shown and is still in the window, the own city among it, stands there.
  const auto stands = [&](int step = 0) {
    return std::ranges::all_of(shown,
                               [&](int xy) {
                                 const Vector2 tile = GameUtils::DecodeLocation(xy);
                                 const bool inWindow = std::abs(tile.x - home.x - step) <= 14 &&
                                                       std::abs(tile.y - home.y) <= 14;
                                 return !inWindow || scene.InfoAt(xy);
                               }) &&
           scene.ObjectAt(Data::City()->xy);
  };

  const int free = At(static_cast<int>(home.x) - 3, static_cast<int>(home.y) - 8);
  ASSERT_FALSE(scene.InfoAt(free));
  {
    test::ExpectError error("came with the code");
    game.server->Push(MsgId::ID_GET_MAP_ELEMENTS, proto::GetMapElementsResp{.code = RetCode::FAIL});
    game.server->Push(MsgId::ID_GET_MAP_ELEMENTS,
                      proto::GetMapElementsResp{.worldCastles = {MakePtr(proto::WorldCastle{
                                                    .uid = 5, .xy = free, .name = "Stray"})}});
    game.Wait(0.3f);
  }
  EXPECT_TRUE(stands());
  EXPECT_TRUE(scene.InfoAt(free)) << "a reply's city, though no request waits for it";
  EXPECT_EQ(Requests().size(), 1u);

  {
    test::ExpectError error("came with the code");
    game.server->Refuse(MsgId::ID_GET_MAP_ELEMENTS, RetCode::FAIL);
    scene.CameraPosition(Data::City()->xy + 1000, false);
    game.Wait(0.3f);
  }
  ASSERT_EQ(Requests().size(), 2u);
  EXPECT_TRUE(stands(1));
  // The next request asks for the whole window again, even from the same place.
  scene.CameraPosition(Data::City()->xy + 1000, false);
  game.Wait(0.3f);
  ASSERT_EQ(Requests().size(), 3u);
  EXPECT_EQ(Requests().back().xys.size(), 841u);
  EXPECT_TRUE(stands(1));
  // And then only what is new again.
  scene.CameraPosition(Data::City()->xy + 2000, false);
  game.Wait(0.3f);
  EXPECT_EQ(Requests().back().xys.size(), 29u);
}

TEST_F(WorldMap, AFailedPlacingOfTheCityStillEndsTheWaitAndSaysWhy) {
  game.server->Edit([](sandbox::Player& player) { player.One<proto::City>()->xy = 0; });
  game.Wait(0.3f);
  game.server->Refuse(MsgId::ID_POSITION_USER, RetCode::FAIL);
  UICommon::GotoMap(Data::City()->kingdom);
  game.WaitForScene(kWorldScene);
  game.WaitUntil([this] { return game.Sees("That did not work"); }, "the fail text");
  game.WaitUntil([] { return Find<WorldSceneLogic>() && Find<WorldSceneLogic>()->LastRequest(); },
                 "the window after the failed placing");
  EXPECT_EQ(game.server->Received<proto::PositionUserReq>(MsgId::ID_POSITION_USER).size(), 1u);
}

TEST_F(WorldMap, ATempleIsBuiltOnceHoweverManyRepliesCome) {
  auto& scene = Enter(At(500, 500));
  game.Wait(1);
  const auto temple = scene.TempleObject("64000001");
  ASSERT_TRUE(temple);
  scene.RefreshMap();
  game.Wait(0.5f);
  EXPECT_EQ(scene.TempleObject("64000001"), temple);
  // The temple and its plinth, and nothing stacked on them.
  int standing = 0;
  for (engine::Node* root : engine::Scenes::Roots()) {
    if (glm::length(root->Position() - temple->Position()) < 0.01f) ++standing;
  }
  EXPECT_EQ(standing, 2);
}

TEST_F(WorldMap, TheMonsterLabelShowsTheHealthLeftRoundedDown) {
  auto& scene = Enter();
  const int xy = Data::City()->xy - 4;
  // The elite monster of level 1 has 20,000 health; of level 10, 1,374,389.5, whose whole is no
  // less whole for the rounding of a float.
  const struct {
    int level;
    float lost;
    const char* shown;
  } cases[] = {{1, 5000, "75.00%"}, {1, 19999.9f, "0.01%"}, {1, 6666.7f, "66.66%"},
               {1, 0, "100.00%"},   {10, 0, "100.00%"},     {10, 687194.75f, "50.00%"}};
  for (const auto& [level, lost, shown] : cases) {
    game.server->Push(
        MsgId::ID_MAP_ELEMENTS_NOTIFY,
        proto::MapElementNotify{
            .worldMonsters = {MakePtr(proto::WorldMonster{.id = 78,
                                                          .xy = xy,
                                                          .mid = "62010001",
                                                          .level = level,
                                                          .loseHealth = lost,
                                                          .endTime = GameUtils::NowUTC() + 3600})},
            .kingdom = scene.Kingdom()});
    game.Wait(0.2f);
    const auto object = scene.ObjectAt(xy);
    ASSERT_TRUE(object);
    const auto label = object->Find("levelInfo")->GetComponent<world::UILevelInfo>();
    EXPECT_EQ(label->BloodText(), shown) << level << ", " << lost;
  }
}

// An alliance's tag is the players' own text: markup in it is shown, not obeyed.
TEST_F(WorldMap, AnEnemyAlliancesTagIsShownAsItIsWritten) {
  auto& scene = Enter();
  const int xy = Data::City()->xy + 6000;
  game.server->Push(
      MsgId::ID_MAP_ELEMENTS_NOTIFY,
      proto::MapElementNotify{.worldUnionCastles = {MakePtr(proto::WorldUnionCastle{
                                  .unionId = 77, .level = 2, .xy = xy, .unionTag = "[size=90]X"})},
                              .kingdom = scene.Kingdom()});
  game.Wait(0.3f);
  const auto object = scene.ObjectAt(xy);
  ASSERT_TRUE(object);
  const auto label = object->Find("levelInfo")->GetComponent<world::UILevelInfo>();
  EXPECT_EQ(label->Name(),
            Format("[color=#ff381d][{0}][/color]", toolkit::EscapeMarkup("[size=90]X")));
  EXPECT_NE(toolkit::EscapeMarkup("[size=90]X"), "[size=90]X");
}

// With no free place near the centre, the castle starts two tiles on, but never off the map.
TEST_F(WorldMap, AnAllianceCastleWithNoFreePlaceNearbyStartsOnTheMap) {
  auto& scene = Enter();
  proto::GetMapElementsResp crowded;
  for (int x = 980; x <= 1000; ++x) {
    for (int y = 485; y <= 515; ++y) crowded.forbidXys.push_back(At(x, y));
  }
  game.server->AnswerWith(MsgId::ID_GET_MAP_ELEMENTS, crowded);
  scene.CameraPosition(At(1000, 500), false);
  game.Wait(0.3f);
  scene.DeployUnionCastle();
  game.Wait(0.3f);
  EXPECT_EQ(scene.GetPlaceMode(), world::PlaceMode::UNION_CASTLE);
  EXPECT_EQ(scene.PlaceXy(), At(1000, 500));
  EXPECT_EQ(scene.PlaceGridIsValid(), false);
}

// Another kingdom of this server shown without a host of its own: the move is asked of this
// connection, not of a move to another server with no address to go to.
TEST_F(WorldMap, ACityMovedToAnotherKingdomOfThisServerStaysOnThisConnection) {
  game.server->Edit([](sandbox::Player& player) {
    for (const auto& troop : player.All<proto::Troops>()) player.Remove(troop);
  });
  LocalData::HasMapIntroduced.Set(1);
  UICommon::GotoMap(std::string(sandbox::kNeighbourKingdom), At(500, 520));
  game.WaitUntil([] { return Find<WorldSceneLogic>() && Find<WorldSceneLogic>()->LastRequest(); },
                 "the other kingdom's elements");
  auto& scene = *Find<WorldSceneLogic>();
  ASSERT_EQ(scene.Kingdom(), sandbox::kNeighbourKingdom);
  int free = At(500, 520);
  for (int y = 520; y < 540 && !scene.IsXyAvailable4Grid(free); ++y) free = At(500, y);
  scene.Transfer(free, 0);
  game.Wait(0.3f);
  ASSERT_EQ(scene.GetPlaceMode(), world::PlaceMode::TRANSFER);
  scene.ConfirmPlacement(free, scene.Kingdom());
  game.Wait(0.3f);
  game.Tap("yesBtn");
  game.Wait(0.5f);
  EXPECT_FALSE(game.IsOpen(ViewId::TeleportOtherHostProcessView));
  const auto asked = game.server->Received<proto::TransferReq>(MsgId::ID_TRANSFER);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked.front().kingdom, sandbox::kNeighbourKingdom);
  EXPECT_EQ(asked.front().targetXy, free);
}

// Around the shrine at (300, 300), whose forbidden side is 3 and special side 12, and the temple
// of the crown at (500, 500), whose footprint reaches one row further down.
TEST_F(WorldMap, TilesAroundTemplesAndBlocksAnswerWhatCoversThem) {
  auto& scene = Enter();
  struct Area {
    int x, y;
    bool forbid, special;
  };
  for (const auto& [x, y, forbid, special] : {Area{298, 300, true, true},
                                              {297, 300, false, true},
                                              {302, 302, true, true},
                                              {303, 300, false, true},
                                              // The special area's lower bounds are strict.
                                              {294, 300, false, false},
                                              {295, 300, false, true},
                                              {306, 306, false, true},
                                              {307, 300, false, false},
                                              {300, 294, false, false}}) {
    EXPECT_EQ(scene.IsTempleForbid(At(x, y)), forbid) << x << "," << y;
    EXPECT_EQ(scene.IsTempleSpecial(At(x, y)), special) << x << "," << y;
  }
  struct Tap {
    int x, y;
    std::optional<std::string> temple;
    bool inForbid;
  };
  for (const auto& [x, y, temple, inForbid] : {Tap{299, 301, "64000002", true},
                                               {301, 299, "64000002", true},
                                               {300, 298, std::nullopt, true},
                                               {500, 498, "64000001", true},
                                               {500, 497, std::nullopt, true},
                                               {304, 300, std::nullopt, false}}) {
    int xy = At(x, y);
    bool forbid = false;
    EXPECT_EQ(scene.GetTemple(xy, forbid), temple) << x << "," << y;
    EXPECT_EQ(forbid, inForbid) << x << "," << y;
    if (temple) EXPECT_EQ(xy, temple == "64000001" ? At(500, 500) : At(300, 300));
  }
  // A city covers the block whose tile with the largest x and y is its place.
  const int city = Data::City()->xy;
  for (const int xy : {city, city - 1, city - 1000, city - 1001}) {
    EXPECT_EQ(scene.GetElementXy(xy), city) << xy;
  }
  for (const int xy : {city + 1, city + 1000, city - 2, city - 2000}) {
    EXPECT_NE(scene.GetElementXy(xy), city) << xy;
  }
  // No block fits with a tile in the first column or the first row.
  EXPECT_FALSE(scene.IsXyAvailable4Grid(At(1, 50)));
  EXPECT_FALSE(scene.IsXyAvailable4Grid(At(50, 1)));
  EXPECT_FALSE(scene.IsXyAvailable4Grid(At(300, 301)));
  EXPECT_FALSE(scene.IsXyAvailable4Grid(city + 1));
}

TEST(WorldCastles, TheStandardFaceChangesAtItsLevels) {
  for (const auto& [level, face] : {std::pair{-1, "1"},
                                    {0, "1"},
                                    {6, "1"},
                                    {7, "2"},
                                    {12, "2"},
                                    {13, "3"},
                                    {19, "4"},
                                    {24, "4"},
                                    {25, "5"},
                                    {40, "5"}}) {
    EXPECT_EQ(WorldSceneLogic::StandardCastleFaceId(level), face) << level;
  }
}

TEST(WorldLines, ALineStaysWhileItsWayTouchesTheWindow) {
  using world::FootPrint;
  EXPECT_TRUE(FootPrint::SegmentTouchesWindow({100, 100}, {100, 200}, {105, 150}));
  EXPECT_FALSE(FootPrint::SegmentTouchesWindow({100, 100}, {100, 200}, {120, 150}));
  EXPECT_FALSE(FootPrint::SegmentTouchesWindow({10, 10}, {20, 90}, {200, 50}));
  EXPECT_TRUE(FootPrint::SegmentTouchesWindow({50, 50}, {150, 150}, {100, 100}));
  EXPECT_TRUE(FootPrint::SegmentTouchesWindow({80, 100}, {120, 100}, {100, 100}));
}

TEST(WorldColumns, ARowHoldsAsManyAsItsCountAllows) {
  using world::MarchingTroopsAction;
  EXPECT_EQ(MarchingTroopsAction::RowPositions(3, 3), (std::vector<float>{0, 3, -3}));
  EXPECT_EQ(MarchingTroopsAction::RowPositions(3, 2), (std::vector<float>{1.5f, -1.5f}));
  EXPECT_EQ(MarchingTroopsAction::RowPositions(2, 3), (std::vector<float>{3, -3}));
  EXPECT_EQ(MarchingTroopsAction::RowPositions(1, 3), (std::vector<float>{0}));
  EXPECT_EQ(MarchingTroopsAction::RowPositions(3, 1), (std::vector<float>{0}));
}

TEST(WorldDecoration, RecordsAreReadWholeAndSortedByCell) {
  using world::MapData;
  // Two records of 5 bytes; the last two bytes are no record.
  const std::string tree(
      "\x03\x00\x0a\xff\xf6"
      "\x04\x13\x88\x13\x88"
      "\x01\x02",
      12);
  const auto trees = MapData::ParseTree(tree);
  ASSERT_EQ(trees.size(), 2u);
  EXPECT_EQ(trees[0].x, 10);
  EXPECT_EQ(trees[0].y, -10);
  EXPECT_TRUE(std::ranges::is_sorted(trees, {}, &world::DataCache::id));

  const auto land = MapData::ParseLand(std::string("\x01\x00\x00\x00\x00", 5));
  EXPECT_EQ(land.size(), 1u + 108u);
  const auto piece = std::ranges::find(land, 1, &world::DataCache::mapType);
  ASSERT_NE(piece, land.end());
  EXPECT_EQ(piece->x, 4900);
  EXPECT_EQ(piece->y, -4900);
  EXPECT_TRUE(std::ranges::is_sorted(land, {}, &world::DataCache::id));
  // At the edge of the ground, the neighbours are those of the opposite edge.
  const auto edge = MapData::MapId9(4, 4999, 0);
  EXPECT_EQ(edge.size(), 9u);
  EXPECT_TRUE(std::ranges::find(edge, MapData::MapId(4, -4999, 0)) != edge.end());
}

}  // namespace
}  // namespace torvane
