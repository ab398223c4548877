// The advance calendar: once its pack is bought, one of its awards for each day begun since, in
// any order, until all are taken.
//
//   OpenFull(ViewId::CalendarActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "activity/event_page_args.h"
#include "activity/event_top_content.h"
#include "activity/page_callbacks.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "engine/tween.h"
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

// The claims open now: a day for each day begun since the purchase, less those taken, and never
// more than the awards left.
int CalendarClaimsNow(int startTime, int now, int claimed, int awards);

// A cell of rewardList. InitConfig must come before InitData and before a tap is handled, since
// the tap reads Cfg and tid.
struct UICalendarActivityItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "CalendarActivityItem"};
  using Button::Button;

  void InitConfig(int position, const Ptr<const config::AdvanceCalendarAward>& row);
  void InitData(bool claimed, bool available);

  // Position in awardList, and also the number sent with a claim and looked up in the record's
  // awards.
  int Index = -1;
  Ptr<const config::AdvanceCalendarAward> Cfg;
  std::string tid;
  bool IsSigned = false;
  // Whether the calendar as a whole has a claim open: cells drawn in one refresh get the same
  // value.
  bool HasTimes = false;
  bool isInited = false;
  // The signState page of the last InitData; a change from canSign to signed starts the fill.
  std::string beforeType;
  // Set while a long press shows the award's details. A tap that finds it set is dropped.
  bool isLongPress = false;

  toolkit::Controller& signState = Child("signState");  // canSign signed
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Image& rightImage = Child("rightImage");

 private:
  // Held so that a new fill can dispose of the one before.
  Ref<engine::Tween> _tweener;
};

struct UICalendarActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "CalendarActivity"};
  using Window::Window;

  toolkit::Controller& isPurchased = Child("isPurchased");  // false true
  toolkit::Loader& background = Child("background");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Text& claimedTip = Child("claimedTip");
  toolkit::List& rewardList = Child("rewardList");
  UIButtonShopBuy& purchaseBtn = Child("purchaseBtn");
  toolkit::Text& purchaseTip = Child("purchaseTip");
  toolkit::Text& countTip = Child("countTip");
  toolkit::Text& time = Child("time");
  toolkit::Widget& timeGp = Child("timeGp");
};

// BeforeData fills the config members for the life of the page; RefreshData rewrites those taken
// from the player's record.
class CalendarActivityView : public BaseView<UICalendarActivity>, public CalendarPage {
 public:
  static constexpr ViewId kId = ViewId::CalendarActivityView;

  void GetThingFly(const Params& sent) override;
  // As counted by the last RefreshData: it does not rise by itself when a new day begins.
  int GetTimes() const { return getTimes; }

 private:
  using Args = EventPageArgs;

  void BeforeData() override;
  void SetData() override { RefreshData(); }
  void Handle() override;
  void TimeProgress() override;
  void OnClose() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void RefreshData();
  void SetCommonEvent();
  void UpdateCommonEvent();
  void OnItemTapped(UICalendarActivityItem& item);
  void OnDeleted(DataType type, int64_t id);

  std::string activityId;
  int64_t eventId = 0;
  Ptr<const config::Event> _cfgEvent;
  Ptr<const config::Purchase> purchaseCfg;
  config::Rows<config::AdvanceCalendarAward> awardList;
  // Null until a record with activityId is found; isPurchased follows from that.
  Ptr<proto::AdvanceCalendar> AdvanceCalendarData;
  int64_t calendarId = 0;
  // Claimed positions as text, split from the record's comma list.
  std::vector<std::string> hasGetIndexList;
  bool isPurchased = false;
  int getTimes = 0;
  // The UTC second the clock runs to, or 0 for no countdown.
  int endTime = 0;
  // Set once the record is deleted; GetThingFly then closes the page.
  bool isWillclose = false;
};

}  // namespace torvane::activity
