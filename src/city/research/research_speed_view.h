// The speed-up dialog of a research; its queue id is the technology's record id.
#pragma once

#include "config/tables/research.h"
#include "data/data.h"
#include "ui/dialogs/speed_up_view.h"

namespace torvane::city {

class ResearchSpeedView : public SpeedUpBaseView {
 public:
  static constexpr ViewId kId = ViewId::ResearchSpeedView;

 private:
  void SpeedBeforeData() override { SpeedType = "researchSpeedup"; }
  DataType QueueDataType() const override { return DataType::TECHNOLOGYS; }
  void CheckQueue() override {
    const auto research = Data::TechnologyById(QueueId);
    if (!research) return;
    SetQueueTimes(research->stateStartTime, research->stateEndTime, research->originalEndTime);
    SetTargetName(Config::TechnologyHash()[research->tid]->Name);
  }
};

}  // namespace torvane::city
