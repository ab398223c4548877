// The insides of the frame loop, shared by its stepping half (loop.cpp) and its windowed half
// (window/run.cpp). Internal to the engine.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

#include "engine/loop.h"

namespace torvane::engine {

struct MainQueue::State {
  std::mutex mutex;
  std::condition_variable allDone;
  std::vector<std::function<void()>> posted;
  int pendingWork = 0;
  bool gaveUpWaiting = false;  // Work did not finish once; a stepped loop waits for it no more.
  bool isOpen = true;
};

struct Loop::State {
  static constexpr int64_t kSteppedEpochMs = 1'767'614'400'000;  // Monday 5 January 2026, noon UTC

  struct Timer : Object {
    explicit Timer(Action action) : action(std::move(action)) {}
    Action action;
  };
  struct Timeline {
    double now = 0;
    float delta = 0;
    std::multimap<double, Ref<Timer>> timers;  // by the time they are due
  };

  Timeline& On(Clock clock) { return clock == Clock::Scaled ? scaled : unscaled; }
  void RunFrame(Loop& loop, float seconds, const std::function<void()>& draw);
  void AnnounceQuit(Loop& loop);

  Timeline scaled, unscaled;
  float timeScale = 1;
  double fixedTime = 0;
  int64_t frameCount = 0;
  bool isRealTime = false;
  double steppedWallClockMs = kSteppedEpochMs;

  std::vector<Action> nextFrame, endOfFrame;
  std::shared_ptr<MainQueue::State> mainQueue = std::make_shared<MainQueue::State>();
  // After the tweens. Animators join it when the first one is made.
  Event<> onAnimate;
  // After each fixed step's FixedUpdate.
  Event<> onFixedStep;
  // After a frame is really drawn, and after every stepped frame.
  Event<> onDrawn;

  Vector2 screenSize{WindowOptions().width, WindowOptions().height};
  int targetFrameRate = 30;
  bool keepScreenOn = false;
  bool paused = false, quitting = false, quitAnnounced = false, inFrame = false;

 private:
  void RunFixedSteps();
  std::vector<Ref<Timer>> TakeDueTimers();
};

}  // namespace torvane::engine
