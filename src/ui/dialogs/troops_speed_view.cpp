/*
 * Feeds one march into the speed-up dialog, either from a record handed in by the caller or from
 * the player's troops under QueueId. The state seen at opening is remembered, and a later reading
 * that differs makes the base close the dialog.
 */
#include "ui/dialogs/troops_speed_view.h"

#include "data/data.h"
#include "ui/param_keys.h"
#include "ui/ports/world_scene.h"

namespace torvane {

void TroopsSpeedView::SpeedBeforeData() {
  SpeedType = "troopSpeedup";
  if (const auto given = ViewParam.Get(kRallyTroopsData)) {
    // Keeps its own copy, which is replaced only through UpdateRallyTroops.
    rallyTroopsData_ = MakePtr<proto::TroopsData>(*given);
  }
  closeJumpToMap_ = ViewParam.Get(kCloseJumpToMap);
}

void TroopsSpeedView::SetData() {
  if (rallyTroopsData_) {
    initialState_ = static_cast<int>(rallyTroopsData_->state);
  } else if (const auto troops = Data::TroopsById(QueueId)) {
    initialState_ = static_cast<int>(troops->state);
  }
  // Comes last because it runs CheckQueue, which compares against the state stored above.
  SetQueueData();
}

void TroopsSpeedView::CheckQueue() {
  const auto check = [this](const auto& march) {
    SetQueueTimes(march.startTime, march.endTime, march.originalEndTime);
    // Once set, the flag stays set, even if the march returns to its first state.
    if (initialState_ && static_cast<int>(march.state) != *initialState_) queueStateChanged_ = true;
  };
  if (rallyTroopsData_) return check(*rallyTroopsData_);
  if (const auto troops = Data::TroopsById(QueueId)) check(*troops);
}

void TroopsSpeedView::UpdateRallyTroops(const std::vector<Ptr<proto::TroopsData>>& troops) {
  if (!rallyTroopsData_) return;
  for (const auto& march : troops) {
    // Other marches are passed over; if this one is not in the list, the old copy stays.
    if (march->id != QueueId) continue;
    rallyTroopsData_ = MakePtr<proto::TroopsData>(*march);
    return SetQueueData();
  }
}

void TroopsSpeedView::OnDispose() {
  const auto troops = Data::TroopsById(QueueId);
  // A zero end time means the march was not found at the last reading, so the map stays where it
  // is.
  if (closeJumpToMap_ && troops && StateEndTime > 0) {
    if (const auto world = Find<WorldScene>()) world->JumpToMyTroops(*troops, false);
  }
  SpeedUpBaseView::OnDispose();
}

}  // namespace torvane
