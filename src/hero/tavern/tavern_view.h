// The tavern: the player's timed hero tasks with their stars, rewards and countdowns, the day's
// number of tasks, a refresh priced by the unlocked tasks, and the tavern's level.
//
//   OpenFull(ViewId::TavernView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "hero/tavern/tavern_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/view.h"

namespace torvane::config {
// Declared only, as this header uses the type just by reference; code that reads its fields needs
// the full config table header.
struct PubTask;
}

namespace torvane::hero {

// Fills a list of a task's rewards, as the tavern shows them.
void ShowTaskRewards(Object* owner, toolkit::List& list, const config::PubTask& task);

// A row of the task list. InitData loads a task and picks the state page, after which TimeProgress
// moves a running row on by itself until it is complete.
class UITaskItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"tavern", "TaskItem"};
  using Button::Button;

  void InitData(const Ptr<proto::PubTask>& task);
  void TimeProgress();
  void PlayRefreshAni();

  // 0 when the row holds no task.
  int64_t taskId = 0;
  // End of the running task on the NowUTC clock. It is 0 before the start, and is set back to 0
  // once the row has turned to "complete".
  int endTime = 0;
  std::string tid;
  // The task's reward ids without their numbers, passed along with the award command.
  std::vector<std::string> thingIdList;

  toolkit::Controller& lockControl = Child("lockControl");
  toolkit::Controller& starControl = Child("starControl");
  // Pages are "none", "process", "processFree" and "complete". The code also reads the selected
  // page back to tell whether the task is running, so renaming one changes behaviour.
  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Button& lockButton = Child("lockButton");
  toolkit::Button& unlockButton = Child("unlockButton");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::ProgressBar& processPb = Child("processPb");
  toolkit::Text& processValue = Child("processValue");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& speedButton = Child("speedButton");
  toolkit::Button& cancelButton = Child("cancelButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::Button& freeButton = Child("freeButton");
  toolkit::Holder& refreshHolder = Child("refreshHolder");

 private:
  void SetState();
  void ShowRunning(int left);
  void ClickHandle();
  void Award();

  // Price for finishing at once; below 1 the row offers the free button's page.
  int completeDiamond_ = 0;
  // The task's full duration, in the same unit as endTime, and the maximum of the progress bar.
  int time_ = 0;
  // Empty until the first sweep, then reused.
  Ref<engine::Node> sweepWrapper;
};

struct UITaskList : toolkit::Component {
  static constexpr toolkit::Item kItem{"tavern", "TaskList"};
  using Component::Component;

  toolkit::List& list = Child("list");
};

struct UITavern : toolkit::Component {
  static constexpr toolkit::Item kItem{"tavern", "Tavern"};
  using Component::Component;

  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& taskText = Child("taskText");
  UITaskList& taskList = Child("taskList");
  toolkit::Button& refreshButton = Child("refreshButton");
  toolkit::Button& Lvbutton = Child("Lvbutton");
};

// The tavern's main view, which owns the sorted task list and derives the unlocked count and
// refresh price from it.
class TavernView : public BaseView<UITavern> {
 public:
  static constexpr ViewId kId = ViewId::TavernView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override {
    // USER is handled apart from the other two in HandleDataChange and refreshes only the task
    // line.
    return {DataType::PUB_TASK_LOGS, DataType::PUB_TASKS, DataType::USER};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void AfterData() override;
  void Handle() override;
  void TimeProgress() override;

  void SetPubTaskNumber();
  void Refresh();
  int RefreshPrice() const;

  // In display order; a row's index is its index here.
  std::vector<Ptr<proto::PubTask>> taskDataList;
  // Rebuilt by the row renderer during each SetData, and the factor in the refresh price.
  int unlockCount = 0;
  // True from a refresh asked for by the player until the next SetData has played the sweep. The
  // automatic daily refresh leaves it false.
  bool needRefresh = false;
  int pubTaskNumber = 0;
  TavernLevel level_;
};

}  // namespace torvane::hero
