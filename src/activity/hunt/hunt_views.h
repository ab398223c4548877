// The dragon hunt's screens around the hunt itself: the entry, with the hunts left, the best haul
// and the week's star; the hero choice, with the medal bonus of each hero; the result of a hunt;
// and the title rules.
//
//   OpenFull(ViewId::DragonTrainerActivityEnterView, {{kEid, eid}, {kEventId, id}});
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "activity/hunt/dragon_hunt_view.h"
#include "activity/page_callbacks.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "proto/event_records.h"
#include "proto/hero_records.h"
#include "proto/rank.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::activity {

// Hunts made in this event instance: the log counts only when it is this instance's.
int UsedHunts(const proto::HuntDragonLog& log, int64_t eventId);
// The medal bonus of a hero, to hundredths.
float HeroMedalScaleRate(const proto::Hero& hero, float heroRate);

// The window binds its children by name. Each reference is set once, when the object is built and
// after the Window base, so a child renamed in the layout has to be renamed in the string here as
// well.
struct UIHuntDragonActivity : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "HuntDragonActivity"};
  using Window::Window;

  toolkit::Controller& state = Child("state");                  // upcoming start end
  // The string is a lookup key, so the spelling "resuitControl" has to stay as long as the
  // layout's child is called that.
  toolkit::Controller& resuitControl = Child("resuitControl");  // yes no
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::RichText& time = Child("time");
  toolkit::Widget& timeGp = Child("timeGp");
  UIHeroModel& userModel = Child("userModel");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  UIThingIcon& bigMedalIcon = Child("bigMedalIcon");
  toolkit::Text& medalNumLabel = Child("medalNumLabel");
  UIThingIcon& medalIcon = Child("medalIcon");
  toolkit::Widget& medalClickArea = Child("medalClickArea");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::Button& ruleButton = Child("ruleButton");
  toolkit::Button& startButton = Child("startButton");
  toolkit::Text& timesLabel = Child("timesLabel");
  toolkit::Button& addTimesBtn = Child("addTimesBtn");
  toolkit::Text& userMaxMedalNum = Child("userMaxMedalNum");
  toolkit::Widget& starClickArea = Child("starClickArea");
};

// The view is also a DragonHuntEnterPage, so code that knows just that interface can reach the
// open page without knowing its window type.
class DragonTrainerActivityEnterView : public BaseView<UIHuntDragonActivity>,
                                       public DragonHuntEnterPage {
 public:
  static constexpr ViewId kId = ViewId::DragonTrainerActivityEnterView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;
  // Despite its name it returns nothing: the week's star is handed in. The argument is a pointer
  // and so can be null, while rankStar expresses the same absence by holding no value.
  void GetWeekStar(const proto::RankPerson* weekStar) override;
  void SetCommonEvent(Ptr<proto::CommonEvent> instance);
  void UpdateCommonEvent();
  void LoadUserInfoWithName(int64_t uid, const std::string& name);
  int32_t EndTime() const { return endTime; }

 private:
  std::vector<DataType> DataInterests() const override {
    // A hunt made changes the log, and a change of the event's instance comes with the events.
    // HandleDataChange gets the type and can tell the two apart. A further kind of record shown on
    // this page has to be added to this list.
    return {DataType::HUNT_DRAGON_LOG, DataType::COMMON_EVENTS};
  }
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void OnStart();

  // The bag that travels on to the next screens. The result view ends the chain and has no such
  // member.
  Params bag_;
  std::string activityId;
  int64_t eventId = 0;
  Ptr<const config::Event> _cfgEvent;
  std::string medalId;
  std::vector<Ptr<const config::Goods>> goodsUseList;
  // Holds a whole record of its own rather than a pointer, so the star stays valid after the data
  // it came from is gone. It has no value until a star is known.
  std::optional<proto::RankPerson> rankStar;
  // Zero until an instance has supplied the time; EndTime() hands it out as it stands, so a caller
  // can see that zero.
  int32_t endTime = 0;
};

struct UIHeroItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "HeroItem"};
  using Button::Button;

  // The configured hero comes by reference and is kept as a Ptr, and the player's record comes as
  // a Ptr that may be null, so the two sides of a hero have to be told apart when the item is
  // filled.
  void SetData(const config::Hero& configHero, const Ptr<proto::Hero>& dataHero, bool isNew);

  // The item keeps what it was filled with, so that code holding a chosen item can read the hero,
  // its use and its bonus from it instead of looking them up again by index.
  Ptr<const config::Hero> configHero;
  Ptr<proto::Hero> dataHero;
  bool hasUsed = false;
  // Starts at 1 like the field of the same name in the hero view, and has the type of
  // kMedalScaleRate, so the value can go into the bag without conversion.
  float medalScaleRate = 1;

  toolkit::Controller& isUsed = Child("isUsed");  // false true
  UIHeroIcon& heroIcon = Child("heroIcon");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Widget& usedLabel = Child("usedLabel");

 private:
  std::string template_;
};

struct UIHuntDragonHero : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "HuntDragonHero"};
  using Window::Window;

  toolkit::List& heroList = Child("heroList");
  toolkit::Button& startButton = Child("startButton");
};

class DragonTrainerActivityHeroView : public BaseView<UIHuntDragonHero> {
 public:
  static constexpr ViewId kId = ViewId::DragonTrainerActivityHeroView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  const std::vector<std::string>& HeroHashKeys() const { return heroHashKeys; }

 private:
  void BeforeData() override;
  // Empty, so a refresh redraws nothing here: the screen is set up by BeforeData and Handle alone.
  void SetData() override {}
  void Handle() override;
  void RenderHeroListItem(int index, UIHeroItem& item);

  Params bag_;
  int32_t endTime = 0;
  int64_t eventId = 0;
  bool isNew = false;
  // Iterates in the order of its string keys, in which "10" comes before "9". It serves for lookup
  // by key, not for the order on the screen.
  std::map<std::string, Ptr<proto::Hero>> heroDict;
  // Gives the heroes a position, which the map cannot: a list index picks a key here, and the key
  // picks the record in heroDict. The two have to be changed together, or an index leads to a key
  // without a hero.
  std::vector<std::string> heroHashKeys;
  // Null until a hero is chosen. This field and the two below repeat those of UIHeroItem for the
  // chosen hero, so all three have to change together; otherwise one hero would go hunting with
  // another's bonus.
  Ptr<proto::Hero> selectDataHero;
  bool hasUsed = false;
  float medalScaleRate = 1;
};

struct UIDragonTrainerResultIcon : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "DragonTrainerResultIcon"};
  using Component::Component;

  // Gets the row's index with the whole map of kills, the same type that kScoreDic carries. A
  // std::map has no access by position, so the step from index to dragon has to be made inside.
  void SetData(int index, const std::map<std::string, int>& kills);

  UIDragonIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
};

struct UIHuntDragonResult : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "HuntDragonResult"};
  using Window::Window;

  toolkit::List& needList = Child("needList");
  toolkit::Text& medalNumLabel = Child("medalNumLabel");
  UIThingIcon& medalIcon = Child("medalIcon");
  toolkit::Text& killNumLabel = Child("killNumLabel");
  toolkit::Text& titleNumLabel = Child("titleNumLabel");
  toolkit::Text& buffNumLabel = Child("buffNumLabel");
  toolkit::Button& detailButton = Child("detailButton");
};

class DragonTrainerActivityResultView : public BaseView<UIHuntDragonResult> {
 public:
  static constexpr ViewId kId = ViewId::DragonTrainerActivityResultView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void OnClose() override;
  // The medals that a hunt earned: the kills', the hero's bonus on them, and the titles'.
  static int BonusMedals(int medalKillCount, float medalScaleRate);

 private:
  void BeforeData() override;
  // Empty, since the result belongs to a hunt that is over and no later data changes it.
  void SetData() override {}
  void Handle() override;
  void RenderDragonListItem(int index, UIDragonTrainerResultIcon& item);

  std::string medalId;
  bool hasTitle = false;
  // Like titleConfigs, this is a copy by value, so rows rendered later do not depend on the bag
  // the view was opened with.
  std::map<std::string, int> scoreDic;
  std::vector<TitleConfig> titleConfigs;
};

// Has the same two children as UIDragonTrainerResultIcon but is another item of the package, and
// it has no SetData: whoever renders it fills the children directly.
struct UIDragonTrainerRuleIcon : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "DragonTrainerRuleIcon"};
  using Component::Component;

  UIDragonIcon& icon = Child("icon");
  toolkit::Text& title = Child("title");
};

struct UIHuntTitleItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "HuntTitleItem"};
  using Component::Component;

  // The item contains a list of its own, needList, so filling one title row also means filling the
  // dragons it needs. The index counts in rows, not in that inner list.
  void SetData(int index, const std::vector<Ptr<const config::HuntingDragonTitle>>& rows);

  toolkit::Text& titleName = Child("titleName");
  toolkit::List& needList = Child("needList");
  toolkit::Text& medalNumLabel = Child("medalNumLabel");
  UIThingIcon& medalIcon = Child("medalIcon");
};

struct UIHuntDragonRule : toolkit::Window {
  static constexpr toolkit::Item kItem{"activity", "HuntDragonRule"};
  using Window::Window;

  toolkit::Button& detailButton = Child("detailButton");
  toolkit::List& thingList = Child("thingList");
};

class DragonTrainerActivityRuleView : public BaseView<UIHuntDragonRule> {
 public:
  static constexpr ViewId kId = ViewId::DragonTrainerActivityRuleView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void RenderTitleListItem(int index, UIHuntTitleItem& item);

  // Has to stay filled as long as the list is shown: RenderTitleListItem is given just an index
  // and an item, so the row must come from here.
  std::vector<Ptr<const config::HuntingDragonTitle>> configList;
};

}  // namespace torvane::activity
