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

  // Asks once for the garrison of the temple and hands it to every open screen that shows it: the
  // garrison, a troop's speed-up and the assist-defence detail.
  void TempleTroopsRefresh(int64_t templeId);
};

}  // namespace torvane::kingdom
