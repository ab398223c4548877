/*
 * Fills the wheel's slots, reward cells and guarantee markers from config rows, prizes won and the
 * player's data. One slot class serves two places: on the disc InitData shows a config row, while
 * in the reward window OnlyShowNumber stores the prize, and PlayUpgrageEffect later swaps it for
 * its converted thing through ShowConvert. A guarantee marker compares its row with the player's
 * spin count and claimed steps, and a tap then either sends the claim or opens the bubble.
 */
#include "activity/wheel/wheel_widgets.h"

#include <algorithm>

#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "base/log.h"
#include "base/text.h"
#include "config/tables/gear.h"
#include "core/controller_manager.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "data/data.h"
#include "engine/animator.h"
#include "proto/user_records.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/param_keys.h"
#include "ui/vorle_manager.h"

namespace torvane::activity {
namespace {

// Counted from the start of the upgrade effect, so the converted thing appears while the effect is
// still covering the cell rather than after it.
constexpr float kConvertShowDelay = 0.1f;

std::string Count(int number) { return "\u00d7" + std::to_string(number); }

}  // namespace

// A slot of the disc.

void UILuckyItem::InitData(const Ptr<const config::Wheel>& row) {
  wheelData = row;
  thingIcon4Get.SetVisible(false);
  thingIcon.SetVisible(true);
  num.SetText(Count(row->Number));
  thingIcon.InitWithTid(row->ThingId);
  // The glow is made anew with each filling, so that it starts with the prize.
  rareGlow_.Dispose();
  rareGlow_ = VorleManager::AddVorle2UI(vorleHolder, "Vorles/WheelRareItemThin", Vector3(100),
                                        {40, -42, 0}, "luckyWheel");
  // Only prizes that can be won once glow; other rows load the effect too but keep it hidden.
  SetActiveVorle(row->OnlyOnce == 1);
}

// The null check covers a slot that has no glow yet, as before its first InitData.
void UILuckyItem::SetActiveVorle(bool active) {
  vorleHolder.SetVisible(active);
  if (rareGlow_) rareGlow_->SetActive(active);
}

// A cell of the reward window.

void UILuckyItem::OnlyShowNumber(const proto::ThingInfo& thing) {
  thingIcon.SetVisible(false);
  thingIcon4Get.SetVisible(true);
  // Kept because ShowConvert runs later from a timer and reads convertTid and convertNumber from
  // it.
  info = thing;
  unReachFlag.SetVisible(false);
  num.SetText(Count(thing.number));
  // Armor has its own id table and its own icon, so SelectState must show the page whose icon is
  // filled here.
  if (Config::ArmorHash().Contains(thing.tid)) {
    SelectState.Select("armor");
    armorIcon.InitWithAid(thing.tid, false, true);
  } else {
    SelectState.Select("thing");
    thingIcon4Get.InitWithTid(thing.tid);
  }
}

void UILuckyItem::PlayUpgrageEffect() {
  MusicUtils::PlaySound("hero_upgrade");
  const auto effect = VorleManager::AddVorle2UI(convertHolder, "Vorles/LevelUpgrade/Talent",
                                                Vector3(70), {40, -43.2f, 1000});
  if (!effect) return;
  convertHolder.SetVisible(true);
  effect->SetActive(true);
  if (const auto player = effect->GetComponent<engine::SkeletalPlayer>()) {
    player->ClearTrack();
    // Set before Play so that the end of this run is caught; it hides both the holder and the
    // effect, leaving the cell clear.
    player->onComplete.Set(this, [this, node = effect](const std::string&) {
      convertHolder.SetVisible(false);
      if (node) node->SetActive(false);
    });
    player->Play("shengji_play", false);
  }
  toolkit::Timers::Add(kConvertShowDelay, 1, {this, &UILuckyItem::ShowConvert});
}

void UILuckyItem::ShowConvert() {
  thingIcon.SetVisible(false);
  thingIcon4Get.SetVisible(true);
  unReachFlag.SetVisible(false);
  num.SetText(Count(info.convertNumber));
  SelectState.Select("thing");
  thingIcon4Get.InitWithTid(info.convertTid);
}

// The guarantee markers.

UIWheelGuaranteeIcon& UIWheelGuaranteeIcon::CreateInstance(Object* owner) {
  return toolkit::Create<UIWheelGuaranteeIcon>(owner);
}

// The claimed steps are a comma-separated list of indexes. With "1,3", index 3 gives false and
// index 2 gives true; whole entries are compared, so a claimed 12 doesn't count as 1. An empty
// list means nothing is claimed yet.
bool UIWheelGuaranteeIcon::IsReceive(int index) const {
  const auto personal = Data::UserPersonalData();
  if (!personal || personal->wheelReceiveIndexes.empty()) return true;
  const auto claimed = Split(personal->wheelReceiveIndexes, ',');
  return std::ranges::find(claimed, std::to_string(index)) == claimed.end();
}

// Missing player data gives false here, although IsReceive alone would answer true. Reaching the
// count is enough: a row with PlayTimes 50 is claimable at exactly 50 spins.
bool UIWheelGuaranteeIcon::IsClaimable(const config::WheelGuarantee& row, int index) const {
  const auto personal = Data::UserPersonalData();
  return personal && personal->wheelPlayTimes >= row.PlayTimes && IsReceive(index);
}

void UIWheelGuaranteeIcon::InitMe(const Ptr<const config::WheelGuarantee>& row, int index) {
  if (row && IsClaimable(*row, index)) {
    iconBg.SetVisible(true);
    // -1 repeats the glow without end. The check lets InitMe be called again on a glowing marker
    // without restarting its animation.
    if (!t0.IsPlaying()) t0.Play({.times = -1});
  } else {
    iconBg.SetVisible(false);
    t0.Stop();
  }
  onClick.Set(this, [this, row, index](toolkit::EventContext& event) {
    event.StopPropagation();
    OnTap(row, index);
  });
}

void UIWheelGuaranteeIcon::OnTap(const Ptr<const config::WheelGuarantee>& row, int index) {
  // Claimability is worked out again at the tap, since spins or a claim may have changed the
  // player's data after InitMe ran.
  if (row && IsClaimable(*row, index)) {
    LogDebug("claiming the wheel's guarantee award {0}", index);
    SendCommand(CommandType::LUCKYWHEEL_GETWHEELGUARANTEEAWAED,
                {{kIndex, index}, {kThingId, row->ThingId}, {kUIitem, Ref<Object>(this)}});
    return;
  }
  PopupV(UIWheelGuaranteeIconPop::CreateInstance(this).Init(row.get()), *this);
}

UIWheelGuaranteeIconPop& UIWheelGuaranteeIconPop::CreateInstance(Object* owner) {
  return toolkit::Create<UIWheelGuaranteeIconPop>(owner);
}

// A null row or one without a thing hides the reward and leaves the description untouched. The row
// is only read during this call, so the caller's raw pointer need not outlive it.
UIWheelGuaranteeIconPop& UIWheelGuaranteeIconPop::Init(const config::WheelGuarantee* row) {
  if (!row || row->ThingId.empty()) {
    reward.SetVisible(false);
    return *this;
  }
  descLabel.SetText(CountText(LocaleKey::LuckyWheel_guaranteePop, row->PlayTimes));
  reward.InitData(row->ThingId, row->Number);
  return *this;
}

}  // namespace torvane::activity
