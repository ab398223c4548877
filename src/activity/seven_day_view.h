// A seven-day event: targets spread over seven days of three categories each, a day opening each
// day after the start, and one big chest for the targets taken, which opens once the event is
// over. The trial of kingdoms also pays a final reward once, to those who filled the chest.
//
//   OpenFull(ViewId::SevenDayActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_parts.h"
#include "activity/page_callbacks.h"
#include "activity/reign_views.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "proto/event_records.h"
#include "rules/activity_common.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

// The event's day at `now`: 1 through the first 24 hours, counted from 1; before the start, the
// seconds still to go (zero or less).
int SevenDayNumber(int64_t startTime, int64_t now);

struct UITabTitle_sevenDay : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "TabTitle_sevenDay"};
  using Button::Button;

  toolkit::Controller& redState = Child("redState");  // show hide
  toolkit::Controller& isLock = Child("isLock");      // true false
  toolkit::Label& redDot = Child("redDot");
};

struct UISevenDayRewardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SevenDayRewardItem"};
  using Component::Component;

  void InitData(int64_t eventId, const std::string& eid, const CustomTargetAward& award);

  std::string eid;
  int64_t eventId = 0;
  std::string awardId;

  toolkit::Controller& state = Child("state");  // claimed claim goto
  toolkit::RichText& targetLabel = Child("targetLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Button& gotoButton = Child("gotoButton");
  toolkit::Button& claimButton = Child("claimButton");
  toolkit::RichText& currentLabel = Child("currentLabel");
};

// What the big chest holds for sure, and what it may hold.
struct UISevenDayRewardPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SevenDayRewardPop"};
  using Component::Component;

  void Init(const config::EventTargetChestAward& chest);

  toolkit::Text& descLabel = Child("descLabel");
  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& maybeDescLabel = Child("maybeDescLabel");
  toolkit::List& maybeRewardList = Child("maybeRewardList");
};

struct UISevenDayActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "SevenDayActivity"};
  using Window::Window;

  toolkit::Controller& dayTab = Child("dayTab");
  toolkit::Controller& cateTab = Child("cateTab");
  toolkit::Controller& boxType = Child("boxType");  // fail cantopen canopen opened
  toolkit::Loader& background = Child("background");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::List& rewardList = Child("rewardList");
  UITabTitle_mail& cateTab1 = Child("cateTab1");
  UITabTitle_mail& cateTab2 = Child("cateTab2");
  UITabTitle_mail& cateTab3 = Child("cateTab3");
  toolkit::Widget& boxImg = Child("boxImg");
  toolkit::Text& chestTimeLabel = Child("chestTimeLabel");
  toolkit::Image& pbBar = Child("pbBar");
  UIFinalHero& finalHeroButton = Child("finalHeroButton");
  toolkit::Holder& finalHeroEffect = Child("finalHeroEffect");
  toolkit::Text& processLabel = Child("processLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Button& detailButton = Child("detailButton");
  UITabTitle_sevenDay& dayTab1 = Child("dayTab1");
  UITabTitle_sevenDay& dayTab2 = Child("dayTab2");
  UITabTitle_sevenDay& dayTab3 = Child("dayTab3");
  UITabTitle_sevenDay& dayTab4 = Child("dayTab4");
  UITabTitle_sevenDay& dayTab5 = Child("dayTab5");
  UITabTitle_sevenDay& dayTab6 = Child("dayTab6");
  UITabTitle_sevenDay& dayTab7 = Child("dayTab7");
  toolkit::Button& getChest = Child("getChest");
  toolkit::Text& countLabel = Child("countLabel");
  toolkit::Text& baoxiangTxt = Child("baoxiangTxt");
  toolkit::Widget& center = Child("center");
};

class SevenDayActivityView : public BaseView<UISevenDayActivity>, public SevenDayPage {
 public:
  static constexpr ViewId kId = ViewId::SevenDayActivityView;
  static constexpr float maxPbBarWidth = 658;

  void GetKindomsReward() override;
  const std::vector<CustomTargetAward>& Awards() const { return targetAwardList; }
  int NowDay() const { return nowday; }
  bool CanGetFinalHero() const { return canGetFinalHero; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void TimeProgress() override;
  void BeforeClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void _initProgressBar();
  void _initUIInfomation();
  void RefreshByDay();
  void _initRewardInfomation();
  void refreshProgressBar();
  void SetCommonEvent(const Ptr<proto::CommonEvent>& instance);
  void WriteChestTime();
  void RefreshRedDot();
  void CanGetFinalReward();
  void FinalHeroEffect(bool show);
  void OnChest();
  void OnFinalHero();
  void UpdateEvent();
  void UpdateCommonEvent();

  int64_t eventId = 0;
  std::string eid;
  bool _initAwardState = false;
  Ptr<const config::Event> _cfgEvent;
  bool canGetFinalHero = false;
  std::vector<CustomTargetAward> targetAwardList;
  int nowday = 0;
  std::vector<UITabTitle_sevenDay*> dayList;
  std::vector<UITabTitle_mail*> cateList;
  std::array<std::vector<Ptr<const config::EventTargetGroup>>, 7> etgDayList;
  int hasGetCount = 0;
  int maxGetCount = 100;
  Ptr<const config::EventTargetChestAward> chestCfg;
  int endTime = 0;
  Ptr<proto::CommonEvent> _commonEvnet;
  Ref<engine::Node> finalEffect_;
};

}  // namespace torvane::activity
