// The pages of point events: the thresholds that the player's (or the alliance's) points reach,
// how points are earned, the rank awards or the ranking, and the crazy training camp's draw.
//
//   OpenFull(ViewId::PointAwardView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include "activity/point_widgets.h"
#include "activity/text_views.h"
#include "config/tables/events.h"

namespace torvane::activity {

struct UIScoreRewardActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ScoreRewardActivity"};
  using Window::Window;

  toolkit::Controller& uiType = Child("uiType");  // topImg topBlock
  toolkit::Controller& showRule = Child("showRule");
  toolkit::Controller& state = Child("state");  // start end
  toolkit::Controller& isShowCrazy = Child("isShowCrazy");
  toolkit::Controller& tabControl = Child("tabControl");  // randomPage awardPage
  toolkit::Controller& hasRandom = Child("hasRandom");
  toolkit::Controller& isActive = Child("isActive");
  toolkit::Controller& isOver = Child("isOver");
  toolkit::Controller& isShowGoto = Child("isShowGoto");
  toolkit::Text& activityNameLabel = Child("activityNameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& leftTimeLabel = Child("leftTimeLabel");
  UIScoreProgress& scorePb = Child("scorePb");
  toolkit::Text& needScoreLabel = Child("needScoreLabel");
  toolkit::Text& curScoreLabel = Child("curScoreLabel");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& packDescLabel = Child("packDescLabel");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::Widget& scorebg = Child("scorebg");
  toolkit::Text& scoretitle = Child("scoretitle");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::List& originList = Child("originList");
  toolkit::Loader& rankBg = Child("rankBg");
  toolkit::Text& resQuest = Child("resQuest");
  UIRandomNum& resRate = Child("resRate");
  toolkit::Text& timeQuest = Child("timeQuest");
  UIRandomNum& decRate = Child("decRate");
  toolkit::Text& activeTip = Child("activeTip");
  toolkit::Button& randomBtn = Child("randomBtn");
  toolkit::Button& randomBtn2 = Child("randomBtn2");
  toolkit::Button& activeBtn = Child("activeBtn");
  toolkit::RichText& rankTimesLabel = Child("rankTimesLabel");
  toolkit::RichText& activeTimesLabel = Child("activeTimesLabel");
  toolkit::Text& crazyTimeLeft = Child("crazyTimeLeft");
  toolkit::Button& gotoBtn = Child("gotoBtn");
  toolkit::Widget& center = Child("center");
};

struct UIScoreSpecialActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ScoreSpecialActivity"};
  using Window::Window;

  toolkit::Controller& showRule = Child("showRule");
  toolkit::Controller& state = Child("state");
  UIEventTopContent& topContent = Child("topContent");
  toolkit::Text& activityNameLabel = Child("activityNameLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::List& originList = Child("originList");
  toolkit::Widget& center = Child("center");
};

// What both pages share: their event, its points and its way to the ranking.
struct PointEventState {
  void Read(const EventArgs& args);
  // False once the instance is gone or finished: the page closes.
  bool UpdateEventData(toolkit::Controller& state);
  // The player's (or alliance's) points, and the thresholds for the castle level that counts.
  bool UpdateEventPoint();
  // The rule categories that have an icon, in the instance's order.
  config::Rows<config::EventPointCategory> Categories() const;
  // The ranking once the event is over, else its rank awards.
  void OpenRank(Params params, bool ended, bool lordRankFirst) const;

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
  const OrderedMap<int, config::Rows<config::EventPointAward>>* castlePointListDict = nullptr;
  config::Rows<config::EventPointAward> pointAwardList;
  int eventCurrPoint = 0;
  bool allServer = false;
  bool isUnionPoint = false;
};

class PointAwardView : public BaseView<UIScoreRewardActivity> {
 public:
  static constexpr ViewId kId = ViewId::PointAwardView;

  void SendRandom();
  void SendActive();
  void RefreshRandom();

  bool isRunningRes = false;
  bool isRunningDec = false;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void Update() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void UpdateEventData();
  void UpdateEventPoint();
  void OnTab();
  void RandomTap(bool limited);
  void ActiveTap();

  PointEventState event_;
  std::optional<ActivityCommon::RewardPlus> plus_;
  float rewardWidth_ = 0;
  bool hasSendRandom = false;
  int endTime = 0;
  bool isRamdomed = true;
  bool isActived = false;
  bool isOver = false;
};

class PointSpecialAwardView : public BaseView<UIScoreSpecialActivity> {
 public:
  static constexpr ViewId kId = ViewId::PointSpecialAwardView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override { UI->topContent.TimeProgress(); }
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void UpdateEventData();
  void UpdateEventPoint();

  PointEventState event_;
  float rewardWidth_ = 0;
  bool initAward = false;
};

// Fills a list of rule categories whose rows pop up how each earns points.
void ShowRuleCategories(Object* owner, toolkit::List& list,
                        const config::Rows<config::EventPointCategory>& categories);

}  // namespace torvane::activity
