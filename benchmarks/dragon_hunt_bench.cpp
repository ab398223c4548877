// The dragon hunt against the sandbox: a frame of the running hunt, with its twenty dragons
// launched on their flights, the arrows shot about three times a second under gravity, the hits
// and the floating gains.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "activity/hunt/dragon_hunt_view.h"
#include "activity/hunt/param_keys.h"
#include "activity/param_keys.h"
#include "app/app.h"
#include "base/random.h"
#include "base/registry.h"
#include "benchmarks/window_frames.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tools/drive/driver.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

using activity::DragonTrainerActivityView;

constexpr float kLoginSeconds = 120;
// A shot about every third of a second of frames at the target rate.
constexpr int kFramesAShot = 10;

Ref<DragonTrainerActivityView> StartHunt(drive::Driver& driver) {
  const auto hero = MakePtr(*Data::Heros().front());
  SendCommand(CommandType::SEND_ENTER_TRAIN_DRAGON_GAME, {{kEid, std::string("80000021")},
                                                          {kEventId, int64_t{1030}},
                                                          {kEndTime, GameUtils::NowUTC() + 3600},
                                                          {activity::kHuntHeroId, hero->id},
                                                          {activity::kMedalScaleRate, 0.1f},
                                                          {activity::kSelectDataHero, hero}});
  driver.WaitUntil([] { return static_cast<bool>(GetCurrentView<DragonTrainerActivityView>()); },
                   "the hunt", 10);
  const auto hunt = GetCurrentView<DragonTrainerActivityView>();
  driver.WaitUntil([&] { return hunt->IsRunning() && hunt->FlyingDragons().size() >= 4; },
                   "dragons in the sky", 20);
  return hunt;
}

void Frames(benchmark::State& state, bool inWindow) {
  const auto folder = std::filesystem::temp_directory_path() / "torvane-bench-hunt";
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
  const auto hunt = StartHunt(*driver);

  engine::Canvas overlay;
  engine::DrawList scene;
  int frame = 0;
  const auto shoot = [&] {
    if (++frame % kFramesAShot != 0 || !hunt || !hunt->IsRunning()) return;
    const Vector2 screen = loop.ScreenSize();
    const float across = 0.2f + 0.5f * static_cast<float>(frame % 7) / 6;
    hunt->PanCallback(
        {.State = GestureState::ENDED_NOMOVE, .Position = {across * screen.x, 0.7f * screen.y}});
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

BENCHMARK(Frame)->Name("DragonHunt/Frame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/DragonHunt")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
