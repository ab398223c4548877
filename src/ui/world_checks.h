// The checks before a march or a move that tell the player why not: each stops at the first thing
// against it, shows that, and gives false. The answers alone are in rules/troops_common.h and
// rules/world_common.h.
//
//   if (!TroopsCommon::CheckTroopsValid(task, targetXy)) return;
//   if (protectedCity) return WorldCommon::ConfirmBreakProtect({this, &MarchView::Send});
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "base/callback.h"
#include "rules/troops_common.h"

namespace torvane {

namespace TroopsCommon {

// A full set of queues opens MarchQueueLackView.
bool CheckTroopsQueue();
// A target or a city at 0, or a target beyond MaxMarchDistance, reports TROOPS_TARGET_FARAWAY.
bool CheckDistance(int targetXy);
bool CheckUserKindom(std::string_view targetKingdom);
bool CheckTroopsTask(Task task, int targetXy);
// True, and reported, when an own troop already reinforces the target.
bool TargetIsReinforced(int targetXy);

bool CheckTroopsQueueAndFaraway(int targetXy);
bool CheckTroopsValidSimple(int targetXy, std::string_view targetKingdom);
// A negative target skips the distance.
bool CheckTroopsValid(Task task, int targetXy);

}  // namespace TroopsCommon

namespace WorldCommon {

// With `showError`, a refusal reports AWARD_INSUFFICIENT_PRIVILEGE.
bool CheckKingPrivilege(std::string_view templeKingdom, bool showError);
// Asks whether a hostile march may end the city's protection, naming the fury that it brings.
void ConfirmBreakProtect(Action onConfirm);
// Whether the city may move to another kingdom: no troop out and no fury.
bool KingdomTeleportBasicCond();

}  // namespace WorldCommon

}  // namespace torvane
