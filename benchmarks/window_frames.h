// Frames drawn in a real window, for measuring the frame rate with the GPU, or Mesa's software
// renderer, in the loop. The cases that use it skip themselves where there is no display; run them
// under tools/with-display.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/window/window.h"

namespace torvane::bench {

// A window of 1280 by 720, as the game opens; false, with the case skipped, if there can be none.
inline bool OpenWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run it under tools/with-display");
    return false;
  }
  try {
    Inst<engine::Loop>().OpenWindow({.title = "torvane-bench", .width = 1280, .height = 720});
  } catch (const std::runtime_error& error) {
    state.SkipWithError(error.what());
    return false;
  }
  return true;
}

// One frame as Loop::Run() runs it, but as soon as the last is done: input, the frame's work, and
// drawing it to the window.
inline void DrawFrame() {
  auto& loop = Inst<engine::Loop>();
  auto& window = Inst<engine::Window>();
  window.PumpEvents(loop);
  loop.Step();
  window.Present(loop);
}

// The CPU time of all the process's threads, the renderer's included, in milliseconds.
inline double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Draws frames for as long as the case runs, and gives their rate and what each cost all threads:
// a figure that moves less than the rate with the load of a shared machine.
inline void DrawFrames(benchmark::State& state) {
  DrawFrame();
  const double before = ProcessCpuMs();
  for (auto _ : state) DrawFrame();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["all threads ms"] =
      (ProcessCpuMs() - before) / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

}  // namespace torvane::bench
