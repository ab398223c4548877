#include "military/mass/rally_troops_speed_view.h"

#include "data/data.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"

namespace torvane::military {

void RallyTroopsSpeedView::SpeedBeforeData() {
  SpeedType = "rallyTroopSpeedup";
  closeJumpToMap_ = ViewParam.Get(kCloseJumpToMap);
}

void RallyTroopsSpeedView::SetData() {
  const auto rally = Data::RallyTaskByTroopsId(QueueId);
  rallyInitState_ = rally ? static_cast<int>(rally->state) : 0;
  SetQueueData();
}

void RallyTroopsSpeedView::CheckQueue() {
  const auto rally = Data::RallyTaskByTroopsId(QueueId);
  if (!rally) return;
  SetQueueTimes(rally->stateStartTime, rally->stateEndTime, rally->originalEndTime);
  if (rallyInitState_ && static_cast<int>(rally->state) != *rallyInitState_) {
    queueStateChanged_ = true;
  }
}

// The rally's own changes and the goods are the base's watches; the troops come on top. A full
// refresh here would take the rally's new state for the one it had at opening, and a rally that
// marched out would keep the dialog open.
std::vector<DataType> RallyTroopsSpeedView::DataInterests() const { return {DataType::TROOPSS}; }

void RallyTroopsSpeedView::HandleDataChange(DataType) {
  RegisterDataHandler({this, &RallyTroopsSpeedView::SetQueueData});
}

void RallyTroopsSpeedView::OnDispose() {
  const auto troops = Data::TroopsById(QueueId);
  if (closeJumpToMap_ && troops && StateEndTime > 0) {
    if (const auto world = Find<WorldScene>()) world->JumpToMyTroops(*troops, false);
  }
  SpeedUpBaseView::OnDispose();
}

}  // namespace torvane::military
