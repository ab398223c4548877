// The parts of the point events' pages: a threshold's row, the bar that is cut at the thresholds,
// the pop-up of how points are earned, and the reel that rolls the crazy training's draw.
//
//   UI->scorePb.InitWithPoints(points, ActivityCommon::ConvertToPointList(rows), true);
//   row.InitWithAward(*award, *cfgEvent, true, points, UI->rewardList.Width(), bonus);
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activity/event_top_content.h"
#include "rules/activity_common.h"
#include "toolkit/range.h"

namespace torvane {
namespace config {
struct Event;
struct EventPointAward;
}  // namespace config

namespace activity {

// Scale and sign of an event's points: money events count cents.
struct PointStyle {
  explicit PointStyle(const config::Event& event);
  std::string Text(int64_t point) const;

  int scale = 1;
  std::string prefix;
};

// "###,##0.##".
std::string FormatPoint(double number);

class UIScoreProgress : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "ScoreProgress"};
  using Component::Component;

  // Rebuilds the dividers, one at each threshold, and sets the bar. `pointList` is ascending.
  void InitWithPoints(int currentPoint, std::vector<int> pointList, bool showPointValue);
  // Keeps the dividers.
  void UpdatePoint(int currentPoint, std::vector<int> pointList);
  void _setPbPercent(int currentPoint);

  std::vector<int> pointList;
  bool initComplete = false;

  toolkit::Controller& showValue = Child("showValue");
  toolkit::ProgressBar& pb = Child("pb");
};

class UIScoreRewardItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "ScoreRewardItem"};
  using Component::Component;

  void InitWithAward(const config::EventPointAward& cfgPointAward, const config::Event& cfgEvent,
                     bool showProgress, int currPoint, float itemWidth,
                     const std::optional<ActivityCommon::RewardPlus>& rewardPlus);

  static std::string _formatNumber(float number);
  static bool _isAwardPlusThing(const std::optional<ActivityCommon::RewardPlus>& rewardPlus,
                                const std::string& thingId);
  static void _goToJumpHandle(const std::string& gotoParam);

  toolkit::Controller& itemType = Child("itemType");  // finish progress reward
  toolkit::Widget& backScore = Child("backScore");
  toolkit::RichText& scoreLabel = Child("scoreLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::RichText& currentLabel = Child("currentLabel");
  toolkit::Button& gotoButton = Child("gotoButton");

 private:
  std::vector<std::pair<std::string, int>> rewards_;
  std::optional<ActivityCommon::RewardPlus> plus_;
};

// How points are earned: a line a rule.
class UIPointRulesPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "PointRulesPop"};
  using Component::Component;

  struct TitleConfig {
    std::string titleName;
    int awardCount = 0;
  };

  // From a comma list of EventPointRule ids.
  UIPointRulesPop& Init(const std::string& rules);
  UIPointRulesPop& Init(const std::vector<TitleConfig>& titleConfigs);

  toolkit::List& ruleList = Child("ruleList");

 private:
  void Show(std::vector<std::pair<std::string, std::string>> lines);
};

// Three labels that drop numbers through a slot, as a reel does, until the server's value lands.
class UIRandomNum : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "RandomNum"};
  using Component::Component;

  static constexpr float endtimeStart = 0.2f;
  static constexpr float endTimeDec = 0.015f;
  static constexpr float endtimeMin = 0.05f;
  static constexpr float endTimeAdd = 0.05f;
  static constexpr float endtimeMax = 0.3f;
  static constexpr int mintimeMaxTimes = 20;

  // `running` is the page's flag of this reel: set while a roll runs.
  void InitRun(bool* running, bool res);
  void SetNum(const std::string& text);
  void SetNum(float number);
  void RandomToNum(float number);
  // Once a frame while the page's flag is set.
  void UpdateNum();
  void MoveToNum(float number, float duration);
  static std::string GetColoredStr(const std::string& text);

  bool isRes = false;
  float lastNum = 0;
  bool lastOne = false;
  int state = 1;
  float deltaTime = 0;
  float endTime = endtimeStart;
  int mintimeDelta = mintimeMaxTimes;

  toolkit::Text& resRateLabel1 = Child("resRateLabel1");
  toolkit::Text& resRateLabel2 = Child("resRateLabel2");
  toolkit::Text& resRateLabel3 = Child("resRateLabel3");

 private:
  float NextRandom();
  void SetRunning(bool running);

  bool* running_ = nullptr;
  // The labels in the top, middle and bottom roles, and the heights of those slots.
  toolkit::Text* resRateLabelLocate1 = nullptr;
  toolkit::Text* resRateLabelLocate2 = nullptr;
  toolkit::Text* resRateLabelLocate3 = nullptr;
  float posTopY = 0;
  float posMidY = 0;
  float posBotY = 0;
};

}  // namespace activity
}  // namespace torvane
