/*
 * Fills one cell of an armour list from the player's record and its config row. InitWithArmor
 * finds the record, and the record's state picks one of two paths: ShowForging for a piece being
 * forged, or the plain icon with its worn mark. The level limit or the red dot is then laid over
 * the result.
 */
#include "ui/widgets/armor_item.h"

#include "config/tables/gear.h"
#include "data/data.h"
#include "rules/blacksmith_common.h"
#include "rules/role_common.h"
#include "ui/marks.h"
#include "ui/vorle_manager.h"

namespace torvane {
namespace {

constexpr float kForgingScale = 80;

}  // namespace

void UIStoreArmorItem::InitWithArmor(int64_t id, int64_t memoryId, bool fromRole, bool showRedDot) {
  armorId = id;
  dataArmor = Data::ArmorById(id);
  // On this return dataArmor is null, so ArmorState(), which dereferences it, must not be called.
  if (!dataArmor) return;
  const auto armor = Config::ArmorHash()[dataArmor->aid];
  const bool isForging = ArmorState() == proto::Armor::ArmorState::STATE_FORGING;
  const bool levelIsMet = Data::User()->level >= armor->UserLevelLimit;

  // Hides the animation of an earlier piece; ShowForging turns it on again.
  if (forging_) forging_->SetActive(false);
  if (isForging) {
    ShowForging(fromRole);
  } else {
    armorIcon.InitWithArmor(*dataArmor);
    const auto preset = memoryId != 0 ? Data::ArmorMemoryById(memoryId) : nullptr;
    // Without a preset the record's own flag decides. With one, the preset must hold this id at
    // the armour's position; a preset that is not found gives "none".
    const bool worn = memoryId == 0 ? dataArmor->using_
                                    : preset && RoleCommon::GetArmorMemoryIdByPosition(
                                                    armor->Position, *preset) == id;
    stateControl.Select(worn ? "dress" : "none");
  }

  if (fromRole) {
    SetLevelRed(levelIsMet);
    // A piece being forged is not marked as limited, even below the level.
    limitState.Select(levelIsMet || isForging ? "notLimit" : "limit");
  } else if (showRedDot && (isForging || memoryId == 0)) {
    RedDot(armorIcon, !isForging && BlacksmithCommon::ArmorIsCanUpgrade(armor->Id),
           RedDotType::UPGRADE);
  }
}

void UIStoreArmorItem::ShowForging(bool fromRole) {
  stateControl.Select("forging");
  limitState.Select("notLimit");
  if (fromRole) {
    armorIcon.InitWithArmor(*dataArmor);
  } else {
    armorIcon.InitWithAid(dataArmor->aid, /*showLevel=*/false, /*showExpiry=*/true);
  }
  InitForgingVorle();
  if (forging_) forging_->SetActive(true);
}

void UIStoreArmorItem::InitForgingVorle() {
  if (forging_) return;
  forging_ = VorleManager::AddHiddenLoop(vorleHolder, "Vorles/LevelUpgrade/TalentStencil",
                                         "tishi_play", Vector3(kForgingScale));
}

}  // namespace torvane
