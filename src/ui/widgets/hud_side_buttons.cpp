/*
 * Draws the side buttons of one main screen and keeps their countdowns. The refresh methods read
 * the current records and rules, set visibility, marks and times, and store the end times that
 * CountDown compares with the clock; an end time of 0 means nothing to count. CountDown calls the
 * same refresh methods when a time has run out or the shown event has had its turn, so data
 * changes and ticks draw through one path. Both event buttons draw from the choice that
 * ActivityCommon holds, which RefreshActivityBtn renews before it draws.
 */
#include "ui/widgets/hud_side_buttons.h"

#include <cmath>

#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/events.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "proto/challenge.h"
#include "proto/common.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/city_boosts.h"
#include "rules/role_hud.h"
#include "rules/store_packs.h"
#include "rules/sweep_rules.h"
#include "rules/union_common.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/views.h"
#include "ui/widgets/activity_icon.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/hud_marks.h"

namespace torvane {
namespace {

constexpr float kSecondsPerHour = 3600;

// Writes the event's time on its button, and gives the end or the start that the tick counts to.
int ShowEventTime(UIActivityIcon& button, const proto::CommonEvent& event) {
  button.InitWithActivityId(event.eid);
  const bool upcoming = event.state == proto::CommonEvent::EventState::STATE_UPCOMING;
  button.SetTimeState(upcoming ? "prepare" : "start");
  // An upcoming event counts to its start: with startTime 1000 and the clock at 940, the button
  // shows 60 seconds left and 1000 is returned.
  const int until = upcoming ? event.startTime : event.endTime;
  const int left = until - GameUtils::NowUTC();
  // Returning 0 tells CountDown that there is no time to run, instead of leaving it a moment
  // already past.
  if (left < 1) {
    button.HideTimeGroup();
    return 0;
  }
  button.SetLeftTime(GameUtils::FormatLeftTime(left));
  return until;
}

}  // namespace

void HudSideButtons::Wire() {
  UICommon::OnFirstFingerTap(ui_.boostButton, this, {this, [] { OpenFull(ViewId::CityBuffView); }});
  UICommon::OnFirstFingerTap(ui_.unionHelpBtn, this,
                             {this, [] { OpenFull(ViewId::UnionHelpView); }});
  UICommon::OnFirstFingerTap(ui_.challengeBtn, this, {this, [] { UICommon::GotoChallenge(true); }});
  UICommon::OnFirstFingerTap(ui_.activityBtn, this, {this, [] { OpenFull(ViewId::ActivityView); }});
  // The id is read at the tap, not at wiring, so a later refresh can change the event without
  // wiring the button again.
  UICommon::OnFirstFingerTap(ui_.weightActivityBtn, this,
                             {this, [this] { ActivityCommon::GoToAct(showWeightAct_); }});
  // Any finger opens the daily quests.
  ui_.dailyTaskBtn.onClick.Set(this, [] { OpenFull(ViewId::ActivenessTaskView); });
}

bool HudSideButtons::ActivityCenterIsOpen() {
  return RoleCommon::IsCastleUnlocked(Config::CastleUnlockIds().OpenEventsId);
}

void HudSideButtons::CheckCityBoost() {
  const auto boosts = MainCommon::GetCityBoostEffectDic();
  if (boosts.empty()) {
    ui_.boostButton.SetCityBufDefaultIcon();
    // Zero stops the boost's countdown, so CountDown does not come back here every second.
    cityBoostEndTime_ = 0;
    return;
  }
  ui_.boostButton.InitIcon(boosts.front().bufId);
  cityBoostEndTime_ = boosts.front().endtime;
  ui_.boostButton.SetTip(static_cast<int>(boosts.size()), cityBoostEndTime_ - GameUtils::NowUTC());
}

void HudSideButtons::RefreshActivityBtn() {
  if (!ActivityCenterIsOpen()) {
    ui_.activityBtn.SetVisible(false);
    activityEndTime_ = 0;
    return;
  }
  ActivityCommon::ChooseMainShortestValidEventForIcon();
  const auto event = ActivityCommon::CurrentShowEvent();
  ui_.activityBtn.SetVisible(static_cast<bool>(event));
  activityEndTime_ = event ? ShowEventTime(ui_.activityBtn, *event) : 0;
  if (event) RefreshActivityClaimMark();
}

void HudSideButtons::ShowChosenActivity() {
  const auto event = ActivityCenterIsOpen() ? ActivityCommon::CurrentShowEvent() : nullptr;
  ui_.activityBtn.SetVisible(static_cast<bool>(event));
  activityEndTime_ = event ? ShowEventTime(ui_.activityBtn, *event) : 0;
  if (event) RefreshActivityClaimMark();
  // Comes last because on the world's screen this call makes a new choice, while the button above
  // is to show the one already made.
  RefreshWeightActivityBtn();
}

void HudSideButtons::RefreshWeightActivityBtn() {
  const bool open = ActivityCenterIsOpen();
  if (open && screen_ == Screen::World) ActivityCommon::ChooseMainShortestValidEventForIcon();
  const auto event = open ? ActivityCommon::ShowWeightEvent() : nullptr;
  ui_.weightActivityBtn.SetVisible(static_cast<bool>(event));
  // The last id and end time stay stored, which is why CountDown also asks whether the button is
  // visible before it writes a time.
  if (!event) return;
  showWeightAct_ = event->eid;
  weightActivityEndTime_ = ShowEventTime(ui_.weightActivityBtn, *event);
  RefreshActivityClaimMark();
}

void HudSideButtons::RefreshActivityClaimMark() {
  if (ui_.activityBtn.IsVisible()) {
    ui_.activityBtn.SetSignMark(ActivityCommon::HasAvaibleRewardAllEvent());
  }
}

void HudSideButtons::ShowFestTip() {
  if (!ui_.activityBtn.IsVisible()) return;
  const bool claimable =
      ActivityCommon::HasAvaibleRewardOfFest(Config::EventIds().UnionFestId, true);
  if (claimable && !festTipShowed_) Tips(MessageKey::UnionFest_completeTip, TIPSICON::NORMAL);
  festTipShowed_ = claimable;
}

void HudSideButtons::RefreshDailyTaskMark() {
  const auto& dailyQuest = Config::EventIds().DailyQuestId;
  const bool shown = !dailyQuest.empty() && ActivityCenterIsOpen();
  ui_.dailyTaskBtn.SetVisible(shown);
  if (shown) {
    const bool claimable = ActivityCommon::HasAvaibleRewardOfTarget(dailyQuest, 0);
    ui_.dailyTaskBtn.tipControl.Select(claimable ? "mark" : "no");
  }
  SetUnionHelps();
}

void HudSideButtons::SetUnionHelps() {
  const auto helps = UnionCommon::GetAllyUnionHelps();
  // The row beside the menu puts it after the daily quests' button, or in its place.
  ui_.unionHelpBtn.SetVisible(Data::User()->unionId > 0 && !helps.empty());
  if (helps.empty()) {
    ui_.unionHelpBtn.tipControl.Select("no");
  } else {
    ui_.unionHelpBtn.tipControl.Select("number");
    ui_.unionHelpBtn.numberTip.SetText(std::to_string(helps.size()));
  }
}

void HudSideButtons::RedDot4Shop() { ui_.shopBtn.SetSignMark(RoleCommon::RedDot4Shop()); }

void HudSideButtons::ResetShopIcon(const Records<proto::Store>* stores) {
  // Without a list StorePacks is not reset and only the buttons are redrawn, which is how
  // ShopTimeTick calls it.
  if (stores) Inst<StorePacks>().Reset(*stores);
  RoleCommon::ResetShopIcon(ui_.shopBtn, ui_.shopTrigBtn);
}

bool HudSideButtons::IdleLootOverAnHour(int now) {
  const auto log = Data::UserChallengeLog();
  // Without a start, or with one ahead of the clock, the answer is no even if loot is already
  // stored.
  if (log->afkStartTime <= 0 || log->afkStartTime > now) return false;
  const auto stage = Config::ChallengeStageHash().Find(log->stage);
  // AfkHeroSoul is the stage's hourly amount and a divisor below, so zero has to end here.
  if (!stage || stage->AfkHeroSoul == 0) return false;
  const float perSecond = static_cast<float>(stage->AfkHeroSoul) / kSecondsPerHour;
  // Halves go to the even neighbour.
  const int earned =
      static_cast<int>(std::nearbyint(perSecond * static_cast<float>(now - log->afkStartTime)));
  // Only the newly earned part passes through OtherBuff; the stored part is added as it is. If the
  // stage gives 7200 an hour and 1800 seconds have passed, earned is 3600. Were OtherBuff to leave
  // that unchanged, 3700 stored would make 7300, or 3650 seconds' worth, which is over the hour.
  // Exactly 7200 is not.
  const int loot = OtherBuff::AfkHeroSoul(earned) + log->afkHeroSoul;
  return static_cast<float>(loot) / static_cast<float>(stage->AfkHeroSoul) * kSecondsPerHour >
         kSecondsPerHour;
}

void HudSideButtons::RedDot4Challenge() {
  const bool marked = IdleLootOverAnHour(GameUtils::NowUTC()) || MainCommon::HasCanMopUpStage();
  ui_.challengeBtn.tipControl.Select(marked ? "mark" : "no");
}

void HudSideButtons::CountDown() {
  const int now = GameUtils::NowUTC();
  if (cityBoostEndTime_ > 0) {
    const int left = cityBoostEndTime_ - now;
    if (left < 1) {
      // Looks the boosts up again, which moves on to another one or back to the default icon.
      CheckCityBoost();
    } else {
      ui_.boostButton.TimeTick(left);
    }
  }

  if (activityEndTime_ < 1) {
    if (screen_ == Screen::World) return;
    RefreshActivityBtn();
    RefreshWeightActivityBtn();
    return;
  }
  if (activityEndTime_ - now < 1 && screen_ == Screen::World) {
    RefreshActivityBtn();
    RefreshWeightActivityBtn();
    return;
  }
  if (activityEndTime_ - now > 0) {
    ui_.activityBtn.SetLeftTime(GameUtils::FormatLeftTime(activityEndTime_ - now));
  }
  // The weighted button keeps its own end, so that each shows its own event's time.
  if (weightActivityEndTime_ - now > 0 && ui_.weightActivityBtn.IsVisible()) {
    ui_.weightActivityBtn.SetLeftTime(GameUtils::FormatLeftTime(weightActivityEndTime_ - now));
  }
  // The turn ends on the tick after the limit: with a limit of 5, the sixth tick that gets this
  // far refreshes. Ticks that returned above do not count.
  if (++activityShowTime_ > ActivityCommon::EVENT_ICON_SHOW_TIME) {
    activityShowTime_ = 0;
    RefreshActivityBtn();
    RefreshWeightActivityBtn();
  }
}

void HudSideButtons::ShopTimeTick() {
  RoleCommon::CheckRecommendShopIconTimeTick(ui_.shopBtn, ui_.shopTrigBtn);
  Inst<StorePacks>().ShopDataListTimeTick();
  // From 10, eleven ticks bring the counter to -1 and the twelfth rebuilds. That tick sets 10
  // without counting down, so the period stays twelve.
  if (nowShopTime_ < 0) {
    nowShopTime_ = kMaxShopTime;
    ResetShopIcon();
  } else {
    --nowShopTime_;
  }
}

}  // namespace torvane
