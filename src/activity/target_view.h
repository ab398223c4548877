// A target event: a reward for each target reached, claimable first and claimed last, and the
// chests of the header that open as targets are taken.
//
//   OpenFull(ViewId::TargetActivityView, {{kEid, eid}, {kEventId, id}, {kClaimAward, marked}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "rules/activity_common.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

// Row `index` of a target event as the player stands with it: claimed, or how far it has come and
// whether it can be claimed. An event that starts afresh each day counts only today's records.
CustomTargetAward TargetAwardAt(std::string_view eid, int64_t eventId, int index,
                                Ptr<const config::EventTargetAward> row);
// The rows of a target event, from the tables and the player's records, in the order in which
// every page lists them.
std::vector<CustomTargetAward> TargetAwards(std::string_view eid, int64_t eventId);
// What the target and seven-day pages follow: the progress records, then the instance.
std::vector<DataType> TargetPageDataInterests();
// On closing a target-like page: the events list redraws the page's mark when what can be claimed
// changed while it was open.
void RefreshListMarkOnClose(const std::string& eid, int64_t eventId, bool hadAwardAtOpening);
// Claimable, unfinished without a jump, unfinished with one, claimed; table order within each.
bool TargetAwardBefore(const CustomTargetAward& a, const CustomTargetAward& b);
// "done/needed", the done part coloured; the other way round in Arabic.
std::string TargetProgressText(int64_t done, int needed, bool reached);

struct UITargetRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "TargetRewardItem"};
  using Component::Component;

  void InitData(int64_t eventId, const std::string& eid, const CustomTargetAward& award);

  std::string eid;
  int64_t eventId = 0;
  std::string awardId;

  toolkit::Controller& state = Child("state");  // claim goto claimed
  toolkit::Widget& backScore = Child("backScore");
  toolkit::RichText& targetDesc = Child("targetDesc");
  toolkit::Loader& targetIcon = Child("targetIcon");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::RichText& currentLabel = Child("currentLabel");
};

struct UITargetActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "TargetActivity"};
  using Window::Window;

  UIEventTopContent& topContent = Child("topContent");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& center = Child("center");
};

class TargetActivityView : public BaseView<UITargetActivity>, public TargetChestPage {
 public:
  static constexpr ViewId kId = ViewId::TargetActivityView;

  void RedrawChests() override { UI->topContent.SetChestsState(); }

  const std::vector<CustomTargetAward>& Awards() const { return targetAwardList; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override;
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void _initRewardInfomation();
  void UpdateEvent();
  void UpdateCommonEvent();

  int64_t eventId = 0;
  std::string eid;
  bool _initAwardState = false;
  Ptr<const config::Event> _cfgEvent;
  std::vector<CustomTargetAward> targetAwardList;
  std::string day_;
};

}  // namespace torvane::activity
