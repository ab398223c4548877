// The speed-up dialog of a barracks' batch. Params: "queueId", the training record's id.
#pragma once

#include "ui/dialogs/speed_up_view.h"

namespace torvane::military {

class TrainSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::TrainSpeedView;

 public:
  // During the guide every view goes when the time is up, so that the guide finds the city.
  void TimeProgress() override;

 private:
  void SpeedBeforeData() override { SpeedType = "trainSpeedup"; }
  DataType QueueDataType() const override { return DataType::SOLDIER_RECRUITS; }
  void CheckQueue() override;
};

}  // namespace torvane::military
