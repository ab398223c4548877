// The daily task board: the tasks of the daily quest event, one special task of the day on top,
// the activeness points that they earn, and the chests along the points' bar.
//
//   OpenFull(ViewId::ActivenessTaskView);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "config/tables/events.h"
#include "proto/event_records.h"
#include "rules/activity_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::activity {

// The rows of the board for `day`, whole days since 1970 in the server's zone: the day's own
// target first, then the event's rows in the order every target page lists them.
std::vector<CustomTargetAward> ActivenessTasks(std::string_view eid, int64_t eventId, int64_t day);
// The server's day number now.
int64_t ServerDayNumber();

// Where the chests of the bar stand, and how much of the bar the points fill.
struct ActivenessBar {
  static constexpr float kFirstX = 152;
  static constexpr float kFirstMiddle = 194;
  // Between neighbouring chests.
  static float Spacing(int chests);
  // `thresholds` rise; `full` is the bar's whole width.
  static float MaskWidth(const std::vector<int>& thresholds, int points, float full);
};

struct UIActiveTaskItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ActiveTaskItem"};
  using Component::Component;

  void InitData(int64_t eventId, const std::string& eid, const CustomTargetAward* award);

  std::string eid;
  int64_t eventId = 0;
  std::string awardId;
  std::string RuleId;
  int Number = 0;
  std::string ThingIds;
  std::string Numbers;
  std::string GotoUI;

  toolkit::Controller& state = Child("state");        // finish claim goto
  toolkit::Controller& isNormal = Child("isNormal");  // true false
  UIEventRuleIcon& typeIcon = Child("typeIcon");
  toolkit::RichText& nameLabel = Child("nameLabel");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::List& rewardList = Child("rewardList");

  // Flies the task's points from its rewards to the page's count.
  void FlyPoints();

 private:
  void OnClaim();
};

// A chest of the daily points' track: it always shows the points it needs.
struct UIActivenessChest : UIRewardChest {
  static constexpr toolkit::Item kItem{"activity", "ActivenessChest"};
  explicit UIActivenessChest(const toolkit::Blueprint& blueprint);

  toolkit::Text& processLabel = Child("processLabel");

 protected:
  void ShowCount(int target) override;
  LocaleKey RewardText() const override { return LocaleKey::DailyTask_pointTargetDesc; }
};

struct UIActivenessChestProgress : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ActivenessChestProgress"};
  using Component::Component;

  void Init(int64_t eventId, const std::string& eid, const Ptr<proto::UserTargetChest>& record);
  UIActivenessChest& Chest(int index) const;

  toolkit::Widget& progressBar = Child("progressBar");
  toolkit::Widget& barMask = Child("barMask");
};

struct UIActivenessTask : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ActivenessTask"};
  using Window::Window;

  toolkit::RichText& titlelLabel = Child("titlelLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Loader& pointIcon = Child("pointIcon");
  toolkit::Text& pointLabel = Child("pointLabel");
  UIActivenessChestProgress& activeProgress = Child("activeProgress");
  toolkit::List& taskList = Child("taskList");
  toolkit::Widget& center = Child("center");
};

class ActivenessTaskView : public BaseView<UIActivenessTask>,
                           public TargetChestPage,
                           public DailyTaskPage {
 public:
  static constexpr ViewId kId = ViewId::ActivenessTaskView;

  void OnTaskClaimed(const Params& sent) override;
  void RedrawChests() override { _setChestInfos(); }

  // Flies an activeness point from (x, y) of the page to its count.
  void FlyPoint(float x, float y);
  const std::vector<CustomTargetAward>& Tasks() const { return targetAwardList; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void _setChestInfos();
  void _initRewardInfomation();
  void UpdateEvent();

  int64_t eventId = 0;
  std::string eid;
  Ptr<const config::Event> _cfgEvent;
  std::vector<CustomTargetAward> targetAwardList;
  std::string day_;
};

}  // namespace torvane::activity
