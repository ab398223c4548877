/*
 * Runs actions after an interval or frame by frame, from the update of one shared Clockwork that
 * is made when the first action is added. An action has at most one live timer, as Add ends the
 * former one. Ending a timer just empties its action; the entry itself goes at the start of the
 * next update.
 */
#include "toolkit/timers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "base/registry.h"
#include "engine/loop.h"

namespace torvane::toolkit::Timers {
namespace {

// Frame lengths do not add up exactly.
constexpr float kSlack = 1e-4f;

struct Timer {
  Action action;  // empty once it has ended
  float interval;
  int repeat;
  int64_t addedInFrame;
  float elapsed = 0;
};

class Clockwork : public Object {
 public:
  Clockwork() { Inst<engine::Loop>().onOverlayUpdate.Add(this, &Clockwork::Update); }

  std::vector<std::shared_ptr<Timer>> timers;

 private:
  void Update() {
    std::erase_if(timers, [](const auto& timer) { return !timer->action; });
    // Works on a copy of the pointers, so that an action may add timers while the loop runs. Those
    // wait for the next frame.
    for (const auto& timer : std::vector(timers)) {
      if (timer->addedInFrame == engine::Time::FrameCount()) continue;
      timer->elapsed += engine::Time::UnscaledDeltaTime();
      if (timer->elapsed + kSlack < timer->interval) continue;
      // After a long frame it runs once, not once for each interval missed.
      timer->elapsed -= timer->interval;
      if (timer->elapsed > timer->interval) timer->elapsed = 0;
      const Action action = timer->action;
      // Ended before its last run, so that the action can add itself again from within.
      if (timer->repeat > 0 && --timer->repeat == 0) timer->action = nullptr;
      Guarded(action);
    }
  }
};

Timer* Find(const Action& action) {
  const auto* clockwork = InstIfMade<Clockwork>();
  // An empty action is refused, because it would match the timers that have ended.
  if (!clockwork || !action) return nullptr;
  const auto found = std::ranges::find(clockwork->timers, action, &Timer::action);
  return found == clockwork->timers.end() ? nullptr : found->get();
}

}  // namespace

void Add(float interval, int repeat, Action action) {
  Remove(action);
  Inst<Clockwork>().timers.push_back(std::make_shared<Timer>(
      Timer{std::move(action), interval, repeat, engine::Time::FrameCount()}));
}

void AddUpdate(Action action) {
  if (Timer* timer = Find(action); timer && timer->interval == 0 && timer->repeat == kForever)
    return;
  Add(0, kForever, std::move(action));
}

void CallLater(Action action) {
  // Asking again in every frame must not put it off for ever.
  if (Timer* timer = Find(action); timer && timer->interval == 0 && timer->repeat == 1) return;
  Add(0, 1, std::move(action));
}

bool Exists(const Action& action) { return Find(action) != nullptr; }

void Remove(const Action& action) {
  if (Timer* timer = Find(action)) timer->action = nullptr;
}

}  // namespace torvane::toolkit::Timers
