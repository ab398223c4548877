/*
 * Runs the tutorial as a state machine over the step table: currentGuideId is the step in hand,
 * and _waitTrigGuideId the step that still waits for a view, a message, a scene or a menu.
 * InitGuide comes first, since it loads the records, picks the step to resume and turns the
 * observers on. From there Trig saves the current step and either presents it or parks it through
 * Wait, the Check methods match events against the parked step, and NextAfterCircleTap or the
 * timer moves on. CloseGuide clears both ids, after which a triggered guide can still start
 * through _notificationTriggerCheck.
 */
#include "guide/guide.h"

#include <algorithm>

#include "base/enum.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/local_data.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/account.h"
#include "rules/building_common.h"
#include "rules/hero_common.h"
#include "rules/lists.h"
#include "rules/role_common.h"
#include "services/analytics_service.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "ui/base_scene_ui.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/main_screen.h"
#include "ui/scene_names.h"
#include "ui/views.h"

namespace torvane::guide {
namespace {

constexpr float kTimeTickSeconds = 0.1f;
// With this many buildings and no saved step, InitGuide takes the player for an established one
// and skips the forced chain.
constexpr int kCityBuildingsOfALord = 5;
// Both the id of the closing forced step and the border between the two kinds: a number above it
// belongs to a triggered guide.
constexpr int kLastForcedNumber = 9999;
// Upper end of what the forced check answers to. Triggered ids start at 100000 and so fall
// outside.
constexpr int kHighestWatchedNumber = 99999;
constexpr int kSecondHeroTopLevel = 19;

// The key carries the uid, so that accounts sharing a device keep their own progress.
std::string SavedStepKey(int64_t uid) { return "guide-" + std::to_string(uid); }

bool Between(int number, int low, int high) { return number >= low && number <= high; }

}  // namespace

Ref<IView> Guide::MainView() {
  if (const auto screen = Find<MainScreen>()) {
    if (const auto view = screen.As<IView>()) return view;
  }
  return SceneMainView();
}

// State.

UIGuideLayer& Guide::Layer() {
  // Built on first use and again after DisposeUI, which sets ui to null. The dereference below
  // relies on SetUpLayer having filled it.
  if (!ui) SetUpLayer();
  return *ui;
}

GuideData* Guide::Current() { return Inst<GuideDataRepo>().Find(currentGuideId); }

// The id is tested for being empty, which is what CloseGuide leaves behind. The initial "-1" is
// not empty, so before the first step it is the stage test that answers no.
bool Guide::IsOpen() const { return ui && ui->IsOnStage() && !currentGuideId.empty(); }

bool Guide::HasInServerRecorde(const std::string& guideId) const {
  // An empty id counts as recorded, so that having no guide reads as nothing left to start.
  return guideId.empty() || trigDictInServer.contains(guideId);
}

bool Guide::IsTrigDone(const std::string& guideId) const {
  // The server's set is filled just once, in InitGuide. Steps started since then are found through
  // the device's own record.
  return LocalData::HasTrigGuideId(guideId) || HasInServerRecorde(guideId);
}

void Guide::SetWaitTrigGuide(std::optional<std::string> stepId) {
  _waitTrigGuideId = std::move(stepId);
  // Parking a step hides the pointer of the one before it. Clearing the wait leaves the pointer
  // alone, because the caller is about to place it or to close the guide.
  if (_waitTrigGuideId) _pointerVisible(false, Direct::UP, nullptr);
}

void Guide::Listen(bool force, bool trigger) {
  auto& hub = Inst<GameNotification>();
  // The callbacks are built anew in each call, so removal depends on the hub matching them by
  // object and method.
  const Callback<void(const Params&)> forceCheck{this, &Guide::_notificationForceCheck};
  const Callback<void(const Params&)> triggerCheck{this, &Guide::_notificationTriggerCheck};
  if (force) {
    hub.AddObserver(NotificationType::CHECK_FORCE_GUIDE, forceCheck);
  } else if (listeningForce_) {
    hub.RemoveObserver(forceCheck);
  }
  if (trigger) {
    hub.AddObserver(NotificationType::CHECK_TRIGGER_GUIDE, triggerCheck);
  } else if (listeningTrigger_) {
    hub.RemoveObserver(triggerCheck);
  }
  listeningForce_ = force;
  listeningTrigger_ = trigger;
}

void Guide::StartTimeTick() {
  timeTicking_ = true;
  toolkit::Timers::Add(kTimeTickSeconds, toolkit::Timers::kForever, {this, &Guide::_checkTimeTick});
}

void Guide::StopTimeTick() {
  timeTicking_ = false;
  toolkit::Timers::Remove({this, &Guide::_checkTimeTick});
}

// Starting.

void Guide::InitGuide() {
  // Both the flag and the observers go down before the state is rebuilt, so that no notification
  // starts a guide on half-loaded records. CheckDiamondBank and CheckArena ask for this flag.
  _initTrigGuide = false;
  Listen(false, false);

  trigDictInServer.clear();
  for (const auto& record : Data::Guides()) {
    // Records of the forced chain are left out: its progress comes from the saved step on the
    // device.
    if (record->type == proto::Guide::GuideType::TYPE_TRIGGER) {
      trigDictInServer.insert(record->guideId);
    }
  }
  auto& repo = Inst<GuideDataRepo>();
  // The repository is reset before any step is looked up or started, since dialogs would otherwise
  // go on from where the last login left them.
  repo.Init();
  uid = Data::User()->uid;
  const std::string saved = engine::Prefs::GetString(SavedStepKey(uid));
  const int savedNumber = StepNumber(saved);

  if (static_cast<int>(Data::Buildings().size()) >= kCityBuildingsOfALord && saved.empty()) {
    _initTrigGuide = true;
    return Listen(false, true);
  }
  if (!saved.empty() && savedNumber >= kLastForcedNumber) {
    _initTrigGuide = true;
    Listen(false, true);
    const GuideData* step = repo.Find(saved);
    // At exactly 9999 the chain is simply over. Beyond it, a step is worth resuming if the table
    // holds it, it belongs to a group and it is not yet recorded as done.
    if (savedNumber <= kLastForcedNumber || !step || step->group == -1 || IsTrigDone(saved)) return;
    std::optional<std::string> resume;
    // A key step may name its own place to resume, as 400002 names 400004. Without a key step the
    // group starts over unless its last step was reached: 300003 goes back to 300002, while 300004
    // resumes nothing.
    if (step->keyStep) {
      if (step->keyStep->stepAction == KeyStep::StepAction::PointGuideId) {
        resume = step->keyStep->pointGuideId;
      }
    } else if (HighestOfGroup(*step) != step) {
      resume = LowestOfGroup(*step)->stepId;
    }
    if (!resume) return;
    CloseAll();
    return MakeCurrentAndStart(*resume, true);
  }
  if (saved.empty()) {
    // A new player starts at 0001, a dialog without a condition, so it plays at once even though
    // Trig is not told to hurry.
    currentGuideId = INIT_STEP;
    Trig(false);
  } else {
    const GuideData* step = repo.Find(saved);
    if (!step) return CloseGuide();
    const auto resume = ResumeStepFor(*step);
    // With nothing to resume, the forced chain ends for good and just the triggered guides stay
    // on.
    if (!resume) {
      CloseGuide();
      _initTrigGuide = true;
      return Listen(false, true);
    }
    currentGuideId = *resume;
    const GuideData* current = Current();
    // What the step waited for may have come true while the player was away. Saved at 0005 with
    // the barracks now at level 1, the guide goes straight on to 0006 instead of pointing at a
    // finished building.
    if (current && current->TimeTickNextGuide()) {
      _checkTimeTick();
    } else {
      Trig(true);
    }
  }
  _initTrigGuide = true;
  StartTimeTick();
  Listen(true, true);
}

// Translates the saved step into one that can be shown right after a login, when the views it
// needs are closed. Step 0003 goes back to 0001, the lowest of group 0, and 0014 goes to 00141. No
// value means that the chain is not resumed.
std::optional<std::string> Guide::ResumeStepFor(const GuideData& step) const {
  if (!step.keyStep) return step.stepId;
  using enum KeyStep::StepAction;
  switch (step.keyStep->stepAction) {
    case CheckCompleteStep:
      return step.stepId;
    case PreStep:
      // Searches the table backwards through nextStepId. The whole text must match, so a step
      // reached through a branch such as "00142|00161" has no predecessor here.
      for (const auto& [id, other] : Inst<GuideDataRepo>().Steps()) {
        if (other.nextStepId == step.stepId) return id;
      }
      return std::nullopt;
    case MinStepInGroup:
      return LowestOfGroup(step)->stepId;
    case MaxStepInGroup:
      return HighestOfGroup(step)->stepId;
    case PointGuideId:
      return step.keyStep->pointGuideId;
    case NextStep:
      return std::nullopt;
  }
  return std::nullopt;
}

// Compares ids as numbers, not as text: 0015 is 15 and 00141 is 141, so the latter ranks higher.
// Group -1 means that the step stands alone, and the step itself is then the answer, so the result
// is never null.
const GuideData* Guide::LowestOfGroup(const GuideData& step) const {
  if (step.group == -1) return &step;
  const GuideData* lowest = nullptr;
  for (const auto& [id, other] : Inst<GuideDataRepo>().Steps()) {
    if (other.group != step.group || StepNumber(id) < 0) continue;
    if (!lowest || StepNumber(id) < StepNumber(lowest->stepId)) lowest = &other;
  }
  return lowest ? lowest : &step;
}

// The mirror of LowestOfGroup, with the same rules. In group 2 it yields 00151, whose number 151
// beats 142 and 15.
const GuideData* Guide::HighestOfGroup(const GuideData& step) const {
  if (step.group == -1) return &step;
  const GuideData* highest = nullptr;
  for (const auto& [id, other] : Inst<GuideDataRepo>().Steps()) {
    if (other.group != step.group || StepNumber(id) < 0) continue;
    if (!highest || StepNumber(id) > StepNumber(highest->stepId)) highest = &other;
  }
  return highest ? highest : &step;
}

// A step that waits for a view or a scene that no feature has set up would wait for ever.
bool Guide::CanArrive(const GuideData& step) const {
  // For a view, the value reads like "BuildView:buildButton" and the part before the colon is the
  // name. Without a colon, find gives npos and substr keeps the whole value.
  const std::string& value = step.trig.trigValue;
  switch (step.trig.condition) {
    case TrigCond::OpenUI: {
      const auto view = ParseEnum<ViewId>(value.substr(0, value.find(':')));
      return view && IsViewRegistered(*view);
    }
    case TrigCond::ChangeScene:
      return engine::Scenes::Exists(step.trig.conditionValue);
    default:
      return true;
  }
}

void Guide::Wait(const GuideData& step) {
  // Closing takes the place of a wait that nothing could end.
  if (!CanArrive(step)) return CloseGuide();
  SetWaitTrigGuide(step.stepId);
}

void Guide::MakeCurrentAndStart(const std::string& stepId, bool immediately) {
  currentGuideId = stepId;
  Trig(immediately);
}

// Shows the layer, saves the step in currentGuideId and then presents or parks it. With
// immediately set, dialogs, widgets and response steps in the city skip their wait, which is how
// resumed steps and guides chosen for an open view begin. Stage and menu steps wait in either
// case.
void Guide::Trig(bool immediately) {
  UIGuideLayer& layer = Layer();
  toolkit::GetRoot().AddChild(layer);
  layer.closeButton.SetVisible(false);
  layer.SetVisible(true);
  layer.maskLayer.SetAlpha(kPointingAlpha);
  layer.textPos.Select("none");

  GuideData* step = Current();
  // An id that the table does not hold ends the guide here. Some chains finish this way, and so
  // does an empty next step. CloseGuide also takes the layer off the stage again.
  if (!step) return CloseGuide();
  // Reports the main steps with ids of up to four characters, such as 0005. Detours like 00141 and
  // triggered guides like 100000 are too long to pass.
  if (step->stepId.size() <= 4 && !IsTrigDone(step->stepId)) {
    Inst<AnalyticsService>().Tq_guide(step->stepId);
  }
  // Saved before the step is presented or parked, so that a player who leaves while it waits
  // resumes from it.
  SaveGuideStep(step->stepId);

  const TrigCond condition = step->trig.condition;
  switch (step->type) {
    case Dialog:
      // A dialog holds back for a view or a scene. With another condition, such as a response, it
      // plays at once.
      if ((condition == TrigCond::OpenUI || condition == TrigCond::ChangeScene) && !immediately) {
        return Wait(*step);
      }
      return _playDialog(*step);
    case Introduce:
      if (condition == TrigCond::OpenUI && !immediately) return Wait(*step);
      SetWaitTrigGuide(std::nullopt);
      layer.circle.SetTouchable(true);
      return _openUIGuide(*step);
    case UI:
    case MainUI:
      layer.circle.SetTouchable(true);
      // No opening event delivers the main view, so it is looked up here.
      if (step->type == MainUI) currentView = MainView();
      if (condition == TrigCond::OpenUI || condition == TrigCond::Responce) {
        if (immediately) return _openUIGuide(*step);
        return Wait(*step);
      }
      if (condition == TrigCond::Directly) return _openUIGuide(*step);
      return;
    case City3D:
      layer.circle.SetTouchable(true);
      if (condition == TrigCond::Responce && !immediately) return Wait(*step);
      if (condition != TrigCond::Responce && condition != TrigCond::Directly) return;
      switch (step->trig.trigType) {
        case TrigType::Building:
          return _pointToBuilding(step->trig.trigValue);
        case TrigType::StaticBuilding:
          return _pointToStaticBuilding(step->trig.trigValue);
        case TrigType::Land:
          return _pointToLand(step->trig.trigValue);
        default:
          return;
      }
    case Challege3D:
      layer.circle.SetTouchable(true);
      // CheckEnterScene points at the stage once the challenge scene is active.
      if (condition == TrigCond::ChangeScene) Wait(*step);
      return;
    case Menu:
      layer.circle.SetTouchable(true);
      // CheckOpenMenu supplies the opened menu as currentView, without which there would be
      // nothing to point into.
      if (condition == TrigCond::OpenMenu) Wait(*step);
      return;
  }
}

void Guide::SaveGuideStep(const std::string& stepId) {
  // One slot holds the latest step of either kind, and InitGuide tells the kinds apart by number.
  engine::Prefs::SetString(SavedStepKey(uid), stepId);
  auto type = proto::SaveGuideReq::GuideType::TYPE_NOVICE;
  // Number 141 of 00141 is saved as novice, 100101 as a trigger. A trigger also goes into the
  // device's list, so that IsTrigDone knows it before the next login.
  if (StepNumber(stepId) > kLastForcedNumber) {
    LocalData::SaveTrigGuideId(stepId);
    type = proto::SaveGuideReq::GuideType::TYPE_TRIGGER;
  }
  Inst<NetworkManager>().HandleProcess(MsgId::ID_SAVE_GUIDE,
                                       proto::SaveGuideReq{.guideId = stepId, .type = type});
}

// Ends the current guide but keeps the layer for later use, taking it off the stage without
// disposing of it. Forced notifications stop, while those for triggered guides stay as they were.
// The timer stops too, and _notificationTriggerCheck starts it again.
void Guide::CloseGuide() {
  currentGuideId.clear();
  SetWaitTrigGuide(std::nullopt);
  StopTimeTick();
  Listen(false, listeningTrigger_);
  if (ui) ui->RemoveFromParent();
  ShowTaskBar();
}

void Guide::ShowTaskBar() {
  if (const auto screen = Find<MainScreen>()) screen->CoverRecommendTask(false);
}

// The next use finds the guide as new, until the city starts it again.
void Guide::DisposeUI() {
  // Goes first because it still needs ui. It leaves the observer for triggered guides on, hence
  // the second call that drops both.
  CloseGuide();
  Listen(false, false);
  if (ui) ui->Dispose();
  ui = nullptr;
  currentView = nullptr;
  currentGuideId = "-1";
  _initTrigGuide = false;
  uid = 0;
  trigDictInServer.clear();
  _isPointerVisible = false;
  targetWaits_ = 0;
}

void Guide::TestTrig(const std::string& guideId) {
  Listen(true, true);
  MakeCurrentAndStart(guideId, true);
}

// The checks.

void Guide::_checkTimeTick() {
  GuideData* step = Current();
  // Runs ten times a second, and once from InitGuide, so a step without a tick leaves cheaply.
  if (!step || !step->TimeTickNextGuide()) return;
  CloseAll();
  // The step is left without its tap, so its click handler must not stay behind on the widget.
  if (step->type == UI) step->RemoveTrigClick();
  std::string next = step->timeTick->nextStepId;
  // An empty target means the step after the group's last one. Step 800901 is in no group, so its
  // own next id, 800902, is used, and as the table has no such step, Trig closes the guide.
  if (next.empty()) next = HighestOfGroup(*step)->nextStepId;
  SetWaitTrigGuide(std::nullopt);
  MakeCurrentAndStart(next, true);
}

void Guide::_notificationForceCheck(const Params& params) {
  // Ids such as "-1" or the empty one give a negative number, so with no guide running nothing is
  // matched.
  if (!Between(StepNumber(currentGuideId), 0, kHighestWatchedNumber)) return;
  // Message ids are compared as text because the table stores them that way. The first key found
  // decides, so one notification is one kind of event.
  if (params.Contains(kMsgId)) return CheckResponse(std::to_string(params.Get(kMsgId)));
  if (params.Contains(kSceneName)) return CheckEnterScene(params.Get(kSceneName));
  if (const auto view = params.Get(kView)) CheckOpenUI(*view);
}

void Guide::_notificationTriggerCheck(const Params& params) {
  // The forced chain has priority: from 0 to 9998 no triggered guide may cut in. The closing step
  // 9999 no longer blocks them.
  if (Between(StepNumber(currentGuideId), 0, kLastForcedNumber - 1)) return;
  if (!timeTicking_) StartTimeTick();
  if (params.Contains(kView)) {
    const auto view = params.Get(kView);
    if (!view) return;
    const auto chosen = ChooseForView(*view);
    if (chosen) currentGuideId = *chosen;
    // ChooseForView offers the lord and battle hero exchanges without asking whether they are
    // done, so this test keeps them from running again. The device's list is asked just for ids
    // that start a guide.
    const bool done = currentGuideId.empty() || currentGuideId == "-1" ||
                      (GuideDataRepo::IsStartTrigId(currentGuideId) &&
                       LocalData::HasTrigGuideId(currentGuideId)) ||
                      HasInServerRecorde(currentGuideId);
    if (chosen && done) return;
    if (!chosen) return CheckOpenUI(*view);
    // Set before Trig, since an immediate start presents the step without going through
    // CheckOpenUI.
    currentView = view;
    return Trig(true);
  }
  if (params.Contains(kGuideId)) {
    const std::string guideId = params.Get(kGuideId);
    if (IsTrigDone(guideId)) return;
    // A feature that brings its own view keeps it open. Otherwise the views are closed first, so
    // that the guide can point at what lies beneath.
    if (const auto view = params.Get(kSetView)) {
      currentView = view;
    } else {
      CloseAll();
    }
    currentGuideId = guideId;
    return Trig(params.Get(kTrigImmediately));
  }
  if (params.Contains(kResponseMsgId)) {
    CheckResponse(std::to_string(params.Get(kResponseMsgId)));
  }
}

// The five views on which a triggered guide may begin.
std::optional<std::string> Guide::ChooseForView(IView& view) {
  const auto done = [this](const char* id) { return IsTrigDone(id); };
  switch (view.Id()) {
    case ViewId::HeroView: {
      // While this guide is still to come, the one about stars is not offered, even if the hero
      // does not qualify yet.
      if (!done(GuideDataRepo::TRIG_GUIDE_HERO_UPGRADE_ID)) {
        const auto hero = Data::HeroByHid(GuideDataRepo::SECOND_HERO);
        if (!hero) return std::nullopt;
        const auto& levels = Config::HeroUpgradeHashList()[GuideDataRepo::SECOND_HERO];
        // Rows are keyed one below the level, so a hero at level 5 is checked against row 4. The
        // row may be missing and is tested before its cost is read.
        const auto row = levels.Find(hero->level - 1);
        if (!levels.empty() && hero->level <= kSecondHeroTopLevel &&
            hero->level < Data::User()->level && row &&
            Data::UserResource()->heroSoul >= row->HeroSoul) {
          return GuideDataRepo::TRIG_GUIDE_HERO_UPGRADE_ID;
        }
        return std::nullopt;
      }
      if (!done(GuideDataRepo::TRIG_GUIDE_HERO_UPGRADE_STAR_ID) &&
          HeroCommon::HaveHeroCanUpgradeStar()) {
        return GuideDataRepo::TRIG_GUIDE_HERO_UPGRADE_STAR_ID;
      }
      return std::nullopt;
    }
    case ViewId::MainRoleView: {
      const int group = Data::User()->currentTalentGroup;
      if (!done(GuideDataRepo::TRIG_GUIDE_TALENT_ID) && RoleCommon::TalentPointLeft(group) >= 1 &&
          !RoleCommon::IsTalentLevelMax(GuideDataRepo::GUIDE_TALENT, group)) {
        return GuideDataRepo::TRIG_GUIDE_TALENT_ID;
      }
      const std::string& leader = Data::UserRole()->leader;
      const bool idleHero = std::ranges::any_of(Data::Heros(), [&](const auto& hero) {
        return hero->hid != leader && hero->state == proto::Hero::HeroState::STATE_FREE;
      });
      // The guide points at this button, so it must exist and accept a touch.
      const auto button = view.ObjectForGuide("LeaderButton");
      if (idleHero && button && button->IsTouchable()) {
        return GuideDataRepo::TRIG_GUIDE_EXCHANGE_LORD_HERO;
      }
      return std::nullopt;
    }
    case ViewId::ChangeLeaderView:
      // Starts nothing by itself. It prepares the view, and the caller then lets CheckOpenUI
      // answer a step that is already waiting.
      if (!done(GuideDataRepo::TRIG_GUIDE_EXCHANGE_LORD_HERO_INNER)) currentView = &view;
      return std::nullopt;
    case ViewId::AppointOfficerView: {
      using enum proto::CityOfficer::OfficerPosition;
      const auto city = Find<CityScene>();
      if (!city) return std::nullopt;
      if (!done(GuideDataRepo::TRIG_GUIDE_APPOINT_RESOURCE_ID) &&
          city->OfficerAppointAvailable(POSITION_RESOURCE)) {
        return GuideDataRepo::TRIG_GUIDE_APPOINT_RESOURCE_ID;
      }
      if (!done(GuideDataRepo::TRIG_GUIDE_APPOINT_RECRUIT_ID) &&
          city->OfficerAppointAvailable(POSITION_RECRUIT)) {
        return GuideDataRepo::TRIG_GUIDE_APPOINT_RECRUIT_ID;
      }
      return std::nullopt;
    }
    case ViewId::ChallengeAtkView: {
      const auto& constants = Config::Constants();
      const auto lineUp = Inst<LocalCache>().GetHerosRecord(LocalCache::HEROS_CHALLENGE);
      const auto first = lineUp.empty() ? nullptr : Data::HeroById(lineUp.front());
      // The guide is about swapping the leading hero, so the first place must still hold InitHero
      // and the player must own FirstCallHero to put there.
      if (first && first->hid == constants.InitHero && Data::HeroByHid(constants.InitHero) &&
          Data::HeroByHid(constants.FirstCallHero)) {
        return GuideDataRepo::TRIG_GUIDE_EXCHANGE_BATTLE_HERO;
      }
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

bool Guide::NamesView(const GuideData& step, const IView& view) const {
  const std::string& value = step.trig.trigValue;
  return value.substr(0, value.find(':')) == EnumName(view.Id());
}

void Guide::CheckOpenUI(IView& view) {
  if (!IsWaiting()) return;
  // The parked step is looked up, not the current one, and it is matched by the view part of its
  // value alone.
  GuideData* step = Inst<GuideDataRepo>().Find(*_waitTrigGuideId);
  if (!step || step->trig.condition != TrigCond::OpenUI || !NamesView(*step, view)) return;
  if (step->type == UI || step->type == Introduce) {
    currentView = &view;
    SetWaitTrigGuide(std::nullopt);
    _openUIGuide(*step);
  } else if (step->type == Dialog) {
    currentGuideId = step->stepId;
    _playDialog(*step);
  }
}

void Guide::CheckResponse(const std::string& msgId) {
  if (!IsWaiting()) return;
  GuideData* step = Inst<GuideDataRepo>().Find(*_waitTrigGuideId);
  // A step without a message id matches nothing. Step 0005, for one, is parked until
  // ID_START_BUILDING arrives and then points at the barracks.
  if (!step || step->trig.conditionValue.empty() || step->trig.conditionValue != msgId) return;
  if (step->type == City3D && step->trig.trigType == TrigType::Building) {
    SetWaitTrigGuide(std::nullopt);
    _pointToBuilding(step->trig.trigValue);
  } else if ((step->type == UI || step->type == MainUI) &&
             step->trig.condition == TrigCond::Responce) {
    // Looked up afresh, because the main view may have changed since Trig parked the step.
    if (step->type == MainUI) currentView = MainView();
    SetWaitTrigGuide(std::nullopt);
    _openUIGuide(*step);
  } else if (step->type == Dialog && step->trig.condition == TrigCond::Responce) {
    _playDialog(*step);
  }
}

void Guide::CheckEnterScene(const std::string& sceneName) {
  if (!IsWaiting()) return;
  GuideData* step = Inst<GuideDataRepo>().Find(*_waitTrigGuideId);
  if (!step || step->trig.conditionValue != sceneName) return;
  if (step->type == Challege3D && step->trig.condition == TrigCond::ChangeScene) {
    // The notification naming the scene is not enough: pointing at a stage needs that scene to be
    // active now.
    if (engine::Scenes::ActiveName() != kChallengeScene) return;
    SetWaitTrigGuide(std::nullopt);
    _pointToStage(step->trig.trigValue);
  } else if (step->type == Dialog) {
    currentGuideId = step->stepId;
    _playDialog(*step);
  }
}

void Guide::CheckOpenMenu(IView& menu) {
  if (!IsWaiting()) return;
  GuideData* step = Inst<GuideDataRepo>().Find(*_waitTrigGuideId);
  if (!step || step->type != Menu || step->trig.condition != TrigCond::OpenMenu) return;
  currentView = &menu;
  SetWaitTrigGuide(std::nullopt);
  _openUIGuide(*step);
}

void Guide::NextAfterCircleTap(GuideData& step) {
  if (step.nextStepId.empty()) return CloseGuide();
  // This step's next id is a pair, "00142|00161", and must be split before the general case below.
  // With a recruit ending after now it takes 00142, the menu to speed up, and otherwise 00161, the
  // claim bar.
  if (step.stepId == "00141") {
    const auto bar = step.nextStepId.find('|');
    const int now = GameUtils::NowUTC();
    const bool training = std::ranges::any_of(Data::SoldierRecruits(), [now](const auto& recruit) {
      return recruit->stateEndTime > now;
    });
    return MakeCurrentAndStart(
        training ? step.nextStepId.substr(0, bar) : step.nextStepId.substr(bar + 1), false);
  }
  // A repeating step starts again at once, since its view is still open and no opening event would
  // come.
  if (step.IsLoopSelfCheck()) return MakeCurrentAndStart(step.stepId, true);
  MakeCurrentAndStart(step.nextStepId, false);
}

// The special checks.

namespace GuideTrigMgr {

// Sends the notification and returns true just when the building can be built and the player has
// none yet. An empty answer from BuildingCanBuild is taken as no obstacle. As no view is passed
// along, the trigger check closes the open views first.
bool CheckDiamondBank() {
  const Guide& guide = Inst<Guide>();
  if (!guide.InitTrigGuide() || guide.IsTrigDone(GuideDataRepo::TRIG_DIAMOND_BANK)) {
    return false;
  }
  const std::string& bank = Config::BuildingIds().TreasureTroveId;
  if (Config::BuildingUpgradeHashList()[bank].empty()) return false;
  if (!BuildingCommon::BuildingCanBuild(bank, 0).empty() ||
      !Data::GetBuildingsByBid(bank).empty()) {
    return false;
  }
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                   {{kGuideId, GuideDataRepo::TRIG_DIAMOND_BANK}, {kTrigImmediately, true}});
  return true;
}

// A rank of 1 or more means the player is already placed, so no guide is needed. Otherwise the
// arena must be unlocked: the highest castle has to reach UnlockLevel, and a missing unlock row
// counts as locked.
bool CheckArena() {
  if (Data::Colosseum()->rank >= 1) return false;
  const Guide& guide = Inst<Guide>();
  if (!guide.InitTrigGuide() || guide.IsTrigDone(GuideDataRepo::TRIG_GUIDE_ARENA)) {
    return false;
  }
  const auto& unlock = Config::CastleUnlockHash().Find(Config::CastleUnlockIds().OpenColosseumId);
  if (!unlock ||
      BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId) < unlock->UnlockLevel) {
    return false;
  }
  SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                   {{kGuideId, GuideDataRepo::TRIG_GUIDE_ARENA}, {kTrigImmediately, true}});
  return true;
}

}  // namespace GuideTrigMgr
}  // namespace torvane::guide
