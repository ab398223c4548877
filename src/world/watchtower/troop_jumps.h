// Jumps of the world map's camera to a troop that is on its way: the player's own, or a hostile
// one that the watchtower announces. Each builds the march's record and has the scene follow it,
// loading the map of the city's kingdom first when another is shown.
//
// Threads: main thread only.
#pragma once

#include "proto/alert.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "rules/alerts.h"

namespace torvane::WorldCommon {

proto::MarchingTroops OtherTroopsRecord(const AlertInfo& alert,
                                        const proto::GetAlertDetailResp& detail);
proto::MarchingTroops MyTroopsRecord(const proto::Troops& troops);

void JumpToOtherTroops(const AlertInfo& alert, const proto::GetAlertDetailResp& detail);
void JumpToMyTroops(const proto::Troops& troops, bool menuTrigger);

}  // namespace torvane::WorldCommon
