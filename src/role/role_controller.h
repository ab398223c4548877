// The lord's commands.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane {

class RoleController : public BaseController {
 public:
  static void Register();

  // The rename dialog has checked the name already.
  void ChangeUserNameFunc(const Params& params);
  // Moves the city: "gid", "kingdom", "targetXy" and "buyAndUse", when the goods is bought first.
  void TransferFunc(const Params& params);
};

}  // namespace torvane
