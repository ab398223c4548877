// The endless trial: its state and time, the level the player stands at, what the next level
// pays, the levels open today, and the ways to its exchange, its levels' armies and the nearest
// trial point on the map.
//
//   OpenFull(ViewId::TrailActivityView, {{kEid, eid}, {kEventId, id}, {kClaimAward, marked}});
//   OpenFull(ViewId::TrailDetailView, {{kTrialLevel, row}});   // a level's army and rewards
//   OpenFull(ViewId::TrailAwardView, {{kTrialLevel, cleared}});  // every level's rewards
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/param_keys.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "proto/event_records.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// Of `xys`, the location nearest to `from`; the first of equal ones; 0 for none.
int NearestLocation(int from, const std::vector<int32_t>& xys);

// ShowRewards fills this cell through the names thingIcon and thingNum, which UITrailAwardItem
// shares. Renaming either member in one struct breaks the template for it.
struct UITrailMainAwardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "TrailMainAwardItem"};
  using Component::Component;

  void Init(const std::string& thingId, const std::string& count);

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingNum = Child("thingNum");
};

// The strings passed to Child are lookup names, so their spelling, odd or not, has to match the
// component's children; changing one here alone breaks the lookup.
struct UITrailActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "TrailActivity"};
  using Window::Window;

  toolkit::Controller& state = Child("state");            // upcoming start end
  toolkit::Controller& awardState = Child("awardState");  // normal end
  // Selected with a bool, unlike the two controllers above, which are selected by page name.
  toolkit::Controller& hasRedPiont = Child("hasRedPiont");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  toolkit::Text& desclabel = Child("desclabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Button& clickArea = Child("clickArea");
  toolkit::Text& trailLevel = Child("trailLevel");
  toolkit::Loader& templeIcon = Child("templeIcon");
  toolkit::Text& humanCount = Child("humanCount");
  // BeforeData moves this button's text into its titleTxt and adds the arrows there.
  UIButtonLink& awardPreviewButton = Child("awardPreviewButton");
  toolkit::Text& awarePreviewTxt = Child("awarePreviewTxt");
  toolkit::List& awardList = Child("awardList");
  toolkit::Text& openLevelTxt = Child("openLevelTxt");
  toolkit::Button& goMapButton = Child("goMapButton");
};

// Joins two sources under one id: event_ is the configured row with title and detail, instance_
// the live record with state and times. The live one can vanish while the page is open; SetData
// then closes the page.
class TrailActivityView : public BaseView<UITrailActivity> {
 public:
  static constexpr ViewId kId = ViewId::TrailActivityView;

  void RefreshRedPoint();

 private:
  struct Args : EventPageArgs {
    using EventPageArgs::EventPageArgs;
    // Kept whole in bag_, so the exchange page opens with the parameters this page hands on.
    Params bag = HandOn();
  };

  void BeforeData() override;
  void SetData() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  // May return null, and may replace instance_ on the way.
  Ptr<proto::CommonEvent> Instance();
  void SetEventState();
  void RefreshOpenLevel();
  void RefreshMapBtn();
  void OpenDetail();
  void GoMap();
  // The trial's tip when it is not open or no longer; true when one was shown.
  bool TellClosed();

  std::string eid;
  int64_t eventId = 0;
  Params bag_;
  Ptr<const config::Event> event_;
  Ptr<proto::CommonEvent> instance_;
  // The time the countdown runs to, either a start or an end depending on the state; 0 means there
  // is none.
  int stateEndTime = 0;
  std::vector<std::string> thingIdList;
  std::vector<std::string> thingNumList;
};

struct UITrailDetailItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "TrailDetailItem"};
  using Component::Component;

  toolkit::List& soldierList = Child("soldierList");
  toolkit::Text& sumTroopsLabel = Child("sumTroopsLabel");
  toolkit::Text& formationValueTxt = Child("formationValueTxt");
  toolkit::List& heroList = Child("heroList");
  toolkit::List& awardList = Child("awardList");
  toolkit::Text& tipText = Child("tipText");
};

struct UITrailDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "TrailDetail"};
  using Window::Window;

  UITrailDetailItem& scrollItem = Child("scrollItem");
};

// Shows a single level. Its content comes from the arguments and the config tables alone, so
// BeforeData does all the work and SetData stays empty.
class TrailDetailView : public BaseView<UITrailDetail> {
 public:
  static constexpr ViewId kId = ViewId::TrailDetailView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // A row counted from 0. TrailAwardView reads the same key as a number of cleared levels, so
    // the two values must not be swapped: 4 means the fifth level here and the fourth there.
    int level = Read(kTrialLevel);
  };

  void BeforeData() override;
  void SetData() override {}

  // Lists matched by index within each group: things, heroes and soldiers. The hero and soldier
  // renderers read them through `this`, so they have to outlive BeforeData.
  std::vector<std::string> thingIdList, thingNumList, heroIdList, heroLevelList, heroStarList,
      heroQualityList, soldierIdList, soldierNumList;
};

struct UITrailAwardItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "TrailAwardItem"};
  using Component::Component;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& thingNum = Child("thingNum");
};

// One box per level, with a reward list of its own inside; the renderer passes the box as owner of
// that inner list.
struct UITrailAwardBoxItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "TrailAwardBoxItem"};
  using Component::Component;

  toolkit::Controller& isSelect = Child("isSelect");
  toolkit::Text& level = Child("level");
  toolkit::List& awardList = Child("awardList");
};

struct UITrailAward : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "TrailAward"};
  using Window::Window;

  toolkit::List& AwardBoxList = Child("AwardBoxList");
  toolkit::Text& awardTip = Child("awardTip");
};

// The renderer reads the level table by index each time it fills a box, so the view stores nothing
// but the level to mark.
class TrailAwardView : public BaseView<UITrailAward> {
 public:
  static constexpr ViewId kId = ViewId::TrailAwardView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int level = Read(kTrialLevel);
  };

  void BeforeData() override;
  void SetData() override {}

  // The number of cleared levels, equal to the last cleared level counted from 1; 0 marks no box.
  int level_ = 0;
};

}  // namespace torvane::activity
