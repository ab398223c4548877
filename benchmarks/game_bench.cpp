// The whole client against the sandbox, in the established lord's city, with no window: what a
// frame, a start and a camera move cost the CPU. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "app/app.h"
#include "base/random.h"
#include "base/registry.h"
#include "benchmarks/window_frames.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/city_records.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tools/drive/city.h"
#include "tools/drive/driver.h"
#include "ui/param_keys.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane {
namespace {

constexpr float kLoginSeconds = 120;

std::filesystem::path FreshFolder() {
  const auto folder = std::filesystem::temp_directory_path() / "torvane-bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The process's resident memory, in MB.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A client that has come into the city, and the sandbox that it talks to.
class City {
 public:
  City() {
    servers_.emplace();
    servers_->PointClientAtIt();
    Inst<Random>().Seed(1);
    app::Start({FreshFolder(), ""});
    Inst<engine::Loop>().Step();
    driver_.emplace();
    driver_->WaitUntil([] { return engine::Scenes::ActiveName() == kCityScene; }, "the city",
                       kLoginSeconds);
    driver_->Wait(2);  // The views of the city open, and the pushes after login arrive.
  }
  ~City() {
    driver_.reset();
    EndRun();
  }

  // A frame as the window runs it, short of the GPU: the frame's work, then the UI's drawing
  // commands and the scene's draw list.
  void StepFrame() {
    auto& loop = Inst<engine::Loop>();
    loop.Step();
    overlay_.Reset(loop.ScreenSize());
    loop.onOverlayDraw.Emit(overlay_);
    scene_.CollectScene(loop.ScreenSize().x / loop.ScreenSize().y);
  }

 private:
  engine::Canvas overlay_;
  engine::DrawList scene_;
  std::optional<test::SteppedSandbox> servers_;
  std::optional<drive::Driver> driver_;
};

// From the first frame to the city scene with its views open; the sandbox answers at once.
void ToCity(benchmark::State& state) {
  for (auto _ : state) {
    City city;
  }
}

// One frame of the city with nothing happening.
void IdleFrame(benchmark::State& state) {
  City city;
  for (auto _ : state) city.StepFrame();
  state.counters["resident MB"] = ResidentMegabytes();
}

// One frame of the city while a finger drags the camera to and fro.
void PanFrame(benchmark::State& state) {
  City city;
  auto& loop = Inst<engine::Loop>();
  const engine::Vector2 centre = loop.ScreenSize() * 0.5f;
  int frame = 0;
  engine::Input::Send({.kind = engine::InputEvent::Kind::Move, .position = centre});
  engine::Input::Send({.kind = engine::InputEvent::Kind::Down, .position = centre});
  city.StepFrame();
  for (auto _ : state) {
    // Two seconds one way and two back, at 8 pixels a frame.
    const float offset =
        8.f * static_cast<float>((frame % 120 < 60) ? frame % 60 : 60 - frame % 60);
    ++frame;
    engine::Input::Send(
        {.kind = engine::InputEvent::Kind::Move, .position = centre + engine::Vector2(offset, 0)});
    city.StepFrame();
  }
  engine::Input::Send({.kind = engine::InputEvent::Kind::Up, .position = centre});
  city.StepFrame();
}

// Opening the upgrade view of the castle and letting it come to rest, then closing it. The view's
// show animation runs on unscaled time, so the frames of one opening are stepped until it has
// opened; the resident memory must not grow with the openings.
void OpenUpgrade(benchmark::State& state) {
  City city;
  const int64_t castle = drive::BuildingOfKind("castle")->id;
  const auto openOnce = [&] {
    OpenFull(ViewId::BuildUpgradeView, {{kType, "upgrade"}, {kBuildingId, castle}});
    city.StepFrame();
    CloseAll();
    city.StepFrame();
  };
  for (int warm = 0; warm < 10; ++warm) openOnce();
  const double before = ResidentMegabytes();
  int64_t openings = 0;
  for (auto _ : state) {
    openOnce();
    ++openings;
  }
  state.counters["resident MB"] = ResidentMegabytes();
  state.counters["growth KB per 1000"] = (ResidentMegabytes() - before) * 1024 * 1000 /
                                         static_cast<double>(std::max<int64_t>(openings, 1));
}

// The idle city drawn in a real window.
void CityInWindow(benchmark::State& state) {
  City city;
  if (!bench::OpenWindow(state)) return;
  bench::DrawFrames(state);
  state.counters["resident MB"] = ResidentMegabytes();
}

BENCHMARK(ToCity)->Name("Start/ToCity")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(IdleFrame)->Name("City/IdleFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(PanFrame)->Name("City/PanFrame")->Unit(benchmark::kMillisecond);
BENCHMARK(CityInWindow)->Name("Window/City")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OpenUpgrade)->Name("View/OpenUpgrade")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
}  // namespace torvane
