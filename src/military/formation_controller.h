// Saves a formation slot's heroes, dragon and soldiers, and renames a slot.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::military {

class FormationController : public BaseController {
 public:
  static void Register();

  void SetBattalionSaver(const Params& params);
  void SetBattalionSaverName(const Params& params);
};

}  // namespace torvane::military
