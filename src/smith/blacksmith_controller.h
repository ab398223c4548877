// The blacksmith's commands: forging armour on the timed queue or at once, finishing, cancelling,
// speeding up and collecting it, dismantling, fusing and dividing materials and gems, and setting
// and taking out gems; and the red gem's: feeding a red gem and polishing its extra attribute.
//
//   SendCommand(CommandType::FORGE_ARMOR, {{kAid, aid}, {kArmorId, sourceId}, {kImmediately,
//   true}}); SendCommand(CommandType::FUSE_MATERIAL, {{kMaterialId, id}, {kFuseAll, false}});
//
// Each checks the request against the store and the rules, asks before diamonds are spent, sends
// it, and on success adds the tip, the sound and the effect of the screen on top; the changed
// records come as pushes before the reply.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "ui/base_controller.h"

namespace torvane::smith {

class BlacksmithController : public BaseController {
 public:
  static void Register();

  void ForgeArmorFunc(const Params& params);
  void CompleteForgeArmorFunc(const Params& params);
  void CancelForgeFunc(const Params& params);
  void DismantleArmorFunc(const Params& params);
  void FuseMaterialFunc(const Params& params);
  void DivideMaterialFunc(const Params& params);
  void FuseGemFunc(const Params& params);
  void DivideGemFunc(const Params& params);
  void InlayGemFunc(const Params& params);
  void ExtractGemFunc(const Params& params);
  void GetForgeArmorFunc(const Params& params);
  void SpeedUpForgeFunc(const Params& params);
  void SpeedUpForgeWithBuyFunc(const Params& params);

  // False, after a tip, while a blacksmith is being upgraded.
  static bool CheckBuildingState();
  // False, after reporting why, when the prerequisite armour or an owned material is missing.
  static bool ForgePreConds(const std::string& aid, int64_t preArmorId);
  // False, after reporting, when the forge screen's instant price is more than the diamonds.
  static bool FastForgePreConds();

 private:
  void SendForge(const std::string& aid, int64_t preArmorId, bool immediately);
};

class RedGemController : public BaseController {
 public:
  static void Register();

  void FinishRedGem(const Params& params);
  void FinishPolishRedGem(const Params& params);
};

}  // namespace torvane::smith
