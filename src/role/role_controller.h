// The lord's commands: armour and its presets, talents and their groups, the captured and killed
// states, the leader hero, the name, the blacklist and the profile frames.
//
//   SendCommand(CommandType::EQUIP_ARMOR, {{role::kId, armorId}});
//
// The changed records come as pushes; the replies only close or refresh views.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane {

class RoleController : public BaseController {
 public:
  static void Register();

  // Armour: "id".
  void EquipArmorFunc(const Params& params);
  void UnequipArmorFunc(const Params& params);
  // Armour presets: "memoryId", and "armorId" or "name".
  void ApplyArmorMemoryFunc(const Params& params);
  void ClearArmorMemoryFunc(const Params& params);
  void SetArmorMemoryFunc(const Params& params);
  void SetArmorMemoryNameFunc(const Params& params);

  // Talents: "talentGroup", and "tid" with "addPoint", or "name".
  void SetTalentPointFunc(const Params& params);
  void ResetTalentPointFunc(const Params& params);
  void ApplyTalentFunc(const Params& params);
  void SetTalentMemoryNameFunc(const Params& params);

  // The captured and the killed lord.
  void SuicideFunc();
  // "state" is "free" once the killed lord's waiting is over; otherwise the revive goods are used.
  void CompleteReviveFunc(const Params& params);
  void PayRansomFunc();
  // A bounty on the captor: "reward" crystals.
  void PostRewardFunc(const Params& params);

  // "heroId".
  void SetUserRoleHeroFunc(const Params& params);
  // The rename dialog has checked the name already.
  void ChangeUserNameFunc(const Params& params);
  // Moves the city: "gid", "kingdom", "targetXy" and "buyAndUse", when the goods is bought first.

  // "uid" or "blackId", "userName" for the tip, and "closePop" to hide the pop-up that asked.
  void InBlackListFunc(const Params& params);
  void OutBlackListFunc(const Params& params);

  // "borderId", or the "fragmentId" of the frame to fuse.
  void ChangeProfileFrameFunc(const Params& params);
  void FuseProfileFrame(const Params& params);
};

}  // namespace torvane
