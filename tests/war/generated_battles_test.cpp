// Battles of every kind from the sandbox's generator, played headless at the fastest speed: each
// must come to its end, whatever the armies.
#include <gmock/gmock.h>

#include <limits>

#include "base/format.h"
#include "base/random.h"
#include "base/text.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "tests/support/game/game.h"
#include "ui/base_scene_ui.h"
#include "ui/scene_names.h"
#include "war/war_main_view.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

using sandbox::BattleKind;

constexpr int kBattles = 1000;
// Long frames, which no shot may overshoot.
constexpr float kFrame = 0.1f;
// Far more than the longest battle takes at the fastest speed.
constexpr int kMostFrames = 10 * 240;

sandbox::BattleLookup ClientLookup() {
  return {.fighter =
              [](const std::string& id) {
                if (const auto soldier = Config::SoldierHash().Find(id)) {
                  return sandbox::Fighter{.kind = soldier->Type,
                                          .slotKind = soldier->Type,
                                          .attack = std::max(1.f, soldier->Attack),
                                          .health = std::max(1.f, soldier->Health)};
                }
                if (const auto monster = Config::MonsterHash().Find(id)) {
                  const bool giant = monster->Type == "siege" && monster->Prefab == "GiantKing";
                  return sandbox::Fighter{.kind = giant ? "infantry" : monster->Type,
                                          .slotKind = monster->Type,
                                          .attack = 2,
                                          .health = 4};
                }
                return sandbox::Fighter{};
              },
          .middleKind =
              [](const std::string& lineup) {
                const auto row = Config::LineupHash().Find(lineup);
                const auto words = row ? Split(row->TeamOrders, ',') : std::vector<std::string>{};
                return words.size() > 1 ? words[1] : std::string("cavalry");
              }};
}

struct Pools {
  std::vector<std::string> soldiers, monsters, lineups;
};

Pools ReadPools() {
  Pools pools;
  for (const auto& soldier : Config::SoldierHash()) pools.soldiers.push_back(soldier->Id);
  for (const auto& monster : Config::MonsterHash()) {
    if (!monster->BattleParams.empty()) pools.monsters.push_back(monster->Id);
  }
  for (const auto& lineup : Config::LineupHash()) pools.lineups.push_back(lineup->Id);
  return pools;
}

proto::BattleResultSide Army(Random& dice, const Pools& pools, bool monsters) {
  proto::BattleResultSide side;
  side.lineup = pools.lineups.empty() ? "" : dice.Pick(pools.lineups);
  const int entries = dice.Range(1, 5);
  for (int i = 0; i < entries; ++i) {
    side.soldiers.push_back(MakePtr(proto::BattleSoldier{
        .configId = monsters ? dice.Pick(pools.monsters) : dice.Pick(pools.soldiers),
        .original = dice.Chance(0.1f) ? dice.Range(1, 10) : dice.Range(10, 4000)}));
  }
  if (!monsters) {
    for (int hero = dice.Range(0, 4); hero > 0; --hero) {
      side.heros.push_back(MakePtr(proto::BHero{.hid = "40000022", .star = 1, .level = 1}));
    }
    if (dice.Chance(0.4f)) side.gid = "70000001";
  }
  return side;
}

// Where a battle stands, to tell what it waits for.
std::string Describe() {
  const auto logic = Find<WarSceneLogic>();
  if (!logic) return "no battle";
  std::string text =
      Format("round {0} turn {1} start {2} over {3} turnAction {4} wall {5}\n", logic->currentRound,
             logic->currentTurn, logic->isStart, logic->isOver, logic->startTurnAction,
             logic->wallAction() ? logic->wallAction()->projectNum : -1);
  for (const auto* set : {&logic->selfSet(), &logic->enemySet()}) {
    for (const auto& squad : *set) {
      if (!squad || squad->TotalNumber() == 0) continue;
      text +=
          Format("  {0}{1} rest {2} attackDone {3} targeted {4} owes {5}+{6} wall {7} target {8}\n",
                 set == &logic->selfSet() ? "self " : "enemy ", squad->teamId, squad->RestNumber(),
                 squad->AttackDone(), squad->beTargeted, squad->shouldDieNumber,
                 squad->shouldDragonDieNumber, squad->isAttackWall,
                 squad->target ? squad->target->teamId : 0);
    }
  }
  for (const auto& dragon : {logic->selfDragonAction, logic->enemyDragonAction}) {
    if (dragon) text += Format("  dragon attends {0}\n", dragon->attendAction);
  }
  return text;
}

// Bends a made-up battle into one that no server should send: counts below 0 or far above the
// armies, targets and teams that stand nowhere, dragon shares beyond the whole, a wall's record in
// a battle without one, and turns or soldiers missing.
void Corrupt(Random& dice, proto::RoundBattleResultData& round) {
  const auto anyTeam = [&] { return static_cast<proto::BattleTeamId>(dice.Range(0, 14)); };
  const auto anyCount = [&](int32_t real) {
    switch (dice.Range(0, 5)) {
      case 0:
        return -dice.Range(1, 1000);
      case 1: {
        const std::vector<int32_t> edges{0, std::numeric_limits<int32_t>::max(),
                                         std::numeric_limits<int32_t>::min()};
        return dice.Pick(edges);
      }
      case 2:
        return dice.Range(0, 100000);
      default:
        return real;
    }
  };
  for (auto* side : {round.attackSide.get(), round.defenceSide.get()}) {
    if (!side) continue;
    for (auto& soldier : side->soldiers) {
      soldier->original = anyCount(soldier->original);
      soldier->survive = anyCount(soldier->survive);
    }
    if (dice.Chance(0.1f)) side->soldiers.clear();
  }
  if (dice.Chance(0.2f)) round.hasWall = !round.hasWall;
  for (auto& turn : round.battleTurns) {
    for (auto* records : {&turn->attackTurnTeams, &turn->defenceTurnTeams}) {
      for (auto& record : *records) {
        if (dice.Chance(0.3f)) record->teamId = anyTeam();
        if (dice.Chance(0.3f)) record->targetTeamId = anyTeam();
        record->survive = anyCount(record->survive);
        if (dice.Chance(0.3f)) record->dragonDeadPercent = dice.Range(-50, 400);
        record->isCrit = dice.Chance(0.5f);
      }
      if (dice.Chance(0.2f) && !records->empty()) records->push_back(records->front());
      if (dice.Chance(0.1f)) records->clear();
    }
    turn->attackDragon = dice.Chance(0.5f);
    turn->defenceDragon = dice.Chance(0.5f);
    if (dice.Chance(0.3f)) {
      if (!turn->wallTeam) turn->wallTeam = MakePtr<proto::WallTurnTeam>();
      turn->wallTeam->survive = anyCount(turn->wallTeam->survive);
      for (int i = dice.Range(0, 5); i > 0; --i) turn->wallTeam->targetTeamIds.push_back(anyTeam());
    } else if (dice.Chance(0.1f)) {
      turn->wallTeam = nullptr;
    }
  }
  if (dice.Chance(0.1f) && !round.battleTurns.empty()) round.battleTurns.pop_back();
  if (dice.Chance(0.05f)) round.battleTurns.clear();
}

class GeneratedBattles : public test::GameTest {
 protected:
  // Sets up the battle and, unless only the dice are to move on, plays it; false if it did not end
  // in time.
  bool Play(Random& dice, const Pools& pools, int number, bool play = true, bool corrupt = false) {
    // A hostile battle may spend its whole time limit on every turn.
    const int mostFrames = corrupt ? 8 * kMostFrames : kMostFrames;
    const BattleKind kind = dice.Pick(std::vector{BattleKind::Normal, BattleKind::Normal,
                                                  BattleKind::Hunt, BattleKind::Barbarian});
    const bool monsters = kind != BattleKind::Normal && !pools.monsters.empty();
    proto::BattleResultSide attack = Army(dice, pools, false);
    std::vector<proto::BattleResultSide> defenders;
    for (int round = dice.Chance(0.3f) ? 2 : 1; round > 0; --round) {
      defenders.push_back(Army(dice, pools, monsters));
    }
    if (kind == BattleKind::Hunt && monsters) {
      defenders.resize(1);
      defenders[0].soldiers.resize(1);
      defenders[0].soldiers[0]->original = dice.Range(300, 10001);
    }
    // Now and then the viewer defends.
    if (kind == BattleKind::Normal && dice.Chance(0.3f)) defenders[0].uids = {Data::User()->uid};
    const sandbox::BattleSetup setup{.kind = monsters ? kind : BattleKind::Normal,
                                     .hasWall = kind == BattleKind::Normal && dice.Chance(0.4f),
                                     .wallSurvive = dice.Range(500, 10001),
                                     .timestamp = 1000 + number,
                                     .maxTurns = dice.Range(1, 7)};
    auto rounds = sandbox::GenerateBattle(attack, defenders, setup, ClientLookup(), dice);
    if (corrupt) {
      for (auto& round : rounds) Corrupt(dice, *round);
    }
    if (!play) {
      if (setup.kind == BattleKind::Hunt) {
        dice.Range(1, 4);
        dice.Range(1, 20);
      }
      return true;
    }
    auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
    if (setup.kind == BattleKind::Hunt) {
      params->InitHunt(rounds, dice.Range(1, 4), dice.Range(1, 20));
    } else if (setup.kind == BattleKind::Barbarian) {
      params->InitBabarian(rounds);
    } else {
      params->InitNormal(rounds, 0);
    }
    engine::Scenes::Load(kWarScene);
    auto& loop = Inst<engine::Loop>();
    for (int frame = 0; frame < mostFrames; ++frame) {
      loop.Step(kFrame);
      const auto logic = Find<WarSceneLogic>();
      if (logic && logic->isBattleOver) return true;
    }
    return false;
  }
};

// A thousand battles in forty shards of twenty-five, so that each shard ends well within a test's
// time also on a slow or busy machine under the sanitizers, where shards of a hundred ran past ten
// minutes. A shard rolls the dice of the battles before it without playing them, so the thousand
// are the same whichever shards run.
constexpr int kShards = 40;

class AThousandBattles : public GeneratedBattles, public testing::WithParamInterface<int> {};

TEST_P(AThousandBattles, AtTheFastestSpeedAllEnd) {
  LocalData::BattleSpeedScaleIdx.Set(2);
  const Pools pools = ReadPools();
  ASSERT_FALSE(pools.soldiers.empty());
  const int shard = GetParam();
  Random dice(2026);
  const int first = shard * kBattles / kShards;
  for (int number = 0; number < first; ++number) Play(dice, pools, number, false);
  for (int number = first; number < (shard + 1) * kBattles / kShards; ++number) {
    ASSERT_TRUE(Play(dice, pools, number)) << "battle " << number << " did not end: " << Describe();
    ASSERT_EQ(Find<WarSceneLogic>()->forcedTurns, 0)
        << "battle " << number << " had a turn cut short by the time limit";
    ASSERT_EQ(engine::Time::TimeScale(), 4) << "battle " << number;
  }
}

INSTANTIATE_TEST_SUITE_P(GeneratedBattles, AThousandBattles, testing::Range(0, kShards));

// What the server sends cannot be trusted to add up: a battle whose records make no sense still
// plays to its end, at every speed.
TEST_F(GeneratedBattles, ABattleWhoseRecordsMakeNoSenseStillEnds) {
  const Pools pools = ReadPools();
  ASSERT_FALSE(pools.soldiers.empty());
  Random dice(4141);
  for (int number = 0; number < 60; ++number) {
    LocalData::BattleSpeedScaleIdx.Set(number % 3);
    ASSERT_TRUE(Play(dice, pools, number, true, true))
        << "battle " << number << " did not end: " << Describe();
  }
}

// Battles of other dice that once did not end, each played alone: in 2029/48 siege engines shoot
// at casters on their standing wall; in 2029/797 the second defender's own line-up would have put
// its squads where the rows of the first round do not stand.
struct Found {
  uint64_t seed;
  int number;
};

class FoundBattles : public GeneratedBattles, public testing::WithParamInterface<Found> {};

TEST_P(FoundBattles, AtTheFastestSpeedEnd) {
  LocalData::BattleSpeedScaleIdx.Set(2);
  const Pools pools = ReadPools();
  ASSERT_FALSE(pools.soldiers.empty());
  const auto [seed, number] = GetParam();
  Random dice(seed);
  for (int before = 0; before < number; ++before) Play(dice, pools, before, false);
  ASSERT_TRUE(Play(dice, pools, number)) << "battle " << number << " did not end: " << Describe();
}

INSTANTIATE_TEST_SUITE_P(GeneratedBattles, FoundBattles,
                         testing::Values(Found{2029, 48}, Found{2029, 797}));

}  // namespace
}  // namespace torvane::war
