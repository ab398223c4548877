// The main screen's entries that count down or come and go: the city boost, the events, the daily
// quests, the alliance's help, the battle pass, the relief supplies and the VIP support flag.
#include "config/tables/battle_pass.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "data/local_data.h"
#include "hud/main_view.h"
#include "proto/challenge.h"
#include "proto/common.h"
#include "rules/activity_common.h"
#include "rules/battle_pass_rules.h"
#include "rules/city_boosts.h"
#include "rules/lists.h"
#include "rules/role_hud.h"
#include "rules/union_common.h"
#include "ui/screen.h"
#include "ui/vorle_manager.h"

namespace torvane::hud {
namespace {

constexpr const char* kBattlePassVorle = "Vorles/BattlePass";

}  // namespace

bool MainView::_activityCenterIsOpen() {
  return RoleCommon::IsCastleUnlocked(Config::CastleUnlockIds().OpenEventsId);
}

void MainView::CheckCityBoost() {
  const auto boosts = MainCommon::GetCityBoostEffectDic();
  if (boosts.empty()) {
    UI->boostButton.SetCityBufDefaultIcon();
    cityBoostEndTime = 0;
    return;
  }
  UI->boostButton.InitIcon(boosts.front().bufId);
  cityBoostEndTime = boosts.front().endtime;
  UI->boostButton.SetTip(static_cast<int>(boosts.size()), cityBoostEndTime - GameUtils::NowUTC());
}

// Writes the event's time on its button, and gives the end or the start that the tick counts to.
static int ShowEventTime(UIActivityIcon& button, const proto::CommonEvent& event) {
  button.InitWithActivityId(event.eid);
  const bool upcoming = event.state == proto::CommonEvent::EventState::STATE_UPCOMING;
  button.SetTimeState(upcoming ? "prepare" : "start");
  const int until = upcoming ? event.startTime : event.endTime;
  const int left = until - GameUtils::NowUTC();
  if (left < 1) {
    button.HideTimeGroup();
    return 0;
  }
  button.SetLeftTime(GameUtils::FormatLeftTime(left));
  return until;
}

void MainView::RefreshActivityBtn() {
  if (!_activityCenterIsOpen()) {
    UI->activityBtn.SetVisible(false);
    activityEndTime = 0;
    return;
  }
  ActivityCommon::ChooseMainShortestValidEventForIcon();
  const auto event = ActivityCommon::CurrentShowEvent();
  UI->activityBtn.SetVisible(static_cast<bool>(event));
  activityEndTime = event ? ShowEventTime(UI->activityBtn, *event) : 0;
  if (event) RefreshActivityClaimMark();
}

void MainView::RefreshWeightActivityBtn() {
  const auto event = _activityCenterIsOpen() ? ActivityCommon::ShowWeightEvent() : nullptr;
  UI->weightActivityBtn.SetVisible(static_cast<bool>(event));
  if (!event) return;
  showWeightAct = event->eid;
  weightActivityEndTime_ = ShowEventTime(UI->weightActivityBtn, *event);
}

void MainView::RefreshActivityClaimMark() {
  if (UI->activityBtn.IsVisible()) {
    UI->activityBtn.SetSignMark(ActivityCommon::HasAvaibleRewardAllEvent());
  }
}

void MainView::ShowFestTip() {
  if (!UI->activityBtn.IsVisible()) return;
  const bool claimable =
      ActivityCommon::HasAvaibleRewardOfFest(Config::EventIds().UnionFestId, true);
  if (claimable && !festTipShowed) Tips(MessageKey::UnionFest_completeTip, TIPSICON::NORMAL);
  festTipShowed = claimable;
}

void MainView::RefreshDailyTaskMark() {
  const auto& dailyQuest = Config::EventIds().DailyQuestId;
  const bool shown = !dailyQuest.empty() && _activityCenterIsOpen();
  UI->dailyTaskBtn.SetVisible(shown);
  if (shown) {
    const bool claimable = ActivityCommon::HasAvaibleRewardOfTarget(dailyQuest, 0);
    UI->dailyTaskBtn.tipControl.Select(claimable ? "mark" : "no");
  }
  SetUnionHelps();
}

void MainView::SetUnionHelps() {
  const auto helps = UnionCommon::GetAllyUnionHelps();
  const bool shown = Data::Union()->unionId > 0 && Data::User()->unionId > 0 && !helps.empty();
  UI->unionHelpBtn.SetVisible(shown);
  // The row beside the menu puts it after the daily quests' button, or in its place.
  if (helps.empty()) {
    UI->unionHelpBtn.tipControl.Select("no");
  } else {
    UI->unionHelpBtn.tipControl.Select("number");
    UI->unionHelpBtn.numberTip.SetText(std::to_string(helps.size()));
  }
}

void MainView::CheckBattlePass() {
  if (!IsViewAvailable()) return;
  battlePassLeftTime = 0;
  auto& button = UI->battlePassBtn;
  const auto& unlockId = Config::CastleUnlockIds().BattlePassId;
  if (unlockId.empty()) {
    button.SetVisible(false);
    button.markTip.SetVisible(false);
    return;
  }
  const auto passId = MainCommon::CurrentBattlePass();
  const bool shown = !passId.empty() && RoleCommon::IsCastleUnlocked(unlockId);
  button.SetVisible(shown);
  if (!shown) {
    button.markTip.SetVisible(false);
    if (bpVorleWrapper) bpVorleWrapper->SetActive(false);
    return;
  }
  if (const auto row = Config::BattlePassHash().Find(passId)) {
    battlePassLeftTime = std::max(0, row->EndTime - GameUtils::NowUTC());
  }
  if (!bpVorleWrapper) {
    bpVorleWrapper = VorleManager::AddVorle2UI(button.holder, kBattlePassVorle, Vector3(86),
                                               Vector3(50, -50, 1000));
  }
  if (!bpVorleWrapper) return;
  bpVorleWrapper->SetActive(true);
  button.markTip.SetVisible(MainCommon::HasAvailableBpAward());
  // The badge, once bought, shines instead of the plain ground.
  const auto pass = FirstWhere(Data::BattlePasss(),
                               [&passId](const auto& record) { return record->passId == passId; });
  const bool badge = pass && pass->purchaseBadge;
  button.holder.SetVisible(badge);
  bpVorleWrapper->SetActive(badge);
  button.bg.SetVisible(!badge);
}

void MainView::ReliefSupplyTap() {
  OpenWindow(ViewId::RescueThingView);
  MusicUtils::PlaySound("get_reward");
  HandleProcess<proto::CommonResp>(MsgId::ID_COLLECT_RELIEF_RESOURCE,
                                   proto::CollectReliefResourceReq{},
                                   [this] { UI->reliefSupply.SetVisible(false); });
}

void MainView::CheckVipSupport() {
  if (Data::User()->payDollar >= Config::Constants().VipSupportDollar &&
      LocalData::GetVipSupportEmail() == 0) {
    LocalData::SetVipSupportEmail(1);
    // The letter that tells the player of the address, once.
    OpenWindow(ViewId::VipSupportView);
  }
}

void MainView::CountDown() {
  const int now = GameUtils::NowUTC();
  if (cityBoostEndTime > 0) {
    const int left = cityBoostEndTime - now;
    if (left < 1) {
      CheckCityBoost();
    } else {
      UI->boostButton.TimeTick(left);
    }
  }

  if (activityEndTime < 1) {
    RefreshActivityBtn();
    RefreshWeightActivityBtn();
  } else {
    if (activityEndTime - now > 0) {
      UI->activityBtn.SetLeftTime(GameUtils::FormatLeftTime(activityEndTime - now));
    }
    // The weighted button keeps its own end, so that each shows its own event's time.
    if (weightActivityEndTime_ - now > 0 && UI->weightActivityBtn.IsVisible()) {
      UI->weightActivityBtn.SetLeftTime(GameUtils::FormatLeftTime(weightActivityEndTime_ - now));
    }
    if (++activityShowTime > ActivityCommon::EVENT_ICON_SHOW_TIME) {
      activityShowTime = 0;
      RefreshActivityBtn();
      RefreshWeightActivityBtn();
    }
  }
}

void MainView::CountDownBattlePassAndShop() {
  if (battlePassLeftTime >= 1 && --battlePassLeftTime == 0) CheckBattlePass();
  if (nowShopTime < 0) {
    nowShopTime = maxShopTime;
    ResetShopIcon();
  } else {
    --nowShopTime;
  }
}

}  // namespace torvane::hud
