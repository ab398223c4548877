// The jungle's eight commands: each builds its request from the command's bag, sends it, and hands
// a successful reply to the open jungle screen (or the slot game), with the very cell that the tap
// came from.
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::jungle {

class JungleController : public BaseController {
 public:
  static void Register();

  void EnterJungle(const Params& params);
  void TurnOverStone(const Params& params);
  void NextFloor(const Params& params);
  void GetElementAward(const Params& params);
  void AttackGarrison(const Params& params);
  void UseTrick(const Params& params);
  void UseHealDrink();
  void FinishGame(const Params& params);
};

}  // namespace torvane::jungle
