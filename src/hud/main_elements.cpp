// What the main screen shows, its marks, and what its buttons do.
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "core/settings.h"
#include "data/local_cache.h"
#include "hud/main_view.h"
#include "hud/quest/jump_assist.h"
#include "rules/activity_common.h"
#include "rules/battle_pass_rules.h"
#include "rules/quest_common.h"
#include "rules/role_hud.h"
#include "toolkit/timers.h"
#include "ui/param_keys.h"
#include "ui/pointers.h"
#include "ui/ports/city_scene.h"
#include "ui/scene_switch.h"
#include "ui/screen.h"
#include "ui/widgets/hud_items.h"
#include "ui/widgets/hud_marks.h"

namespace torvane::hud {
namespace {

// Fills the main screen from the player's data and wires its buttons. The setters and the mark
// methods read the current records each time and push them to the widgets, so they can be called
// again after any change. Two results are kept between calls: lordTaskFinish for the quest mark,
// and recommendTask, which ShowRecommendTask finds and a tap on the bar then claims or follows.
// Handle does the wiring, and the tap handlers look up the scene or the pass only when they run.
constexpr float kFlagFillSeconds = 0.3f;

}  // namespace

void MainView::SetUser() {
  // The flag tells SetUserInfo whether this is the first fill. It is cleared below, so later calls
  // pass false until something sets it again.
  RoleCommon::SetUserInfo(UI->headInfo, &UI->diamondLabel, userUpgradeWrapper, initUserInfo);
  UI->goldDiamondLabel.Init();
  initUserInfo = false;
}

void MainView::SetUserRole() { RoleCommon::SetUserRole(UI->headInfo); }

void MainView::SetUserPower() { RoleCommon::SetUserPower(UI->headInfo); }

void MainView::SetCity() {
  toolkit::Timers::CallLater({this, [this] {
                                // The city is read inside the delayed call, so the labels show the
                                // amounts of that moment and not those at the time SetCity was
                                // called.
                                const auto city = Data::City();
                                UIUitls::Set(UI->foodButton.GetChild("title"), city->food);
                                UIUitls::Set(UI->woodButton.GetChild("title"), city->wood);
                                UIUitls::Set(UI->rockButton.GetChild("title"), city->rock);
                                UIUitls::Set(UI->ironButton.GetChild("title"), city->iron);
                                UIUitls::Set(UI->crystalButton.GetChild("title"), city->crystal);
                              }});
  side_->CheckCityBoost();
}

void MainView::refreshArenaCoin() {
  if (!IsViewAvailable()) return;
  UI->arenaCoinLabel.Init(Config::ResourceIds().ColosseumCoinsId,
                          Data::UserResource()->colosseumCoins);
}

void MainView::CheckGameNotice() {
  GameNotices::ConstructGameNotice();
  UI->gameNotice.StartScroll();
}

void MainView::SetUnionChat() {
  auto& cache = Inst<LocalCache>();
  const int64_t unionId = Data::Union()->unionId;
  // The chat is reset only when the union has changed. With 7 cached and 9 current, the chat is
  // reset and 9 is stored; the next call returns here and leaves the chat alone.
  if (cache.CacheUnionId == unionId) return;
  UI->chatCom.ResetChatData(proto::ChatChannel::UNION);
  cache.CacheUnionId = unionId;
}

// One positive amount is enough. The supply button and the relief reminder both ask this method,
// so they agree on whether there is something to collect.
bool MainView::HasReliefResource() const {
  const auto relief = Data::ReliefResource();
  return relief->crystal > 0 || relief->food > 0 || relief->wood > 0 || relief->rock > 0 ||
         relief->iron > 0 || relief->healSpeedupNumber > 0 || relief->trainSpeedupNumber > 0;
}

void MainView::SetBuildingQueue() {
  using Building = proto::Building;
  Ptr<Building> onDefault, onExtra;
  for (const auto& building : Data::Buildings()) {
    if (building->state != Building::BuildingState::STATE_UPGRADING) continue;
    (building->queue == Building::BuildingQueue::QUEUE_EXTRA ? onExtra : onDefault) = building;
  }
  UI->defaultBuildingQueue.InitWithBuilding(onDefault);
  UI->extraBuildingQueue.InitWithBuilding(onExtra);
  side_->RefreshActivityBtn();
  side_->RefreshWeightActivityBtn();
  // The pass entry depends on a castle unlock, so a change among the buildings has it checked
  // again.
  CheckBattlePass();
  side_->RefreshDailyTaskMark();
}

void MainView::SetExtraBuildingQueue() { UI->extraBuildingQueue.SetExtraQueue(); }

void MainView::ReliefResChange() { UI->reliefSupply.SetVisible(HasReliefResource()); }

// Marks.

void MainView::RedDot4Task() {
  // Kept so that RedDot4CdTask can redraw the mark by itself without searching the quests again.
  lordTaskFinish = Inst<QuestCommon>().IsContainFinished();
  RedDot4CdTask();
}

void MainView::RedDot4CdTask() { RoleCommon::RedDot4CdTask(UI->menu, lordTaskFinish); }
void MainView::RedDot4Hero() { RoleCommon::RedDot4Hero(UI->menu); }
void MainView::RedDot4Jungle() { RoleCommon::RedDot4Jungle(UI->menu); }
void MainView::CheckShowJungleBtn() { RoleCommon::RedDot4Jungle(UI->menu); }
void MainView::RedDot4Alliance() { RoleCommon::RedDot4Alliance(UI->menu, UI->unionRallyAlert); }
void MainView::RedDot4Mail() { RoleCommon::RedDot4Mail(UI->menu); }

void MainView::RedDot4Bag() {
  // A false answer changes nothing here: this method raises the mark but does not take it down.
  if (RoleCommon::RedDot4BagNewGoodsTip()) SetRedDot4Bag();
}

void MainView::findRecommendTask() { recommendTask = Inst<QuestCommon>().GetRecommendTask(); }

void MainView::ShowRecommendTask() {
  auto& bar = UI->recommendTask;
  // Read before the page is switched to "go" below. Otherwise the bar would always seem to have
  // just become claimable, and the flag's fill could start again at each refresh.
  const bool wasClaim = bar.stateControl.SelectedPage() == "claim";
  bar.stateControl.Select("go");
  findRecommendTask();
  // The bar gives way to a move and comes back with a task. Under the guide's pointer it only turns
  // clear, so that what stands above it stays where the pointer found it.
  bar.SetVisible(recommendTask && !moving_);
  bar.SetAlpha(covered_ ? 0.f : 1.f);
  bar.SetTouchable(!covered_);
  // The bar is already hidden at this point, and the title below dereferences the task.
  if (!recommendTask) return;
  auto& quests = Inst<QuestCommon>();
  if (quests.GetClaimTask(recommendTask)) {
    bar.stateControl.Select("claim");
    // The fill plays only on the change to "claim" and only from a full flag. A flag caught at 0.4
    // by another refresh is still filling and is left to finish.
    if (!wasClaim && bar.rightFlag.FillAmount() == 1) {
      bar.rightFlag.SetFillAmount(0.1f);
      engine::TweenTo(
          0.1f, 1.f, kFlagFillSeconds,
          {this, [this](float amount) { UI->recommendTask.rightFlag.SetFillAmount(amount); }})
          .SetEase(engine::Ease::Linear);
    }
  }
  bar.taskTxt.SetText(quests.GetTaskTitle(*recommendTask));
}

void MainView::_taskClaim() {
  // A task with a claim record has its award fetched, and one without is jumped to. With no task
  // at all, neither happens and only the finger tip is cleared.
  if (const auto record = Inst<QuestCommon>().GetClaimTask(recommendTask)) {
    SendCommand(CommandType::GET_TASK_AWARD, {{kTask, record}, {kFlyPos, MakePtr(_taskClaimPos)}});
  } else if (recommendTask) {
    JumpAssist::TaskJump(*recommendTask);
  }
  UICommon::ClearIdleFingerTip();
}

void MainView::Handle() {
  WatchData();
  side_->Wire();
  UI->testButton.SetVisible(Inst<Settings>().DEVELOPER);
  RegisterOpenWindow(UI->testButton, ViewId::TestWinView);
  RoleCommon::SetBottomMenuHandle(UI->menu);
  // The bar and its claim button share this handler, so a tap on either does the same. Taps that
  // MultiTouchCheck reports are dropped.
  const auto claim = [this](toolkit::EventContext& event) {
    if (!UICommon::MultiTouchCheck(event)) _taskClaim();
  };
  UI->recommendTask.onClick.Set(this, claim);
  UI->recommendTask.claimBtn.onClick.Set(this, claim);
  UICommon::OnFirstFingerTap(UI->sceneSwitchButton, this,
                             {this, [] { UICommon::GotoMap(Data::City()->kingdom); }});
  UICommon::OnFirstFingerTap(UI->headInfo.userIcon, this, {this, [] {
                                                             MusicUtils::PlayDefaultSound();
                                                             OpenFull(ViewId::MainRoleView);
                                                           }});
  RegisterOpenFull(UI->headInfo.nobilityButton, ViewId::MainNobilityView);
  BindResourceBar(this, UI->foodButton, UI->woodButton, UI->rockButton, UI->ironButton,
                  UI->crystalButton);
  RegisterOpenFull(UI->npcGuider, ViewId::NpcGuilderView);
  RegisterOpenFull(UI->towerBtn, ViewId::EnemyAlertView);
  RegisterOpenFull(UI->headInfo.vipButton, ViewId::MainVipView);
  UICommon::OnFirstFingerTap(UI->gameNotice.closeBtn, this,
                             {this, [this] { UI->gameNotice.SetVisible(false); }});
  UICommon::OnFirstFingerTap(UI->reliefSupply, this, {this, &MainView::ReliefSupplyTap});
  UICommon::OnFirstFingerTap(UI->battlePassBtn, this,
                             {this, [] {
                                // Asked at the tap and not at the wiring, since a pass can start
                                // or end while the screen is up.
                                if (MainCommon::CurrentBattlePass().empty()) {
                                  Tips(MessageKey::BattlePass_notStart);
                                } else {
                                  OpenWindow(ViewId::BattlePassView);
                                }
                              }});
  UICommon::OnFirstFingerTap(UI->moveNotice.closeBtn, this,
                             {this, [] {
                                // The scene is looked up at each tap, because it may not be there;
                                // the tap then does nothing.
                                if (const auto city = Find<CityScene>()) city->EndMoveBuilding();
                              }});
  const auto& kinds = Config::BuildingIds();
  // The building id is captured by value, because the handler runs after Handle has returned. The
  // member pointer tells LeaveTip which of the two clicked flags to set.
  UI->arenaTip.onClick.Set(this, [this, arena = kinds.ArenaId] {
    LeaveTip(UI->arenaTip, &RunMemory::hasClickArenaTip, arena);
  });
  UI->powerChestTip.onClick.Set(this, [this, chest = kinds.PowerChestId] {
    LeaveTip(UI->powerChestTip, &RunMemory::hasClickPowerChestTip, chest);
  });
}

}  // namespace torvane::hud
