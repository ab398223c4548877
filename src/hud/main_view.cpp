/*
 * Wires the city's main screen to its data and drives it from three sides: WatchData binds kinds
 * of data to refreshers, Update and TimeProgress poll what changes with time, and the MainScreen
 * methods let other code steer it. BeforeData makes side_, which WatchData, SetData and
 * TimeProgress rely on, so it has to run ahead of them. The guiding character's tip takes a path
 * of its own: NoteNpcTips queues the affected tips in changeNpcTipArr, and CheckNpcGuiderChange
 * later settles which one npcTipIdTodo holds. OnDispose withdraws the screen from the port that
 * BeforeData published.
 */
#include "hud/main_view.h"

#include <algorithm>
#include <utility>

#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/texts.h"
#include "data/local_cache.h"
#include "hud/npc_tips.h"
#include "proto/login.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "rules/store_packs.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/screen.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/hud_marks.h"

namespace torvane::hud {
namespace {

using Kind = DataType;
constexpr const char* kLevelUpVorle = "Vorles/LevelUpgrade/Talent";
constexpr const char* kNpcHelperVorle = "Vorles/Npc/NpcHelper";
constexpr const char* kReliefVorle = "Vorles/ReliefGoods";

}  // namespace

// Each kind of data refreshes what shows it, once in the next frame.
void MainView::WatchData() {
  Watch({Kind::USER, Kind::CITY}, &MainView::SetExtraBuildingQueue);
  // Do binds the refresher to the object behind side_, so side_ must already be made when the
  // watches are set up.
  Watch({Kind::USER, Kind::USER_FIRST_LOG, Kind::PUZZLES, Kind::USER_UNION_FEST,
         Kind::USER_TARGET_EVENTS, Kind::USER_TARGET_CHESTS},
        side_->Do(&HudSideButtons::RefreshActivityClaimMark));
  Watch({Kind::USER}, &MainView::CheckVipSupport);
  Watch({Kind::USER, Kind::USER_PERSONAL_DATA, Kind::TALENTS, Kind::ARMORS, Kind::GOODSS},
        &MainView::SetUser);
  Watch({Kind::USER_UNION_FEST}, side_->Do(&HudSideButtons::ShowFestTip));
  Watch({Kind::USER_TARGET_EVENTS, Kind::USER_TARGET_CHESTS},
        side_->Do(&HudSideButtons::RefreshDailyTaskMark));
  Watch({Kind::BATTLE_PASSS, Kind::BATTLE_PASS_STATISTICS}, &MainView::CheckBattlePass);
  Watch({Kind::COMMON_EVENTS, Kind::EVENT_AWARD_LOGS},
        side_->Do(&HudSideButtons::RefreshActivityBtn));
  Watch({Kind::USER_BUFF_TEMPORARYS}, side_->Do(&HudSideButtons::CheckCityBoost));
  Watch({Kind::USER_RESOURCE}, &MainView::refreshArenaCoin);
  Watch({Kind::USER_ROLE}, &MainView::SetUserRole);
  Watch({Kind::CITY}, &MainView::SetCity);
  Watch({Kind::USER_POWER}, &MainView::SetUserPower);
  Watch({Kind::RELIEF_RESOURCE}, &MainView::ReliefResChange);
  Watch({Kind::DAILY_LOG, Kind::SUPPLY_DEPOTS, Kind::EVENT_AWARD_LOGS, Kind::BUILDINGS},
        side_->Do(&HudSideButtons::RedDot4Shop));
  Watch({Kind::JUNGLE_RULE}, &MainView::RedDot4Jungle);
  // One change of BUILDINGS runs this watch, the ones for the shop mark, the task bar and the
  // jungle button, and the tips' watch in the loop below. These refreshers should not count on
  // each other's order.
  Watch({Kind::BUILDINGS}, &MainView::SetBuildingQueue);
  Watch({Kind::BUILDINGS, Kind::SOLDIER_RECRUITS, Kind::TECHNOLOGYS, Kind::USER_TASK_STATISTICSS,
         Kind::TASKS},
        &MainView::ShowRecommendTask);
  // The castle's level opens the jungle, and with it the jungle's mark.
  Watch({Kind::BUILDINGS}, &MainView::CheckShowJungleBtn);
  Watch({Kind::GOODSS}, &MainView::RedDot4Bag);
  Watch({Kind::HEROS, Kind::HERO_FRAGMENTS}, &MainView::RedDot4Hero);
  Watch({Kind::TIME_TASKS, Kind::TASKS}, &MainView::RedDot4Task);
  Watch({Kind::UNION}, &MainView::SetUnionChat);
  Watch({Kind::UNION_HELPS}, side_->Do(&HudSideButtons::SetUnionHelps));
  Watch({Kind::UNION, Kind::USER_UNION_GIFTS, Kind::UNION_APPLYS, Kind::RALLY_TASKS,
         Kind::UNION_HELPS, Kind::REINFORCE_TASKS},
        &MainView::RedDot4Alliance);
  Watch({Kind::REINFORCE_TASKS, Kind::ALERT_FILTER}, &MainView::CheckAlert);
  // The check is a free function that needs the view, hence the lambda; SetData runs the same
  // check for the state found on opening.
  Watch({Kind::WALL_STATE}, {this, [this] { RoleCommon::CheckBeatedToFlyInUIView(this); }});
  Watch({Kind::MARQUEES, Kind::GLOBAL_MARQUEES}, &MainView::CheckGameNotice);
  // Each change is checked for the tips of the guiding character on its own.
  for (const Kind kind :
       {Kind::USER, Kind::USER_RESOURCE, Kind::HERO_CALL_LOG, Kind::USER_DONATION_LOG,
        Kind::BUILDINGS, Kind::SOLDIERS, Kind::SOLDIER_RECRUITS, Kind::CITY_OFFICERS, Kind::HEROS,
        Kind::TECHNOLOGYS, Kind::ARMORS, Kind::MATERIALS, Kind::SOLDIER_HEALS, Kind::TROOPSS,
        Kind::RALLY_TASKS, Kind::RESOURCE_PRODUCTIONS}) {
    // The kind is captured by value because NoteNpcTips picks the tips by it. A single watch over
    // the whole set could not tell which kind had changed.
    Watch({kind}, {this, [this, kind] { NoteNpcTips(kind); }});
  }
}

void MainView::BeforeData() {
  // A repeated run keeps the side buttons that exist instead of making a second set for the same
  // widgets.
  if (!side_) {
    // The buttons are passed by position, so their order here has to follow that of
    // HudSideButtons::Buttons.
    side_ = &Make<HudSideButtons>(
        HudSideButtons::Buttons{UI->boostButton, UI->activityBtn, UI->weightActivityBtn,
                                UI->shopBtn, UI->shopTrigBtn, UI->challengeBtn, UI->dailyTaskBtn,
                                UI->unionHelpBtn},
        HudSideButtons::Screen::City);
  }
  const bool rightToLeft = IsZhongdong();
  UI->recommendTask.isZhongdong.Select(rightToLeft);
  UI->headInfo.isZhongdong.Select(rightToLeft);
  UI->gameNotice.isZhongdong.Select(rightToLeft);
  MusicUtils::SetButtonSound(UI->challengeBtn, "start_march");
  UI->testButton.SetVisible(false);
  UI->background.Select("normal");

  auto& hub = Inst<GameNotification>();
  // Registered as this object with a member pointer, the same pair by which OnDispose removes it.
  hub.AddObserver(NotificationType::MAIN_BACKGROUND, {this, &MainView::SetBackground});
  hub.AddObserver(NotificationType::ALERT_CHANGE, {this, [this](const Params&) { CheckAlert(); }});
  hub.AddObserver(NotificationType::LAZY_LOGIN_COMPLETE, {this, &MainView::RefreshLazyLoginData});
  hub.AddObserver(NotificationType::LONG_TIME_IDLE, {this, [this](const Params&) { FingerTip(); }});
  // The observers report only later changes, so the alerts that already stand are read once here.
  CheckAlert();
  UI->extraBuildingQueue.isExtraQueue = true;
  // A plain pointer to a sibling in the same UI, valid only as long as that UI stands.
  UI->extraBuildingQueue.partner = &UI->defaultBuildingQueue;
  UI->extraBuildingQueue.SetExtraQueue();

  VorleManager::AddVorle2UI(UI->npcGuider.holder, kNpcHelperVorle, Vector3(99),
                            Vector3(56.5f, -58.5f, 1000));
  // With checkAll set the list of ids is not read, so an empty one will do; every tip of the table
  // is a candidate for the first choice.
  CheckNpcGuiderVisiable(true, {});
  UI->reliefSupply.SetVisible(HasReliefResource());
  VorleManager::AddVorle2UI(UI->reliefSupply.n3, kReliefVorle, Vector3(40), Vector3(39, -35, 1000));
  // Kept in a member so that the effect can be switched on later; it starts hidden, provided that
  // it could be made at all.
  userUpgradeWrapper = VorleManager::AddVorle2UI(UI->headInfo.upgradeEffect, kLevelUpVorle,
                                                 Vector3(70), Vector3(54, -54, 1000));
  if (userUpgradeWrapper) userUpgradeWrapper->SetActive(false);
  UI->chatCom.Init();
  refreshArenaCoin();
  // Comes before the flag is measured below, so that its position is taken from a settled layout.
  UI->EnsureBoundsCorrect();
  const auto& flag = UI->recommendTask.rightFlag;
  // The middle is given in the flag's own coordinates and then converted: a flag of 40 by 30 gives
  // the local point (20, 15). It is measured once, so a later move of the bar does not change it.
  _taskClaimPos = flag.LocalToRoot({flag.Width() / 2, flag.Height() / 2});
  auto& cache = Inst<LocalCache>();
  cache.CacheUnionId = Data::Union()->unionId;
  UI->moveNotice.noticeText.SetText(LocaleText(LocaleKey::CityScene_moveBuildingTip));
  // The arena's view may already be open when this screen is made, so the right currency is chosen
  // from what is open now.
  setArenaCoinVisable(static_cast<bool>(GetOpenedView(ViewId::ArenaMainView)));
  side_->RefreshDailyTaskMark();
  // exchange sets the flag and returns its former value, so the starting page is chosen only while
  // the flag is unset. Later screens find it set and keep the page that the cache holds.
  if (!std::exchange(cache.forgeQualityPageInit, true)) {
    cache.forgeQualityPage = BlacksmithCommon::IsRedUnlock() ? "red" : "gold";
  }
  // Sent after the LAZY_LOGIN_COMPLETE observer is in place, so its completion cannot go unheard,
  // and skipped if the cache says the data has arrived.
  if (!cache.LazyLoginDataComplete) SendCommand(CommandType::LAZY_LOGIN_DATA);
  CheckShowJungleBtn();
  // Published last, so whoever finds the port gets a screen whose elements are set up.
  Provide<MainScreen>(this);
}

// Fills the whole screen in one pass, mostly with the refreshers that WatchData also binds to
// single kinds of data. RedDot4Mail, RefreshWeightActivityBtn and ResetShopIcon have no watch
// there, so this call gives them their first state. The refreshers run again on later changes and
// must bear repetition.
void MainView::SetData() {
  SetUser();
  SetUserRole();
  SetUserPower();
  SetCity();
  side_->SetUnionHelps();
  SetBuildingQueue();
  ShowRecommendTask();
  RedDot4Task();
  RedDot4Hero();
  RedDot4Jungle();
  RedDot4Alliance();
  RedDot4Mail();
  SetRedDot4Bag();
  side_->RefreshActivityBtn();
  side_->RefreshWeightActivityBtn();
  side_->RedDot4Shop();
  CheckBattlePass();
  CheckGameNotice();
  side_->ResetShopIcon();
  RoleCommon::CheckBeatedToFlyInUIView(this);
}

void MainView::OnDispose() {
  Inst<GameNotification>().RemoveObserver({this, &MainView::SetBackground});
  Inst<GameNotification>().RemoveObserver({this, &MainView::RefreshLazyLoginData});
  // The finger and the arrow live on the root, past the views, so they go with their screen.
  UICommon::ClearIdleFingerTip();
  // IsNull is asked first so that Inst is used only when there is an arrow to remove.
  if (!UIArrowTip::IsNull()) UIArrowTip::Inst().RemoveFromParent();
  // Withdraws the port only while it still points here; a newer screen that has provided itself in
  // the meantime stays in place.
  if (Find<MainScreen>().get() == this) Provide<MainScreen>(nullptr);
  BaseView::OnDispose();
}

void MainView::Update() {
  const auto city = Find<CityScene>();
  // The tips give way while the city's building menu is open. Without a city scene there is no
  // menu, so the layer stays visible.
  UI->sceneTips.SetVisible(!(city && city->IsMenuVisible()));
  const auto& kinds = Config::BuildingIds();
  PlaceSceneTip(UI->arenaTip, kinds.ArenaId);
  // The arena's tip is placed first and passed on as the one that keeps its place, so swapping
  // these two calls would change which tip gives way.
  PlaceSceneTip(UI->powerChestTip, kinds.PowerChestId, &UI->arenaTip);
}

// Polls what runs on the clock and so may change without any data change: countdowns, timed marks,
// pop-ups and the scene's tips. Nothing is touched while the view is unavailable, so a new step
// belongs after that check.
void MainView::TimeProgress() {
  if (!IsViewAvailable()) return;
  UI->chatCom.SetServerTime();
  UI->defaultBuildingQueue.QueueProgress();
  UI->extraBuildingQueue.QueueProgress();
  side_->CountDown();
  RedDot4CdTask();
  RedDot4Challenge();
  CheckReliefRemindEnterUI();
  CheckMainCastleUpgrade(true);
  CountDownBattlePass();
  side_->ShopTimeTick();
  checkShowArenaTip();
  CheckShowPowerChestTip();
}

// Each option selects one page of the background controller; an option without a case leaves the
// current page standing.
void MainView::SetBackground(const Params& params) {
  const auto option = params.Get(kBackgroundOption);
  switch (option) {
    case BackgroundOption::NORMAL:
      return UI->background.Select("normal");
    case BackgroundOption::WINDOW:
      return UI->background.Select("window");
    case BackgroundOption::DIAMOND:
      return UI->background.Select("diamond");
    case BackgroundOption::BUILD:
      return UI->background.Select("build");
    case BackgroundOption::RESOURCE:
      return UI->background.Select("resource");
    case BackgroundOption::NONE:
      return UI->background.Select("none");
    case BackgroundOption::MOVING:
      return UI->background.Select("moving");
  }
}

// Turns a kind of data into the ids of the tips it may affect, queues that list and asks for a
// check. The check is deferred, so several changes in a row are gathered in changeNpcTipArr first.
void MainView::NoteNpcTips(DataType type) {
  const auto& ids = Config::NPCTipIds();
  std::vector<std::string> tips;
  switch (type) {
    case Kind::USER:
      tips = {ids.TroopsQueueId, ids.DonateUnionTechnologyId};
      break;
    case Kind::USER_RESOURCE:
      tips = {ids.StaminaFullId};
      break;
    case Kind::HERO_CALL_LOG:
      tips = {ids.SummonHeroId};
      break;
    case Kind::USER_DONATION_LOG:
      tips = {ids.DonateUnionTechnologyId};
      break;
    case Kind::BUILDINGS:
      // The order counts: NpcTipWaitToDo returns the first id that applies, so an open building
      // queue is offered ahead of an idle academy or barracks.
      tips = {ids.BuildingQueueId,      ids.TechnologyQueueId,  ids.RecruitSoldierId,
              ids.ArmorUpgradeId,       ids.GetSoldierId,       ids.AppointHeroId,
              ids.HealWoundedSoldierId, ids.GetWoundedSoldierId};
      break;
    case Kind::SOLDIERS:
      tips = {ids.HealWoundedSoldierId};
      break;
    case Kind::SOLDIER_RECRUITS:
      tips = {ids.GetSoldierId, ids.RecruitSoldierId};
      break;
    case Kind::CITY_OFFICERS:
    case Kind::HEROS:
      tips = {ids.AppointHeroId};
      break;
    case Kind::TECHNOLOGYS:
      tips = {ids.TechnologyQueueId};
      break;
    case Kind::ARMORS:
    case Kind::MATERIALS:
      tips = {ids.ArmorUpgradeId};
      break;
    case Kind::SOLDIER_HEALS:
      tips = {ids.HealWoundedSoldierId, ids.GetWoundedSoldierId};
      break;
    case Kind::TROOPSS:
    case Kind::RALLY_TASKS:
      tips = {ids.TroopsQueueId};
      break;
    case Kind::RESOURCE_PRODUCTIONS:
      tips = {ids.GetResourceId};
      break;
    // A kind without tips queues nothing and asks for no check. A new kind therefore needs a case
    // here as well as a place in the loop of WatchData.
    default:
      return;
  }
  // Each change is checked on its own, as if it had come alone: were only the frame's last one
  // kept, the tips that an earlier change concerns would wait for another change of their own.
  if (std::ranges::find(changeNpcTipArr, tips) == changeNpcTipArr.end()) {
    // Whole lists are compared. CITY_OFFICERS and HEROS give the same list and share one entry,
    // while the pair from USER and the single id from USER_DONATION_LOG stay apart although they
    // overlap.
    changeNpcTipArr.push_back(std::move(tips));
  }
  // Should the handler run more often than needed, the extra run finds the queue empty and does
  // nothing.
  RegisterDataHandler({this, &MainView::CheckNpcGuiderChange});
}

// Keeps the offered tip steady: once there is one, a change that does not name it leaves it alone,
// even if that change makes another tip possible. Only checkAll, or a change that names the
// offered tip, leads to a new choice.
void MainView::CheckNpcGuiderVisiable(bool checkAll, const std::vector<std::string>& npcTipIds) {
  const bool visible = BuildingCommon::CastleLevel() >= Config::Constants().ShowNPCTipCastleLevel;
  UI->npcGuider.SetVisible(visible);
  if (!visible) {
    // Forgetting the tip means that the next call at a sufficient castle level takes the branch
    // for an empty tip and chooses afresh.
    npcTipIdTodo.clear();
    return;
  }
  if (checkAll || npcTipIdTodo.empty()) {
    npcTipIdTodo = RoleCommon::NpcTipWaitToDo(checkAll, false, npcTipIds);
  } else if (std::ranges::find(npcTipIds, npcTipIdTodo) != npcTipIds.end()) {
    // The offered tip may have been dealt with, so the changed ids are tried first and then all
    // the others. Say GetSoldierId is offered and SOLDIER_RECRUITS changes: if no finished
    // recruits wait any more, RecruitSoldierId is tried, and if that does not apply either, the
    // reverse call goes through the rest of the table.
    npcTipIdTodo = RoleCommon::NpcTipWaitToDo(false, false, npcTipIds);
    if (npcTipIdTodo.empty()) npcTipIdTodo = RoleCommon::NpcTipWaitToDo(false, true, npcTipIds);
  }
  UI->npcGuider.tipControl.Select(!npcTipIdTodo.empty());
}

void MainView::CheckNpcGuiderChange() {
  // The queue is taken out before the loop, so a change noted meanwhile goes into a fresh queue
  // and cannot disturb the iteration. The lists are handled in order, as each result in
  // npcTipIdTodo decides the branch for the next.
  const auto changes = std::exchange(changeNpcTipArr, {});
  for (const auto& tips : changes) CheckNpcGuiderVisiable(false, tips);
}

// The port.

Ref<toolkit::Widget> MainView::Control(std::string_view path) const { return ObjectForGuide(path); }

bool MainView::BarCovers(Vector2 rootPoint, float margin) const {
  // Only the bars named here count as cover; a new bar has to be added to the list to be noticed.
  return AnyCovers(
      {&UI->menu.menuGp, &UI->resGroup, &UI->chatCom, &UI->recommendTask, &UI->gameNotice},
      rootPoint, margin);
}

// The lord's panel and icon and the three currency labels are listed both here and in
// TopBarBottomOver, so a widget added at the top may concern both lists.
MainScreen::SideReach MainView::SideControlsWithin(const engine::Rect& area) const {
  return SidesWithin(
      {&UI->headInfo.panel, &UI->headInfo.userIcon, &UI->boostButton, &UI->npcGuider,
       &UI->defaultBuildingQueue, &UI->extraBuildingQueue, &UI->challengeBtn, &UI->dailyTaskBtn,
       &UI->activityBtn, &UI->weightActivityBtn, &UI->shopBtn, &UI->shopTrigBtn, &UI->battlePassBtn,
       &UI->diamondLabel, &UI->goldDiamondLabel, &UI->arenaCoinLabel},
      area, UI->Width());  // the screen is the root's whole width
}

std::optional<float> MainView::TopBarBottomOver(const engine::Rect& area) const {
  return BottomOver({&UI->headInfo.panel, &UI->headInfo.userIcon, &UI->resGroup, &UI->diamondLabel,
                     &UI->goldDiamondLabel, &UI->arenaCoinLabel, &UI->gameNotice},
                    area);
}

std::vector<Ref<toolkit::Widget>> MainView::DiamondLabels() {
  return {&UI->diamondLabel, &UI->goldDiamondLabel};
}

// Switches diamondLabel alone; goldDiamondLabel, which DiamondLabels also returns, is left as it
// is.
void MainView::ShowDiamondLabel(bool visible) { UI->diamondLabel.SetVisible(visible); }

// The enemy mark and the tower button are set separately. Three alerts without an enemy leave the
// mark at "none" and show the button with a 3; an enemy alert with a count of 0 shows "negative"
// and hides the button.
void MainView::CheckAlert() {
  const auto alerts = UICommon::GetAlertNotIgInfos();
  const auto summary = RoleCommon::CheckAlert(alerts);
  if (alerts.empty() || (summary.alertCount == 0 && !summary.hasEnemyAlert)) {
    UI->alert.Select("none");
    UI->towerBtn.SetVisible(false);
    return;
  }
  UI->alert.Select(summary.hasEnemyAlert ? "negative" : "none");
  UI->towerBtn.SetVisible(summary.alertCount >= 1);
  Badge(UI->towerBtn, summary.alertCount);
}

void MainView::UpdateLazyNotifyData() {
  RedDot4Mail();
  RedDot4Alliance();
  // The arena building is redrawn only when unread battle logs wait, and only if the city scene
  // exists.
  if (Inst<LocalCache>().UnReadArenaBattleLog >= 1) {
    if (const auto city = Find<CityScene>())
      city->RefreshBuildingState(Config::BuildingIds().ArenaId);
  }
}

void MainView::FingerTip() {
  // Only at a bar in its place: hidden for a move or under the guide's pointer, it has no finger.
  if (HasOpenedView() || !UI->recommendTask.IsShown()) return;
  UICommon::FingerTipShow(UI, &UI->recommendTask.goBtn, LocaleText(LocaleKey::IdleTip_task),
                          Direct::RIGHT);
}

void MainView::ShowUIArrowTip(bool shown) {
  // Only an arrow that exists and is attached somewhere is switched; one that OnDispose took off
  // the root is left alone.
  if (!UIArrowTip::IsNull() && UIArrowTip::Inst().Parent()) UIArrowTip::Inst().SetVisible(shown);
}

void MainView::ShowFingerTip2Hero() { Finger(UI->menu, UI->menu.heroBtn, Direct::LEFT); }

void MainView::SetRedDot4Bag() { RoleCommon::SetRedDot4Bag(UI->menu); }

void MainView::RefreshActivityState() { side_->RefreshActivityClaimMark(); }

void MainView::ResetShopIcon(const Records<proto::Store>* stores) { side_->ResetShopIcon(stores); }

void MainView::ChatMsgNotify(proto::ChatChannel channel, Ptr<proto::ChatMessage> chatData) {
  UI->chatCom.AddMessageNotify(channel, std::move(chatData));
}

void MainView::ResetChatData(proto::ChatChannel channel) { UI->chatCom.ResetChatData(channel); }

void MainView::ChangeChannelIdx() { UI->chatCom.ChangeChannelIdx(); }

void MainView::RefreshChat() { UI->chatCom.RefreshUI(); }

// The flag is set before ShowRecommendTask, which decides on the bar's visibility; QuitMoveState
// and CoverRecommendTask keep the same order.
void MainView::EnterMoveState() {
  moving_ = true;
  UI->moveNotice.SetVisible(true);
  ShowRecommendTask();
}

void MainView::QuitMoveState() {
  // The move and the guide's cover have separate flags, so ending a move does not bring back a bar
  // that the guide's pointer still covers.
  moving_ = false;
  UI->moveNotice.SetVisible(false);
  ShowRecommendTask();
}

// The label and the controller's page change together, so that the arena coin takes the place of
// the gold diamond and gives it back.
void MainView::setArenaCoinVisable(bool isVisable) {
  if (!IsViewAvailable()) return;
  UI->arenaCoinLabel.SetVisible(isVisable);
  UI->showGoldDiamondOrArenaCoin.Select(isVisable ? "ArenaCoin" : "goldDiamond");
}

void MainView::SetRecommendTask() { ShowRecommendTask(); }

void MainView::CoverRecommendTask(bool covered) {
  covered_ = covered;
  ShowRecommendTask();
}

}  // namespace torvane::hud
