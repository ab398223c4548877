// The real battle scene with no window: a frame of the largest battle that the sample game can
// field, both sides at their fullest with heroes and dragons and a wall between them.
#include <benchmark/benchmark.h>

#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "data/local_data.h"
#include "tools/drive/driver.h"
#include "ui/scene_switch.h"
#include "war/war_scene_logic.h"

namespace torvane {
namespace {

Ptr<proto::BattleResultSide> FullSide(std::vector<int64_t> uids) {
  auto side = MakePtr<proto::BattleResultSide>();
  side->uids = std::move(uids);
  side->gid = "70000001";
  for (int hero = 0; hero < 3; ++hero) {
    side->heros.push_back(MakePtr(proto::BHero{.hid = "40000022", .star = 1, .level = 1}));
  }
  for (const char* id : {"13000001", "13000002", "13000003", "13000004"}) {
    side->soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = id, .original = 9000, .survive = 8000}));
  }
  return side;
}

// Every squad strikes in every turn, the wall fires at three squads, and both dragons fly.
Ptr<proto::RoundBattleResultData> FullRound() {
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->timestamp = 1;
  round->hasWall = true;
  round->attackSide = FullSide({});
  round->defenceSide = FullSide({1});
  int left = 3000;
  for (int t = 0; t < 12; ++t, left -= 200) {
    auto turn = MakePtr<proto::BattleTurn>();
    turn->attackDragon = turn->defenceDragon = true;
    for (int team = 1; team <= 12; ++team) {
      const auto id = static_cast<proto::BattleTeamId>(team);
      const auto enemy = static_cast<proto::BattleTeamId>(t < 4 ? 13 : (team + t) % 12 + 1);
      turn->attackTurnTeams.push_back(MakePtr(proto::BattleTurnTeam{
          .teamId = id, .targetTeamId = enemy, .dragonDeadPercent = 20, .survive = left}));
      turn->defenceTurnTeams.push_back(MakePtr(proto::BattleTurnTeam{
          .teamId = id,
          .targetTeamId = static_cast<proto::BattleTeamId>((team + 5) % 12 + 1),
          .dragonDeadPercent = 20,
          .survive = left}));
    }
    if (t < 4) {
      turn->wallTeam =
          MakePtr(proto::WallTurnTeam{.targetTeamIds = {proto::BattleTeamId::TEAM_INFANTRY_1,
                                                        proto::BattleTeamId::TEAM_CAVALRY_2,
                                                        proto::BattleTeamId::TEAM_MASTER_3},
                                      .survive = 10000 - 2500 * (t + 1)});
    }
    round->battleTurns.push_back(turn);
  }
  return round;
}

// Logs in against a fresh sandbox and comes into the city; `start` then opens the fullest battle at
// speed 4, and again whenever the last one has ended, so that a battle replays from its start.
void Frames(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("battle");
  // At the fastest of the battle's speeds, as a player who has chosen it once watches every battle.
  LocalData::BattleSpeedScaleIdx.Set(2);
  const auto start = [&] {
    auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
    params->InitNormal({FullRound()}, 0);
    UICommon::GotoWar(true);
    game.Driver().WaitUntil(
        [] { return Find<war::WarSceneLogic>() && Find<war::WarSceneLogic>()->isStart; },
        "the first turn", 60);
  };
  start();
  game.Frames(state, inWindow, [&] {
    const auto logic = Find<war::WarSceneLogic>();
    if (!logic || logic->isOver) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  });
  state.counters["speed"] = engine::Time::TimeScale();
}

void Frame(benchmark::State& state) { Frames(state, false); }
void InWindow(benchmark::State& state) { Frames(state, true); }

BENCHMARK(Frame)->Name("Battle/RealScene")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/BattleReal")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
