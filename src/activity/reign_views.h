// The emperor of the world: the event's page with its occupation awards and its emperor, and the
// exploit shop where its points buy things once it is over.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "activity/text_views.h"
#include "config/tables/kingdom.h"
#include "ui/base_controller.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/model_holders.h"

namespace torvane::activity {

// The award block of the event page, filled by ReignWorldActivityView::InitAwardContent while the
// event is upcoming or running. As in the other components here, the child references are bound at
// construction and cannot be pointed elsewhere later.
struct UIReignWorldContent : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "ReignWorldContent"};
  using Component::Component;

  // Its page is named after the number of award rows, "0" included.
  toolkit::Controller& rankControl = Child("rankControl");
  // The first thing of the first award row; the two extra icons with their counts show that row's
  // second and third things.
  toolkit::Button& thingIcon1 = Child("thingIcon1");
  toolkit::Button& extraIcon1 = Child("extraIcon1");
  toolkit::Text& extraNum1 = Child("extraNum1");
  toolkit::Button& extraIcon2 = Child("extraIcon2");
  toolkit::Text& extraNum2 = Child("extraNum2");
  // This icon and the next show the first thing of the second and the third award row, without a
  // count.
  toolkit::Button& thingIcon2 = Child("thingIcon2");
  toolkit::Button& thingIcon3 = Child("thingIcon3");
};

struct UIReignWorldActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ReignWorldActivity"};
  using Window::Window;

  // SetEventState selects these names as strings, so they must match the pages of the control.
  toolkit::Controller& state = Child("state");                  // upcoming start end
  toolkit::Controller& resultControl = Child("resultControl");  // none occupied
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Button& exploitButton = Child("exploitButton");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Button& goMapButton = Child("goMapButton");
  toolkit::Text& desclabel = Child("desclabel");
  toolkit::RichText& resultLabel = Child("resultLabel");
  toolkit::Loader& templeIcon = Child("templeIcon");
  toolkit::Button& rankButton = Child("rankButton");
  UIReignWorldContent& awardContent = Child("awardContent");
  UIHeroModel& emperorModel = Child("emperorModel");
  toolkit::Text& emperorNameLabel = Child("emperorNameLabel");
  toolkit::Widget& center = Child("center");
};

// The event page. BeforeData reads the arguments and the configuration that the other methods lean
// on, so cfgEvent and templeId must be set before any state is shown. It listens to common events,
// whose state decides between the awards and the emperor.
class ReignWorldActivityView : public BaseView<UIReignWorldActivity> {
 public:
  static constexpr ViewId kId = ViewId::ReignWorldActivityView;

 private:
  void BeforeData() override;
  void SetData() override { SetEventState(); }
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override { return {DataType::COMMON_EVENTS}; }

  void SetEventState();
  void InitAwardContent();
  void SetEndResult();
  void _setEndUserInfo(const std::string& info);

  std::string eid;
  int64_t eventId = 0;
  // Empty when no temple is tied to this event; the award block is then not filled.
  std::string templeId;
  Ptr<const config::Event> cfgEvent;
  // The UTC second the countdown runs to, or 0 for none.
  int stateEndTime = 0;
  // Below 1 when there is no emperor or the result has not come yet; a tap on the name then does
  // nothing.
  int64_t emperorUid_ = 0;
};

// One thing on sale in the exploit shop. The row keeps its own copy of the player's points, which
// the tap handler compares with the price before it sends anything.
class UIExploitItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "ExploitItem"};
  using Component::Component;

  // The index is the row's place in the shop's configured list and is sent back with the purchase,
  // so it must be the list index and not the position on screen.
  void Init(int index, int64_t eventId, const config::TempleEventPointShop& pointData,
            int myExploitPoint, bool eventIsEnd);
  void SetOwnNumber();
  // Changes just the number used by the price check; no label of the row shows it.
  void RefreshExploitNumber(int myExploitPoint) { this->myExploitPoint = myExploitPoint; }

  std::string thingId;
  int myExploitPoint = 0;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::RichText& ownLabel = Child("ownLabel");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Text& exploitNumLabel = Child("exploitNumLabel");
  toolkit::Button& exchangeButton = Child("exchangeButton");
};

struct UIReignExploit : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "ReignExploit"};
  using Window::Window;

  // Its pages are chosen with a bool and read back as "true" when rows are filled, which decides
  // whether exchange buttons are enabled.
  toolkit::Controller& isEnd = Child("isEnd");
  toolkit::Controller& isEmpty = Child("isEmpty");
  toolkit::Text& titleLabel = Child("titleLabel");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::Text& desclabel = Child("desclabel");
  toolkit::Text& numberLabel = Child("numberLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Widget& exploitPointIcon = Child("exploitPointIcon");
  toolkit::Widget& pointArea = Child("pointArea");
  toolkit::List& thingList = Child("thingList");
  toolkit::Widget& center = Child("center");
};

// The shop page. It listens to the player's event points and to common events, and refreshes for
// each by its own method.
class ReignExploitView : public BaseView<UIReignExploit> {
 public:
  static constexpr ViewId kId = ViewId::ReignExploitView;

  // After an exchange: every row hears the points, and the bought row its owned count.
  void RefreshThingNumber(int index);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void SetPoint();
  void SetEventState();

  std::string eid;
  int64_t eventId = 0;
  // The shop's rows for this event in configured order. An empty list selects the isEmpty page.
  config::Rows<config::TempleEventPointShop> pointThingList;
  // The player's points in this event, 0 when there is no record; the source of the number handed
  // to the rows.
  int exploitPoint = 0;
  // The event's end while it runs, and the end plus the configured Disappear time once it is over.
  int stateEndTime = 0;
};

// The seven-day event's final pack, and the lucky wheel's final prize, which their pages fill.
struct UIFinalHero : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "FinalHero"};
  using Component::Component;

  UIThingIcon& thingIcon = Child("thingIcon");
};

struct UIFinalRewardIcon : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "FinalRewardIcon"};
  using Component::Component;

  toolkit::Controller& thingState = Child("thingState");  // armor thing
  UIArmorIcon& armorIcon = Child("armorIcon");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& num = Child("num");
  toolkit::Widget& checkIcon = Child("checkIcon");
};

// The shop's exchange, the command BUY_TEMPLE_EVENT_POINT_THING.
class ReignController : public BaseController {
 public:
  // Expects kEventId, kIndex and kNumber. An event id of zero or less is dropped without a request
  // or a tip.
  void BuyTempleEventPointThingFunc(const Params& params);
};

}  // namespace torvane::activity
