// Turns the hospital's commands into requests: heal the wounded, finish, speed up, cancel and
// collect a heal, and dismiss wounded soldiers. Heals are checked against the heal screen's costs
// while that screen is on top.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::military {

class HospitalController : public BaseController {
 public:
  static void Register();

  void HealSoldierFunc(const Params& params);
  void DismissWoundedFunc(const Params& params);
  void CompleteHealFunc(const Params& params);
  void CancelHealFunc(const Params& params);
  void GetWoundedFunc(const Params& params);
  void SpeedUpHealFunc(const Params& params);
  void SpeedUpHealWithBuyFunc(const Params& params);

  bool CommonHealPreConds(int number);
  bool HealPreConds(int number);
  bool FastHealPreConds(int number);

  // The soldiers of the first heal, which a finished or sped-up heal gives back.
  static int NowTotalWaitingHeal();
};

}  // namespace torvane::military
