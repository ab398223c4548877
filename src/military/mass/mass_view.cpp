/*
 * Shows rallies and defences of allies as two lists in one window, filled from the player's data
 * plus details fetched on demand. SetData updates the badges, may pick the first tab, then fills
 * the tab on show. For rallies, rendering the rows notes which leaders and targets are still
 * unknown; they are then requested, cached, and written into the rows when the replies come. For
 * defences the order is reversed: the details are requested first and the rows are made from the
 * reply. TimeProgress only moves the bars and requests nothing.
 */
#include "military/mass/mass_view.h"

#include <algorithm>

#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/kingdom.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "military/param_keys.h"
#include "proto/account.h"
#include "proto/map.h"
#include "rules/building_common.h"
#include "rules/map_type.h"
#include "rules/world_common.h"
#include "toolkit/text/markup.h"
#include "ui/extend_fun.h"
#include "ui/marks.h"
#include "ui/ui_uitls.h"
#include "ui/user_cards.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "world/views/pure_elements.h"

namespace torvane::military {
namespace {

inline constexpr ParamKey<std::optional<std::string>> kTabType{"tabType"};
constexpr const char* kVsEffectVorle = "Vorles/VsEffect";

// Sizes a row's height area by the taller of its two names and lays the row out again; the row's
// layout ties its height to the area's, so that a two-line name makes the row taller.
void FitNames(toolkit::Component& row, toolkit::Graph& area, const toolkit::Text& first,
              const toolkit::Text& second) {
  // Never below the layout's own height, which is that of one line.
  area.SetHeight(std::max({area.InitSize().y, first.ActualSize().y, second.ActualSize().y}));
  row.EnsureBoundsCorrect();
}

// Tag and name are escaped before they are joined, so that markup characters in them show as plain
// characters.
std::string PlayerName(std::string_view tag, std::string_view name) {
  return GameUtils::UserNameInfo("", toolkit::EscapeMarkup(tag), toolkit::EscapeMarkup(name));
}

// A phase's state text, and its bar while it counts down.
template <class State>
void ShowPhase(State state, toolkit::Text& label, toolkit::ProgressBar& bar) {
  // Rallies and defences have separate state enums. Comparing numbers lets one template serve
  // both, so the two enums must keep the same order: 0 gathering, 1 waiting, anything else
  // marching.
  const int number = static_cast<int>(state);
  label.SetText(LocaleText(number == 0   ? LocaleKey::Common_rallying
                           : number == 1 ? LocaleKey::Common_awaiting
                                         : LocaleKey::Common_marching));
  // Must name the same states as the early return in CountDown, or a visible bar would stand
  // still.
  bar.SetVisible(number == 0 || number == 2);
}

// Sets the bar to the share of the phase that has passed. The length comes from originalEndTime
// and the rest from stateEndTime, so an end moved forward makes the bar jump ahead instead of
// rescaling it. With a length of 300 and 75 seconds left, the value is (300 - 75) * 100 / 300 =
// 75.
template <class Task>
void CountDown(const Task& task, toolkit::ProgressBar& bar) {
  const int state = static_cast<int>(task.state);
  if (state != 0 && state != 2) return;
  const int left = task.stateEndTime - GameUtils::NowUTC();
  const int total = task.originalEndTime - task.stateStartTime;
  bar.SetMax(100);
  // A phase without length would divide by zero; it is treated like one that has run out.
  if (left >= 0 && total > 0) {
    bar.SetValue(static_cast<float>(total - left) * 100.0f / static_cast<float>(total));
    bar.SetText(GameUtils::FormatLeftTime(left));
  } else if (bar.Value() < bar.Max()) {
    // Run-out phases get a full bar without text. The check above keeps this from being written
    // again on later calls.
    bar.SetValue(static_cast<float>(bar.Max()));
    bar.SetText("");
  }
}

}  // namespace

// Rows.

void UIRallyAttckItem::InitWithRallyTask(Ptr<proto::RallyTask> rally) {
  // Fills what the task itself holds and blanks the rest. The leader and target come through
  // SetUserInfo and SetTargetInfo, at once from the view's caches or later with a reply.
  ExtendFun::SuitTitle(manageButton);
  ExtendFun::SuitTitle(checkButton);
  rallyTask = std::move(rally);
  // A reused row shows another rally: its leader and target are filled anew.
  isSetUser = false;
  // Also read by the list's click handler, so a target left over from the row's former rally would
  // be handed to the wrong detail screen.
  ElementInfo = {};
  enemyIcon.InitEmpty();
  enemyInfoLabel.SetText("");
  allyUserIcon.InitEmpty();
  rallyUserName.SetText("");
  rallyTroopLabel.SetText(UIUitls::OfLimit(rallyTask->usedTroopsNum, rallyTask->maxTroopsNum));
  ShowPhase(rallyTask->state, stateLabel, countDownPb);
  TimeProgress();
  // The player's own rally needs no card request: name and icon are at hand, and isSetUser makes
  // SetListUserInfo pass over the row.
  if (rallyTask->initiateUid == Data::User()->uid) {
    typeControl.Select("mine");
    allyUserIcon.SetBgColor("blue");
    allyUserIcon.InitSelf();
    rallyUserName.SetText(PlayerName("", Data::User()->name));
    isSetUser = true;
  } else {
    typeControl.Select("other");
  }
  enemyLocationLabel.SetText(GameUtils::xy2StringKingdom(rallyTask->kingdom, rallyTask->targetXy));
  // A reused row that grew for a long name is as tall as this rally's names.
  FitHeight();
}

void UIRallyAttckItem::SetUserInfo(const proto::UserInfo& info) {
  allyUserIcon.SetBgColor("blue");
  allyUserIcon.InitWithUserRole(info);
  rallyUserName.SetText(PlayerName("", info.userName));
  isSetUser = true;
  // The leader's name may come after the target's.
  FitHeight();
}

void UIRallyAttckItem::SetTargetInfo(const RallyTarget& target) {
  // Kept besides being shown, because a click on the row hands it on to the detail screen.
  ElementInfo = target;
  ShowRallyTarget(target, enemyIcon, enemyInfoLabel, false);
  FitHeight();
}

void UIRallyAttckItem::FitHeight() { FitNames(*this, heightArea, rallyUserName, enemyInfoLabel); }

void UIRallyAttckItem::TimeProgress() {
  // A row may exist before it has been given a rally.
  if (rallyTask) CountDown(*rallyTask, countDownPb);
}

// The task gives the kingdom, place, phase and times; the data gives both sides' names and looks
// and the troop numbers. The data must not be null, as it is read without a check.
void UIAssistDefenceItem::InitWithData(Ptr<proto::ReinforceTask> task,
                                       Ptr<proto::ReinforceTaskData> data) {
  ExtendFun::SuitTitle(checkButton);
  reinforceTask = std::move(task);
  reinforceTaskData = std::move(data);
  const auto& d = *reinforceTaskData;
  enemyIcon.SetBgColor("red");
  enemyIcon.InitWithLeader(d.initiateLeader, d.initiateLockedFigure, d.initiateProfileFrame);
  enemyLocationLabel.SetText(GameUtils::xy2StringKingdom(reinforceTask->kingdom, d.initiateXy));
  enemyName.SetText(PlayerName(d.initiateTag, d.initiateName));
  allyIcon.SetBgColor("blue");
  // The defended place decides what stands for the ally: a player's city shows its owner, while
  // the alliance castle and a temple show the icon and configured name of the place.
  if (d.targetMapType == static_cast<int>(MAP_TYPE::CASTLE)) {
    allyIcon.InitWithLeader(d.leader, d.lockedFigure, d.profileFrame);
    allyName.SetText(PlayerName("", d.userName));
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::UNION_CASTLE)) {
    allyIcon.InitWithMapType(MAP_TYPE::UNION_CASTLE);
    if (const auto row = Config::MapTypeNameHash().Find("6")) allyName.SetText(row->Name);
  } else if (d.targetMapType == static_cast<int>(MAP_TYPE::TEMPLE)) {
    std::string templeId;
    for (const auto& temple : Config::TempleHash()) {
      // The task carries only a location, so the temple is found by encoding each configured
      // position the same way and comparing.
      if (GameUtils::EncodeLocation(temple->X, temple->Y) != reinforceTask->targetXy) continue;
      // The location alone does not settle it: the temple must also belong to the kingdom of the
      // task.
      if (!WorldCommon::TempleBelongtoKingdom(reinforceTask->kingdom, *temple)) continue;
      allyName.SetText(temple->Name);
      templeId = temple->Id;
      break;
    }
    allyIcon.InitWithMapType(MAP_TYPE::TEMPLE, templeId);
  }
  allyReinforceLabel.SetText(UIUitls::OfLimit(d.reinforce, d.maxReinforce));
  ShowPhase(reinforceTask->state, stateLabel, countDownPb);
  TimeProgress();
  // Comes last, since it measures both names as they now stand.
  FitNames(*this, heightArea, allyName, enemyName);
}

void UIAssistDefenceItem::TimeProgress() {
  if (reinforceTask) CountDown(*reinforceTask, countDownPb);
}

// The screen.

void MassView::BeforeData() {
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::optional<std::string> tabType = Read(kTabType, std::nullopt);
  };
  const auto args = ReadArgs<Args>();
  UI->backRallyImg.SetIcon(UIUitls::LoadJpg("mass", "img_mass_rally"));
  UI->backAssistImg.SetIcon(UIUitls::LoadJpg("mass", "img_mass_assist"));
  // Selected without notifying, since SetData fills the tab on show by itself.
  UI->tabControl.Select(args.tabType && !args.tabType->empty() ? *args.tabType : "rally",
                        toolkit::Notify::No);
  VorleManager::AddVorle2UI(UI->vsHolder, kVsEffectVorle, Vector3(86), Vector3(35, -35, 1000));
  UI->taskList.SetRenderer<UIRallyAttckItem>(this, &MassView::HandleListItemRenderer);
  UI->taskList.OnClickItem<UIRallyAttckItem>(this, [](int, UIRallyAttckItem& row) {
    // Rows that have no rally yet ignore the click.
    if (!row.rallyTask) return;
    Params params{{kRallyId, row.rallyTask->id}};
    // Spares the detail screen a request if the target is known here; if it is not, that screen
    // asks for it.
    PutRallyTarget(params, row.ElementInfo);
    OpenFull(ViewId::RallyDetailView, params);
  });
  UI->allyBattleList.SetRenderer<UIAssistDefenceItem>(this, &MassView::HandleAssistListItem);
  UI->allyBattleList.OnClickItem<UIAssistDefenceItem>(this, [](int, UIAssistDefenceItem& row) {
    if (!row.reinforceTask) return;
    OpenFull(ViewId::AssistDefDetailView,
             {{kReinforceId, row.reinforceTask->id}, {kReinforceTaskData, row.reinforceTaskData}});
  });
  SetRallyLimit();
}

// Shows the rally capacity that the player's highest building of this kind gives. Levels count
// from 1 and the list from 0, so level 5 reads entry 4; level 0, with no such building, reads
// entry 0 as level 1 does.
void MassView::SetRallyLimit() {
  const int level = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().MassId);
  const auto& levels = Config::MassUpgradeList();
  if (levels.size() == 0) return;
  UI->armyLimit.SetText(
      GameUtils::FormatThousandNumber(levels[std::max(0, level - 1)]->RallyCapacity));
}

void MassView::SetData() {
  // Must come before OnTabChange, because on the first fill it may switch the tab that is then
  // filled.
  RedDot4Tab();
  OnTabChange();
}

void MassView::Handle() { UI->tabControl.onChanged.Add(this, &MassView::OnTabChange); }

void MassView::RedDot4Tab() {
  // Without an alliance there is nothing to count, and the choice of the first tab stays open for
  // a later call.
  if (Data::User()->unionId < 1) return;
  const std::string& kingdom = Data::City()->kingdom;
  // The same kingdom filter as in SetRallyTaskTab, so that the badge agrees with the length of the
  // list.
  const int rallies = static_cast<int>(std::ranges::count_if(
      Data::RallyTasks(), [&kingdom](const auto& rally) { return rally->kingdom == kingdom; }));
  // The rallies' count goes on beAttackedTab and the defences' count on attackTab.
  Badge(UI->beAttackedTab, rallies);
  Badge(UI->attackTab, static_cast<int>(Data::ReinforceTasks().size()));
  if (initTab_) return;
  // On the first fill, the defences open only if there are some and no rally: 0 rallies and 2
  // defences give "assist", 1 rally and 2 defences give "rally". Later refreshes leave the tab
  // alone.
  UI->tabControl.Select(rallies > 0 || Data::ReinforceTasks().empty() ? "rally" : "assist",
                        toolkit::Notify::No);
  initTab_ = true;
}

void MassView::SetTypeTabStyle() {
  for (toolkit::Button* tab : {&UI->attackTab, &UI->beAttackedTab}) {
    if (const auto title = tab->TitleField()) title->SetFontSize(tab->IsSelected() ? 24 : 22);
  }
}

// Serves both as the tab's change handler and as the refresh of the tab on show, so it must work
// when the tab has not changed.
void MassView::OnTabChange() {
  SetTypeTabStyle();
  if (UI->tabControl.Is("rally")) return SetRallyTaskTab();
  SetAssitDefenceTab();
}

// The order matters: SetNumItems has the rows rendered, the renderer notes unknown leaders and
// targets in uidRequests_ and targetXyRequests_, and only then are the requests sent.
void MassView::SetRallyTaskTab() {
  const std::string& kingdom = Data::City()->kingdom;
  validRallyTaskList_.clear();
  for (const auto& rally : Data::RallyTasks()) {
    if (rally->kingdom == kingdom) validRallyTaskList_.push_back(rally);
  }
  UI->stateShow.Select(validRallyTaskList_.empty() ? "none" : "army");
  UI->taskList.SetNumItems(validRallyTaskList_.size());
  AskForCards(this, uidRequests_, userInfoDict_, {this, &MassView::SetListUserInfo});
  if (!targetXyRequests_.empty()) {
    std::vector<int32_t> xys;
    // Two rallies on one place add it twice; targetInfoDict_ still gets a single entry for it.
    for (const auto& [rallyId, xy] : targetXyRequests_) xys.push_back(xy);
    Inst<world::PureElements>().Request(
        kingdom, xys, {this, [this, xys](const proto::GetPureMapElementsResp& reply) {
                         for (const int xy : xys) {
                           auto target = FindRallyTarget(reply, xy);
                           // A place where nothing was found is not cached, so the next fill asks
                           // for it again.
                           if (!std::holds_alternative<std::monostate>(target))
                             targetInfoDict_[xy] = target;
                         }
                         targetXyRequests_.clear();
                         SetListTargetInfo();
                       }});
  }
}

// Reaches only the rows that exist when the cards arrive; rows rendered later find the cards in
// userInfoDict_ themselves.
void MassView::SetListUserInfo() {
  for (auto* row : UI->taskList.Rows<UIRallyAttckItem>()) {
    if (!row->rallyTask || row->isSetUser) continue;
    const auto found = userInfoDict_.find(row->rallyTask->initiateUid);
    if (found != userInfoDict_.end()) row->SetUserInfo(*found->second);
  }
}

void MassView::SetListTargetInfo() {
  // Rows already showing their target are written again, as no flag marks them.
  for (auto* row : UI->taskList.Rows<UIRallyAttckItem>()) {
    if (!row->rallyTask) continue;
    const auto found = targetInfoDict_.find(row->rallyTask->targetXy);
    if (found != targetInfoDict_.end()) row->SetTargetInfo(found->second);
  }
}

void MassView::HandleListItemRenderer(int index, UIRallyAttckItem& row) {
  // The list may still ask for a row beyond the rallies just filtered.
  if (index >= std::ssize(validRallyTaskList_)) return;
  const auto& rally = validRallyTaskList_[index];
  row.InitWithRallyTask(rally);
  if (rally->initiateUid != Data::User()->uid) {
    const auto found = userInfoDict_.find(rally->initiateUid);
    if (found != userInfoDict_.end()) {
      row.SetUserInfo(*found->second);
    } else {
      // A set, so a leader shared by several rows is requested once.
      uidRequests_.insert(rally->initiateUid);
    }
  }
  const auto target = targetInfoDict_.find(rally->targetXy);
  if (target != targetInfoDict_.end()) {
    row.SetTargetInfo(target->second);
  } else {
    targetXyRequests_[rally->id] = rally->targetXy;
  }
}

// Shows at once whether there are defences, but makes the rows only from the reply, since a row
// cannot be filled without its details. The old details are dropped first, so a finished defence
// leaves none behind.
void MassView::SetAssitDefenceTab() {
  UI->stateShow.Select(Data::ReinforceTasks().empty() ? "none" : "army");
  reinforceTaskDataDict_.clear();
  HandleProcess<proto::GetReinforceTaskResp>(
      MsgId::ID_GET_REINFORCE_TASK, proto::GetReinforceTaskReq{},
      [this](const proto::GetReinforceTaskResp& reply) {
        for (const auto& data : reply.reinforceTaskDatas) {
          reinforceTaskDataDict_[data->reinforceId] = data;
        }
        // Counts the tasks held when the reply comes, which may differ from those held when it was
        // asked for.
        UI->allyBattleList.SetNumItems(Data::ReinforceTasks().size());
      });
}

void MassView::HandleAssistListItem(int index, UIAssistDefenceItem& row) {
  const auto& tasks = Data::ReinforceTasks();
  if (index >= std::ssize(tasks)) return;
  const auto& task = tasks[index];
  const auto found = reinforceTaskDataDict_.find(task->id);
  // The task list and the reply are separate sources, so they are matched by id and not by
  // position.
  if (found != reinforceTaskDataDict_.end()) row.InitWithData(task, found->second);
}

std::vector<DataType> MassView::DataInterests() const {
  using enum DataType;
  return {RALLY_TASKS, REINFORCE_TASKS, BUILDINGS};
}

void MassView::HandleDataChange(DataType type) {
  // New building levels change only the capacity text, so neither list is filled again and no
  // request is sent for them.
  if (type == DataType::BUILDINGS) return RegisterDataHandler({this, &MassView::SetRallyLimit});
  BaseView::HandleDataChange(type);
}

void MassView::TimeProgress() {
  // Goes over the rows of both lists, whichever tab is on show.
  for (auto* row : UI->taskList.Rows<UIRallyAttckItem>()) row->TimeProgress();
  for (auto* row : UI->allyBattleList.Rows<UIAssistDefenceItem>()) row->TimeProgress();
}

}  // namespace torvane::military
