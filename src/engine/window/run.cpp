// The half of Loop that needs a window. It is apart so that a program that never draws links none.

#include <chrono>
#include <thread>

#include "base/registry.h"
#include "engine/loop_state.h"
#include "engine/sound.h"
#include "engine/window/window.h"

namespace torvane::engine {
namespace {

// After a stall the game's time does not leap.
constexpr float kLongestFrame = 1.f / 3;
constexpr int kPausedFrameRate = 10;

}  // namespace

void Loop::OpenWindow(const WindowOptions& options) {
  Inst<Window>().Open(options);
  Inst<Window>().PumpEvents(*this);
  Sound::OpenDevice();
  state_->isRealTime = true;
}

void Loop::Run() {
  using namespace std::chrono;
  state_->isRealTime = true;
  Window& window = Inst<Window>();
  const auto draw = [&] {
    if (!window.IsShown() || state_->paused) return;
    window.Present(*this);
    state_->onDrawn.Emit();
  };
  auto lastStart = steady_clock::now(), due = lastStart;
  while (!state_->quitting) {
    std::this_thread::sleep_until(due);
    const auto start = steady_clock::now();
    const auto period =
        nanoseconds(1s) / (state_->paused ? kPausedFrameRate : state_->targetFrameRate);
    // From when the frame was due, so that oversleeping does not add up; but never catching up.
    due = std::max(due, start - period / 2) + period;
    if (window.IsShown()) {
      window.PumpEvents(*this);
      window.KeepScreenOn(state_->keepScreenOn);
    }
    const float seconds = duration<float>(start - std::exchange(lastStart, start)).count();
    state_->RunFrame(*this, std::min(seconds, kLongestFrame), draw);
  }
  state_->AnnounceQuit(*this);
}

Bitmap Loop::Capture() { return Inst<Window>().Capture(*this); }

bool Loop::SavePng(const std::string& path) { return Capture().SavePng(path); }

}  // namespace torvane::engine
