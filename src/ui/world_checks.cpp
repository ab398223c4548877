/*
 * Pairs the answers of the rules with the window, tip or error report that explains a refusal. The
 * combined troop checks chain the single ones with &&, so their order decides which message the
 * player gets, and the later ones are not run. True from a Check function means go on, but from
 * TargetIsReinforced it means that the target is refused.
 */
#include "ui/world_checks.h"

#include "core/counted_text.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/world_common.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane {

namespace TroopsCommon {

bool CheckTroopsQueue() {
  if (HasFreeQueue()) return true;
  OpenWindow(ViewId::MarchQueueLackView);
  return false;
}

bool CheckDistance(int targetXy) {
  if (IsWithinReach(targetXy)) return true;
  ReportNetError(RetCode::TROOPS_TARGET_FARAWAY);
  return false;
}

bool CheckUserKindom(std::string_view targetKingdom) {
  if (CanMarchToKingdom(targetKingdom)) return true;
  Tips(MessageKey::March_targetKingdomDiff, TIPSICON::ALERT);
  return false;
}

bool CheckTroopsTask(Task task, int targetXy) {
  const TaskObstacle obstacle = FindTaskObstacle(task, targetXy);
  if (!obstacle) return true;
  // A rally conflict has a tip of its own; any other obstacle carries the code to report.
  if (obstacle.isRallyConflict) {
    Tips(MessageKey::March_conflict, TIPSICON::ALERT);
  } else {
    ReportNetError(obstacle.code);
  }
  return false;
}

bool TargetIsReinforced(int targetXy) {
  if (!IsReinforcing(targetXy)) return false;
  ReportNetError(RetCode::REINFORCE_SAME_MEMBER);
  return true;
}

bool CheckTroopsQueueAndFaraway(int targetXy) {
  return CheckTroopsQueue() && CheckDistance(targetXy);
}

bool CheckTroopsValidSimple(int targetXy, std::string_view targetKingdom) {
  return CheckTroopsQueue() && CheckDistance(targetXy) && CheckUserKindom(targetKingdom);
}

bool CheckTroopsValid(Task task, int targetXy) {
  // Without a free queue only the queue window opens; neither distance nor task is looked at.
  return CheckTroopsQueue() && (targetXy < 0 || CheckDistance(targetXy)) &&
         CheckTroopsTask(task, targetXy);
}

}  // namespace TroopsCommon

namespace WorldCommon {

bool CheckKingPrivilege(std::string_view templeKingdom, bool showError) {
  // This calls the overload with one argument, which only answers, so there is no recursion.
  if (CheckKingPrivilege(templeKingdom)) return true;
  if (showError) ReportNetError(RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
  return false;
}

void ConfirmBreakProtect(Action onConfirm) {
  const int lastTime = FuryLastTime();
  if (lastTime >= 1) {
    // Whole-number division rounds down: 150 gives 2, and 59 gives 0.
    PlainConfirm(CountedText(MessageKey::March_protectedFuryTip, lastTime / 60, lastTime / 60),
                 std::move(onConfirm));
  } else {
    Confirm(MessageKey::March_protectedTip, std::move(onConfirm));
  }
}

bool KingdomTeleportBasicCond() {
  // Troops are tested first, so a player with troops out and fury as well hears only about the
  // troops.
  if (!Data::Troopss().empty()) {
    ReportNetError(RetCode::TRANSFER_TROOPS_NOT);
    return false;
  }
  if (IsInFury()) {
    Tips(MessageKey::WorldScene_transferInFury, TIPSICON::ALERT);
    return false;
  }
  return true;
}

}  // namespace WorldCommon

}  // namespace torvane
