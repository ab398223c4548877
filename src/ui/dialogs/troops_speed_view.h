// The speed-up dialog of a march: one of the player's own troops, or one of a rally or a garrison
// given as "rallyTroopsData". It closes when the march arrives or turns into something else.
//
//   OpenFull(ViewId::TroopsSpeedView, {{kQueueId, troops->id}, {kCloseJumpToMap, true}});
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <vector>

#include "proto/military_records.h"
#include "proto/rally.h"
#include "ui/dialogs/speed_up_view.h"

namespace torvane {

class TroopsSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::TroopsSpeedView;

  // The rally's or the garrison's troops have been refreshed.
  void UpdateRallyTroops(const std::vector<Ptr<proto::TroopsData>>& troops);
  // The rally's or the garrison's troop it shows, or null for one of the player's own.
  const Ptr<proto::TroopsData>& RallyTroops() const { return rallyTroopsData_; }

 private:
  void SpeedBeforeData() override;
  DataType QueueDataType() const override { return DataType::TROOPSS; }
  void SetData() override;
  void CheckQueue() override;
  bool QueueStateChanged() const override { return queueStateChanged_; }
  void OnDispose() override;

  Ptr<proto::TroopsData> rallyTroopsData_;
  std::optional<int> initialState_;
  bool queueStateChanged_ = false;
  bool closeJumpToMap_ = false;
};

}  // namespace torvane
