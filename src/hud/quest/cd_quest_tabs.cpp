// The royal and alliance tabs of the quest screen.
#include <algorithm>

#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "hud/quest/main_quest_view.h"
#include "proto/config_data.h"
#include "rules/lists.h"
#include "rules/qualities.h"
#include "toolkit/timers.h"
#include "ui/connection.h"
#include "ui/list_tween_animation.h"
#include "ui/param_keys.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::hud {
namespace {

constexpr float kDropInOffset = 50;

int Now() { return GameUtils::NowUTC(); }

}  // namespace

// An entry.

void UICDQuestItem::InitData(Ptr<proto::TimeTask> task, bool doing, MainQuestView& view) {
  // The flag is cleared before InitUI, which sets it again only for a running task; otherwise a
  // row bound to another task would go on counting.
  parentView_ = &view;
  _task = std::move(task);
  doingTask = doing;
  timeDown = false;
  if (const auto& row = Config::TimeTaskHash().Find(_task->tid)) {
    InitUI(row->Time);
    descTxt.SetText(row->Name);
    descTxt.SetColor(UICommon::GetColorByQuality(row->Quality));
    qualityState.Select(row->Quality);
  }
  Handle();
}

// Tries the states in order: a type that finishes by itself, a started task whose end has come,
// one still running, and last one not yet started. A startTime of 0 means not started, so endTime
// counts only once startTime is set. `duration` is the configured length, used as the bar's
// maximum or as the time shown before the start.
void UICDQuestItem::InitUI(int duration) {
  const int now = Now();
  const auto& task = *_task;
  if (QuestCommon::IsAutoFinish(task.type)) {
    setCDState("CDOut");
    setButtonState("AutoFinish");
  } else if (task.startTime != 0 && now >= task.endTime) {
    setButtonState("Claim");
    setCDState("CDOut");
  } else if (task.startTime != 0) {
    setButtonState("Speed");
    setCDState("CDIn");
    timeProgress.SetMax(duration);
    // Progress is the original length less the time left, so an endTime earlier than
    // originalEndTime fills the bar further. With a start of 1000, an original end of 1600 and now
    // at 1200, it is 600 - 400 = 200; with endTime at 1300 it is 600 - 100 = 500.
    timeProgress.SetValue((task.originalEndTime - task.startTime) - (task.endTime - now));
    ProgressValue().SetText(GameUtils::FormatLeftTime(task.endTime - now));
    timeDown = true;
  } else {
    setCDState("None");
    timeTxt.SetText(GameUtils::FormatLeftTime(duration));
    setButtonState(doingTask ? "None" : "Start");
  }
}

void UICDQuestItem::Handle() {
  startButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    // Keeps the tap from also reaching the row, whose own click selects the entry. _task is read
    // at the tap, so the command is for the task that the row holds then.
    event.StopPropagation();
    SendCommand(CommandType::START_TIME_TASK, {{kTaskId, _task->id}});
  });
  const auto claim = [this](toolkit::EventContext& event) {
    event.StopPropagation();
    SendCommand(CommandType::GET_TIME_TASK_REWARD, {{kTask, _task}});
  };
  claimButton.onClick.Set(this, claim);
  autoFinishButton.onClick.Set(this, claim);
  speedButton.onClick.Set(this, [this](toolkit::EventContext& event) {
    event.StopPropagation();
    OpenFull(ViewId::TimeTaskSpeedView, {{kQueueId, _task->id}});
  });
}

void UICDQuestItem::setCDState(const std::string& page) { SelectNowAndNextFrame(CDState, page); }

void UICDQuestItem::setButtonState(const std::string& page) {
  SelectNowAndNextFrame(ButtonState, page);
}

// A row that the list has only just made may be laid out again in the next frame.
void UICDQuestItem::SelectNowAndNextFrame(toolkit::Controller& controller,
                                          const std::string& page) {
  controller.Select(page);
  toolkit::Timers::CallLater(
      {this, [this, controller = Ref<toolkit::Controller>(&controller), page] {
         // A frame later the view may have closed or the controller may be gone, so both are
         // checked again.
         if (parentView_ && parentView_->IsViewAvailable() && controller) {
           controller->Select(page);
         }
       }});
}

toolkit::Text& UICDQuestItem::ProgressValue() const {
  return timeProgress.GetChild("value").As<toolkit::Text>();
}

void UICDQuestItem::TimeLeft() {
  const int now = Now();
  const auto& task = *_task;
  ProgressValue().SetText(GameUtils::FormatLeftTime(task.endTime - now));
  timeProgress.SetValue((task.originalEndTime - task.startTime) - (task.endTime - now));
  // The end second itself counts as finished, as in InitUI, so the refresh below draws the row
  // with its claim button.
  if (now < task.endTime) return;
  ProgressValue().SetText(GameUtils::FormatLeftTime(0));
  if (parentView_ && GetCurrentView<MainQuestView>() == parentView_) {
    // Must be cleared before the refresh, which may bind this row to another running task and set
    // the flag again. If the quest screen is not the current view, the flag stays set and a later
    // call tries again.
    timeDown = false;
    parentView_->RefreshCdList(task.type);
  }
}

// The tabs.

void MainQuestView::OpenCdTab(const std::string& type) {
  cdTaskType = type;
  // The page has to change first, because RefreshCdList does nothing while the lord quests are
  // showing.
  SetPage("CDQuest");
  InitCdHandle(type);
}

void MainQuestView::InitCdHandle(const std::string& type) {
  cdTaskType = type;
  UI->cdQuestList.ClearSelection();
  RefreshCdList(type);
}

void MainQuestView::RefreshCdList(const std::string& type) {
  // A countdown that ends late must not pull the player away from the lord quests.
  if (UI->PageState.Is("LordQuest")) return;
  if (type == "union" && Data::User()->unionId == 0) {
    // Both reward lists are emptied, or they would still show the last selected task's rewards.
    UI->rewardList.SetNumItems(0);
    RefreshAdvReawardList({});
    return SetPage("JoinGuild");
  }
  SetPage("CDQuest");
  // Filled before InitCdQuestList, whose renderer looks up each row's task here by index.
  cdQuestIdList = QuestCommon::GetQuestIds(type);
  if (cdQuestIdList.empty()) {
    UI->rewardList.SetNumItems(0);
    RefreshAdvReawardList({});
    return SetPage("Finish");
  }
  InitCdQuestList(type);
  // Every refresh that finds tasks moves the selection back to the first entry and shows its
  // rewards.
  if (UI->cdQuestList.NumItems() > 0) SelectCdItem(0);
}

void MainQuestView::RefreshCdListData() {
  UI->cdQuestList.GetScrollPane().ScrollToStart();
  RefreshCdList(cdTaskType);
  UITip();
}

// `index` must lie within cdQuestIdList, since at() throws otherwise. Rows are marked by comparing
// task pointers, so a row lights up only if it holds the very object in the list.
void MainQuestView::SelectCdItem(int index) {
  auto& list = UI->cdQuestList;
  list.ClearSelection();
  list.AddSelection(index);
  for (auto* item : list.Rows<UICDQuestItem>()) {
    item->selected.Select(item->_task == cdQuestIdList.at(static_cast<size_t>(index)));
  }
  InitRewardList(*cdQuestIdList.at(static_cast<size_t>(index)));
}

void MainQuestView::InitCdQuestList(const std::string& type) {
  const bool doingTask = QuestCommon::IsDoingTask(type);
  cdTaskType = type;
  auto& list = UI->cdQuestList;
  // doingTask is fixed when the renderer is set, while the task list and the selection are read as
  // each row is drawn.
  list.SetRenderer<UICDQuestItem>(this, [this, doingTask](int index, UICDQuestItem& item) {
    item.InitData(cdQuestIdList.at(static_cast<size_t>(index)), doingTask, *this);
    const auto selection = UI->cdQuestList.GetSelection();
    item.selected.Select(HasItem(selection, index));
  });
  list.OnClickItem<UICDQuestItem>(this, [this](int index, UICDQuestItem&) { SelectCdItem(index); });

  const int max = _maxCdTask(type);
  const int count = static_cast<int>(cdQuestIdList.size());
  AnimateRecord* record = type == "interior" ? &adminCdAnimation
                          : type == "union"  ? &unionCdAnimation
                                             : nullptr;
  bool animate = false;
  if (record) {
    // Rows drop in the first time a tab is filled, when it has more tasks than last time, and
    // whenever it is at its maximum. With a maximum of 6, going from 3 to 4 animates and going
    // from 4 to 3 does not. Each tab has its own record, so one does not use up the other's first
    // showing.
    animate = !record->initAnimation || record->oldCdTaskCount < count || count == max;
    record->initAnimation = true;
    record->oldCdTaskCount = count;
  }
  if (animate) {
    ListTweenAnimation::DoListAnimation(list, count, kDropInOffset);
  } else {
    ListTweenAnimation::SetListNumItems(list, count);
  }
}

// The base number plus the bonus of the player's VIP level. The row's Buffs and BuffValues are
// parallel comma lists: with buffs "a,b" and values "1,2", looking for b adds 2. Level 0, lists of
// unequal length, a missing buff or an unreadable value all give the base number.
int MainQuestView::_maxCdTask(const std::string& type) const {
  const auto& constants = Config::Constants();
  const auto& buffs = Config::BuffIds();
  const bool alliance = type == "union";
  const std::string& buffId = alliance ? buffs.UnionTaskNumberId : buffs.InteriorTaskNumberId;
  const int origin =
      alliance ? constants.UnionTaskOriginNumber : constants.InteriorTaskOriginNumber;
  const int vipLevel = Data::User()->vipLevel;
  if (vipLevel <= 0) return origin;
  const auto& row = Config::UserVipLevelList()[vipLevel];
  const auto ids = CommaList(row->Buffs);
  const auto values = CommaList(row->BuffValues);
  if (ids.size() != values.size() || ids.empty()) return origin;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (ids[i] == buffId) return origin + ParseInt(values[i]).value_or(0);
  }
  return origin;
}

void MainQuestView::InitRewardList(const proto::TimeTask& task) {
  std::vector<int> amounts;
  const auto ids = QuestCommon::GetReWardListById(amounts, task);
  const int now = Now();
  int multiplier = 0;
  bool plus = false;
  // Without an event the end time is 0, which puts it in the past and leaves the amounts plain.
  if (cdTaskType == "interior" && now < interiorConfigEventEndTime) {
    plus = true;
    multiplier = interiorPlusParams;
  } else if (cdTaskType == "union" && now < unionConfigEventEndTime) {
    plus = true;
    multiplier = unionPlusParams;
  }
  UI->rewardList.SetRenderer<quest::UIRewardItem>(
      this, [ids, amounts, plus, multiplier](int index, quest::UIRewardItem& cell) {
        const auto at = static_cast<size_t>(index);
        cell.iconState.Select("thing");
        cell.rewardIcon.InitWithRid(ids.at(at));
        cell.plusFlag.Select(plus);
        // Widened to 64 bits before multiplying, so a large amount does not overflow an int. A
        // multiplier of 0, from unreadable event parameters, leaves the amount as it is: 500 stays
        // 500, while a multiplier of 2 makes it 1000.
        int64_t value = amounts.at(at);
        if (plus && multiplier > 0) value *= multiplier;
        cell.valueTxt.SetText(GameUtils::FormatNumber(value));
        cell.thingId = ids.at(at);
        ShowThingInfoOnTap(cell, ids.at(at));
      });
  // The cells index ids and amounts together, so the two must run in parallel.
  const int count = ids.empty() ? 0 : static_cast<int>(amounts.size());
  UI->rewardList.SetNumItems(count);
  UI->rewardList.ResizeToFit(count);
  std::vector<torvane::quest::AdvRewardData> extra;
  if (!task.thingId.empty()) extra.push_back({task.thingId, 1});
  RefreshAdvReawardList(extra);
}

void MainQuestView::SetTabPlusFlag(const std::string& type) {
  const auto& ids = Config::ConfigEventIds();
  const bool interior = type == "interior";
  const auto event = Inst<LocalCache>().GetUserConfigEvent(
      interior ? ids.InteriorTimeTaskResourcePlusId : ids.UnionTimeTaskResourcePlusId);
  // References, so the writes below land in the fields of the chosen tab, which InitRewardList
  // reads later.
  int& endTime = interior ? interiorConfigEventEndTime : unionConfigEventEndTime;
  int& multiplier = interior ? interiorPlusParams : unionPlusParams;
  endTime = event ? event->endTime : 0;
  multiplier = event ? ParseInt(event->params).value_or(0) : 0;
  (interior ? UI->adminQuestButton : UI->guildQuestButton).plusFlag.SetVisible(bool(event));
  // The rewards on show are redrawn only if they belong to this tab, because their amounts may
  // just have changed.
  if (cdTaskType != type || !UI->PageState.Is("CDQuest")) return;
  const auto selection = UI->cdQuestList.GetSelection();
  // The selection may be empty or point past a list that has become shorter.
  if (!selection.empty() && selection.front() < static_cast<int>(cdQuestIdList.size())) {
    InitRewardList(*cdQuestIdList[static_cast<size_t>(selection.front())]);
  }
}

void MainQuestView::CheckLeftTime() {
  // With a refresh at 1000, a cooldown of 600 and now at 1400, 200 seconds remain; from 1600 on
  // the label stays at 0 and the refresh command is sent.
  const int remaining =
      Data::TaskRefreshLog()->refreshTime + Config::Constants().TimeTaskCoolDown - Now();
  UI->freshTimeTxt.SetText(GameUtils::FormatLeftTime(std::max(remaining, 0)));
  if (remaining < 1) SendCommand(CommandType::REFRESH_TIME_TASK);
}

void MainQuestView::UseRefreshGoods() {
  const auto& goods = Config::GoodsIds();
  UseGoodsByGid(cdTaskType == "interior" ? goods.RefreshInteriorTaskGoodsId
                                         : goods.RefreshUnionTaskGoodsId);
}

void UseGoodsByGid(const std::string& gid) {
  OpenWindow(ViewId::UseGoodsView,
             {{kTargetId, gid}, {kAction, Action{RunOwner(), [gid] {
                                                   // The stock is looked up when the action runs, not
                                                   // when the window opens, since it may change in
                                                   // between. With none left the shortage is reported
                                                   // and no command is sent. The command needs the id
                                                   // of the owned entry, not gid.
                                                   const auto owned = Data::GoodsByGid(gid);
                                                   if (!owned || owned->number < 1) {
                                                     return ReportNetError(RetCode::GOODS_SHORTAGE);
                                                   }
                                                   SendCommand(CommandType::DIRECT_USE_GOODS,
                                                               {{kGoodsId, owned->id},
                                                                {kNumber, int32_t{1}}});
                                                 }}}});
}

}  // namespace torvane::hud
