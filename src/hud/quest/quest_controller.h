// The quest requests. Views send the commands; the records come back as pushes.
//
//   SendCommand(CommandType::GET_TASK_AWARD, {{kTask, record}, {kFlyPos, Vector2{x, y}}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::hud {

class QuestController : public BaseController {
 public:
  static void Register();

  void RefreshTimeTaskFunc();
  void StartTimeTaskFunc(const Params& params);
  void GetTimeTaskRewardFunc(const Params& params);
  void GetTaskAwardFunc(const Params& params);
  void CompleteTimeTaskFunc(const Params& params);
  void SpeedUpTimeTaskFunc(const Params& params);
  void SpeedUpTimeTaskWithBuyFunc(const Params& params);
};

}  // namespace torvane::hud
