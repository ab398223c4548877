// What the server tells the temple's screens unasked: a temple on the map changed, or a temple's
// garrison did.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "ui/base_controller.h"

namespace torvane::kingdom {

class TemplePushes : public BaseController {
 public:
  static void Register();

  // Asks once for the garrison of the temple, whichever screens are open, and hands it to every
  // open screen that shows it: the garrison, a troop's speed-up and the assist-defence detail; a
  // refusal is told unless it only closes the garrison's screen. The garrison's screen asks here
  // too as it opens (`opening`), so that its request and a push's never lose each other's reply;
  // its refusal is then told whatever its code.
  void TempleTroopsRefresh(int64_t templeId, bool opening = false);
};

}  // namespace torvane::kingdom
