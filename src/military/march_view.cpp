/*
 * Sets up the march screen for one target, binds its buttons and sends the march or the rally
 * join. BeforeData reads the params into members and sizes heroIds_; SetData then picks the
 * layout, shows heroes and dragon, and builds the soldier rows last, since they need the troop
 * limit. OnMarch adds heroes, dragon and soldiers to bag_ and sends it, in some cases after a
 * confirmation. Later data changes go through Refresh, which rebuilds the lists and carries the
 * chosen soldier numbers over.
 */
#include "military/march_view.h"

#include <algorithm>
#include <cmath>

#include "config/tables/dragons.h"
#include "config/tables/kingdom.h"
#include "config/tables/research.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "core/music_utils.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "data/local_data.h"
#include "dragon/require_item.h"
#include "military/hero_buff_popup.h"
#include "military/param_keys.h"
#include "proto/rally.h"
#include "rules/academy_common.h"
#include "rules/hero_common.h"
#include "rules/sort_orders.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/param_keys.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/world_checks.h"

namespace torvane::military {
namespace {

using Task = TroopsCommon::Task;

std::string TaskName(Task task) { return std::string(EnumName(task)); }

}  // namespace

void SoftenTitleStrokes(UIMarchButton* march, toolkit::Button& confirm) {
  const auto soften = [](toolkit::Text* text) {
    if (text) text->SetStrokeColor(text->StrokeColor().WithAlpha(0.3f));
  };
  if (march) {
    soften(march->TitleField().get());
    soften(&march->label);
  }
  soften(confirm.TitleField().get());
}

// A rally without a rallyTimeId_ is one to join; with it, the player starts a rally of their own.
// The troop limit, button, panel and command depend on this.
bool MarchView::JoiningRally() const {
  return troopTask_ == Task::TASK_RALLY && rallyTimeId_.empty();
}

// Such marches offer no heroes or dragon: SetData leaves heroIds_ at zeros, and changes of heroes,
// dragons and formations are ignored.
bool MarchView::OnlySoldiers() const {
  return JoiningRally() ||
         (troopTask_ == Task::TASK_REINFORCE && targetMapType_ != MAP_TYPE::UNION_CASTLE);
}

void MarchView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    Params bag = HandOn();
    Params::Value task = Read(kTask);
    int32_t targetMapType = Read(kTargetMapType);
    int32_t targetXy = Read(kTargetXy, 0);
    bool militaryAct = Read(kMilitaryAct, false);
  };
  const auto args = ReadArgs<Args>();
  // The whole bag is kept, because OnMarch adds the choice to it and sends it on together with the
  // params it came with.
  bag_ = args.bag;
  troopTask_ = bag_.GetAs<Task>(kTask);
  targetMapType_ = static_cast<MAP_TYPE>(args.targetMapType);
  targetXy_ = args.targetXy;
  militaryAct_ = args.militaryAct;
  monsterEndTime_ = bag_.Get(kMonsterEndTime);
  targetLeftReinforce_ = bag_.Get(kLeftReinforce);
  targetUserInfo_ = bag_.Get(kTargetUser);
  rallyTaskData_ = bag_.Get(kRallyTaskData);
  gatherResId_ = bag_.Get(kResourceId);
  mineResNumber_ = bag_.Get(kMineResNumber);
  rallyTimeId_ = bag_.Get(kRallyTimeId);
  rallyLeftTroopsNum_ = bag_.Get(kRallyLeftTroopsNum);
  kingdom_ = bag_.Get(kKingdom);
  maxReinforce_ = bag_.Get(kMaxReinforce);

  UI->soldierList.SetRenderer<UITroopItem>(this, &MarchView::RenderSoldierListItem);
  currHeroMarchNumber_ = TroopsCommon::CurrentHeroMarchNumber();
  maxHeroNumber_ = TroopsCommon::MaxHeroMarchNumber();
  // All maxHeroNumber_ places exist from here on, with 0 for an empty one, so later code may write
  // them by index.
  heroIds_.assign(maxHeroNumber_, 0);
  // Needs the task, target and rally time read above.
  UnlockPanel();
}

// Chooses the quick choice panel the task may use: 1 for gathering, 2 for joining a rally or
// reinforcing a temple, 3 for battle. Each needs its technology at level 1 or more. The first
// matching branch decides: a temple reinforcement without its technology gets no panel, even if
// the one for battle is researched. With 0 the panel stays closed.
void MarchView::UnlockPanel() {
  UI->tecSelectType.SelectIndex(0);
  UI->isTecOpen.Select("false");
  tecSelectType_ = 0;
  const auto& ids = Config::TechnologyIds();
  const auto unlocked = [](const std::string& tid) {
    return !tid.empty() && AcademyCommon::GetTechnologyLevel(tid) >= 1;
  };
  int panel = 0;
  if (troopTask_ == Task::TASK_COLLECT) {
    if (unlocked(ids.GatheringPriorityId)) panel = 1;
  } else if (JoiningRally() ||
             (troopTask_ == Task::TASK_REINFORCE && targetMapType_ == MAP_TYPE::TEMPLE)) {
    if (unlocked(ids.RallyPriorityId)) panel = 2;
  } else {
    static constexpr Task kBattle[] = {Task::TASK_ATTACK_CITY,         Task::TASK_ATTACK_MONSTER,
                                       Task::TASK_ATTACK_BARBARIAN,    Task::TASK_DIGG,
                                       Task::TASK_OCCUPY_BLANK,        Task::TASK_OCCUPY_TEMPLE,
                                       Task::TASK_OCCUPY_UNION_CASTLE, Task::TASK_REPLACE_COMMANDER,
                                       Task::TASK_ATTACK_VORTEX,       Task::TASK_ATTACK_TRIAL};
    const bool battle = std::ranges::find(kBattle, troopTask_) != std::end(kBattle) ||
                        troopTask_ == Task::TASK_REINFORCE || troopTask_ == Task::TASK_RALLY;
    if (battle && unlocked(ids.BattlePriorityId)) panel = 3;
  }
  if (panel == 0) return;
  tecSelectType_ = panel;
  UI->isTecOpen.Select("true");
}

void MarchView::SetData() {
  if (OnlySoldiers()) {
    UI->type.Select(troopTask_ == Task::TASK_REINFORCE ? "rightPlayer" : "soldier");
    if (JoiningRally()) {
      UI->rallyLeaderLabel.SetText(rallyTaskData_ ? rallyTaskData_->name : "");
      UI->rallyRoomLabel.SetText(GameUtils::FormatThousandNumber(rallyLeftTroopsNum_));
    }
    MaxTroopsNumber(heroIds_);
  } else {
    UI->type.Select("rightHero");
    BuildHeroList();
    InitSelectHero();
    ShowHeroes();
    BuildDragonList();
    if (troopTask_ != Task::TASK_COLLECT) InitSelectDragon();
    ShowDragon(dragonId_);
    SetFormationListData();
  }
  UI->btnMarch.SetVisible(!JoiningRally());
  UI->btnMarch1.SetVisible(JoiningRally());
  SetMarchBtnShow();
  // UI->task must be set before the first UpdateTroopsAndCarry, which reads it for the carry and
  // resource labels.
  SetTaskControl();
  BuildSoldierList();
}

void MarchView::AfterData() {
  // With a panel unlocked, RestoreChoice does this instead, by the remembered rule.
  if (UI->isTecOpen.Is("false")) AutoSelectSoldiers();
}

void MarchView::Handle() {
  SoftenTitleStrokes(&UI->btnMarch, UI->chooseCom.sureButton);
  SoftenTitleStrokes(&UI->btnMarch1, UI->chooseCom.sureButton);
  UI->chooseCom.BindSlots(*this, {.shown = &UI->showChoose,
                                  .heroSlots = {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3},
                                  .dragonSlot = &UI->dragonIcon,
                                  .dragonControl = &UI->dragonControl});
  UI->heroBuffBtn.onClick.Set(this, [this] {
    // Read from the places, not from heroIds_, so the popup tells of the heroes on show.
    HeroIds shown;
    for (auto* slot : {&UI->heroHole1, &UI->heroHole2, &UI->heroHole3}) {
      if (slot->heroId > 0) shown.push_back(slot->heroId);
    }
    auto& pop = toolkit::Create<UIHeroBuffPopup>(this);
    pop.Init(shown);
    PopupV(pop, UI->heroBuffBtn);
  });
  UI->dragonIcon.clearButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Otherwise the click would go on to the dragon's place around the button.
    event.StopPropagation();
    dragonId_ = 0;
    ShowDragon(0);
  });
  UI->btnMarch.onClick.Set(this, &MarchView::OnMarch);
  UI->btnMarch1.onClick.Set(this, &MarchView::OnMarch);
  UI->dragonTalentIcon.onClick.Set(this, [this] {
    MusicUtils::PlayDefaultSound();
    if (shownTalent_.empty()) return;
    // The talent the icon shows, at the level of the dragon the place shows: also while the picker
    // only previews a dragon there, where the chosen one (none, or another) would leave the bubble
    // empty or tell another dragon's level.
    auto& pop = toolkit::Create<dragon::UITalentPopup>(this);
    pop.Init(shownTalent_, shownDragonId_);
    PopupV(pop, UI->dragonTalentIcon);
  });
  UI->leaderShipIcon.onClick.Set(this,
                                 [this] { PopupV(PopupKey::LeaderShip_tips, UI->leaderShipIcon); });
  UI->carryIcon.onClick.Set(this, [this] { PopupV(PopupKey::MarchCarry_tips, UI->carryIcon); });
  UI->quickChooseButton.onClick.Set(this, &MarchView::QuickChoose);
  UI->quickChooseButton3.onClick.Set(this, &MarchView::ToggleClear);
  UI->tecButton.onClick.Set(this, [this] {
    // Index 0 is the closed panel; the open ones match tecSelectType_.
    const bool open = UI->tecSelectType.SelectedIndex() == 0;
    UI->tecSelectType.SelectIndex(open ? tecSelectType_ : 0);
  });
  // Both btnResSoldierHigh and quickChooseButton4 give choice 3: the same rule, offered by two
  // buttons.
  const std::pair<toolkit::Button*, int> choices[] = {
      {&UI->btnResResHigh, 1},    {&UI->btnResResLow, 2},       {&UI->btnResSoldierHigh, 3},
      {&UI->btnResSoldierLow, 4}, {&UI->quickChooseButton4, 3}, {&UI->btnHelpSoldierHigh, 5},
      {&UI->btnHelpSoldierLow, 6}};
  for (const auto& [button, choice] : choices) {
    button->onClick.Set(this, [this, choice] { ChooseInPanel(choice); });
  }
  UI->btnAttackNumber.onClick.Set(this, [this] { SwitchMode(false); });
  UI->btnAttackPrecent.onClick.Set(this, [this] { SwitchMode(true); });
  UI->formationList.OnClickItem<UIFormationItem>(this, [this](int, UIFormationItem& item) {
    ClickFormationHandle(item.battalionSaver, item.seted());
  });
  if (UI->isTecOpen.Is("true")) RestoreChoice();
}

// Each panel remembers its own choice; without a panel nothing is stored.
void MarchView::StoreChoice(int choice) const {
  if (tecSelectType_ == 1) LocalData::AutoSelectRes.Set(choice);
  if (tecSelectType_ == 2) LocalData::AutoSelectHelp.Set(choice);
  if (tecSelectType_ == 3) LocalData::AutoSelectAttack.Set(choice);
}

// A stored value below 1 counts as no choice yet, and the panel's default is written back: 1 for
// gathering, 3 for helping, 7 for battle, which is the plain count mode. A choice already made on
// this screen, with selectType_ other than 0, is kept.
void MarchView::RestoreChoice() {
  const auto stored = [](const LocalData::IntSetting& setting, int first) {
    int value = setting.Get();
    if (value < 1) {
      value = first;
      setting.Set(first);
    }
    return value;
  };
  if (tecSelectType_ == 1 && selectType_ == 0) selectType_ = stored(LocalData::AutoSelectRes, 1);
  if (tecSelectType_ == 2 && selectType_ == 0) selectType_ = stored(LocalData::AutoSelectHelp, 3);
  if (tecSelectType_ == 3 && selectType_ == 0) {
    selectType_ = stored(LocalData::AutoSelectAttack, 7);
    // Percent mode has to be on and the rows rebuilt in it before AutoSelectSoldiers, or choice 8
    // would put percents into rows made for counts.
    if (selectType_ == 8) {
      UI->isPersent.Select("true");
      BuildSoldierList();
    }
  }
  AutoSelectSoldiers();
}

// The target and the button.

void MarchView::SetMarchBtnShow() {
  auto& button = JoiningRally() ? UI->btnMarch1 : UI->btnMarch;
  // Reinforcing, gathering and digging get their own button look and sound, but just while
  // militaryAct_ is off.
  const bool quiet =
      !militaryAct_ && (troopTask_ == Task::TASK_REINFORCE || troopTask_ == Task::TASK_COLLECT ||
                        troopTask_ == Task::TASK_DIGG);
  if (!quiet) {
    button.type.Select("march");
    button.SetSound("start_march");
    return;
  }
  std::string name = TaskName(troopTask_);
  // The parameter is unsigned because std::tolower is undefined for a negative char.
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
  button.taskIcon.InitWithTask(name);
  button.type.Select(troopTask_ == Task::TASK_REINFORCE ? "reinforce"
                     : troopTask_ == Task::TASK_COLLECT ? "collect"
                                                        : "digg");
  button.SetSound("start_atroop");
}

void MarchView::SetTaskControl() {
  if (troopTask_ == Task::TASK_COLLECT && !gatherResId_.empty()) {
    UI->task.Select("collect");
    UI->resIcon.InitWithRid(gatherResId_);
    return;
  }
  // SetUserReinforceInfo covers a player or a temple, so a union castle goes to "other".
  if (troopTask_ == Task::TASK_REINFORCE && targetMapType_ != MAP_TYPE::UNION_CASTLE) {
    UI->task.Select("reinforce");
    return SetUserReinforceInfo();
  }
  UI->task.Select("other");
}

void MarchView::SetUserReinforceInfo() {
  if (targetUserInfo_) {
    UI->userIcon.InitWithUserRole(*targetUserInfo_);
    // Player names are free text; unescaped, markup in one would be rendered.
    UI->userName.SetText(toolkit::EscapeMarkup(targetUserInfo_->userName));
    UI->userXyLabel.Init(targetUserInfo_->xy, targetUserInfo_->kingdom);
    UI->leftCapacityPb.SetMax(static_cast<float>(targetUserInfo_->maxReinforce));
    UI->leftCapacityPb.SetValue(static_cast<float>(targetUserInfo_->reinforce));
    UI->leftCapacityText.SetText(
        UIUitls::OfLimit(targetUserInfo_->reinforce, targetUserInfo_->maxReinforce));
    return;
  }
  if (targetMapType_ != MAP_TYPE::TEMPLE) return;
  std::string templeId;
  // Without player data the target is a temple, found by its position and kingdom. If none fits,
  // the name is not set here and the icon gets an empty id.
  for (const auto& temple : Config::TempleHash()) {
    if (GameUtils::EncodeLocation(temple->X, temple->Y) != targetXy_) continue;
    if (!WorldCommon::TempleBelongtoKingdom(kingdom_, *temple)) continue;
    UI->userName.SetText(temple->Name);
    templeId = temple->Id;
    break;
  }
  UI->userIcon.InitWithMapType(MAP_TYPE::TEMPLE, templeId);
  UI->userXyLabel.Init(targetXy_, kingdom_);
  // The params give the room left, not the room used: 5000 at most with 1200 left shows 3800.
  const int used = maxReinforce_ - targetLeftReinforce_;
  UI->leftCapacityPb.SetMax(static_cast<float>(maxReinforce_));
  UI->leftCapacityPb.SetValue(static_cast<float>(used));
  UI->leftCapacityText.SetText(UIUitls::OfLimit(used, maxReinforce_));
}

// Sending.

void MarchView::OnMarch() {
  // Starting a rally is refused if the player already runs one or if a listed rally has the same
  // target. Joining skips this check.
  if (troopTask_ == Task::TASK_RALLY && !rallyTimeId_.empty()) {
    const int64_t uid = Data::User()->uid;
    for (const auto& rally : Data::RallyTasks()) {
      if (rally->initiateUid == uid) return ReportNetError(RetCode::TROOPS_RALLY_UNIQUE);
      if (rally->targetXy == targetXy_) return Tips(MessageKey::March_conflict, TIPSICON::ALERT);
    }
  }
  const std::string soldiers = AppendSoldierStr();
  if (soldiers.empty()) return Tips(MessageKey::March_noSoldier, TIPSICON::ALERT);
  bag_.Set(kHeroIds, HeroCommon::HeroIdBatchs(heroIds_));
  bag_.Set(kDragonId, dragonId_);
  bag_.Set(kSoldiers, soldiers);
  const auto command = JoiningRally() ? CommandType::JOIN_RALLY : CommandType::START_MARCH;
  // A military act while the city is still protected asks first.
  if (militaryAct_ && Data::City()->protectEndTime > GameUtils::NowUTC()) {
    // Copied now, so that a yes sends the choice as it stood at the press, whatever changes on the
    // screen meanwhile.
    const Params bag = bag_;
    return WorldCommon::ConfirmBreakProtect({this, [command, bag] {
                                               SendCommand(command, bag);
                                               CloseAll();
                                             }});
  }
  if (troopTask_ == Task::TASK_ATTACK_MONSTER) {
    // Arriving at or after the monster's end brings a warning: a marchTime_ of 90 with 60 left
    // asks, one of 30 sends at once. The value comes from the last UpdateTroopsAndCarry, so code
    // that changes heroes or soldiers has to call it.
    const int left = monsterEndTime_ - GameUtils::NowUTC();
    if (marchTime_ >= left && !LocalData::KillMonsterRemindDay.IsToday()) {
      PlainConfirmWithRemind(LocaleText(LocaleKey::March_killMonsterWillEnd, "{0}"),
                             {this, &MarchView::Send}, {}, RemindConfirmType::KillMonster, left);
      return;
    }
  }
  Send();
}

void MarchView::Send() {
  SendCommand(JoiningRally() ? CommandType::JOIN_RALLY : CommandType::START_MARCH, bag_);
}

// Refreshes.

std::vector<DataType> MarchView::DataInterests() const {
  using enum DataType;
  return {BATTALION_SAVERS, SOLDIERS, HEROS, DRAGONS};
}

void MarchView::HandleDataChange(DataType type) {
  RegisterDataHandler({this, [this, type] { Refresh(type); }});
}

// Rebuilds what the changed data feeds. Heroes and dragons refresh their list and the picker if it
// shows them, while heroIds_ and dragonId_ stay as chosen.
void MarchView::Refresh(DataType type) {
  switch (type) {
    case DataType::HEROS:
      if (OnlySoldiers()) return;
      BuildHeroList();
      if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "hero") {
        UI->chooseCom.RefreshHeros(freeHeroList_);
      }
      return;
    case DataType::DRAGONS:
      if (OnlySoldiers()) return;
      BuildDragonList();
      if (UI->showChoose.Is("true") && UI->chooseCom.UIType() == "dragon") {
        UI->chooseCom.RefreshDragons(freeDragonList_);
      }
      return;
    case DataType::SOLDIERS: {
      if (UI->isPersent.Is("true")) {
        // The percents chosen now stay, not those remembered at the last switch of mode.
        std::map<std::string, int> percents;
        for (const auto* item : SoldierItems()) percents[item->sid] = item->Number();
        BuildSoldierList();
        for (auto* item : SoldierItems()) {
          const auto found = percents.find(item->sid);
          item->SetNumber(found == percents.end() ? 0 : found->second, false);
        }
        return AdjustLimitSoldierNum("");
      }
      // Taken before the rebuild, which renders the rows anew and resets their numbers.
      // SetSelectSoldiers puts them back within the limit; it works in counts, which is why
      // percent mode has its own path above.
      const std::string chosen = AppendSoldierStr();
      BuildSoldierList();
      if (!chosen.empty()) SetSelectSoldiers(chosen);
      UpdateTroopsAndCarry();
      return;
    }
    case DataType::BATTALION_SAVERS:
      if (!OnlySoldiers()) SetFormationListData();
      return;
    default:
      return;
  }
}

}  // namespace torvane::military
