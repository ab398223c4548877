// The watchtower's two requests: the details of one hostile march, and the player's alert filter.
//
//   SendCommand(CommandType::GET_ALERT_DETAIL, {{kTroopId, alert.troopId}});
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::world {

class WatchtowerController : public BaseController {
 public:
  static void Register();

  void GetAlertDetailFunc(const Params& params);
  void SetAlertFilterFunc(const Params& params);
};

}  // namespace torvane::world
