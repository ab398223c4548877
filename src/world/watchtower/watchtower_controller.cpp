/*
 * Turns the watchtower's commands into server requests and hands each reply to the view that is
 * current when it arrives. Register ties the commands to their handlers.
 */
#include "world/watchtower/watchtower_controller.h"

#include "base/log.h"
#include "proto/alert.h"
#include "proto/common.h"
#include "proto/msg_id.h"
#include "proto/user_records.h"
#include "world/param_keys.h"
#include "world/watchtower/alert_detail_view.h"
#include "world/watchtower/enemy_alert_view.h"

namespace torvane::world {

void WatchtowerController::Register() {
  using C = WatchtowerController;
  RegisterCommand(CommandType::GET_ALERT_DETAIL, &C::GetAlertDetailFunc);
  RegisterCommand(CommandType::SET_ALERT_FILTER, &C::SetAlertFilterFunc);
}

void WatchtowerController::GetAlertDetailFunc(const Params& params) {
  const int64_t troopId = params.Get(kTroopId);
  // An id below 1 is only logged, and no request goes out.
  if (troopId < 1) return LogDebug("error");
  HandleProcess<proto::GetAlertDetailResp>(
      MsgId::ID_GET_ALERT_DETAIL, proto::GetAlertDetailReq{.troopId = troopId},
      [](const proto::GetAlertDetailResp& reply) {
        // A reply for a detail that is gone or covered.
        if (const auto view = GetCurrentView<AlertDetailView>()) {
          view->SetAlert(reply);
        }
      });
}

void WatchtowerController::SetAlertFilterFunc(const Params& params) {
  const bool scout = params.Get(kScout);
  const int32_t soldierNumber = params.Get(kSoldierNumber);
  const auto stored = Data::AlertFilter();
  // When both values equal the stored ones there is nothing to save, so the view closes without a
  // request.
  if (stored->scout == scout && stored->soldierNumber == soldierNumber) return CloseCurrent();
  HandleProcess<proto::CommonResp>(
      MsgId::ID_SET_ALERT_FILTER,
      proto::SetAlertFilterReq{.scout = scout, .soldierNumber = soldierNumber}, [] {
        // The close comes first, so that the list beneath is the current view when the next line
        // asks for it.
        CloseCurrent();
        if (const auto list = GetCurrentView<EnemyAlertView>()) list->AlertChange();
      });
}

}  // namespace torvane::world
