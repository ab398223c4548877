/*
 * Shows the active auras, tracks the chosen one and sends the command that sets it off. BeforeData
 * collects the auras, and SetData sorts them once there is skill data, sets the row count and
 * clicks a row. The click handler records the selection, which SetAuraInfo and the button then
 * use.
 */
#include "dragon/skills_active_view.h"
#include "dragon/param_keys.h"

#include <algorithm>

#include "config/tables/dragons.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "dragon/auras_view.h"
#include "rules/dragon_common.h"

namespace torvane::dragon {

// The cool-down runs from the last activation and its end already counts as over: set off at 1000
// with a cool-down of 600, the aura is ready from 1600. An aura with no cool-down in the table
// counts as 0.
bool SkillsActiveView::SkillCanActive(const std::string& aid) {
  const auto skill = Data::DragonSkillBySid(aid);
  if (!skill) return false;
  const int coolDown = Config::DragonAuraHash()[aid]->ActiveCoolDown.value_or(0);
  return GameUtils::NowUTC() >= skill->activeTime + coolDown;
}

void SkillsActiveView::BeforeData() {
  sorted_ = false;
  selectedSkillId_ = -1;
  for (const auto& aura : Config::DragonAuraHash()) {
    if (aura->Type == "active") auras_.push_back(aura);
  }
  UI->skillsList.SetVirtual();
  UI->skillsList.SetRenderer<UISkillsItem>(
      this, [this](int index, UISkillsItem& item) { item.InitWithAura(auras_.at(index)); });
  UI->skillsList.OnClickItem<UISkillsItem>(this, [this](int, UISkillsItem& item) {
    selectedAid_ = item.Aid;
    selectedSkillId_ = item.AuraId;
    SetAuraInfo();
  });
}

void SkillsActiveView::SetData() {
  if (!Data::DragonSkills().empty()) {
    sorted_ = true;
    // Higher levels come first, and auras of equal level keep their order.
    std::ranges::stable_sort(auras_, [](const auto& a, const auto& b) {
      return DragonCommon::GetDragonAuraLevel(a->Id) > DragonCommon::GetDragonAuraLevel(b->Id);
    });
  }
  UI->skillsList.SetNumItems(auras_.size());
  if (!auras_.empty() && (selectedAid_.empty() || sorted_)) {
    // The row count is set before this so that there is a row to click; max keeps a negative index
    // from reaching ClickItem.
    const int first = std::max(0, UI->skillsList.GetFirstChildInView());
    UI->skillsList.ClickItem(first);
  }
  SetAuraInfo();
}

void SkillsActiveView::SetAuraInfo() {
  // Until a row has been chosen, the button and the text are left as they are.
  if (selectedAid_.empty()) return;
  const auto aura = Config::DragonAuraHash().Find(selectedAid_);
  if (!aura) return;
  UI->activeButton.SetEnabled(SkillCanActive(selectedAid_));
  if (const auto text = AuraEffectText(*aura, ToText(AuraEffectValue(selectedAid_)), ",")) {
    UI->descLabel.SetText(*text);
  }
}

void SkillsActiveView::TimeProgress() {
  for (UISkillsItem* item : UI->skillsList.Rows<UISkillsItem>()) item->TimeProgress();
}

void SkillsActiveView::Handle() {
  UI->activeButton.onClick.Add(this, [this] {
    SendCommand(CommandType::ACTIVE_DRAGON_AURA, {{kAuraId, selectedSkillId_}});
  });
}

}  // namespace torvane::dragon
