// The moon festival: five stages climbed one after another, each with three exchanges of moon
// cakes, and a rabbit that rests at the stage to climb next.
//
//   OpenFull(ViewId::DragonBoatActivityView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>

#include "activity/event_countdown.h"
#include "activity/page_callbacks.h"
#include "config/indexes.h"
#include "config/tables/events.h"
#include "core/param_keys.h"
#include "core/text_keys.h"
#include "engine/node.h"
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

// The award window reads these two keys, along with kEventId, through its Args struct below, so
// whoever opens it has to set all three in the bag.
inline constexpr ParamKey<int32_t> kTargetLevel{"targetLevel"};
inline constexpr ParamKey<std::string> kActivityId{"activityId"};

// The row position of cell `cell` (0 to 2) of stage `stage` (1 to 5).
constexpr int MoonRowOf(int stage, int cell) { return 17 - 3 * stage - cell; }

// Each Child() call here and in the structs below is a member initialiser. It runs after the base
// constructor and binds a reference that cannot be pointed at another part later. The string is
// what the lookup uses, so renaming a member changes nothing, while changing the string does.
struct UIDragonBoatFestivalButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "DragonBoatFestivalButton"};
  using Button::Button;

  toolkit::Controller& isLock = Child("isLock");
};

struct UIDragonBoatFestivalActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DragonBoatFestivalActivity"};
  using Window::Window;

  toolkit::Loader& backimage = Child("backimage");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::RichText& time = Child("time");
  toolkit::Widget& timeGp = Child("timeGp");
  // The five buttons are separate members rather than an array, so they cannot be indexed by
  // stage; btnDic in the view ties a button to an int.
  UIDragonBoatFestivalButton& enterBtn1 = Child("enterBtn1");
  UIDragonBoatFestivalButton& enterBtn2 = Child("enterBtn2");
  UIDragonBoatFestivalButton& enterBtn3 = Child("enterBtn3");
  UIDragonBoatFestivalButton& enterBtn4 = Child("enterBtn4");
  UIDragonBoatFestivalButton& enterBtn5 = Child("enterBtn5");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Text& moonCakeNum = Child("moonCakeNum");
  UIThingIcon& moonIcon = Child("moonIcon");
  toolkit::Holder& holder = Child("holder");
};

// One exchange of a stage.
struct UIDragonBoatFestivalChangeItem : toolkit::Component, MoonExchangeRow {
  static constexpr toolkit::Item kItem{"activity", "DragonBoatFestivalChangeItem"};
  using Component::Component;

  // The first two parameters have the types of itemDic and allItemList in the award window, which
  // can therefore pass its own members as they are. Both are references to const, so filling a row
  // cannot alter them.
  void Init(const std::map<std::string, Ptr<proto::EventAwardLog>>& logs,
            const config::Rows<config::EventExchange>& rows, int position, bool open);
  bool HasEnoughMoonCake() const;
  // Flies the target thing from its icon.
  void OnGet() override;

  // The member shares its name with the namespace, yet config:: still works inside this struct,
  // because a name before :: is looked up among namespaces and types only.
  Ptr<const config::EventExchange> config;
  Ptr<proto::EventAwardLog> data;
  // MoonRowOf counts row positions backwards: stage 1, cell 0 gives 17 - 3 - 0 = 14 and stage 5,
  // cell 2 gives 17 - 15 - 2 = 0. Its fifteen results are distinct and cover 0 to 14.
  int position = 0;

  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& limitNum = Child("limitNum");
  toolkit::Button& getBtn = Child("getBtn");
  toolkit::Text& costNum = Child("costNum");
  toolkit::Text& count = Child("count");
  UIThingIcon& mooncakeIcon = Child("mooncakeIcon");
};

struct UIDragonBoatFestivalGetAward : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "DragonBoatFestivalGetAward"};
  using Window::Window;

  toolkit::Controller& state = Child("state");  // lock get open empty
  toolkit::Text& activityNameLabel = Child("activityNameLabel");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Text& norGoodsOwn = Child("norGoodsOwn");
  toolkit::List& itemList = Child("itemList");
  toolkit::Widget& center = Child("center");
};

class DragonBoatActivityView : public BaseView<UIDragonBoatFestivalActivity> {
 public:
  static constexpr ViewId kId = ViewId::DragonBoatActivityView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void OnClickEnterBtn(int stage);
  // Keeps the present level so that a later change can be told: after a call at level 2, a move to
  // level 3 leaves oldLevel at 2.
  void GotoGet() { oldLevel = level; }
  void BackFormGet();
  void RabbitStay(int n);
  void RabbitStartRun();

  int level = 0;
  int oldLevel = 0;

 private:
  void BeforeData() override;
  void BeforeClose() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void UpdateCommonEvent();
  void SetCommonEvent(Ptr<proto::CommonEvent> instance);

  Ptr<const config::Event> _cfgEvent;
  std::string activityId;
  int64_t eventId = 0;
  // These are configuration rows; the member of the same name in UIDragonBoatFestivalGetAward is a
  // list widget.
  config::Rows<config::EventExchange> itemList;
  std::string moonCakeId;
  // Keyed by address, so a loop over the map follows the pointers' order and not the ints. The map
  // does not own the buttons.
  std::map<UIDragonBoatFestivalButton*, int> btnDic;
  bool first = true;
  EventCountdown countdown;
  Ref<engine::Node> rabbit_;
};

// Deriving from MoonAwardPage lets a controller call OnGet without knowing this class. That
// interface's destructor is protected, so the window cannot be deleted through it.
class DragonBoatFestivalGetAward : public BaseView<UIDragonBoatFestivalGetAward>,
                                   public MoonAwardPage {
 public:
  // Opened by its class, from the festival's page.
  // Flies the stage's bonus thing from its icon.
  void OnGet() override;

 private:
  // Building an Args reads the bag once, field by field in this order. The view's members of the
  // same names are separate storage and have to be filled from it.
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    std::string activityId = Read(kActivityId);
    int64_t eventId = Read(kEventId);
    int32_t targetLevel = Read(kTargetLevel);
  };

  void BeforeData() override;
  void SetData() override;
  void OnClose() override;
  std::vector<DataType> DataInterests() const override { return {DataType::EVENT_AWARD_LOGS}; }

  void RenderListItem(int index, UIDragonBoatFestivalChangeItem& cell);
  void Exchange(UIDragonBoatFestivalChangeItem& cell);

  std::string activityId;
  int64_t eventId = 0;
  // Stages count from 1, so this default names a real stage, while level starts at 0, below the
  // first.
  int targetLevel = 1;
  int level = 0;
  bool isOpen = false;
  Ptr<const config::EventExchange> firstItem;
  std::map<std::string, Ptr<proto::EventAwardLog>> itemDic;
  config::Rows<config::EventExchange> allItemList;
  std::string nameFormat_;
};

}  // namespace torvane::activity
