// The alliance's task of the day, the vortex energy that finished tasks bring, and the vortex
// that a privileged member summons with it; the window that takes or leaves a task drawn anew for
// diamonds; and the log of both.
//
//   OpenFull(ViewId::UnionTaskView);
//   OpenWindow(ViewId::VortexRefreshView);
//   OpenWindow(ViewId::TaskLogView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "config/tables/unions.h"
#include "proto/union_cooperation.h"
#include "toolkit/button.h"
#include "toolkit/controller.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::union_ {

// One reward with its icon and amount, filled from the two parallel lists of UnionTaskView.
struct UIRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "RewardItem"};
  using Component::Component;

  void InitData(const std::string& thingId, int number);

  // Replaced by each InitData, so it names the item that the row shows at present.
  std::string tid;
  UIThingIcon& reward = Child("reward");
  toolkit::Text& num = Child("num");
};

// Adds nothing to a label but its own item. UIVortexLogPop writes the whole sentence, markup
// included, as the label's text.
struct UIVortexLogRow : toolkit::Label {
  static constexpr toolkit::Item kItem{"union", "VortexLogRow"};
  using Label::Label;
};

struct UIVortexLogPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "VortexLogPop"};
  using Component::Component;

  void Init(std::vector<Ptr<proto::VortexLog>> logs);

  // Works with the page names "true" and "false" as strings, not with a bool.
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::List& logList = Child("logList");
};

// What the day's task shows of its progress; mirrored in Arabic.
struct TaskProgressTexts {
  // Holds references, so it suits a single call and must not outlive the window. It lets both
  // windows share one function for progress. Callers fill it by position in braces: swapping the
  // two texts would still compile and would put each half of the progress into the wrong field.
  toolkit::Controller& zdState;
  toolkit::Text& taskProcess;
  toolkit::Text& taskFinishValue;
};

struct UIUnionTask : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionTask"};
  using Window::Window;

  // The page is in one of four states, "summoned", "energyFull", "none" or "complete".
  // InitViewData selects it, and TimeDown reads it back to decide whether the vortex's countdown
  // needs updating, so the names must agree in both places.
  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& summonButton = Child("summonButton");
  toolkit::Button& GoButton = Child("GoButton");
  toolkit::Button& refreshButton = Child("refreshButton");
  toolkit::Button& logButton = Child("logButton");
  // Its maximum is the energy that one summoning takes, and its value is cut to that maximum.
  toolkit::ProgressBar& energyPb = Child("energyPb");
  toolkit::Text& energyValue = Child("energyValue");
  toolkit::Image& imgBack = Child("imgBack");
  toolkit::Holder& vorleHolder = Child("vorleHolder");
  toolkit::Text& posTxt = Child("posTxt");
  toolkit::Text& leftTime = Child("leftTime");
  toolkit::Text& taskNameLabel = Child("taskNameLabel");
  toolkit::Text& taskProcess = Child("taskProcess");
  toolkit::Text& vertexPoint = Child("vertexPoint");
  toolkit::Text& keyPoint = Child("keyPoint");
  toolkit::Text& taskFinishValue = Child("taskFinishValue");
  // Gets the same time until tomorrow as leftTime; InitViewData also fills it on completing a
  // task, so that it is not blank before the first tick.
  toolkit::Text& nextTime = Child("nextTime");
  // Written in the "summoned" state alone, from the vortex's own end time and not from the end of
  // the day.
  toolkit::Text& dispearTime = Child("dispearTime");
  toolkit::Widget& vortexPointIcon1 = Child("vortexPointIcon1");
  toolkit::Widget& giftPointIcon = Child("giftPointIcon");
  // Opens the same explanation as vortexPointIcon1. The string is the key of the lookup, so its
  // spelling has to follow the child's name.
  toolkit::Widget& votextPointIcon = Child("votextPointIcon");
  toolkit::List& rewardList = Child("rewardList");
};

// Keeps no copy of the daily record: each method fetches it from Data again and allows for its
// absence. The two reward lists are the state it holds itself.
class UnionTaskView : public BaseView<UIUnionTask> {
 public:
  static constexpr ViewId kId = ViewId::UnionTaskView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void SetVortexLogs(const std::vector<Ptr<proto::VortexLog>>& logs);

 private:
  // Names the daily record as the data this page depends on; it carries the task, its points, the
  // summoning energy and the pending draw.
  std::vector<DataType> DataInterests() const override { return {DataType::UNION_DAILY}; }
  void BeforeData() override;
  void SetData() override { InitViewData(); }
  void Handle() override;
  // The countdowns move as often as the base class calls this, and the check for a new day runs
  // along with them.
  void TimeProgress() override { TimeDown(); }

  void InitViewData();
  void InitRewardList();
  void TimeDown();
  void SetRefreshButton();
  void Summon();
  void Refresh();

  // Read together with numList: the entries at one index describe one reward. BeforeData fills
  // both from the configuration, and InitRewardList reads them when the energy is full, so that
  // order has to hold.
  std::vector<std::string> thingIdList;
  std::vector<int> numList;
};

// Has the three progress children under the same names as UIUnionTask, which is what lets both
// windows use TaskProgressTexts.
struct UIVortexRefresh : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "VortexRefresh"};
  using Window::Window;

  toolkit::Controller& zdState = Child("zdState");
  toolkit::Button& yesButton = Child("yesButton");
  toolkit::Button& noButton = Child("noButton");
  toolkit::Text& currTaskLabel = Child("currTaskLabel");
  // Shows the task named by secondRefreshTid, which replaces the current one only if the player
  // accepts.
  toolkit::Text& newTaskLabel = Child("newTaskLabel");
  toolkit::Text& taskProcess = Child("taskProcess");
  toolkit::Text& taskFinishValue = Child("taskFinishValue");
};

// Needs no arguments to open, since both tasks come from the daily record in Data.
class VortexRefreshView : public BaseView<UIVortexRefresh> {
 public:
  static constexpr ViewId kId = ViewId::VortexRefreshView;

 private:
  void SetData() override;
  void Handle() override;
};

// The members' deeds for a task, one row each.
struct UITaskLogItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "TaskLogItem"};
  using Component::Component;

  toolkit::Image& unionPosIcon = Child("unionPosIcon");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& doThingLabel = Child("doThingLabel");
};

// A task of the log, which unfolds into its members' deeds.
struct UITaskLogGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "TaskLogGroup"};
  using Component::Component;

  toolkit::Controller& extendControl = Child("extendControl");
  toolkit::Image& TaskIcon = Child("TaskIcon");
  toolkit::Text& taskNameLabel = Child("taskNameLabel");
  toolkit::Graph& clickArea = Child("clickArea");
  toolkit::List& logList = Child("logList");
  toolkit::Image& stateIcon = Child("stateIcon");
};

struct UITaskLog : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "TaskLog"};
  using Window::Window;

  toolkit::Text& titleLabel = Child("titleLabel");
  // Would hold one UITaskLogGroup for each task; SetData gives it zero rows and shows emptyCom in
  // its place.
  toolkit::List& logGroupList = Child("logGroupList");
  toolkit::Label& emptyCom = Child("emptyCom");
  toolkit::Widget& center = Child("center");
};

// The log of the alliance's tasks. No record of the server fills it yet, so it shows that nothing
// has been logged.
class TaskLogView : public BaseView<UITaskLog> {
 public:
  static constexpr ViewId kId = ViewId::TaskLogView;

 private:
  void SetData() override;
};

}  // namespace torvane::union_
