// The hero commands: summoning a hero from its fragments, levelling up, the star step, the quality
// upgrade, the wall's garrison, the fragment exchange, and what souls and magic slots are asked.
// Each checks the step locally, sends the request and drives the open screens from the reply; the
// changed records come as pushes before it.
//
//   SendCommand(CommandType::UPGRADE_HERO, {{"heroId", id}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::hero {

class HeroController : public BaseController {
 public:
  static void Register();

  // Heroes.
  void GetHero(const Params& params);
  void UpgradeHeroFunc(const Params& params);
  void UpgradeHeroStarFunc(const Params& params);
  void UpgradeHeroQualityFunc(const Params& params);
  void SetStationHeroFunc(const Params& params);
  void ExchangeHeroFragmentFunc(const Params& params);

  // Souls.
  void IntensifySoul(const Params& params);
  void LockSoul(const Params& params);
  void EquipSoul(const Params& params);
  void UnequipSoul(const Params& params);

  // Magic.
  void OpenMagicFunc(const Params& params);
  void UnlockMagicFunc(const Params& params);
  void SetFavoriteFunc(const Params& params);
  void ExtractMagicFunc(const Params& params);
  void ExtractMagicAgainFunc(const Params& params);
  void InsightMagicFunc(const Params& params);
  void TransferMagicFunc(const Params& params);
  void CancelTransferMagicFunc(const Params& params);

 private:
  void SendExtract(int64_t magicId, int number);
};

}  // namespace torvane::hero
