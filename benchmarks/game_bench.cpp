// The whole client against the sandbox, in the established lord's city, with no window: what a
// frame, a start and a camera move cost the CPU. Nothing is rasterised.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "benchmarks/sandbox_game.h"
#include "benchmarks/window_frames.h"
#include "proto/city_records.h"
#include "tools/drive/city.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using bench::ResidentMegabytes;

// A client that has come into the city, and the sandbox that it talks to.
class City : public bench::SandboxGame {
 public:
  City() : SandboxGame("city") {
    Driver().Wait(2);  // The views of the city open, and the pushes after login arrive.
  }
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
  city.PanFrames(state, [] {});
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
  bench::CountResidentGrowth(state, before, openings);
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
