// A client logged in against a fresh stepped sandbox and standing in the city, for the cases that
// measure frames of one of the game's scenes, in a real window or with no window at all.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "app/app.h"
#include "base/files.h"
#include "base/random.h"
#include "base/registry.h"
#include "benchmarks/window_frames.h"
#include "engine/draw/canvas.h"
#include "engine/draw/draw_list.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "tests/support/sandbox/stepped_sandbox.h"
#include "tools/drive/driver.h"
#include "ui/scene_names.h"

namespace torvane::bench {

// The process's resident memory, in MB.
inline double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// What the process holds at the end of a case, and how much it grew for each 1000 of its `runs`
// since it held `before` MB.
inline void CountResidentGrowth(benchmark::State& state, double before, int64_t runs) {
  state.counters["resident MB"] = ResidentMegabytes();
  state.counters["growth KB per 1000"] = (ResidentMegabytes() - before) * 1024 * 1000 /
                                         static_cast<double>(std::max<int64_t>(runs, 1));
}

class SandboxGame {
 public:
  // Starts the client in a fresh folder of its own, which no other run beside it shares, and waits
  // for the city.
  explicit SandboxGame(const std::string& name) {
    servers_.emplace();
    servers_->PointClientAtIt();
    Inst<Random>().Seed(1);
    app::Start({folder_.path() / name, ""});
    Inst<engine::Loop>().Step();
    driver_.emplace();
    driver_->WaitUntil([] { return engine::Scenes::ActiveName() == kCityScene; }, "the city",
                       kLoginSeconds);
  }
  SandboxGame(const SandboxGame&) = delete;
  SandboxGame& operator=(const SandboxGame&) = delete;
  ~SandboxGame() {
    driver_.reset();
    EndRun();
  }

  drive::Driver& Driver() { return *driver_; }
  test::SteppedSandbox& Servers() { return *servers_; }

  // Runs the case's frames, `beforeFrame` first in each: drawn to a window of 1280 by 720, with
  // their rate and what each cost all threads; or, with no window, the frame's work, the overlay
  // and the scene's draw list, which is what the loop would hand to the window.
  void Frames(benchmark::State& state, bool inWindow, const std::function<void()>& beforeFrame) {
    if (inWindow) {
      if (!OpenWindow(state)) return;
      DrawFrame();
      const double before = ProcessCpuMs();
      for (auto _ : state) {
        beforeFrame();
        DrawFrame();
      }
      state.counters["fps"] =
          benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
      state.counters["all threads ms"] =
          (ProcessCpuMs() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
      return;
    }
    for (auto _ : state) {
      beforeFrame();
      StepFrame();
    }
  }

  // The case's frames, with no window, while a finger drags the camera to and fro from the middle
  // of the screen: two seconds one way and two back, at 8 pixels a frame. `beforeFrame` runs in
  // each, after the finger has moved.
  void PanFrames(benchmark::State& state, const std::function<void()>& beforeFrame) {
    const engine::Vector2 centre = Inst<engine::Loop>().ScreenSize() * 0.5f;
    engine::Input::Send({.kind = engine::InputEvent::Kind::Move, .position = centre});
    engine::Input::Send({.kind = engine::InputEvent::Kind::Down, .position = centre});
    StepFrame();
    int frame = 0;
    for (auto _ : state) {
      const float offset =
          8.f * static_cast<float>((frame % 120 < 60) ? frame % 60 : 60 - frame % 60);
      ++frame;
      engine::Input::Send({.kind = engine::InputEvent::Kind::Move,
                           .position = centre + engine::Vector2(offset, 0)});
      beforeFrame();
      StepFrame();
    }
    engine::Input::Send({.kind = engine::InputEvent::Kind::Up, .position = centre});
    StepFrame();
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

  // What the last StepFrame() collected of the scene.
  const engine::DrawList& SceneDrawList() const { return scene_; }

 private:
  static constexpr float kLoginSeconds = 120;

  engine::Canvas overlay_;
  engine::DrawList scene_;

  TempFolder folder_;
  std::optional<test::SteppedSandbox> servers_;
  std::optional<drive::Driver> driver_;
};

}  // namespace torvane::bench
