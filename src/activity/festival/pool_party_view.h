// The alliance's pouring events: the pool party, whose stages fill a scrolling strip, the snowman,
// which grows through levels and shakes at each pour, and the ranking of what the members poured.
//
//   OpenFull(ViewId::PoolPartyActivityView, {{kEid, eid}, {kEventId, id}});
//   OpenFull(ViewId::SnowmanActivityView, {{kEid, eid}, {kEventId, id}});
//   OpenFull(ViewId::PoolPartyContributionView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "data/record_list.h"
#include "proto/rank.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// Where a point stands among ascending level thresholds: the levels passed, and the way through
// the next one (the last one's, full, once all are passed).
struct SnowmanProgress {
  // All three start at zero, so a result that was never filled has a span of 0; check that before
  // dividing progress by it.
  int level = 0;
  int progress = 0;
  int span = 0;
};
// A free function over plain numbers, so a level can be worked out without opening a window. The
// thresholds must ascend, and they arrive as ints, while the snowman view keeps config rows: the
// numbers have to be taken out of the rows first.
SnowmanProgress SnowmanLevel(int point, const std::vector<int>& thresholds);

// A reward of a stage, which may be one of the rare ones.
struct UIPoolPartyGoodsItem : toolkit::Button {
  // The package and the component name belong to the type itself, so templated list code can build
  // a row from the type alone.
  static constexpr toolkit::Item kItem{"activity", "PoolPartyGoodsItem"};
  using Button::Button;

  std::string Thingid;
  int Num = 0;

  // The child references bind when the item is constructed, after its base, and can't be pointed
  // elsewhere later. They also make the struct impossible to assign, so hold items by reference or
  // handle.
  UIThingIcon& tIcon = Child("tIcon");
  toolkit::Holder& specialHolder = Child("specialHolder");
};

// A stage: its threshold, its rewards, and the part of the bar it covers.
struct UIPoolPartyRewardsItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyRewardsItem"};
  using Component::Component;

  // The two ends of the stage as poured amounts, matched by the two floats below for the same ends
  // on the bar. All four are 0 until the stage is filled, which reads as an empty range, not as an
  // error.
  int StartWateringNum = 0;
  int EndWateringNum = 0;
  float Startpvalue = 0;
  float EndPvalue = 0;

  toolkit::Controller& statet = Child("statet");  // off on
  toolkit::List& GoodsList = Child("GoodsList");
  toolkit::RichText& ttitle = Child("ttitle");
};

struct UIPoolPartyPBarMask : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyPBarMask"};
  using Component::Component;

  toolkit::Widget& backbar = Child("backbar");
  toolkit::Widget& valuebar = Child("valuebar");
};

struct UIPoolPartyMaskPBar : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyMaskPBar"};
  using Component::Component;

  toolkit::Widget& prosbarBack = Child("prosbarBack");
  // Typed as its own component, so the view can reach the inner bars by plain member access, as in
  // prosmaskbar.prosbar.valuebar from a strip.
  UIPoolPartyPBarMask& prosbar = Child("prosbar");
};

// The strip of stages over the bar.
struct UIPoolPartyListItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyListItem"};
  using Component::Component;

  UIPoolPartyMaskPBar& prosmaskbar = Child("prosmaskbar");
  toolkit::List& rewardlist = Child("rewardlist");
};

struct UIPoolPartyScrollp : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyScrollp"};
  using Component::Component;

  // The member has the same name as its type. Inside this struct a bare List means the member, so
  // the type must stay qualified.
  toolkit::List& List = Child("List");
};

struct UIPoolPartyActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyActivity"};
  using Window::Window;

  toolkit::Loader& backimage = Child("backimage");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& ContributionBtn = Child("ContributionBtn");
  UIThingIcon& bucketimg = Child("bucketimg");
  toolkit::Label& bucketnum = Child("bucketnum");
  // The bucket and the diamond buttons are the two ways to pour; the useDiamond flag of the view's
  // methods tells them apart.
  toolkit::Button& bucketbtn = Child("bucketbtn");
  toolkit::Button& diamondbtn = Child("diamondbtn");
  UIThingIcon& diamondgift = Child("diamondgift");
  UIThingIcon& bucketgift = Child("bucketgift");
  toolkit::RichText& time_ = Child("time_");
  toolkit::Widget& timeGp = Child("timeGp");
  UIPoolPartyScrollp& Scrollp = Child("Scrollp");
};

// Two bases: BaseView drives the window, while PoolPartyPage lets other code report back to the
// page without knowing this class. The page callbacks are public; the view hooks are private
// overrides, still reached through virtual calls from the base.
class PoolPartyActivityView : public BaseView<UIPoolPartyActivity>, public PoolPartyPage {
 public:
  static constexpr ViewId kId = ViewId::PoolPartyActivityView;

  void CritEffect(int critRatio) override;
  void RefleshBucketNum() override;
  void WaterDiamondRewards(bool useDiamond) override;

  int CurrentNum() const { return currentnum; }
  // Returns the handle by value, so replacing the caller's copy leaves the view's own alone,
  // though the strip behind it is shared. It is empty before a strip has been set.
  Ref<UIPoolPartyListItem> Strip() const { return currentScrollP; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  // Does nothing here, so what this page shows has to be filled from its other hooks and helpers.
  void SetData() override {}
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  // Receives one data type a call, so a type added to DataInterests needs its handling here as
  // well.
  void HandleDataChange(DataType type) override;

  bool IsJoinUnion();
  void AddWaterClickOP(bool useDiamond);
  void SetRewardList(UIPoolPartyListItem& strip, const config::Rows<config::EventPointAward>& rows,
                     float extra);
  // ids and counts run in parallel, one count for each id. The counts are text while a cell's Num
  // is an int, so they need parsing on the way.
  void SetGoodsList(UIPoolPartyRewardsItem& stage, const std::vector<std::string>& ids,
                    const std::vector<std::string>& counts,
                    const std::vector<std::string>& special);
  void SetGoodsItemPopupV(UIPoolPartyRewardsItem& stage, UIPoolPartyGoodsItem& cell);
  void OnScrollEnd();
  void RefleshData();
  // The two bar setters take different units: SetBar a poured number, SetProgressBar a fraction.
  // An int converts to float silently, so the compiler won't catch a number such as 250 passed to
  // the second one.
  void SetBar(int num);
  void SetProgressBar(float fraction);

  // The string key finds the event's configuration, and the number below picks out the running
  // event; looking up the running event takes both.
  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
  Ptr<const config::PoolParty> poolPartyData;
  int currentnum = 0;
  int allnum = 0;
  Ref<UIPoolPartyListItem> currentScrollP;
  bool isScrollTween = true;
  // OnScrollEnd takes no arguments, so what a tap asked for has to wait in these members until the
  // strip stops moving.
  bool pendingPop_ = false;
  std::string pendingThing_;
  Ref<toolkit::Widget> pendingCell_;
  bool scrollLocked_ = false;
};

struct UIPoolPartyContributionItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyContributionItem"};
  using Component::Component;

  toolkit::Controller& lineNumber = Child("lineNumber");
  toolkit::Controller& haveBonus = Child("haveBonus");
  toolkit::Text& rankLabel = Child("rankLabel");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Text& pointLabel = Child("pointLabel");
};

struct UIPoolPartyContribution : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "PoolPartyContribution"};
  using Window::Window;

  toolkit::Controller& isEmpty = Child("isEmpty");
  // One window serves both events, and this controller picks the page for the pool party or the
  // snowman.
  toolkit::Controller& type = Child("type");  // poolparty snowman
  toolkit::RichText& titlelLabel = Child("titlelLabel");
  toolkit::Widget& nn = Child("nn");
  toolkit::Text& myRankLabel = Child("myRankLabel");
  toolkit::Text& myPointLabel = Child("myPointLabel");
  toolkit::List& rankList = Child("rankList");
  toolkit::Widget& center = Child("center");
};

// What each member of the alliance poured.
class PoolPartyContributionView : public BaseView<UIPoolPartyContribution> {
 public:
  static constexpr ViewId kId = ViewId::PoolPartyContributionView;

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override {}
  void GetRankData();
  void SetListData();

  std::string eid;
  int64_t eventId = 0;
  // Held by the view so that SetListData can fill the list without asking for the ranking again.
  Records<proto::RankPerson> members;
};

struct UISnowmanGoodsItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "SnowmanGoodsItem"};
  using Button::Button;

  // The cell fills itself from values already worked out: the count is a number by now, and the
  // caller has decided whether the reward is special.
  void SetData(const std::string& thingId, int count, bool special);

  std::string Tid;

  UIThingIcon& tIcon = Child("tIcon");
  toolkit::Holder& specialHolder = Child("specialHolder");
};

struct UISnowmanRewardsItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SnowmanRewardsItem"};
  using Component::Component;

  void SetData(int index, const config::EventPointAward& row);
  // Separate from SetData, so a new level can move the mark without refilling the rewards. Call
  // SetData first: an unfilled row has Index 0 and would pass for the first one.
  void SetSelectIndex(int current);

  int Index = 0;
  // Lists taken from one config row. The ids and numbers match by position, so keep them the same
  // length and order.
  std::vector<std::string> thingIds, numbers, outstandingIds;

  toolkit::Controller& isCurrent = Child("isCurrent");
  toolkit::Widget& current = Child("current");
  toolkit::Text& level = Child("level");
  toolkit::List& list3 = Child("list3");
};

struct UISnowmanPopItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SnowmanPopItem"};
  using Component::Component;

  toolkit::Text& level = Child("level");
  toolkit::Text& point = Child("point");
};

struct UISnowmanPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "SnowmanPop"};
  using Component::Component;

  toolkit::List& pointList = Child("pointList");
};

struct UISnowmanActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "SnowmanActivity"};
  using Window::Window;

  toolkit::Loader& backimage = Child("backimage");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& ContributionBtn = Child("ContributionBtn");
  UIThingIcon& snowImg = Child("snowImg");
  toolkit::Label& snowNum = Child("snowNum");
  toolkit::Button& snowBtn = Child("snowBtn");
  UIThingIcon& snowGift = Child("snowGift");
  toolkit::Widget& snowman = Child("snowman");
  toolkit::Text& level = Child("level");
  toolkit::Text& subtitle = Child("subtitle");
  toolkit::ProgressBar& processBar = Child("processBar");
  toolkit::Text& exp_ = Child("exp_");
  toolkit::Button& levelPreviewBtn = Child("levelPreviewBtn");
  toolkit::Widget& titleRewardLabel = Child("titleRewardLabel");
  toolkit::List& rewardList = Child("rewardList");
};

class SnowmanActivityView : public BaseView<UISnowmanActivity>, public SnowmanPage {
 public:
  static constexpr ViewId kId = ViewId::SnowmanActivityView;

  void CritEffect(int critRatio) override;
  // Takes no flag, unlike the pool party's callback, as the snowman has a single pour button.
  void WaterDiamondRewards() override;

  // For the journeys: the level reached, the shakes so far, and where the snowman rests.
  int Level() const { return level_; }
  int Shakes() const { return shakes_; }
  float RestX() const { return snowmanX; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  // Only the interest is declared here, with no HandleDataChange override, so the base class
  // decides what a change of this data does.
  std::vector<DataType> DataInterests() const override { return {DataType::UNION_POINT_EVENTS}; }

  bool IsJoinUnion();
  void ShakeSnowman();
  void ShakeOnce();

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvent;
  Ptr<const config::Event> cfgEvent;
  Ptr<const config::PoolParty> poolPartyData;
  config::Rows<config::EventPointAward> pointAwardList;
  int level_ = 0;
  int shakes_ = 0;
  // The resting x is kept apart from the widget's live position. Measuring it again in the middle
  // of a shake would let the snowman drift a little at each pour.
  float snowmanX = 472;
  static constexpr int shakeTimes = 5;
  static constexpr int shakeDistance = 10;
  static constexpr float shakeTime = 0.01f;
};

}  // namespace torvane::activity
