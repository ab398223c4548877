/*
 * Fills one armour cell from a worn piece, a preset's piece or a config row. InitData and
 * InitTryOnArmor choose the icon and the empty or filled page, then hand over to SetArmorData or
 * SetTryOnArmor, which draw the icon and keep what was drawn. The Set methods leave armorState
 * alone, so a caller that starts with them selects the page itself.
 */
#include "role/armor/armor_item.h"

#include <algorithm>

#include "config/tables/gear.h"
#include "data/data.h"
#include "proto/user_records.h"
#include "rules/role_common.h"

namespace torvane::role {

void UIArmorItem::InitData(int index, int64_t id, bool isPre) {
  position_ = RoleCommon::GetPosition(index);
  // Cleared first, because SetArmorData writes these only for a piece that exists and a reused
  // cell would otherwise keep the previous one.
  armorId = 0;
  armorData = nullptr;
  armorConfig = nullptr;
  armorSize.Select(isPre ? "small" : "big");
  uiArmorIcon_ = isPre ? &smallArmor : &armor;
  if (isPre) {
    // A preset keeps the id of a piece that has since been upgraded or dismantled.
    const auto piece = id != 0 ? Data::ArmorById(id) : nullptr;
    armorState.Select(piece ? "notEmpty" : "empty");
    if (piece) return SetArmorData(piece);
    return uiArmorIcon_->InitUI();
  }
  if (const auto worn = GetUsingArmor(position_)) {
    armorState.Select("notEmpty");
    SetArmorData(worn);
    tipState.Select("false");
    return;
  }
  armorState.Select("empty");
  uiArmorIcon_->InitUI();
  // The tip is for an empty slot that the lord could fill at once; a filled slot turns it off
  // above.
  tipState.Select(IsArmorUse(position_) ? "true" : "false");
}

void UIArmorItem::SetArmorData(int64_t id) { SetArmorData(Data::ArmorById(id)); }

void UIArmorItem::SetArmorData(const Ptr<proto::Armor>& record) {
  // A cell that no Init method has prepared draws on the big icon.
  if (uiArmorIcon_ == nullptr) uiArmorIcon_ = &armor;
  // A null record leaves the cell's piece, position and picture as they were.
  if (!record) return;
  const auto row = Config::ArmorHash()[record->aid];
  armorId = record->id;
  position_ = row->Position;
  uiArmorIcon_->InitWithArmor(*record);
  armorData = record;
  armorConfig = row;
}

void UIArmorItem::InitTryOnArmor(const std::string& armorAid) {
  armorSize.Select("big");
  uiArmorIcon_ = &armor;
  if (armorAid.empty()) {
    armorState.Select("empty");
    return uiArmorIcon_->InitUI();
  }
  armorState.Select("notEmpty");
  SetTryOnArmor(armorAid);
}

// Needs the icon that an Init method has chosen; unlike SetArmorData it does not pick one.
void UIArmorItem::SetTryOnArmor(const std::string& armorAid) {
  const auto row = Config::ArmorHash()[armorAid];
  position_ = row->Position;
  uiArmorIcon_->InitWithAid(armorAid, /*showLevel=*/false, /*showExpiry=*/true);
  // The piece's own level is switched off above, and its place shows the level limit of the row.
  uiArmorIcon_->accessary.Select("level");
  uiArmorIcon_->SetText(std::to_string(row->UserLevelLimit));
  armorConfig = row;
}

Ptr<proto::Armor> UIArmorItem::GetUsingArmor(const std::string& position) const {
  const auto all = RoleCommon::ArmorDic();
  const auto found = all.find(position);
  // A position missing from the dictionary counts as one without pieces.
  if (found == all.end()) return nullptr;
  for (const auto& piece : found->second) {
    if (piece->using_) return piece;
  }
  return nullptr;
}

bool UIArmorItem::IsArmorUse(const std::string& position) const {
  const auto all = RoleCommon::ArmorDic();
  const auto found = all.find(position);
  if (found == all.end()) return false;
  const int level = Data::User()->level;
  return std::ranges::any_of(found->second, [level](const auto& piece) {
    // A limit equal to the lord's level passes: at level 10 a piece with limit 10 counts, one with
    // 11 does not.
    return piece->state == proto::Armor::ArmorState::STATE_NORMAL &&
           Config::ArmorHash()[piece->aid]->UserLevelLimit <= level;
  });
}

void UIArmorItem::LevelMeet(bool white) {
  if (uiArmorIcon_ != nullptr) uiArmorIcon_->SetLevelMeet(white);
}

}  // namespace torvane::role
