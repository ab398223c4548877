// The dragon commands: recruiting, upgrading and evolving a dragon, raising and setting off its
// auras, paying tribute, the military post, and the shots at the evil dragon of the cave with its
// refresh. Each checks what the screen on top shows, sends the request and drives the open screens
// from the reply; the changed records come as pushes before it.
//
//   SendCommand(CommandType::UPGRADE_DRAGON, {{kDragonId, id}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::dragon {

class DragonController : public BaseController {
 public:
  static void Register();

  void RecruitDragonFunc(const Params& params);
  void UpgradeDragonFunc(const Params& params);
  void EvolutionDragonFunc(const Params& params);
  void UpgradeDragonAuraFunc(const Params& params);
  void DragonPayTributeFunc(const Params& params);
  void AppointDragonFunc(const Params& params);
  void AttackEvilDragonFunc(const Params& params);
  void ActiveDragonAuraFunc(const Params& params);
  void SendDragonLeaveTimeRefresh();

  // The first lacking row of the recruit screen on top, shown and pointed at; true without one.
  static bool RecruitPreConds();
  // The same for the upgrade or evolution rows of the detail screen on top.
  static bool UpgradePreConds();

 private:
  void AfterUpgrade(bool evolution);
};

}  // namespace torvane::dragon
