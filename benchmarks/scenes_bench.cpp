// The scenes that the other cases leave out, against the sandbox: the hero war, the campaign's map,
// the dungeon's board over the city and the loading screen. With no window, a frame's work, the
// UI's drawing commands and the scene's draw list; with one, frames drawn as fast as they go.
#include <benchmark/benchmark.h>

#include <memory>

#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "engine/scene.h"
#include "tools/drive/driver.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"
#include "ui/view_id.h"
#include "ui/views.h"
#include "war/challenge/hero_war_data.h"
#include "war/challenge/hero_war_scene.h"

namespace torvane {
namespace {

void WaitForScene(bench::SandboxGame& game, std::string_view scene) {
  game.Driver().WaitUntil([scene] { return engine::Scenes::ActiveName() == scene; },
                          std::string(scene), 60);
}

// Three heroes against three, as the developer's panel sets them; a new war once one has ended.
void HeroWar(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("herowar");
  const auto start = [&] {
    const war::HeroWarDataGenerate battle(
        std::make_shared<war::HeroWarAttribute>(war::HeroWarAttribute::CreateTestData()));
    war::HeroWarSceneLogic::heroWarDataRecord() = battle.heroWarDataRecord;
    UICommon::GotoHeroWar(false);
    game.Driver().WaitUntil(
        [] {
          const auto logic = Find<war::HeroWarSceneLogic>();
          return logic && logic->isRunning();
        },
        "the hero war", 60);
  };
  start();
  game.Frames(state, inWindow, [&] {
    const auto logic = Find<war::HeroWarSceneLogic>();
    if (!logic || !logic->isRunning()) {
      state.PauseTiming();
      start();
      state.ResumeTiming();
    }
  });
}

// The campaign's map of stages, as the city's side button opens it.
void Campaign(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("campaign");
  UICommon::GotoChallenge(true);
  WaitForScene(game, kChallengeScene);
  game.Driver().Wait(2);
  game.Frames(state, inWindow, [] {});
}

// The dungeon's board on its first floor, a full view over the city, entered as a player enters it.
void Dungeon(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("dungeon");
  OpenFull(ViewId::JungleView);
  game.Driver().Wait(2);
  if (!GetOpenedView(ViewId::JungleView)) return state.SkipWithError("the dungeon did not open");
  game.Driver().TapText("Misty Grove");
  game.Driver().TapText("Enter");
  game.Driver().Wait(2);
  game.Frames(state, inWindow, [] {});
}

// The loading screen, as a return to the title shows it, while the server does not answer, so that
// it stays.
void Loading(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("loading");
  game.Servers().Stop();
  UICommon::GotoLoading();
  WaitForScene(game, kLoadScene);
  game.Driver().Wait(1);
  game.Frames(state, inWindow, [] {});
}

BENCHMARK_CAPTURE(HeroWar, frame, false)->Name("HeroWar/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Campaign, frame, false)->Name("Campaign/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Dungeon, frame, false)->Name("Dungeon/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Loading, frame, false)->Name("Loading/Frame")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeroWar, window, true)
    ->Name("Window/HeroWar")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Campaign, window, true)
    ->Name("Window/Campaign")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Dungeon, window, true)
    ->Name("Window/Dungeon")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Loading, window, true)
    ->Name("Window/Loading")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace torvane
