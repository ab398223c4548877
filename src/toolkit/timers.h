// Timers on unscaled time, known by their callback: adding the same method of the same owner again
// restarts it. They end with their owner.
//
//   Timers::Add(1, Timers::kForever, {this, &Clock::Tick});
//   Timers::Remove({this, &Clock::Tick});
//
// Threads: main thread only.
#pragma once

#include "base/callback.h"

namespace torvane::toolkit::Timers {

inline constexpr int kForever = 0;

void Add(float interval, int repeat, Action action);
// Each frame.
void AddUpdate(Action action);
// Once, in the next frame.
void CallLater(Action action);
bool Exists(const Action& action);
void Remove(const Action& action);

}  // namespace torvane::toolkit::Timers
