#include "smith/forge_speed_view.h"

#include "config/tables/gear.h"
#include "data/data.h"
#include "proto/item_records.h"

namespace torvane::smith {

// A piece that is no longer being forged leaves no time, and the dialog closes at the next tick.
void ForgeSpeedView::CheckQueue() {
  const auto armor = Data::ArmorById(QueueId);
  if (!armor || armor->state != proto::Armor::ArmorState::STATE_FORGING) return;
  SetQueueTimes(armor->stateStartTime, armor->stateEndTime, armor->originalEndTime);
  SetTargetName(Config::ArmorHash()[armor->aid]->Name);
}

}  // namespace torvane::smith
