/*
 * Draws the tavern's task list and keeps its countdowns, prices and buttons current. SetData
 * copies the tasks, sorts them and resizes the list; the renderer then fills each row through
 * InitData and counts the unlocked ones, which set the refresh price. TimeProgress moves the
 * running rows on without new data. Rows send lock and award commands themselves, while the view
 * sends the refresh, either on a tap or when the day's first refresh is still due. A refresh from
 * the button also sets needRefresh, so that the next SetData plays the sweep.
 */
#include "hero/tavern/tavern_view.h"
#include "hero/param_keys.h"

#include <algorithm>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "core/controller_manager.h"
#include "core/counted_text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/animator.h"
#include "ui/bubbles.h"
#include "ui/confirm.h"
#include "ui/connection.h"
#include "ui/tips.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/vorle_manager.h"
#include "ui/widgets/reward_cell.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hero {
namespace {

bool IsComplete(const proto::PubTask& task) {
  // An end time of 0 means the task has not been started, so it must not count as finished.
  return task.endTime > 0 && task.endTime < GameUtils::NowUTC();
}

}  // namespace

void ShowTaskRewards(Object* owner, toolkit::List& list, const config::PubTask& task) {
  std::vector<std::pair<std::string, int>> things;
  if (!task.ThingIds.empty()) {
    const auto ids = CommaList(task.ThingIds);
    const auto numbers = CommaList(task.Numbers);
    // Ids and numbers are paired by position up to the shorter list, and an unreadable number
    // becomes 0: ids "a,b,c" with numbers "5,x" give a with 5 and b with 0.
    for (size_t at = 0; at < ids.size() && at < numbers.size(); ++at) {
      things.emplace_back(ids[at], ParseInt(numbers[at]).value_or(0));
    }
  }
  // The pairs are captured by copy because the list keeps the renderer after this function
  // returns.
  list.SetRenderer<UICommonReward>(owner, [things](int at, UICommonReward& cell) {
    cell.InitWithData(things.at(at).first, things.at(at).second, false,
                      {.style = STYLE::BORDER_BOTTOM, .resStyle = STYLE::NO_BORDER_BOTTOM});
    cell.SetTitleStyle(TITLE_STYLE::STYLE_WHITE, 22);
    cell.SetTitleOffsetY(-17);
  });
  list.OnClickItem<UICommonReward>(owner, [owner](int, UICommonReward& cell) {
    auto& pop = toolkit::Create<UIThingInfoPop>(owner);
    pop.InitWithTid(cell.CommonId, /*isHeroFragment=*/true);
    TogglePopup(pop, cell);
  });
  list.SetNumItems(things.size());
}

// A task's row.

void UITaskItem::InitData(const Ptr<proto::PubTask>& task) {
  // Cleared first, so that a reused row can't send the rewards of its former task.
  thingIdList.clear();
  if (task) {
    taskId = task->id;
    endTime = task->endTime;
    tid = task->tid;
    lockControl.Select(task->lock ? "true" : "false");
    const auto& row = *Config::PubTaskHash()[tid];
    nameLabel.SetText(row.Name);
    starControl.Select(std::to_string(std::clamp(row.Star, 1, 5)));
    processPb.SetMax(row.Time);
    completeDiamond_ = row.CompleteDiamond;
    time_ = row.Time;
    if (!row.ThingIds.empty()) thingIdList = CommaList(row.ThingIds);
    ShowTaskRewards(this, rewardList, row);
  } else {
    // Id 0 marks an empty row; the list's click handler and the controller both ignore it.
    taskId = 0;
    endTime = 0;
    lockControl.Select("false");
  }
  // Needs endTime and time_ from the lines above, as SetState picks the page from them.
  SetState();
  ClickHandle();
}

void UITaskItem::ShowRunning(int left) {
  // The bar shows time elapsed: with a duration of 3600 and 600 left it stands at 3000.
  processPb.SetValue(time_ - left);
  processValue.SetText(GameUtils::FormatLeftTime(left));
  // A task with no diamond price gets its own page, and the price label is left alone.
  if (completeDiamond_ < 1) return stateControl.Select("processFree");
  stateControl.Select("process");
  UIUitls::Set(*speedButton.FindChild("label"), completeDiamond_);
}

void UITaskItem::SetState() {
  const int now = GameUtils::NowUTC();
  // Not started, so the label shows the full duration instead of a countdown.
  if (endTime < 1) {
    stateControl.Select("none");
    timeLabel.SetText(GameUtils::FormatTimeInCityBuff(time_));
  } else if (endTime - now < 1) {
    // Zeroing endTime means a second SetState would choose "none". InitData reloads endTime from
    // the task before each call, which keeps a finished task on "complete".
    endTime = 0;
    processPb.SetValue(time_);
    processValue.SetText("");
    stateControl.Select("complete");
  } else {
    ShowRunning(endTime - now);
  }
}

void UITaskItem::TimeProgress() {
  // Rows that are idle or complete hold endTime 0, which the test below would take for a finished
  // countdown. Without this guard an idle row would turn to "complete" on the first tick.
  if (!stateControl.Is("process") && !stateControl.Is("processFree")) return;
  const int now = GameUtils::NowUTC();
  if (endTime - now < 1) {
    endTime = 0;
    processPb.SetValue(time_);
    processValue.SetText("");
    return stateControl.Select("complete");
  }
  ShowRunning(endTime - now);
}

// Shared by the claim, free and speed-up buttons, which all send the same command. The rewards
// start from a point 70 to the right of the row's middle, converted to root coordinates.
void UITaskItem::Award() {
  SendCommand(CommandType::GET_PUB_TASK_AWARD,
              {{kTaskId, taskId},
               {kTaskThings, thingIdList},
               {kFlyFrom, LocalToRoot({Width() * 0.5f + 70, Height() * 0.5f})}});
}

void UITaskItem::ClickHandle() {
  // Every button keeps its tap from the row, which would open the task.
  for (toolkit::Button* button :
       {&lockButton, &unlockButton, &speedButton, &cancelButton, &claimButton, &freeButton}) {
    // Set comes before the Add calls below: it replaces the handlers of an earlier InitData, so a
    // row that is filled again does not send its command twice.
    button->onClick.Set(this, [](toolkit::EventContext& event) { event.StopPropagation(); });
  }
  lockButton.onClick.Add(this, [this] {
    SendCommand(CommandType::LOCK_PUB_TASK, {{kTaskId, taskId}, {kLock, true}});
  });
  unlockButton.onClick.Add(this, [this] {
    // A task that is running or complete can't be unlocked; the player gets a tip and no command
    // is sent.
    if (!stateControl.Is("none")) return Tips(MessageKey::Tavern_unlockInStart, TIPSICON::ALERT);
    SendCommand(CommandType::LOCK_PUB_TASK, {{kTaskId, taskId}, {kLock, false}});
  });
  freeButton.onClick.Add(this, &UITaskItem::Award);
  claimButton.onClick.Add(this, &UITaskItem::Award);
  speedButton.onClick.Add(this, [this] {
    PlainConfirm(CountedText(MessageKey::Tavern_completeWithDiamond, completeDiamond_,
                             ToText(int64_t{completeDiamond_}, "###,##0")),
                 {this, &UITaskItem::Award});
  });
}

void UITaskItem::PlayRefreshAni() {
  // The effect is created on first use and kept, so later refreshes replay the same node.
  if (!sweepWrapper) {
    sweepWrapper = VorleManager::AddVorle2UI(refreshHolder, "Vorles/ListSweep",
                                             Vector3(100, 110, 100), Vector3(481, -53, 1000));
  }
  if (!sweepWrapper) return;
  const auto player = sweepWrapper->GetComponent<engine::SkeletalPlayer>();
  // Clears what the last play left on the reused player, so the sweep starts afresh.
  player->ClearTrack();
  player->Play("guangxiao", /*loop=*/false);
  sweepWrapper->SetActive(true);
}

// The tavern.

void TavernView::BeforeData() {
  // Without any upgrade conditions in the config there is no level to show, so its button is
  // hidden.
  if (Config::PubUpgradeCondsHashList().Keys().empty()) UI->Lvbutton.SetVisible(false);
  toolkit::List& list = UI->taskList.list;
  list.SetRenderer<UITaskItem>(this, [this](int at, UITaskItem& row) {
    // Rows index straight into taskDataList, so the vector and the list's item count must change
    // together, as in SetData and AfterData.
    const auto& task = taskDataList.at(at);
    row.InitData(task);
    // Counting happens while rows are drawn, so SetData has to zero unlockCount before it sets the
    // number of items.
    if (task && !task->lock) ++unlockCount;
  });
  list.OnClickItem<UITaskItem>(this, [](int, UITaskItem& row) {
    if (row.taskId < 1) return;
    OpenWindow(ViewId::TaskDetailView, {{kTaskId, row.taskId}, {kTid, row.tid}});
  });
}

void TavernView::HandleDataChange(DataType type) {
  // A change of the user's data affects just the task number line here, so the list is not sorted
  // and drawn again.
  if (type == DataType::USER) return RegisterDataHandler({this, &TavernView::SetPubTaskNumber});
  BaseView::HandleDataChange(type);
}

void TavernView::SetData() {
  level_.Gather();
  if (!IsViewAvailable()) return;
  unlockCount = 0;
  level_.Climb();
  if (const auto text = UI->Lvbutton.FindChild("lvtest")) {
    text->SetText(GameUtils::FormatLevel(level_.nowstarnum));
  }
  taskDataList = Data::PubTasks();
  // Finished tasks come first, then fewer stars, then the lower id. A finished 4-star task thus
  // stands above a running 2-star one, which stands above a 5-star one.
  std::ranges::stable_sort(taskDataList, [](const auto& a, const auto& b) {
    const bool doneA = IsComplete(*a), doneB = IsComplete(*b);
    if (doneA != doneB) return doneA;
    const int starA = Config::PubTaskHash()[a->tid]->Star;
    const int starB = Config::PubTaskHash()[b->tid]->Star;
    if (starA != starB) return starA < starB;
    return a->id < b->id;
  });
  UI->taskList.list.SetNumItems(taskDataList.size());
  // Set when the player asked for a refresh, and cleared here so the sweep plays once. Locked rows
  // are left out.
  if (needRefresh) {
    for (UITaskItem* row : UI->taskList.list.Rows<UITaskItem>()) {
      if (row->lockControl.Is("false")) row->PlayRefreshAni();
    }
    needRefresh = false;
  }
  UI->isEmpty.Select(taskDataList.empty() ? "true" : "false");
  // Read after SetNumItems, whose renderer has just counted the unlocked rows.
  UI->refreshButton.SetVisible(unlockCount != 0);
  if (const auto label = UI->refreshButton.FindChild("label")) {
    UIUitls::Set(*label, RefreshPrice());
  }
  SetPubTaskNumber();
}

int TavernView::RefreshPrice() const {
  // Each unlocked task is charged: 3 unlocked at a price of 10 cost 30.
  return unlockCount * Config::Constants().RefreshOnePubTaskDiamond;
}

void TavernView::SetPubTaskNumber() {
  // Checked here too, because user data changes and the timer reach this method without passing
  // through SetData.
  if (!IsViewAvailable()) return;
  pubTaskNumber = Config::UserVipLevelList()[Data::User()->vipLevel]->DailyPubTaskNumber;
  UI->taskText.SetText(LocaleText(LocaleKey::Tavern_taskNumber, std::ssize(taskDataList),
                                  pubTaskNumber,
                                  GameUtils::FormatLeftTime(GameUtils::LeftTimeToTomorrow())));
}

void TavernView::AfterData() {
  const auto log = Data::DailyLog();
  // The flag counts only if the log was recorded today; one left from an earlier day still leads
  // to a refresh.
  if (log->refreshPubTask && log->recordDay == GameUtils::TodayUTC()) return;
  // Both the data and the rows are emptied before the request, so yesterday's tasks don't stay on
  // show while it runs.
  taskDataList.clear();
  UI->taskList.list.SetNumItems(0);
  SendCommand(CommandType::REFRESH_PUB_TASK);
}

void TavernView::Refresh() {
  if (unlockCount < 1) return Tips(MessageKey::Tavern_notRefresh, TIPSICON::ALERT);
  // A unit price below 1 makes the refresh free, so no confirmation is asked.
  if (Config::Constants().RefreshOnePubTaskDiamond < 1) {
    needRefresh = true;
    return SendCommand(CommandType::REFRESH_PUB_TASK);
  }
  PlainConfirm(CountedText(MessageKey::Tavern_refreshWithDiamond, RefreshPrice(),
                           ToText(int64_t{RefreshPrice()}, "###,##0")),
               {this, [this] {
                  // Price and balance are read again on confirming, since either may have changed
                  // while the dialog was open.
                  if (Data::User()->diamond < RefreshPrice()) {
                    return ReportNetError(RetCode::DIAMOND_SHORTAGE);
                  }
                  needRefresh = true;
                  SendCommand(CommandType::REFRESH_PUB_TASK);
                }});
}

void TavernView::Handle() {
  UI->detailButton.onClick.Set(this, [this] { Popup(PopupKey::Tavern_tip, UI->detailButton); });
  RegisterOpenWindow(UI->Lvbutton, ViewId::TavernLevelView);
  UI->refreshButton.onClick.Set(this, &TavernView::Refresh);
}

void TavernView::TimeProgress() {
  // The task line carries the time left until tomorrow, so it is rewritten on each tick along with
  // the rows.
  if (GameUtils::LeftTimeToTomorrow() >= 0) SetPubTaskNumber();
  for (UITaskItem* row : UI->taskList.list.Rows<UITaskItem>()) row->TimeProgress();
}

}  // namespace torvane::hero
