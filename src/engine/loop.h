// The frame loop: time, work that is put off, and the application's life cycle.
//
//   engine::After(0.5f, {this, &Chest::Open});
//   engine::AtEndOfFrame({this, [this] { Push(view); }});
//   co_await engine::Seconds(2);
//
// A frame runs, in this order: input; what other threads posted; Start of new behaviours; fixed
// steps; Update; next-frame work and waits that are due; tweens; animators; LateUpdate; drawing;
// end-of-frame work; freeing what was disposed. Every callback is guarded.
//
// Threads: main thread only, except MainQueue and PendingWork.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/callback.h"
#include "base/routine.h"
#include "engine/math.h"

namespace torvane::engine {

class Bitmap;

inline constexpr float kFixedDeltaTime = 0.02f;

// Scaled time follows Time::SetTimeScale, and stands still at 0.
enum class Clock { Scaled, Unscaled };

namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
float DeltaTime(Clock clock);
// Seconds from the start of the run to the start of this frame.
double Now(Clock clock = Clock::Scaled);
int64_t FrameCount();
float TimeScale();
void SetTimeScale(float scale);
// The device's clock, in milliseconds since 1970 UTC. Read it here and nowhere else: under test it
// starts at a fixed date and moves only with the stepped frames.
int64_t WallClockMs();
}  // namespace Time

// Each runs its action once, in the order requested.
void InNextFrame(Action action);
// Work requested by end-of-frame work still runs in the same frame.
void AtEndOfFrame(Action action);
// Disposing the result cancels it.
Ref<Object> After(float seconds, Action action, Clock clock = Clock::Scaled);

// The same, as waits of a routine.
Wait NextFrame();
Wait EndOfFrame();
Wait Seconds(float seconds, Clock clock = Clock::Scaled);

// Hands results from other threads to the main thread. Take a copy on the main thread and use it
// from any; it may outlive the run, and then drops what it is given.
class MainQueue {
 public:
  static MainQueue Current();

  // Runs in a later frame, never in the current one.
  void Post(Action action) const;
  // Calls `callback` with the given values.
  template <class... Args, class... Values>
  void Post(Callback<void(Args...)> callback, Values... values) const {
    PostCall(
        [callback = std::move(callback), ... values = std::move(values)] { callback(values...); });
  }

  struct State;

 private:
  void PostCall(std::function<void()> call) const;

  std::shared_ptr<State> state_;
};

// Held by work on another thread until it has posted its result. A stepped loop waits for all such
// work before each frame, so that tests neither sleep nor race; the real loop ignores it. Made on
// the main thread; moved to and dropped on any.
class PendingWork {
 public:
  PendingWork();

 private:
  std::shared_ptr<void> token_;
};

struct WindowOptions {
  std::string title;
  int width = 1280;
  int height = 720;
};

// Inst<Loop>(). Without Run() it has no window, no graphics context and no sound, and moves only
// when it is stepped.
class Loop : public Object {
 public:
  Loop();
  ~Loop() override;

  // Opens the window. Throws std::runtime_error, with a line for the user, if it cannot.
  void OpenWindow(const WindowOptions& options);
  // Runs frames in real time until Quit().
  void Run();

  // Runs one frame of the given length, or of the target frame rate's, and moves the wall clock.
  // Before it, waits for the work that holds a PendingWork; throws std::runtime_error, running no
  // frame, if that takes more than a minute or a handler of onBeforeStep throws.
  void Step();
  void Step(float seconds);
  // Runs frames of the usual length for that long.
  void Advance(float seconds);
  void SetWallClockMs(int64_t milliseconds);
  // Draws the current state, with or without a window. Throws if there is no OpenGL ES 3.
  Bitmap Capture();
  bool SavePng(const std::string& path);

  // In pixels.
  Vector2 ScreenSize() const;
  // Stands in for resizing the window where there is none.
  void SetScreenSize(Vector2 pixels);

  int TargetFrameRate() const;
  void SetTargetFrameRate(int framesPerSecond);
  void KeepScreenOn(bool on);

  // What minimising and restoring the window does.
  void SetPaused(bool paused);
  // Ends Run() after this frame.
  void Quit();
  bool IsQuitting() const;

  Event<bool> onPause;
  Event<bool> onFocus;
  Event<> onQuit;
  Event<> onResize;
  // Before each stepped frame: where a test lets its servers catch up. What a handler throws goes
  // on to Step's caller, and the frame does not run.
  Event<> onBeforeStep;
  // Once the clock has moved to a stepped frame, just before it runs.
  Event<> onStepTime;
  // For what lies over the scene, the toolkit's stage: its input comes before the behaviours'
  // Update, its update after their LateUpdate, and it draws only when a frame is really drawn.
  Event<> onOverlayInput;
  Event<> onOverlayUpdate;
  Event<class Canvas&> onOverlayDraw;

  struct State;
  State& Internals() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace torvane::engine
