/*
 * Feeds the speed-up dialog with a training record's times and its soldier's name, and cuts the
 * dialog's tick short when time runs out during the guide.
 */
#include "military/train_speed_view.h"

#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/military_records.h"
#include "ui/ports/guide.h"
#include "ui/views.h"

namespace torvane::military {

void TrainSpeedView::CheckQueue() {
  const auto queue = Data::SoldierRecruitById(QueueId);
  if (!queue) return;
  SetQueueTimes(queue->stateStartTime, queue->stateEndTime, queue->originalEndTime);
  SetTargetName(Config::SoldierHash()[queue->sid]->Name);
}

void TrainSpeedView::TimeProgress() {
  const auto guide = Find<GuidePort>();
  // Without an open guide, the base class handles the end too.
  if (guide && guide->IsOpen() && StateEndTime - GameUtils::NowUTC() < 1) return CloseAll();
  SpeedUpBaseView::TimeProgress();
}

}  // namespace torvane::military
