// The speed-up dialog of a running timed task. Params: "queueId", the task's id.
#pragma once

#include "ui/dialogs/speed_up_view.h"

namespace torvane::hud {

class TimeTaskSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::TimeTaskSpeedView;

 private:
  void SpeedBeforeData() override;
  DataType QueueDataType() const override { return DataType::TIME_TASKS; }
  void CheckQueue() override;
};

}  // namespace torvane::hud
