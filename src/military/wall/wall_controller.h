// Sends the wall's two requests: put its fire out with an extinguisher, and repair it at once for
// diamonds.
//
// Threads: main thread only.
#pragma once

#include "proto/fwd.h"
#include "ui/base_controller.h"

namespace torvane::military {

class WallController : public BaseController {
 public:
  static void Register();

  void ExtinguishFireFunc(const Params& params);
  void RepairWallFunc(const Params& params);
};

// The durability that the wall has lost, as the server counts it now, within 0 and `maxHealth`.
int WallLostHealth(const proto::WallState& wall, int maxHealth);
// The wall's durability after buffs; 0 without a wall.
int MaxWallHealth();
// The durability burned or regained since the wall's state began; 0 below 1.
int WallChangeSinceStart(const proto::WallState& wall);

}  // namespace torvane::military
