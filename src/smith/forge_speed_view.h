// The speed-up dialog of the forge queue: the time left on the piece being forged, finishing it at
// once, and the speed-up goods that the lord owns or can buy.
//
//   OpenFull(ViewId::ForgeSpeedView, {{kQueueId, armor->id}});
//
// Threads: main thread only.
#pragma once

#include "config/tables/gear.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/text.h"
#include "ui/dialogs/speed_up_view.h"

namespace torvane::smith {

class ForgeSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::ForgeSpeedView;

 private:
  void SpeedBeforeData() override { SubSpeedType = SubSpeedUpType::FORGE; }
  DataType QueueDataType() const override { return DataType::ARMORS; }
  void CheckQueue() override;
};

}  // namespace torvane::smith
