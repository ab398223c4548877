// The dragon cave with its screen, against the sandbox: a frame while the player shoots at the
// evil dragon, arrows in the air, drops flying into the strip and, at each kill, the walk to the
// next dragon.
#include <benchmark/benchmark.h>

#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "tools/drive/driver.h"
#include "ui/scene_switch.h"

namespace torvane {
namespace {

// A shot about every half second of frames at the target rate.
constexpr int kFramesAShot = 22;

void Frames(benchmark::State& state, bool inWindow) {
  bench::SandboxGame game("cave");
  UICommon::GotoDragonCave();
  game.Driver().WaitUntil(
      [] {
        const auto cave = Find<dragon::DragonCaveSceneLogic>();
        return cave && !cave->IsMoving();
      },
      "the cave", 60);
  int frame = 0;
  game.Frames(state, inWindow, [&] {
    if (++frame % kFramesAShot != 0) return;
    const auto cave = Find<dragon::DragonCaveSceneLogic>();
    if (cave && !cave->isMovingToNewDragon) cave->OnClickDragon(frame % 2 == 0);
  });
}
void Frame(benchmark::State& state) { Frames(state, false); }
void InWindow(benchmark::State& state) { Frames(state, true); }

BENCHMARK(Frame)->Name("DragonCave/Frame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/DragonCave")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
