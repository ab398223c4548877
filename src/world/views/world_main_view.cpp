/*
 * Paints the world map's main screen and keeps it in step with the game's data, the clock and the
 * camera. BeforeData comes first, because it makes side_, which SetData and Handle use without a
 * check; SetData then paints the screen, and Handle ties kinds of data to the methods that repaint
 * their part. TimeProgress covers what changes with time alone, such as stamina and countdowns.
 * SetCurrentPosition keeps the camera's centre in centerXy_, from which the coordinates, the arrow
 * home and the thumbnail map are fed. OnClose withdraws the screen from its role as MainScreen and
 * drops the pending finger tip.
 */
#include "world/views/world_main_view.h"

#include <cmath>

#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "data/host_login_data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/camera.h"
#include "engine/loop.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "rules/activity_common.h"
#include "rules/alerts.h"
#include "rules/city_boosts.h"
#include "rules/quest_common.h"
#include "rules/role_hud.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "rules/world_common.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/bubbles.h"
#include "ui/marks.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/quick_buy.h"
#include "ui/rename.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_manager.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/hud_marks.h"
#include "ui/world_checks.h"
#include "world/param_keys.h"
#include "world/scene/world_scene_logic.h"
#include "world/views/pure_elements.h"
#include "world/watchtower/troop_jumps.h"

namespace torvane::world {
namespace {

constexpr const char* kLevelUpVorle = "Vorles/LevelUpgrade/Talent";
// After the map's introduction, the finger points the way back to the city.
constexpr float kFingerTipDelay = 8;
// After a kingdom clash's fight, the map goes home.
constexpr float kClashReturnDelay = 3;

// Nearer than this, home is in sight and no arrow shows.
constexpr int kArrowFromTiles = 5;
// A smaller turn eases over a few frames; a larger one is taken at once.
constexpr float kEasedTurn = 60;
// The share of the remaining turn taken at each call, so the arrow slows as it closes in: with 50
// degrees to go, 35 are left after one call and 24.5 after two.
constexpr float kTurnFactor = 0.3f;

// From `from` towards `to` by the factor, along the shorter arc.
float LerpAngle(float from, float to, float factor) {
  // fmod keeps the sign of its first operand, so the difference lies between -360 and 360 and both
  // corrections below are needed. From 170 to -170 it is -340, which becomes 20; a factor of 0.3
  // then gives 176 and not a swing back through zero. The result is not brought back into a fixed
  // range.
  float delta = std::fmod(to - from, 360.f);
  if (delta > 180) delta -= 360;
  if (delta < -180) delta += 360;
  return from + delta * factor;
}

}  // namespace

// `stored` is the stamina as it stood at `lastRecover`, not the present amount, which is why the
// time gone by since then is taken off the total.
std::string WorldMainView::StaminaRecoverText(int limit, int stored, int lastRecover, int now,
                                              int perHour) {
  // Without a recovery rate there is nothing to count down, and the divisions below would be by
  // zero.
  if (perHour <= 0) return LocaleText(LocaleKey::WorldMain_staminaMax);
  const float perSecond = static_cast<float>(perHour) / 3600.f;
  // With a limit of 100, 40 stored, 1800 points an hour and 30 seconds gone by, perSecond is 0.5,
  // so 60 missing points take 120 seconds and 90 are left. Rounding up keeps the text from
  // promising the full bar too early.
  const int toFull = static_cast<int>(std::ceil(static_cast<float>(limit - stored) / perSecond -
                                                static_cast<float>(now - lastRecover)));
  const int perPoint = static_cast<int>(std::ceil(3600.f / static_cast<float>(perHour)));
  return LocaleText(LocaleKey::WorldMain_recover, GameUtils::FormatTimeStr(perPoint),
                    GameUtils::FormatLeftTime(toFull));
}

void WorldMainView::BeforeData() {
  // The buttons are made once and kept if this method runs again. They hold on to this screen's
  // own widgets, whose order here has to match HudSideButtons::Buttons.
  if (!side_) {
    side_ = &Make<HudSideButtons>(
        HudSideButtons::Buttons{UI->boostButton, UI->activityBtn, UI->weightActivityBtn,
                                UI->shopBtn, UI->shopTrigBtn, UI->challengeBtn, UI->dailyTaskBtn,
                                UI->unionHelpBtn},
        HudSideButtons::Screen::World);
  }
  // From here on other code reaches this screen through the MainScreen interface; OnClose takes it
  // back.
  Provide<MainScreen>(this);
  // The way home stands after the position: to its left, right to left.
  const Vector2 beside = UI->distanceArrow.Offset();
  // The absolute value comes first, so the outcome is the same however often this runs; merely
  // flipping the sign would move the arrow to the other side on each second pass.
  UI->distanceArrow.SetOffset(
      {std::abs(beside.x) * (UI->distanceArrow.IsMirrored() ? -1.f : 1.f), beside.y});
  UI->background.Select("normal");
  const char* const rightToLeft = IsZhongdong() ? "true" : "false";
  UI->headInfo.isZhongdong.Select(rightToLeft);
  UI->gameNotice.isZhongdong.Select(rightToLeft);
  MusicUtils::SetButtonSound(UI->challengeBtn, "start_march");
  auto& hub = Inst<GameNotification>();
  hub.AddObserver(NotificationType::SET_CENTER_POS, {this, &WorldMainView::SetCurrentPosition});
  hub.AddObserver(NotificationType::ALERT_CHANGE, {this, &WorldMainView::OnAlertChange});
  hub.AddObserver(NotificationType::MAIN_BACKGROUND, {this, &WorldMainView::SetBackground});
  hub.AddObserver(NotificationType::LAZY_LOGIN_COMPLETE,
                  {this, &WorldMainView::RefreshLazyLoginData});
  hub.AddObserver(NotificationType::LONG_TIME_IDLE, {this, [this](const Params&) { FingerTip(); }});
  UI->staminaIcon.InitWithRid(Config::ResourceIds().StaminaId);
  CheckAlert();
  UI->sceneSwitchButton.placeControl.Select("cityOut");
  UI->chatCom.Init();
  // The level-up effect is made hidden from the start. SetUser passes the wrapper on with the
  // player's head info, and it may be null here.
  userUpgradeWrapper_ = VorleManager::AddVorle2UI(UI->headInfo.upgradeEffect, kLevelUpVorle,
                                                  Vector3(70), Vector3(54, -54, 1000));
  if (userUpgradeWrapper_) userUpgradeWrapper_->SetActive(false);
  // The starting point for SetUnionChat: a later change of the union's data resets the chat only
  // if the id differs from this one.
  Inst<LocalCache>().CacheUnionId = Data::Union()->unionId;
  side_->RefreshDailyTaskMark();
  // Asked for only while the late part of the login data is missing. The observer for
  // LAZY_LOGIN_COMPLETE is already registered above, so the answer finds RefreshLazyLoginData in
  // place.
  if (!Inst<LocalCache>().LazyLoginDataComplete) SendCommand(CommandType::LAZY_LOGIN_DATA);
  RoleCommon::RedDot4Jungle(UI->menu);
}

// Runs again in full whenever UNION_CASTLE data changes, so each step has to bear repeating;
// MapIntroduce, for one, guards itself with a stored flag.
void WorldMainView::SetData() {
  SetUser();
  SetUserRole();
  SetUserPower();
  SetStaminaLimit();
  SetTroops();
  CheckCityBoost();
  RoleCommon::RedDot4Hero(UI->menu);
  RoleCommon::RedDot4Jungle(UI->menu);
  RedDot4Alliance();
  RedDot4Task();
  RoleCommon::RedDot4Mail(UI->menu);
  SetRedDot4Bag();
  side_->RedDot4Challenge();
  side_->RedDot4Shop();
  side_->SetUnionHelps();
  CheckGameNotice();
  CheckBattlePass();
  side_->ShowChosenActivity();
  side_->ResetShopIcon();
  MapIntroduce();
  RefreshRes();
}

void WorldMainView::UpdateLazyNotifyData() {
  RoleCommon::RedDot4Mail(UI->menu);
  RedDot4Alliance();
}

// The chat, the alerts and the mail and union marks were first drawn without the late login data,
// so they are drawn once more.
void WorldMainView::RefreshLazyLoginData(const Params&) {
  UI->chatCom.RefreshUI();
  CheckAlert();
  RoleCommon::RedDot4Mail(UI->menu);
  RedDot4Alliance();
}

void WorldMainView::RedDot4Task() {
  lordTaskFinish_ = Inst<QuestCommon>().IsContainFinished();
  RoleCommon::RedDot4CdTask(UI->menu, lordTaskFinish_);
}

void WorldMainView::RedDot4Bag() {
  if (RoleCommon::RedDot4BagNewGoodsTip()) SetRedDot4Bag();
}

void WorldMainView::CheckGameNotice() {
  GameNotices::ConstructGameNotice();
  UI->gameNotice.StartScroll();
}

// The flag moves from 0 to 1 once the amount paid reaches the configured sum. A value other than 0
// is left alone, so repeated changes of the user's data do not write it again.
void WorldMainView::CheckVipSupport() {
  // The VIP support entry reads the flag; the city's screen tells of it.
  if (Data::User()->payDollar >= Config::Constants().VipSupportDollar &&
      LocalData::GetVipSupportEmail() == 0) {
    LocalData::SetVipSupportEmail(1);
  }
}

void WorldMainView::CheckCityBoost() {
  side_->CheckCityBoost();
  CheckClashFight();
}

// Notices the moment a fight ends by comparing with the end time remembered from the call before.
// With an end at 1000, a call at 990 remembers 1000; a call at 1000 finds nothing running but 1000
// remembered, and starts the return; it then remembers 0, so the next call does nothing. A screen
// opened after the fight has remembered nothing and stays where it is.
void WorldMainView::CheckClashFight() {
  const int now = GameUtils::NowUTC();
  const int fightEnd = Data::City()->fightEndTime;
  const int running = now < fightEnd ? fightEnd : 0;
  if (running < 1 && clashFightEndTime_ > 0) {
    toolkit::Timers::Add(kClashReturnDelay, 1,
                         {this, [] { UICommon::GotoMap(Data::User()->kingdom, -1); }});
  }
  clashFightEndTime_ = running;
}

// Union data changes for many reasons; the chat is emptied only when the player's union is a
// different one, so that the messages of the old union do not stay on show.
void WorldMainView::SetUnionChat() {
  auto& cache = Inst<LocalCache>();
  const int64_t unionId = Data::Union()->unionId;
  if (cache.CacheUnionId == unionId) return;
  UI->chatCom.ResetChatData(proto::ChatChannel::UNION);
  cache.CacheUnionId = unionId;
}

void WorldMainView::MapIntroduce() {
  if (LocalData::HasMapIntroduced.Get() != 0) return;
  // Stored before the dialog opens, so the introduction is not repeated even if the player leaves
  // while it is on show.
  LocalData::HasMapIntroduced.Set(1);
  const Ref<IView> view =
      OpenFull(ViewId::DefaultNpcDialogView,
               {{kDialog, LocaleText(LocaleKey::DefaultNpcDialog_mapIntroduce)}});
  if (const auto dialog = view.As<NpcDialog>()) {
    // The finger's delay starts when the dialog hands over to its next action, not when it opens.
    // The timer is given the method itself and not a lambda, which lets OnClose remove it by the
    // same pair.
    dialog->SetNextAction(
        {this,
         [this] { toolkit::Timers::Add(kFingerTipDelay, 1, {this, &WorldMainView::FingerTip}); }});
  }
}

void WorldMainView::FingerTip() {
  // Checked at the moment of showing, since a view may have been opened during the timer's delay.
  if (HasOpenedView()) return;
  UICommon::FingerTipShow(UI, &UI->sceneSwitchButton, LocaleText(LocaleKey::IdleTip_backCity),
                          Direct::UP);
}

void WorldMainView::SetBackground(const Params& params) {
  // The coordinates are shown first for every option, and BUILD alone hides them again. BUILD,
  // RESOURCE and MOVING do not touch the search button, so it stays as the option before left it.
  SetLocationVisible(true);
  switch (params.Get(kBackgroundOption)) {
    case BackgroundOption::NORMAL:
      UI->background.Select("normal");
      return UI->uiSearchBtn.SetVisible(true);
    case BackgroundOption::WINDOW:
      UI->background.Select("window");
      return UI->uiSearchBtn.SetVisible(false);
    case BackgroundOption::DIAMOND:
      UI->background.Select("diamond");
      return UI->uiSearchBtn.SetVisible(false);
    case BackgroundOption::BUILD:
      UI->background.Select("build");
      return SetLocationVisible(false);
    case BackgroundOption::RESOURCE:
      return UI->background.Select("resource");
    case BackgroundOption::NONE:
      UI->background.Select("none");
      return UI->uiSearchBtn.SetVisible(true);
    case BackgroundOption::MOVING:
      return UI->background.Select("moving");
  }
}

// Does nothing when no rally belongs to the troop. The reply's handler captures the two numbers
// and not the view, so it touches none of the screen's state.
void WorldMainView::CreateRllayMarchingTroop(int64_t troopsId, int initiateXy) {
  const auto rally = Data::RallyTaskByTroopsId(troopsId);
  if (!rally) return;
  HandleProcess<proto::GetRallyTroopsResp>(
      MsgId::ID_GET_RALLY_TROOPS, proto::GetRallyTroopsReq{.rallyId = rally->id},
      [troopsId, initiateXy](const proto::GetRallyTroopsResp& reply) {
        WorldCommon::TroopsJumpToMap(troopsId, initiateXy, reply.troopsDatas, true);
      });
}

void WorldMainView::SetLocationVisible(bool visible) {
  // Two independent causes can hide the coordinates: the background's choice and a menu title over
  // them. Each is remembered on its own, so that lifting one does not show them while the other
  // still holds.
  locationVisible_ = visible;
  UI->locationOverlay.SetVisible(visible && !underMenu_);
}

// A null title means that no menu title is on show, which counts as not overlapping and brings the
// coordinates back if the background allows them.
void WorldMainView::MenuTitleAt(const engine::Rect* title) {
  bool under = false;
  if (title) {
    // The position and, beside it, the way home, or under it the kingdom shown.
    const auto overlaps = [title](const toolkit::Widget& widget) {
      const Vector2 from = widget.LocalToRoot({0, 0});
      const Vector2 to = widget.LocalToRoot(widget.ActualSize());
      // The two corners may come out in swapped order in root coordinates, so the box is built
      // from the smaller one and the absolute size: corners at x 300 and 200 give a box from 200
      // with a width of 100.
      const engine::Rect box{std::min(from.x, to.x), std::min(from.y, to.y),
                             std::abs(to.x - from.x), std::abs(to.y - from.y)};
      return box.Overlaps(*title);
    };
    // The arrow and the kingdom's group count only while visible; otherwise a title over their
    // empty place would hide the coordinates for nothing.
    under = overlaps(UI->locationGroup) ||
            (UI->distanceArrow.IsVisible() && overlaps(UI->distanceArrow)) ||
            (UI->kingdomGroup.IsVisible() && overlaps(UI->kingdomGroup));
  }
  // Stores the new state and compares it with the old one in a single step; the overlay is touched
  // only on a change.
  if (std::exchange(underMenu_, under) == under) return;
  UI->locationOverlay.SetVisible(locationVisible_ && !under);
}

void WorldMainView::SetUser() {
  RoleCommon::SetUserInfo(UI->headInfo, &UI->diamondLabel, userUpgradeWrapper_, initUserInfo_);
  UI->goldDiamondLabel.Init();
  // True for the first call alone; later repaints tell SetUserInfo that the head info has been set
  // up before.
  initUserInfo_ = false;
}

void WorldMainView::SetUserRole() { RoleCommon::SetUserRole(UI->headInfo); }

void WorldMainView::SetUserPower() { RoleCommon::SetUserPower(UI->headInfo); }

// The limit is kept in a field because SetStamina, the pop-up and the clock's tick all compare
// with it. It has to be set before SetStamina draws the bar.
void WorldMainView::SetStaminaLimit() {
  staminaMaxLimit_ = OtherBuff::StaminaLimit();
  SetStamina();
}

void WorldMainView::SetStamina() {
  const int stamina = WorldCommon::CurrentStamina();
  UI->staminaPb.SetProgress(stamina, staminaMaxLimit_);
  const std::string now = GameUtils::FormatThousandNumber(stamina);
  const std::string most = GameUtils::FormatThousandNumber(staminaMaxLimit_);
  UI->staminaTitle.SetText(UIUitls::OfLimit(now, most));
}

// Whether the bar is full is judged by the present stamina, while the countdown starts from the
// stored amount and its time. An open pop-up only gets new text, which lets TimeProgress call this
// again to keep it current.
void WorldMainView::CheckStaminaRecover() {
  const auto resource = Data::UserResource();
  const std::string text =
      staminaMaxLimit_ - WorldCommon::CurrentStamina() < 1
          ? LocaleText(LocaleKey::WorldMain_staminaMax)
          : StaminaRecoverText(staminaMaxLimit_, resource->stamina, resource->staminaRecoverTime,
                               GameUtils::NowUTC(), OtherBuff::StaminaRecover());
  if (HasPopup(UI->staminaIcon)) return SetPopupText(text, UI->staminaIcon);
  PlainPopupV(text, UI->staminaIcon);
}

void WorldMainView::AddStamina() {
  if (WorldCommon::CurrentStamina() < staminaMaxLimit_) {
    return UICommon::OpenQuickBuyView(Config::ResourceIds().StaminaId, staminaMaxLimit_,
                                      BackgroundOption::DIAMOND, 0);
  }
  PlainTips(LocaleText(LocaleKey::WorldMain_staminaMax), TIPSICON::ALERT);
}

void WorldMainView::RefreshRes() {
  const auto city = Data::City();
  UIUitls::Set(UI->foodButton.GetChild("title"), city->food);
  UIUitls::Set(UI->woodButton.GetChild("title"), city->wood);
  UIUitls::Set(UI->rockButton.GetChild("title"), city->rock);
  UIUitls::Set(UI->ironButton.GetChild("title"), city->iron);
  UIUitls::Set(UI->crystalButton.GetChild("title"), city->crystal);
}

void WorldMainView::SetTroops() {
  const auto troops = TroopsCommon::GetOutCityTroops();
  UI->troopsButton.SetVisible(!troops.empty());
  UI->troopsTip.SetText(std::to_string(troops.size()));
  UI->troopsTip.SetVisible(false);
  const auto shelter = Data::Shelter();
  // The queue is needed for troops outside the city and also for a shelter with an end time, even
  // when no troop is out.
  const bool extended = !troops.empty() || (shelter && shelter->endTime > 0);
  UI->troopsQueue.SetVisible(extended);
  // The list shows what the troop set out to do even after the target has changed hands.
  for (const auto& troop : troops) {
    using Task = proto::Troops::TroopTask;
    if (troop->task == Task::TASK_OCCUPY_UNION_CASTLE || troop->task == Task::TASK_OCCUPY_TEMPLE ||
        troop->task == Task::TASK_ATTACK_TRIAL || troop->task == Task::TASK_REPLACE_COMMANDER) {
      LocalData::SaveTroopsInitTask(troop->id, EnumName(troop->task));
    }
  }
  // With no troop left outside, the remembered tasks have nothing to describe.
  if (troops.empty()) LocalData::ClearTroopsInitTask();
  if (!extended) return;
  UI->troopsQueue.InitTroopsAndShelter({troops.begin(), troops.end()}, &UI->troopsButton);
  // Read after the queue has been given its troops and shelter. It is a reference to the queue's
  // own list, so the request below takes a copy of the entries.
  const auto& wanted = UI->troopsQueue.XyRequests();
  if (wanted.empty()) return;
  Inst<PureElements>().Request(Data::City()->kingdom, {wanted.begin(), wanted.end()},
                               {this, [this](const proto::GetPureMapElementsResp& reply) {
                                  // The answer may arrive after the world scene is gone, in which
                                  // case it is dropped.
                                  if (Find<WorldSceneLogic>()) {
                                    UI->troopsQueue.AfterElementRequest(reply);
                                  }
                                }});
}

void WorldMainView::TimeProgress() {
  // A tick that comes before BeforeData has made the side buttons has nothing to update.
  if (!side_) return;
  UI->chatCom.SetServerTime();
  const auto resource = Data::UserResource();
  // Stamina grows with time and without any change of data, so it is recomputed here until it
  // reaches the limit.
  if (resource && WorldCommon::CurrentStamina() < staminaMaxLimit_ &&
      GameUtils::NowUTC() > resource->staminaRecoverTime) {
    SetStamina();
    if (CheckPopupVisible(UI->staminaIcon)) CheckStaminaRecover();
  }
  if (UI->troopsQueue.IsVisible()) UI->troopsQueue.TimeProgress();
  // The boost's countdown ends in CheckCityBoost, which also looks at the clash's fight.
  const int boostEnd = side_->CityBoostEndTime();
  // The end counts as reached at the very second: an end at 500 gives 0 at 500, which is below 1,
  // while 499 still gives 1.
  if (boostEnd > 0 && boostEnd - GameUtils::NowUTC() < 1) CheckClashFight();
  side_->CountDown();
  side_->RedDot4Challenge();
  side_->ShopTimeTick();
}

void WorldMainView::CheckAlert() {
  const auto alerts = UICommon::GetAlertNotIgInfos();
  const auto summary = RoleCommon::CheckAlert(alerts);
  // The two signs are separate: an enemy's alert colours the screen even with a count of 0, while
  // the watchtower's button needs a count of at least 1.
  if (!alerts.empty() && (summary.alertCount > 0 || summary.hasEnemyAlert)) {
    UI->alert.Select(summary.hasEnemyAlert ? "negative" : "none");
    UI->towerBtn.SetVisible(summary.alertCount >= 1);
    Badge(UI->towerBtn, summary.alertCount);
    return;
  }
  UI->alert.Select("none");
  UI->towerBtn.SetVisible(false);
}

// One kind of data may drive several handlers: CITY, for instance, runs both CheckCityBoost and
// RefreshRes. A handler that reads a new kind of data has to be added to the matching list here,
// or its part of the screen goes stale.
void WorldMainView::Handle() {
  using Kind = DataType;
  side_->Wire();
  Watch({Kind::USER, Kind::USER_FIRST_LOG, Kind::PUZZLES, Kind::USER_UNION_FEST,
         Kind::USER_TARGET_EVENTS, Kind::USER_TARGET_CHESTS},
        side_->Do(&HudSideButtons::RefreshActivityClaimMark));
  Watch({Kind::USER}, &WorldMainView::CheckVipSupport);
  Watch({Kind::USER_UNION_FEST}, side_->Do(&HudSideButtons::ShowFestTip));
  Watch({Kind::CITY, Kind::USER_BUFF_TEMPORARYS}, &WorldMainView::CheckCityBoost);
  Watch({Kind::WALL_STATE}, {this, [this] { RoleCommon::CheckBeatedToFlyInUIView(this); }});
  Watch({Kind::DAILY_LOG, Kind::SUPPLY_DEPOTS, Kind::BUILDINGS, Kind::EVENT_AWARD_LOGS},
        side_->Do(&HudSideButtons::RedDot4Shop));
  Watch({Kind::BUILDINGS, Kind::EVENT_AWARD_LOGS, Kind::COMMON_EVENTS},
        side_->Do(&HudSideButtons::RefreshActivityBtn));
  Watch({Kind::BUILDINGS, Kind::BATTLE_PASSS, Kind::BATTLE_PASS_STATISTICS},
        &WorldMainView::CheckBattlePass);
  Watch({Kind::BUILDINGS, Kind::USER_TARGET_EVENTS, Kind::USER_TARGET_CHESTS},
        side_->Do(&HudSideButtons::RefreshDailyTaskMark));
  Watch({Kind::GOODSS}, &WorldMainView::RedDot4Bag);
  Watch({Kind::TIME_TASKS, Kind::TASKS}, &WorldMainView::RedDot4Task);
  Watch({Kind::UNION}, &WorldMainView::SetUnionChat);
  Watch({Kind::USER_UNION_GIFTS, Kind::UNION_DAILY, Kind::UNION_APPLYS, Kind::UNION,
         Kind::RALLY_TASKS, Kind::UNION_HELPS, Kind::REINFORCE_TASKS},
        &WorldMainView::RedDot4Alliance);
  Watch({Kind::UNION_HELPS}, side_->Do(&HudSideButtons::SetUnionHelps));
  Watch({Kind::UNION_CASTLE}, &WorldMainView::SetData);
  Watch({Kind::MARQUEES, Kind::GLOBAL_MARQUEES}, &WorldMainView::CheckGameNotice);
  UICommon::OnFirstFingerTap(UI->gameNotice.closeBtn, this,
                             {this, [this] { UI->gameNotice.SetVisible(false); }});
  UI->sceneSwitchButton.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    UICommon::GotoCity();
  });
  RegisterOpenWindow(UI->distanceXy, ViewId::SearchView);
  RegisterOpenWindow(UI->favouriteMark, ViewId::BookmarkDetailView);
  // SetCurrentPosition shows the arrow only on the player's own kingdom, so the city's coordinates
  // fit the map on show. Without a scene the tap does nothing.
  UI->distanceArrow.onClick.Set(this, [] {
    if (const auto scene = Find<WorldSceneLogic>()) scene->CameraPosition(Data::City()->xy, true);
  });
  UI->goMapButton.onClick.Set(this, [this] { GoToClashKingdom(); });
  UI->uiSearchBtn.onClick.Set(this, &WorldMainView::ToggleSearch);
  RegisterOpenFull(UI->towerBtn, ViewId::EnemyAlertView);
  RegisterOpenFull(UI->troopsButton, ViewId::TroopsInfoView);
  Watch({Kind::TROOPSS, Kind::SHELTER, Kind::RALLY_TASKS}, &WorldMainView::SetTroops);
  Watch({Kind::USER, Kind::USER_PERSONAL_DATA, Kind::ARMORS, Kind::TALENTS, Kind::GOODSS},
        &WorldMainView::SetUser);
  Watch({Kind::USER_ROLE}, &WorldMainView::SetUserRole);
  Watch({Kind::USER_POWER}, &WorldMainView::SetUserPower);
  Watch({Kind::USER_RESOURCE}, &WorldMainView::SetStamina);
  Watch({Kind::USER_LEADER_BUFFS}, &WorldMainView::SetStaminaLimit);
  Watch({Kind::CITY}, &WorldMainView::RefreshRes);
  Watch({Kind::ALERT_FILTER, Kind::REINFORCE_TASKS}, &WorldMainView::CheckAlert);
  Watch({Kind::HEROS, Kind::HERO_FRAGMENTS}, {this, [this] { RoleCommon::RedDot4Hero(UI->menu); }});
  Watch({Kind::BUILDINGS, Kind::JUNGLE_RULE},
        {this, [this] { RoleCommon::RedDot4Jungle(UI->menu); }});
  RoleCommon::SetBottomMenuHandle(UI->menu);
  UI->staminaIcon.onClick.Set(this, &WorldMainView::CheckStaminaRecover);
  UI->addStaminaButton.onClick.Set(this, &WorldMainView::AddStamina);
  BindResourceBar(this, UI->foodButton, UI->woodButton, UI->rockButton, UI->ironButton,
                  UI->crystalButton);
  RegisterOpenFull(UI->headInfo.vipButton, ViewId::MainVipView);
  RegisterOpenFull(UI->headInfo.nobilityButton, ViewId::MainNobilityView);
  UI->headInfo.userIcon.onClick.Set(this, [] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::MainRoleView);
  });
  // Reads centerXy_ at the time of the tap, so the thumbnail opens at the place the camera last
  // reported.
  UI->thumbnailMap.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    OpenFull(ViewId::ThumbnailView, {{kXy, centerXy_}});
  });
}

void WorldMainView::ShowSearchTool(bool shown) {
  UI->searchTool.SetVisible(shown);
  // The rest of the screen makes way for the map while the panel is open.
  UI->searching.Select(shown ? "yes" : "no");
  // The locations handed over through CacheSearchXys belong to one opening of the panel and are
  // dropped when it closes.
  if (!shown) UI->searchTool.ClearSearchCache();
}

void WorldMainView::ToggleSearch() {
  MusicUtils::PlayDefaultSound();
  const bool shown = !UI->searchTool.IsVisible();
  ShowSearchTool(shown);
  UI->searchTool.InitMe();
}

// The result tells the caller whether there was a panel to close.
bool WorldMainView::ClosePanel() {
  if (!UI->searchTool.IsVisible()) return false;
  ShowSearchTool(false);
  return true;
}

void WorldMainView::CacheSearchXys(std::vector<int32_t> xys) {
  UI->searchTool.CacheSearchXys(std::move(xys));
}

void WorldMainView::EnableThisUI(bool touchable) {
  UI->distanceXy.SetTouchable(touchable);
  UI->favouriteMark.SetTouchable(touchable);
  UI->uiSearchBtn.SetVisible(touchable);
  if (touchable) ShowSearchTool(false);
}

void WorldMainView::OnClose() {
  // Withdraws only itself: if another screen has taken the role of MainScreen in the meantime,
  // that one stays registered.
  if (Find<MainScreen>().get() == this) Provide<MainScreen>(nullptr);
  // Uses the hub only if it exists already, so that closing does not create a new one.
  if (auto* const hub = InstIfMade<GameNotification>()) {
    hub->RemoveObserver({this, &WorldMainView::SetCurrentPosition});
    hub->RemoveObserver({this, &WorldMainView::OnAlertChange});
    hub->RemoveObserver({this, &WorldMainView::SetBackground});
    hub->RemoveObserver({this, &WorldMainView::RefreshLazyLoginData});
  }
  UICommon::ClearIdleFingerTip();
  toolkit::Timers::Remove({this, &WorldMainView::FingerTip});
}

void WorldMainView::SetCurrentPosition(const Params& params) {
  // Without a location (after a teleport) the centre stays as it was.
  if (params.Contains(kXy)) centerXy_ = params.Get(kXy);
  UI->distanceXy.SetText(GameUtils::xy2String(centerXy_));
  const auto scene = Find<WorldSceneLogic>();
  // Without a scene the player's own kingdom is assumed, which leads to the branch with the arrow.
  const std::string shown = scene ? scene->Kingdom() : Data::City()->kingdom;
  if (shown == Data::City()->kingdom) {
    UI->kingdomGroup.SetVisible(false);
    UI->goMapButton.SetVisible(false);
    // The distance is cut down to whole tiles before the comparison, so 4.9 counts as 4 and shows
    // no arrow, while 5.0 does.
    const int tiles = static_cast<int>(GameUtils::CalcLineLength(centerXy_, Data::City()->xy));
    const float target = GetArrowAngle(centerXy_ + 2001);
    if (tiles >= kArrowFromTiles) {
      UI->distanceArrow.SetVisible(true);
      UI->distanceArrow.distanceLabel.SetText(Format("{0} KM", tiles));
      // The plain difference decides, without regard to the full circle: from 179 to -179 it is
      // 358, so the new angle is set at once.
      const float now = UI->distanceArrow.arrow.Rotation();
      UI->distanceArrow.arrow.SetRotation(
          std::abs(now - target) <= kEasedTurn ? LerpAngle(now, target, kTurnFactor) : target);
    } else {
      // The angle is kept up to date even while the arrow is hidden, so that it reappears pointing
      // the right way and does not swing in from an old angle.
      UI->distanceArrow.arrow.SetRotation(target);
      UI->distanceArrow.SetVisible(false);
    }
    return;
  }
  // On another kingdom's map a distance to the city would mean nothing, so the kingdom's name
  // takes its place; the button to move there shows only for a clash kingdom.
  UI->distanceArrow.SetVisible(false);
  UI->kingdomGroup.SetVisible(true);
  UI->kingdomLabel.SetText(LocaleText(LocaleKey::WorldMain_currentKingdom, shown));
  UI->goMapButton.SetVisible(WorldCommon::KingdomIsClash(shown));
}

// Projects the location and a second point close to it on the line to the city, and takes the
// angle between them on the screen. A straight line stays straight under projection, so the near
// point gives the city's direction without the distant city itself being projected. Without a main
// camera the angle is 0.
float WorldMainView::GetArrowAngle(int xy) const {
  const auto camera = engine::Camera::Main();
  if (!camera) return 0;
  const Vector3 c = GameUtils::Location2Point(Data::City()->xy, true);
  const Vector3 p = GameUtils::Location2Point(xy);
  const float dx = p.x - c.x;
  const float dz = p.z - c.z;
  // A location straight above or below the city in z has no slope; the fixed 1 avoids a division
  // by zero and places the second point just beside the city.
  const float slope = dx == 0 ? 1.f : dz / dx;
  // Half a unit back towards the city in x. With the city at (0, 0) and the location at (10, 5),
  // the slope is 0.5 and s is 9.5, so the second point is (9.5, 4.75).
  const float s = p.x > c.x ? dx - 0.5f : dx + 0.5f;
  const Vector3 q{c.x + s, 0, c.z + s * slope};
  const auto local = [&](Vector3 world) {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    // The camera counts the screen's height from the bottom and the toolkit from the top, hence
    // the flip before the conversion to local coordinates.
    return GetUI().GlobalToLocal({screen.x, Inst<engine::Loop>().ScreenSize().y - screen.y});
  };
  const Vector2 lq = local(q);
  const Vector2 lp = local(p);
  // The factor turns radians into degrees. The result lies between -180 and 180, with 0 pointing
  // right.
  return std::atan2(lq.y - lp.y, lq.x - lp.x) * 57.29578f;
}

// Each condition ends the attempt before the window for the teleport item opens; nothing is sent
// until the player confirms there.
void WorldMainView::GoToClashKingdom() {
  if (Data::City()->kingdom == Config::Constants().WorldBattleKingdom) {
    return Tips(MessageKey::WorldScene_transferInWorldBattle, TIPSICON::ALERT);
  }
  if (!ActivityCommon::KingdomIsAttendWar(Data::User()->kingdom)) {
    return Tips(MessageKey::WorldScene_transferNotInClashGroup, TIPSICON::ALERT);
  }
  if (!WorldCommon::KingdomTeleportBasicCond()) return;
  const std::string gid = Config::GoodsIds().RandomTeleportId;
  // With none of the item in the bag, the window offers to buy and use it in one step.
  const bool buy = UICommon::GetGoodsOwnCount(gid) < 1;
  const auto scene = Find<WorldSceneLogic>();
  const std::string kingdom = scene ? scene->Kingdom() : "";
  OpenWindow(
      ViewId::UseGoodsView,
      {{kTargetId, gid},
       {kBuyAndUse, buy},
       {kAction, Action{this, [gid, buy, kingdom] {
                          // The target kingdom is the one shown when the window was opened,
                          // captured by value, while the scene and the hosts are looked up anew on
                          // confirming.
                          Params params{{kGid, gid}, {kBuyAndUse, buy}, {kKingdom, kingdom}};
                          const auto world = Find<WorldSceneLogic>();
                          const std::string host = Inst<HostLoginData>().CurrentHost();
                          // A foreign kingdom served by a different host than the current login
                          // needs the command that carries that host along; in the other cases,
                          // and when no scene exists, the ordinary transfer is sent.
                          if (world && !world->InMyKingdom() && host != world->OtherKingHost()) {
                            params.Set(kOtherKingHost, world->OtherKingHost());
                            return SendCommand(CommandType::TRANSFER_OTHERKINGHOST, params);
                          }
                          SendCommand(CommandType::TRANSFER, params);
                        }}}});
}

}  // namespace torvane::world
