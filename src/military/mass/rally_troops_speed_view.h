// The speed-up of a rally's joint march: the goods that shorten it, and how far it has come. It
// closes once the march is over, or the rally has turned into something else.
//
// Params: "queueId", the rally's marching troops; "closeJumpToMap" from the world map.
#pragma once

#include <optional>

#include "ui/dialogs/speed_up_view.h"

namespace torvane::military {

class RallyTroopsSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::RallyTroopsSpeedView;

 private:
  void SpeedBeforeData() override;
  DataType QueueDataType() const override { return DataType::RALLY_TASKS; }
  void SetData() override;
  void CheckQueue() override;
  bool QueueStateChanged() const override { return queueStateChanged_; }
  void OnDispose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  std::optional<int> rallyInitState_;
  bool queueStateChanged_ = false;
  bool closeJumpToMap_ = false;
};

}  // namespace torvane::military
