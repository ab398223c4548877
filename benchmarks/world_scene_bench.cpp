// The real world map against the sandbox, at the established lord's city: the window of 29 by 29
// tiles that the sandbox fills most, with the elements' labels, the residents' marches and the
// terrain's decoration. Without a window, a frame's work, the UI's drawing commands and the scene's
// draw list; with one, frames drawn as fast as they go.
#include <benchmark/benchmark.h>

#include "base/registry.h"
#include "benchmarks/sandbox_game.h"
#include "data/data.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/draw/draw_list.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "proto/map_elements.h"
#include "sandbox/kingdom.h"
#include "tests/support/game/map_decorations.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "ui/scene_names.h"
#include "world/scene/world_scene_logic.h"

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
    busiest_ = BusiestWindow(game_.Servers());
    const int32_t busiest = busiest_;
    driver.Tap("sceneSwitchButton");
    driver.WaitUntil([] { return engine::Scenes::ActiveName() == kWorldScene; }, "the map", 30);
    test::WaitForMapDecorations(driver, 60);
    if (const auto logic = Find<world::WorldSceneLogic>(); logic && busiest) {
      logic->CameraPosition(busiest, false);
    }
    // The clouds part, the elements arrive and the residents set out.
    driver.Wait(5);
    SetOut();
    driver.Wait(2);
  }

  // Sends the lords who live in the window out to gather, which the map draws as marches; again,
  // every ten seconds of the map's time, while fewer than half of them are on their way.
  void KeepMarching(benchmark::State& state) {
    if (++frames_ % kFramesBetweenOrders != 0) return;
    const auto logic = Find<world::WorldSceneLogic>();
    if (!logic) return;
    marchesSeen_ += logic->Marches().size();
    ++looks_;
    if (logic->Marches().size() * 2 >= lordsInWindow_) return;
    state.PauseTiming();
    SetOut();
    state.ResumeTiming();
  }

  void SetOut() {
    const int64_t self = Data::User()->uid;
    lordsInWindow_ = game_.Servers()->Read([&](sandbox::Player& player) {
      sandbox::Kingdom home(player);
      size_t lords = 0;
      for (const auto& castle : home.Around(busiest_, 14).castles) {
        if (castle->uid == self) continue;
        ++lords;
        player.ActNow(castle->name, "gather");
      }
      return lords;
    });
  }

  void StepFrame() { game_.StepFrame(); }

  void Report(benchmark::State& state) const {
    const engine::DrawList& scene = game_.SceneDrawList();
    state.counters["triangles"] =
        static_cast<double>(Triangles(scene.solid) + Triangles(scene.seeThrough));
    state.counters["shadow triangles"] = static_cast<double>(Triangles(scene.shadows));
    if (const auto logic = Find<world::WorldSceneLogic>()) {
      state.counters["elements"] = static_cast<double>(logic->Infos().size());
      state.counters["marches"] =
          looks_ ? static_cast<double>(marchesSeen_) / static_cast<double>(looks_)
                 : static_cast<double>(logic->Marches().size());
    }
  }

  int32_t Busiest() const { return busiest_; }
  bench::SandboxGame& Game() { return game_; }

 private:
  bench::SandboxGame game_{"world"};
  int32_t busiest_ = 0;
  static constexpr int kFramesBetweenOrders = 450;
  int frames_ = 0;
  size_t lordsInWindow_ = 0;
  size_t marchesSeen_ = 0;
  int looks_ = 0;
};

void IdleFrame(benchmark::State& state) {
  WorldMap map;
  for (auto _ : state) {
    map.KeepMarching(state);
    map.StepFrame();
  }
  map.Report(state);
}

// A finger drags the camera to and fro over the window, which asks for the tiles new to it.
void PanFrame(benchmark::State& state) {
  WorldMap map;
  map.Game().PanFrames(state, [&] { map.KeepMarching(state); });
  map.Report(state);
}

void InWindow(benchmark::State& state) {
  WorldMap map;
  map.Game().Frames(state, true, [&] { map.KeepMarching(state); });
  map.StepFrame();
  map.Report(state);
}

// The menu of a tapped tile: a tap on the city at the middle of the busiest window, the frames
// until the menu opens and one after, then the menu hidden again as a tap beside it would, and a
// frame.
void OpenMenu(benchmark::State& state) {
  constexpr int kMenuFrames = 90;
  WorldMap map;
  const auto logic = Find<world::WorldSceneLogic>();
  const auto camera = engine::Camera::Main();
  if (!logic || !camera || !map.Busiest()) return state.SkipWithError("no map");
  const auto tap = [&] {
    const Vector3 at =
        camera->WorldToScreenPoint(world::WorldSceneLogic::Location2CastlePoint(map.Busiest()));
    const engine::Vector2 point{at.x, at.y};  // input, as the camera, counts y up
    engine::Input::Send({.kind = engine::InputEvent::Kind::Move, .position = point});
    engine::Input::Send({.kind = engine::InputEvent::Kind::Down, .position = point});
    map.StepFrame();
    engine::Input::Send({.kind = engine::InputEvent::Kind::Up, .position = point});
    // A city greys for a moment before its menu opens.
    for (int frame = 0; frame < kMenuFrames && !logic->IsMenuVisible(); ++frame) map.StepFrame();
    map.StepFrame();
    const bool shown = logic->IsMenuVisible();
    logic->HideMenu();
    map.StepFrame();
    return shown;
  };
  // What is under the pointer is known from the frame after it moves there.
  tap();
  if (!tap()) return state.SkipWithError("the tap opened no menu");
  for (auto _ : state) tap();
  map.Report(state);
}

BENCHMARK(OpenMenu)->Name("View/WorldMenu")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(IdleFrame)->Name("World/RealIdleFrame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(PanFrame)->Name("World/RealPanFrame")->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(InWindow)->Name("Window/WorldReal")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace torvane
