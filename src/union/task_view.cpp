/*
 * Draws the alliance's task of the day, its energy and its vortex from what Data holds, and turns
 * clicks into commands. Opening the page prepares the picture and the reward lists, then
 * InitViewData picks one state of the page and fills the texts that belong to it. TimeDown keeps
 * the countdowns going and asks for a new task when the day has changed. Summon and Refresh test
 * their conditions here first, so that a player gets a message or a window instead of a pointless
 * request. The smaller window for the second draw reads the same daily record.
 */
#include "union/task_view.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/union_common.h"
#include "services/prefab_manager.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/thing_info_pop.h"
#include "union/param_keys.h"

namespace torvane::union_ {
namespace {

// One privilege governs two things: Summon asks for it, and SetRefreshButton hides its button
// without it.
bool MaySummon() {
  return UnionCommon::CheckPrivilege(Config::UnionPrivilegeIds().SummonVortexId, true);
}

// Looks at the first vortex alone. The end time itself already counts as gone: with a
// disappearTime of 1000 the vortex is returned at 999 and null at 1000. The test for an empty list
// has to come first, as front() on an empty list is undefined.
Ptr<proto::Vortex> LiveVortex() {
  const auto& vortexes = Data::Vortexs();
  if (vortexes.empty() || GameUtils::NowUTC() >= vortexes.front()->disappearTime) return nullptr;
  return vortexes.front();
}

std::string TaskLine(const config::UnionDaily& row) {
  return row.Title + ":" + GameUtils::FormatThousandNumber(row.FinishPoint);
}

// Points beyond the goal are cut off: 130 of 100 gives "100" and "/100". In the mirrored layout
// the two fields swap roles, so taskProcess holds the goal with its slash, "100/", and
// taskFinishValue the points.
void ShowProgress(const TaskProgressTexts& texts, int64_t point, int finish) {
  const bool mirrored = IsZhongdong();
  texts.zdState.Select(mirrored ? "true" : "false");
  const int64_t shown = std::min<int64_t>(point, finish);
  if (mirrored) {
    texts.taskProcess.SetText(Format("{0}/", finish));
    texts.taskFinishValue.SetText(ToText(shown));
  } else {
    texts.taskProcess.SetText(ToText(shown));
    texts.taskFinishValue.SetText(Format("/{0}", finish));
  }
}

// Asks for today's task once the server's day has moved on.
void CheckDay() {
  // Having no daily record counts as an old day. The false flag sets this request apart from the
  // paid draw, for which Refresh sends the same command with true.
  const auto daily = Data::UnionDaily();
  if (!daily || daily->refreshDay != GameUtils::TodayUTC()) {
    SendCommand(CommandType::REFRESH_UNION_DAILY, {{kSecondRefresh, false}});
  }
}

}  // namespace

void UIRewardItem::InitData(const std::string& thingId, int number) {
  // Kept for the click handler in InitRewardList, which has just the row to tell it which item to
  // describe.
  tid = thingId;
  reward.InitWithTid(thingId);
  num.SetText(Format("×{0}", number));
}

// Takes the list by value because it removes and reorders entries, which must not reach the
// caller's list.
void UIVortexLogPop::Init(std::vector<Ptr<proto::VortexLog>> logs) {
  // Null entries have to go before the sort, which reads the time of each log it compares.
  std::erase(logs, nullptr);
  if (logs.empty()) return isEmpty.Select("true");
  // Newest first. The stable sort leaves logs of the same second in the order they came: times 5,
  // 9, 5 become 9, 5, 5 with the two fives unswapped.
  std::ranges::stable_sort(logs, std::greater{}, [](const auto& log) { return log->time; });
  logList.Show<UIVortexLogRow>(this, logs, [](UIVortexLogRow& row, const auto& log) {
    const std::string when = GameUtils::FormatDateTimeLocal(log->time);
    using Type = proto::VortexLog::VortexLogType;
    if (log->type == Type::TYPE_SUMMON) {
      // A player's name may contain characters that the text field would read as markup; escaping
      // makes them show as written.
      row.SetText(LocaleText(LocaleKey::VortexLog_summon, when, toolkit::EscapeMarkup(log->name)));
    } else if (log->type == Type::TYPE_REFRESH) {
      const auto& from = *Config::UnionDailyHash()[log->fromTid];
      const auto& to = *Config::UnionDailyHash()[log->toTid];
      row.SetText(LocaleText(LocaleKey::VortexLog_refresh, when, toolkit::EscapeMarkup(log->name),
                             from.Title, from.FinishPoint, to.Title, to.FinishPoint));
    }
  });
  isEmpty.Select(logList.NumItems() == 0 ? "true" : "false");
}

// The screen.

void UnionTaskView::BeforeData() {
  UI->imgBack.SetIcon(UIUitls::LoadJpg("union", "img_unionTask"));
  VorleManager::AddVorle2UI(UI->vorleHolder,
                            PrefabManager::GetPrefab(PrefabManager::OtherAbPath("Vortex"),
                                                     PrefabManager::OtherModelName("Vortex")),
                            Vector3(56), Vector3(100, -168, 1000));
  // The loop below appends, so without clearing, a second run would list the rewards twice.
  thingIdList.clear();
  numList.clear();
  const auto& rows = Config::VortexList();
  if (rows.empty()) return;
  // The rewards come from the last row of the table. The index is valid because an empty table has
  // returned above.
  const auto& last = *rows[rows.size() - 1];
  if (last.ThingIds.empty() || last.Numbers.empty()) return;
  const auto ids = Split(last.ThingIds, ',');
  const auto numbers = Split(last.Numbers, ',');
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!ids[i].empty()) thingIdList.push_back(ids[i]);
    // A number that can't be parsed becomes 0 instead of being dropped, so the numbers after it
    // keep their places beside their ids.
    if (i < numbers.size() && !numbers[i].empty())
      numList.push_back(ParseInt(numbers[i]).value_or(0));
  }
}

// Picks the state by precedence: a live vortex wins over full energy, and full energy over the
// day's task. CheckDay merely sends a request, so this pass still draws what Data holds now. If no
// branch applies, the state stays as it was, while the energy bar at the end is drawn in any case.
void UnionTaskView::InitViewData() {
  CheckDay();
  const auto daily = Data::UnionDaily();
  const auto& constants = Config::Constants();
  // Shown again on each pass, because the branch for a live vortex hides it and no other branch
  // would bring it back.
  UI->summonButton.SetVisible(true);
  if (const auto vortex = LiveVortex()) {
    UI->stateControl.Select("summoned");
    UI->summonButton.SetVisible(false);
    UI->posTxt.SetText(Format("({0})", GameUtils::xy2String(vortex->xy)));
  } else if (daily && daily->summonPoint >= constants.SummonVortexPoint) {
    UI->stateControl.Select("energyFull");
    InitRewardList();
  } else if (daily && !daily->tid.empty()) {
    if (const auto row = Config::UnionDailyHash().Find(daily->tid)) {
      UI->vertexPoint.SetText(
          GameUtils::FormatPlus(GameUtils::FormatThousandNumber(row->VortexPoint)));
      UI->keyPoint.SetText(
          GameUtils::FormatPlus(GameUtils::FormatThousandNumber(row->BigGiftKeyEnergy)));
      UI->taskNameLabel.SetText(TaskLine(*row));
      ShowProgress({UI->zdState, UI->taskProcess, UI->taskFinishValue}, daily->point,
                   row->FinishPoint);
      // With a goal of 100, 99 points leave the task open and may offer another draw; 100 points
      // complete it, and what remains to show is the wait for tomorrow.
      if (daily->point < row->FinishPoint) {
        UI->stateControl.Select("none");
        SetRefreshButton();
      } else {
        UI->stateControl.Select("complete");
        UI->nextTime.SetText(GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow()));
      }
    }
  }
  const int most = constants.SummonVortexPoint;
  // Energy may exceed what a summoning takes, so it is capped: 1200 of 1000 shows as 1000. Without
  // a daily record it is 0.
  const int energy = std::min(daily ? daily->summonPoint : 0, most);
  UI->energyPb.SetMax(most);
  UI->energyPb.SetValue(energy);
  UI->energyValue.SetText(UIUitls::OfLimit(energy, most));
}

// Covers the same cases as Refresh, which answers the click. Without the privilege, or with a
// record from another day, there is nothing to draw and the button goes away.
void UnionTaskView::SetRefreshButton() {
  const auto daily = Data::UnionDaily();
  auto& button = UI->refreshButton;
  if (!MaySummon() || !daily || daily->refreshDay != GameUtils::TodayUTC()) {
    return button.SetVisible(false);
  }
  auto& price = button.GetChild("label").As<toolkit::Text>();
  // An empty secondRefreshTid means that no second task has been drawn today, so the button
  // carries the price in diamonds.
  if (daily->secondRefreshTid.empty()) {
    button.SetVisible(true);
    return price.SetText(GameUtils::FormatNumber(Config::Constants().RefreshUnionDailyDiamond));
  }
  // A drawn task that differs from the current one still awaits a decision, and looking at it
  // costs nothing. Once both are the same, no choice is left and the button hides.
  button.SetVisible(daily->secondRefreshTid != daily->tid);
  price.SetText("0");
}

void UnionTaskView::InitRewardList() {
  // The shorter list sets the number of rows, which keeps both at() calls in range: three ids with
  // two numbers give two rows.
  const auto count = std::min(thingIdList.size(), numList.size());
  UI->rewardList.SetRenderer<UIRewardItem>(this, [this](int index, UIRewardItem& row) {
    row.InitData(thingIdList.at(index), numList.at(index));
  });
  UI->rewardList.OnClickItem<UIRewardItem>(this, [](int, UIRewardItem& row) {
    PopupV(toolkit::Create<UIThingInfoPop>(&row).InitWithTid(row.tid), row);
  });
  // Comes last, so that the renderer is in place when the rows are asked for.
  UI->rewardList.SetNumItems(count);
}

void UnionTaskView::TimeDown() {
  CheckDay();
  const std::string tomorrow = GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow());
  UI->leftTime.SetText(tomorrow);
  UI->nextTime.SetText(tomorrow);
  if (!UI->stateControl.Is("summoned")) return;
  // LiveVortex returns null once the time is up, so the text then keeps its last value instead of
  // counting below zero.
  if (const auto vortex = LiveVortex()) {
    UI->dispearTime.SetText(GameUtils::FormatLeftTime(vortex->disappearTime - GameUtils::NowUTC()));
  }
}

// Tests energy first, then the privilege, then the kingdom, and stops with a message at the first
// that fails. Passing them all sends no command yet: it leads to the map, where the place is
// chosen.
void UnionTaskView::Summon() {
  const auto daily = Data::UnionDaily();
  if (!daily || daily->summonPoint < Config::Constants().SummonVortexPoint) {
    return Tips(MessageKey::UnionTask_summon, TIPSICON::ALERT);
  }
  if (!MaySummon()) return Tips(MessageKey::Union_privilege, TIPSICON::ALERT);
  const std::string kingdom = Data::Union()->kingdom;
  if (Data::City()->kingdom != kingdom) {
    Alert(MessageKey::UnionTask_notMatchKingdom, {}, "#" + kingdom);
    return;
  }
  UICommon::GotoMapDeploy(DeployType::DEPLOY_VORTEX);
}

// The first press asks the server for the paid draw, marked by the true flag. While a drawn task
// is pending, a press opens the window to take or leave it, and no further draw is requested. If
// the drawn task is already the current one, nothing happens.
void UnionTaskView::Refresh() {
  const auto daily = Data::UnionDaily();
  if (!daily) return;
  if (daily->secondRefreshTid.empty()) {
    return SendCommand(CommandType::REFRESH_UNION_DAILY, {{kSecondRefresh, true}});
  }
  if (daily->secondRefreshTid != daily->tid) OpenWindow(ViewId::VortexRefreshView);
}

// The log button just sends GET_VORTEX_LOGS, so the popup appears when this is called with the
// logs and not at the click itself.
void UnionTaskView::SetVortexLogs(const std::vector<Ptr<proto::VortexLog>>& logs) {
  auto& pop = toolkit::Create<UIVortexLogPop>(this);
  pop.Init(logs);
  Popup(pop, UI->logButton);
}

void UnionTaskView::Handle() {
  UI->detailButton.onClick.Set(this,
                               [this] { Popup(PopupKey::UnionTask_vortex, UI->detailButton); });
  UI->vortexPointIcon1.onClick.Set(
      this, [this] { Popup(PopupKey::UnionTask_vortexEnergy, UI->vortexPointIcon1); });
  UI->votextPointIcon.onClick.Set(
      this, [this] { Popup(PopupKey::UnionTask_vortexEnergy, UI->votextPointIcon); });
  UI->giftPointIcon.onClick.Set(
      this, [this] { Popup(PopupKey::UnionTask_giftPoint, UI->giftPointIcon); });
  UI->summonButton.onClick.Set(this, &UnionTaskView::Summon);
  UI->refreshButton.onClick.Set(this, &UnionTaskView::Refresh);
  UI->logButton.onClick.Set(this, [] { SendCommand(CommandType::GET_VORTEX_LOGS); });
  // A vortex that has gone since the page was drawn still leads to where it stood.
  UI->GoButton.onClick.Set(this, [] {
    if (Data::Vortexs().empty()) return;
    const auto vortex = Data::Vortexs().front();
    const std::string kingdom = Data::Union()->kingdom;
    // The vortex is looked for in the alliance's kingdom, which need not be that of the player's
    // city; another kingdom's map takes a different call.
    if (kingdom == Data::City()->kingdom) return UICommon::GotoMap(kingdom, vortex->xy);
    UICommon::GotoOtherMap(kingdom, vortex->xy, "");
  });
}

// The second refresh.

void VortexRefreshView::SetData() {
  // Expects both ids to name rows of the task table. UnionTaskView::Refresh sees to the second by
  // opening this window only when secondRefreshTid is filled. Progress is shown for the current
  // task alone; the new one appears with its title and goal.
  const auto daily = Data::UnionDaily();
  if (!daily) return;
  const auto& current = *Config::UnionDailyHash()[daily->tid];
  UI->currTaskLabel.SetText(TaskLine(current));
  ShowProgress({UI->zdState, UI->taskProcess, UI->taskFinishValue}, daily->point,
               current.FinishPoint);
  UI->newTaskLabel.SetText(TaskLine(*Config::UnionDailyHash()[daily->secondRefreshTid]));
}

void VortexRefreshView::Handle() {
  UI->yesButton.onClick.Set(this,
                            [] { SendCommand(CommandType::COMPLETE_SECOND_REFRESH_UNION_DAILY); });
  // Declining sends nothing, so the drawn task stays pending: the refresh button goes on showing 0
  // and opens this window again.
  UI->noButton.onClick.Set(this, [this] { CloseMySelf(); });
}

// The task log.

void TaskLogView::SetData() {
  // Reads nothing from Data: the list is emptied and the notice shown whatever the day's task is.
  UI->logGroupList.SetNumItems(0);
  UI->emptyCom.SetVisible(true);
}

}  // namespace torvane::union_
