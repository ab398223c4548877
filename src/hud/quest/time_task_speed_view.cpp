/*
 * Gives the speed-up dialog's base class the times and name of the timed task found by QueueId.
 */
#include "hud/quest/time_task_speed_view.h"

#include "config/tables/quests.h"
#include "data/data.h"

namespace torvane::hud {

void TimeTaskSpeedView::SpeedBeforeData() { SubSpeedType = SubSpeedUpType::TIME_TASK; }

void TimeTaskSpeedView::CheckQueue() {
  const auto task = Data::TimeTaskById(QueueId);
  if (!task) {
    // Zero stands for no task left.
    StateEndTime = 0;
    return;
  }
  SetQueueTimes(task->startTime, task->endTime, task->originalEndTime);
  SetTargetName(Config::TimeTaskHash()[task->tid]->Name);
}

}  // namespace torvane::hud
