// The events list: every running event in the game's order, each leading to its page, with the
// marks of awards to claim, the like-us offer and the advance calendars.
//
//   OpenFull(ViewId::ActivityView);
//   if (auto list = GetOpenedView<ActivityView>()) list->RefreshCommonAward(eid, eventId);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "activity/point_widgets.h"
#include "config/tables/events.h"
#include "proto/event_records.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"

namespace torvane::activity {

// One entry of the list.
struct SortEvent {
  int64_t EventId = 0;  // 0 for the like-us and calendar entries
  std::string EId;
  // "<EventId>_<EId>", or FACEBOOK_LIKE, or CALENDAR_EVENT for every calendar.
  std::string UniqueId;
  int Order = 0;  // larger first

  // Worked out on every read.
  bool HasClaimMark() const;
};

// The bonus on an event's awards.
struct UIActPlusMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ActPlusMask"};
  using Component::Component;

  toolkit::Controller& type = Child("type");  // none reward diamond speedup chest
  toolkit::Text& ratioTxt = Child("ratioTxt");
};

class UIActivityItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "ActivityItem"};
  using Button::Button;

  void InitWithEvent(Ptr<proto::CommonEvent> instance);
  void InitWithCalendar(const std::string& calendarEid);
  void InitWithFacebookLike();
  void InitWithSpecialEvent();
  void RefreshSpecialAward();
  // Types without a claim rule keep their mark.
  void RefreshCommonAward();
  void SetUIData();
  void TimeProgress();
  bool ClaimAward() const { return textControl.Is("claim") || textControl.Is("claimTip"); }

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
  std::string eType;
  int stateEndTime = 0;

  toolkit::Controller& state = Child("state");              // start end coming special fbLike
  toolkit::Controller& textControl = Child("textControl");  // claim claimTip join none
  toolkit::Controller& levelLimit = Child("levelLimit");
  toolkit::Controller& isLikeMe = Child("isLikeMe");
  toolkit::Controller& needUnit = Child("needUnit");  // points price: what the next award needs
  toolkit::Loader& actIcon = Child("actIcon");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::Widget& backPb = Child("backPb");
  toolkit::Text& nextDesc = Child("nextDesc");
  toolkit::Text& needPointLabel = Child("needPointLabel");
  toolkit::Widget& nextPointGp = Child("nextPointGp");
  UIScoreProgress& pointPb = Child("pointPb");
  toolkit::RichText& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& startLeftTimeLabel = Child("startLeftTimeLabel");
  toolkit::RichText& minCastleLabel = Child("minCastleLabel");
  toolkit::Text& finishLabel = Child("finishLabel");
  toolkit::Text& startLeftTimeText = Child("startLeftTimeText");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Text& fbMessageLabel = Child("fbMessageLabel");
  UIResourceIcon& fbRewardIcon = Child("fbRewardIcon");
  toolkit::Text& fbRewardLabel = Child("fbRewardLabel");
  toolkit::Text& currStageLabel = Child("currStageLabel");
  toolkit::Widget& festStageGp = Child("festStageGp");
  UIActPlusMask& rewardPlusGp = Child("rewardPlusGp");
  toolkit::RichText& diamondNum = Child("diamondNum");

 private:
  void _init();
  void InitLikeMe();
  void ShowEnded();
  void ShowPointProgress(const config::Rows<config::EventPointAward>& awards, int points);
  void ShowFestProgress();
};

struct UIActivityInfo : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ActivityInfo"};
  using Component::Component;

  toolkit::Text& n1 = Child("n1");
  toolkit::List& contentList = Child("contentList");
};

struct UIActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "Activity"};
  using Window::Window;

  toolkit::Controller& empty = Child("empty");
  toolkit::Button& eventCalendarbutton = Child("eventCalendarbutton");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& activityList = Child("activityList");
  toolkit::Widget& center = Child("center");
};

class ActivityView : public BaseView<UIActivity> {
 public:
  static constexpr ViewId kId = ViewId::ActivityView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // What the event pages call on the open list as they close.
  void RemoveSpecialEventAfterFinish(int64_t eventId, const std::string& eid);
  void RefreshItems();
  void RefreshSpecialAward(const std::string& eid);
  void RefreshCommonAward(const std::string& eid, int64_t eventId);
  void ClaimFacebookLikeAward();

  const std::vector<SortEvent>& Entries() const { return eventList; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void OnDispose() override;

  void __makeupEventList();
  void Sort();
  void __moveEventToEnd(const std::string& key);
  void RenderItem(int index, UIActivityItem& item);
  void OnTapItem(UIActivityItem& item);
  void ShowInfo();
  void DataDelete(DataType type, int64_t id);

  std::vector<SortEvent> eventList;
};

// Entries moved to the end of the list stay there until the app ends: the key to its order.
std::map<std::string, int>& localEventOrderDict();

}  // namespace torvane::activity
