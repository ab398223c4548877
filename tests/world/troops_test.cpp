// What the map makes of the marches, battles and alliance castles that the server tells of, and how
// its monsters wander and fight.
#include <limits>

#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "tests/support/test_main.h"
#include "tests/world/world_map_fixture.h"
#include "world/scene/world_scene_logic.h"
#include "world/troops/foot_print.h"
#include "world/troops/marching_troops_action.h"
#include "world/troops/monster_walk.h"

namespace torvane {
namespace {

using world::WorldSceneLogic;

using WorldMapTroops = test::WorldMapTest;

// A battle shows for eight seconds from its start, once however often it is told; a time that no
// clock could read shows nothing and breaks nothing.
TEST_F(WorldMapTroops, ABattleIsShownOnceAndOnlyWithinItsEightSeconds) {
  auto& scene = Enter(Data::City()->xy);
  const int now = GameUtils::NowUTC(), target = Data::City()->xy + 7000;
  const auto battle = [&](int64_t id, int start) {
    return MakePtr(proto::WorldBattle{.id = id,
                                      .xy = Data::City()->xy,
                                      .targetXy = target,
                                      .soldiers = "13000017,500",
                                      .battleStartTime = start});
  };
  const auto march = [&](int64_t id, int end, int battleStart) {
    return MakePtr(proto::MarchingTroops{.id = id,
                                         .xy = Data::City()->xy,
                                         .targetXy = target,
                                         .soldiers = "13000017,500",
                                         .endTime = end,
                                         .speed = 0.5f,
                                         .battleStartTime = battleStart});
  };
  constexpr int kLongAgo = std::numeric_limits<int>::min();
  game.server->Push(
      MsgId::ID_MAP_ELEMENTS_NOTIFY,
      proto::MapElementNotify{
          .marchingTroopss = {march(91, now + 600, kLongAgo), march(92, kLongAgo, kLongAgo),
                              march(93, now + 600, now - 2)},
          .worldBattles = {battle(81, now - 2), battle(81, now - 1), battle(82, now - 10),
                           battle(83, kLongAgo)},
          .kingdom = scene.Kingdom()});
  game.Wait(0.3f);
  ASSERT_TRUE(scene.BattleGroup(81));
  EXPECT_EQ(scene.BattleGroup(81)->worldBattle->battleStartTime, now - 2) << "shown once";
  EXPECT_FALSE(scene.BattleGroup(82));
  EXPECT_FALSE(scene.BattleGroup(83));
  ASSERT_TRUE(scene.TroopLine(91));
  EXPECT_TRUE(scene.TroopLine(91)->GetNode().IsActiveSelf());
  EXPECT_FALSE(scene.TroopLine(92)) << "long over";
  ASSERT_TRUE(scene.TroopLine(93));
  EXPECT_FALSE(scene.TroopLine(93)->GetNode().IsActiveSelf()) << "its battle shows instead";

  game.Wait(8);
  EXPECT_FALSE(scene.BattleGroup(81));
  ASSERT_TRUE(scene.TroopLine(93));
  EXPECT_TRUE(scene.TroopLine(93)->GetNode().IsActiveSelf());
}

// A wandering monster turns to its next point before it walks, and its label neither turns nor
// moves while it does.
TEST_F(WorldMapTroops, AMonsterTurnsBeforeItWalksWithItsLabelStill) {
  auto& scene = Enter(Data::City()->xy);
  Ref<engine::Node> monster;
  for (const auto& [xy, info] : scene.Infos()) {
    if (world::As<proto::WorldMonster>(info) && scene.ObjectAt(xy)) monster = scene.ObjectAt(xy);
  }
  ASSERT_TRUE(monster);
  const auto walk = monster->GetComponent<world::MonsterWalk>();
  ASSERT_TRUE(walk);
  using State = world::MonsterWalk::State;
  game.WaitUntil([&] { return walk->GetState() == State::LOOKAT; }, "the turn", 10);
  const auto label = monster->Find("levelInfo");
  ASSERT_TRUE(label);
  const Vector3 labelAt = label->Position(), monsterAt = monster->Position();
  game.Wait(0.2f);
  EXPECT_EQ(walk->GetState(), State::LOOKAT);
  EXPECT_LT(glm::length(label->Position() - labelAt), 0.01f);
  EXPECT_LT(glm::length(monster->Position() - monsterAt), 0.01f) << "no step during the turn";
  game.WaitUntil([&] { return walk->GetState() != State::LOOKAT; }, "the end of the turn", 1);
}

// An alliance castle that a push tells has turned from building to destroying burns; a reply that
// says the same keeps what the castle showed.
TEST_F(WorldMapTroops, AnAllianceCastleBurnsWhenAPushTellsItIsDestroyed) {
  using State = proto::WorldUnionCastle::UnionCastleState;
  auto& scene = Enter(Data::City()->xy);
  const int xy = Data::City()->xy + 6000;
  const auto castle = [&](State state) {
    return MakePtr(proto::WorldUnionCastle{
        .unionId = 77, .level = 2, .xy = xy, .unionCastleState = state, .unionTag = "BRN"});
  };
  const auto works = [&] {
    const auto object = scene.ObjectAt(xy);
    return object ? object->Find("collecting") : nullptr;
  };
  const auto burns = [&] { return works() && works()->LocalScale() == Vector3(0.01f); };
  const auto push = [&](State state) {
    game.server->Push(
        MsgId::ID_MAP_ELEMENTS_NOTIFY,
        proto::MapElementNotify{.worldUnionCastles = {castle(state)}, .kingdom = scene.Kingdom()});
    game.Wait(0.3f);
  };
  push(State::STATE_BUILDING);
  ASSERT_TRUE(works());
  EXPECT_FALSE(burns()) << "the scaffold";
  push(State::STATE_DESTROYING);
  EXPECT_TRUE(burns());
  push(State::STATE_NORMAL);
  EXPECT_FALSE(works());

  push(State::STATE_BUILDING);
  scene.ProcessElementResp(
      proto::GetMapElementsResp{.worldUnionCastles = {castle(State::STATE_DESTROYING)}});
  ASSERT_TRUE(works());
  EXPECT_FALSE(burns()) << "a reply keeps the scaffold";
}

}  // namespace
}  // namespace torvane
