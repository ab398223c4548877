// The real world map against the sandbox, at the established lord's city: the window of 29 by 29
// tiles that the sandbox fills most, with the elements' labels, the residents' marches and the
// terrain's decoration. Without a window, a frame's work, the UI's drawing commands and the scene's
// draw list; with one, frames drawn as fast as they go.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "data/local_data.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "proto/map_elements.h"
#include "sandbox/kingdom.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "ui/scene_names.h"
#include "world/scene/world_scene_logic.h"
#include "world/terrain/map_data.h"

namespace torvane {
namespace {

// Of the places where a lord lives, the one whose window of the map holds the most elements.
int32_t BusiestWindow(test::SteppedSandbox& servers) {
  int32_t busiest = 0;
  size_t most = 0;
  servers->Edit([&](sandbox::Player& player) {
    sandbox::Kingdom home(player);
    for (const auto& lord : home.Lords()) {
      const sandbox::MapElements seen = home.Around(lord->xy, 14);
      const size_t count =
          seen.castles.size() + seen.mines.size() + seen.monsters.size() + seen.barbarians.size() +
          seen.treasures.size() + seen.occupyTroops.size() + seen.unionCastles.size() +
          seen.vortexes.size() + seen.temples.size() + seen.trials.size() + seen.troops.size();
      if (count > most) {
        most = count;
        busiest = lord->xy;
      }
    }
  });
  return busiest;
}

int64_t Triangles(const std::vector<engine::DrawList::MeshBatch>& batches) {
  int64_t triangles = 0;
  for (const auto& batch : batches) {
    triangles += static_cast<int64_t>(batch.indexCount / 3) * batch.instanceCount;
  }
  return triangles;
}

class WorldMap {
 public:
  WorldMap() {
    auto& driver = game_.Driver();
    LocalData::SetRoleRenamed();
    driver.Wait(2);
    const int32_t busiest = BusiestWindow(game_.Servers());
    driver.Tap("sceneSwitchButton");
    driver.WaitUntil([] { return engine::Scenes::ActiveName() == kWorldScene; }, "the map", 30);
    // The decoration files are read on a thread of their own, on real time.
    driver.WaitUntil(
        [] {
          if (world::MapData::Inst().IsReadMapTree()) return true;
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          return false;
        },
        "the decoration files", 60);
    if (const auto logic = Find<world::WorldSceneLogic>(); logic && busiest) {
      logic->CameraPosition(busiest, false);
    }
    // The clouds part, the elements arrive and the residents set out.
    driver.Wait(5);
  }

  void StepFrame() {
    auto& loop = Inst<engine::Loop>();
    loop.Step();
    overlay_.Reset(loop.ScreenSize());
    loop.onOverlayDraw.Emit(overlay_);
    scene_.CollectScene(loop.ScreenSize().x / loop.ScreenSize().y);
  }

  void Report(benchmark::State& state) const {
    state.counters["triangles"] =
        static_cast<double>(Triangles(scene_.solid) + Triangles(scene_.seeThrough));
    state.counters["shadow triangles"] = static_cast<double>(Triangles(scene_.shadows));
    if (const auto logic = Find<world::WorldSceneLogic>()) {
      state.counters["elements"] = static_cast<double>(logic->Infos().size());
    }
  }

 private:
  bench::SandboxGame game_{"world"};
  engine::Canvas overlay_;
  engine::DrawList scene_;
};

void IdleFrame(benchmark::State& state) {
  WorldMap map;
  for (auto _ : state) map.StepFrame();
  map.Report(state);
}

// A finger drags the camera to and fro over the window, which asks for the tiles new to it.
void PanFrame(benchmark::State& state) {
  WorldMap map;
  auto& loop = Inst<engine::Loop>();
  const engine::Vector2 centre = loop.ScreenSize() * 0.5f;
  engine::Input::Send({.kind = engine::InputEvent::Kind::Move, .position = centre});
  engine::Input::Send({.kind = engine::InputEvent::Kind::Down, .position = centre});
  map.StepFrame();
  int frame = 0;
  for (auto _ : state) {
    const float offset =
        8.f * static_cast<float>((frame % 120 < 60) ? frame % 60 : 60 - frame % 60);
    ++frame;
    engine::Input::Send(
        {.kind = engine::InputEvent::Kind::Move, .position = centre + engine::Vector2(offset, 0)});
    map.StepFrame();
  }
  engine::Input::Send({.kind = engine::InputEvent::Kind::Up, .position = centre});
  map.StepFrame();
  map.Report(state);
}

void InWindow(benchmark::State& state) {
  WorldMap map;
  if (!bench::OpenWindow(state)) return;
  bench::DrawFrames(state);
  map.StepFrame();
  map.Report(state);
}

BENCHMARK(IdleFrame)->Name("World/RealIdleFrame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(PanFrame)->Name("World/RealPanFrame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/WorldReal")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
