/*
 * Fills small cells with a thing and its count, and runs the countdown of a dragon's aura.
 * InitWithAura joins the configured aura with the player's own skill, SetAuraState derives the
 * phase and its endTime from the clock, and TimeProgress, called again and again, writes the time
 * left and asks for the next phase when it runs out.
 */
#include "ui/widgets/main_cells.h"

#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

void UIDropThingItem::Init(const std::string& thingId, int thingNumber) {
  ThingId = thingId;
  ThingNumber = thingNumber;
  if (thingId.empty()) return isEmpty.Select("true");
  isEmpty.Select("false");
  rewardItem.GetChild("icon").As<UIThingIcon>().InitWithTid(thingId);
  rewardItem.SetText(Config::ResourceHash().Contains(thingId)
                         ? GameUtils::FormatPlus(GameUtils::FormatNumber(thingNumber))
                         : "x" + std::to_string(thingNumber));
}

namespace main {

void UIRewardItem::InitData(const std::string& tid, int num, int /*page*/) {
  reward.InitWithData(tid, num, false, {STYLE::BORDER, STYLE::NO_BORDER_BOTTOM});
  numberLabel.SetText("×" + GameUtils::FormatThousandNumber(num));
}

}  // namespace main

void UISkillsItem::InitWithAura(Ptr<const config::DragonAura> aura) {
  configAura = std::move(aura);
  Aid = configAura->Id;
  GetChild("icon").As<UIAuraIcon>().InitWithAid(Aid);
  SetText(configAura->Name);
  dataAura = Data::DragonSkillBySid(Aid);
  SetGrayed(!dataAura);
  if (dataAura) {
    AuraId = dataAura->id;
    // Sets the endTime that TimeProgress reads, so it has to come first.
    SetAuraState();
    TimeProgress();
  } else {
    stateControl.Select("normal");
    AuraId = 0;
    endTime = 0;
  }
}

void UISkillsItem::SetAuraState() {
  if (!dataAura) return;
  // A duration missing from the table counts as 0, which skips its phase.
  const int last = configAura->ActiveLastTime.value_or(0);
  const int cool = configAura->ActiveCoolDown.value_or(0);
  const int start = dataAura->activeTime;
  const int now = GameUtils::NowUTC();
  // The cooling is counted from the activation, so a short one ends within the lasting phase.
  if (now < start + last) {
    stateControl.Select("lasting");
    endTime = start + last;
  } else if (now < start + cool) {
    stateControl.Select("cooldown");
    endTime = start + cool;
  } else {
    stateControl.Select("normal");
    endTime = 0;
  }
}

void UISkillsItem::TimeProgress() {
  // 0 means that no phase is counting, as for an aura in "normal".
  if (endTime <= 0) return;
  const int remaining = endTime - GameUtils::NowUTC();
  if (remaining > 0) return leftTimeLabel.SetText(GameUtils::FormatLeftTime(remaining));
  leftTimeLabel.SetText("");
  // Activated at 1000 with 300 lasting and 900 cooling, the aura turns to "cooldown" here at 1300,
  // with 1900 as the new end. The label stays blank until the next call.
  SetAuraState();
}

}  // namespace torvane
