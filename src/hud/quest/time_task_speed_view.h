// The speed-up dialog of a running timed task; its queue id is the task's id.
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
  // A task whose time is up stays here until it is completed, for nothing, or the dialog closed.
  bool ClosesWhenTimeIsUp() const override { return false; }
};

}  // namespace torvane::hud
