// The dragon cave with its screen, against the sandbox: a frame while the player shoots at the
// evil dragon, arrows in the air, drops flying into the strip and, at each kill, the walk to the
// next dragon.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "app/app.h"
#include "base/random.h"
#include "base/registry.h"
#include "benchmarks/window_frames.h"
#include "dragon/cave/dragon_cave_scene.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tools/drive/driver.h"
#include "ui/scene_names.h"
#include "ui/scene_switch.h"

namespace torvane {
namespace {

constexpr float kLoginSeconds = 120;
// A shot about every half second of frames at the target rate.
constexpr int kFramesAShot = 22;

void Frames(benchmark::State& state, bool inWindow) {
  const auto folder = std::filesystem::temp_directory_path() / "torvane-bench-cave";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::optional<test::SteppedSandbox> servers;
  servers.emplace();
  servers->PointClientAtIt();
  Inst<Random>().Seed(1);
  app::Start({folder, ""});
  auto& loop = Inst<engine::Loop>();
  loop.Step();
  std::optional<drive::Driver> driver;
  driver.emplace();
  driver->WaitUntil([] { return engine::Scenes::ActiveName() == kCityScene; }, "the city",
                    kLoginSeconds);
  UICommon::GotoDragonCave();
  driver->WaitUntil(
      [] {
        const auto cave = Find<dragon::DragonCaveSceneLogic>();
        return cave && !cave->IsMoving();
      },
      "the cave", 60);
  engine::Canvas overlay;
  engine::DrawList scene;
  int frame = 0;
  const auto shoot = [&] {
    if (++frame % kFramesAShot != 0) return;
    const auto cave = Find<dragon::DragonCaveSceneLogic>();
    if (cave && !cave->isMovingToNewDragon) cave->OnClickDragon(frame % 2 == 0);
  };
  if (inWindow) {
    if (!bench::OpenWindow(state)) {
      driver.reset();
      return EndRun();
    }
    bench::DrawFrame();
    const double before = bench::ProcessCpuMs();
    for (auto _ : state) {
      shoot();
      bench::DrawFrame();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["all threads ms"] =
        (bench::ProcessCpuMs() - before) /
        static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    driver.reset();
    return EndRun();
  }
  for (auto _ : state) {
    shoot();
    loop.Step();
    overlay.Reset(loop.ScreenSize());
    loop.onOverlayDraw.Emit(overlay);
    scene.CollectScene(loop.ScreenSize().x / loop.ScreenSize().y);
  }
  driver.reset();
  EndRun();
}

void Frame(benchmark::State& state) { Frames(state, false); }
void InWindow(benchmark::State& state) { Frames(state, true); }

BENCHMARK(Frame)->Name("DragonCave/Frame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/DragonCave")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
