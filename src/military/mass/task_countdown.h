// The bar of a rally or a reinforcement on its way, on their detail screens: shown while the troops
// gather or march, filled as far as they have come, with the time left on it.
//
//   ShowTaskCountdown(*rallyTask_, UI->rallyCountDownPb);
//
// Threads: main thread only.
#pragma once

#include "core/game_utils.h"
#include "toolkit/range.h"

namespace torvane::military {

template <class Task>
void ShowTaskCountdown(const Task& task, toolkit::ProgressBar& bar) {
  using State = typename Task::RallyState;
  const bool counting = task.state == State::STATE_RALLY || task.state == State::STATE_MARCH;
  bar.SetVisible(counting);
  if (!counting) return;
  const int left = task.stateEndTime - GameUtils::NowUTC();
  const int total = task.originalEndTime - task.stateStartTime;
  bar.SetMax(100);
  if (left >= 1 && total > 0) {
    bar.SetValue(static_cast<float>(total - left) * 100.0f / static_cast<float>(total));
    bar.SetText(GameUtils::FormatLeftTime(left));
  } else {
    bar.SetValue(100);
    bar.SetText("");
  }
}

}  // namespace torvane::military
