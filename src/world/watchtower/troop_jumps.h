// Jumps of the world map's camera to a troop that is on its way: the player's own, or a hostile
// one that the watchtower announces. Each builds the march's record and has the scene follow it,
// loading the map of the city's kingdom first when another is shown.
//
// Threads: main thread only.
#pragma once

#include <optional>

#include "data/record_list.h"
#include "proto/alert.h"
#include "proto/map_elements.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "rules/alerts.h"

namespace torvane::WorldCommon {

proto::MarchingTroops OtherTroopsRecord(const AlertInfo& alert,
                                        const proto::GetAlertDetailResp& detail);
proto::MarchingTroops MyTroopsRecord(const proto::Troops& troops);
// The march of the rally whose troop is `troopsId`, from its task and its groups: every group's
// heroes, the last group's dragon, the initiator's name and the soldiers summed by kind. None
// while the store holds no such rally.
std::optional<proto::MarchingTroops> RallyTroopsRecord(int64_t troopsId, int initiateXy,
                                                       const Records<proto::TroopsData>& groups);

void JumpToOtherTroops(const AlertInfo& alert, const proto::GetAlertDetailResp& detail);
void JumpToMyTroops(const proto::Troops& troops, bool menuTrigger);
void TroopsJumpToMap(int64_t troopsId, int initiateXy, const Records<proto::TroopsData>& groups,
                     bool menuTrigger);

}  // namespace torvane::WorldCommon
