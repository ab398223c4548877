// The tavern's requests: refreshing the tasks, starting one with heroes, collecting or finishing
// one at once, and locking one against a refresh.
//
//   SendCommand(CommandType::START_PUB_TASK, {{"taskId", id}, {"heroIds", ids}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::hero {

class TavernController : public BaseController {
 public:
  static void Register();

  void RefreshPubTaskFunc();
  void StartPubTaskFunc(const Params& params);
  void GetPubTaskAwardFunc(const Params& params);
  void LockPubTaskFunc(const Params& params);
};

}  // namespace torvane::hero
