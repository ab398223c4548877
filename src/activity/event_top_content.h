// What the events' pages share: the page's header, the pop-up that lists a chest's things, the
// award record of the special-reward page, and the reward cell of the events' lists.
//
//   <use name="topContent" of="activity/EventTopContent"/>
//   UI->topContent.Init(eid, eventId, "description");  // in BeforeData or SetData
//   UI->topContent.TimeProgress();                      // in the page's TimeProgress
//
//   auto& pop = toolkit::Create<UIChestRewardPop>(this);
//   pop.Init(chestRow, LocaleKey::TargetActivity_chestReward);
//   Popup(pop, chestButton);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "activity/event_countdown.h"
#include "config/indexes.h"
#include "core/text_keys.h"
#include "engine/math.h"
#include "engine/node.h"
#include "proto/common.h"
#include "proto/event_records.h"
#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {
namespace config {
struct EventTargetChestAward;
struct Purchase;
struct TreasurePack;
}  // namespace config

namespace activity {

// An event's thing with its count: "+1.2K" for a resource, "x5" for anything else. A tap tells
// what it is.
class UIEventRewardCell : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"activity", "EventRewardCell"};
  using Button::Button;

  // `count` is what the title shows after its sign.
  void InitData(std::string thingId, const std::string& count, bool isResource);

  std::string thingId;

  UIThingIcon& icon = Child("icon");
};

// The count of a reward cell: resources abbreviated, other things in plain digits unless
// `abbreviateAll`.
std::string RewardCount(std::string_view thingId, int64_t number, bool abbreviateAll);
bool IsResource(std::string_view thingId);
// Thing ids and their counts in first-seen order; a later repeat of an id is left out.
std::vector<std::pair<std::string, int>> RewardMap(std::string_view thingIds,
                                                   std::string_view numbers);

// A progress record counts only on the server day it holds for; one without a day always counts.
bool IsCurrentRecord(const std::string& recordDay);

// The reward chest's animation over a chest of the events' pages: it breathes while the chest can
// be opened and plays the opening once when the chest is tapped. Without the animation the
// chest's pages alone tell its state.
struct RewardBoxVorle {
  Vector3 scale;
  Vector3 position;
  Ref<engine::Node> wrapper;  // created on first need and kept

  bool IsOpening() const;
  // Shown only while its opening still plays; the chest's own picture shows otherwise.
  void Settle(toolkit::Widget& box);
  // Loads it into `holder` on first need and loops the closed chest.
  void Breathe(toolkit::Holder& holder, toolkit::Widget& box);
  // False when there is no animation; else `opened` runs once the opening has played.
  bool Open(toolkit::Widget& box, Action opened);
};

// A chest of a chest track: not reached, ready to open, or opened. A tap lists a closed chest's
// things, opens a ready one, and tells that an open one was taken. The kinds of track write the
// chest's count their own way.
class UIRewardChest : public toolkit::Button {
 public:
  using Button::Button;

  void InitData(int64_t eventId, std::string_view eid, int phase,
                const Ptr<proto::UserTargetChest>& record);
  bool isClaimed() const;

  int phase = 0;
  int64_t eventId = 0;
  std::string eid;
  int userFinishNumber = 0;
  Ptr<proto::UserTargetChest> userTargetChest;
  Ptr<const config::EventTargetChestAward> thisPhaseAward;

  toolkit::Controller& state = Child("state");  // unFinish claimAvailable claimed
  toolkit::Widget& box = Child("box");
  toolkit::Holder& claimHolder = Child("claimHolder");
  RewardBoxVorle wrapper;

 protected:
  // `target` is the count the chest needs; the page is already chosen.
  virtual void ShowCount(int target) = 0;
  // The text over a closed chest's things.
  virtual LocaleKey RewardText() const = 0;

 private:
  void OnTap();
};

class UITargetChest : public UIRewardChest {
 public:
  static constexpr toolkit::Item kItem{"activity", "TargetChest"};
  explicit UITargetChest(const toolkit::Blueprint& blueprint);

  toolkit::RichText& processLabel = Child("processLabel");

 protected:
  void ShowCount(int target) override;
  LocaleKey RewardText() const override { return LocaleKey::TargetActivity_chestReward; }
};

class UITargetChestProgress : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "TargetChestProgress"};
  using Component::Component;

  UITargetChest& Chest(int index) const;

  toolkit::Image& pbBar = Child("pbBar");
};

class UIEventTopContent : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "EventTopContent"};
  using Component::Component;

  static UIEventTopContent& CreateInstance(Object* owner);

  // `styleType` is "chestProgress" for the target page and "description" for every other.
  void Init(std::string_view eid, int64_t eventId, std::string_view styleType);
  // Null looks the instance up again; pages call it when their instance changes.
  void SetCommonEvent(Ptr<proto::CommonEvent> instance);
  // Once a second, from the page's own TimeProgress.
  void TimeProgress();
  void SetChestsState();
  void _initChestProgress();
  // Shows the button to the castle fund's pack.
  void SetPackPurchase(bool purchased);

  std::string eid;
  int64_t eventId = 0;
  Ptr<proto::CommonEvent> commonEvt;
  EventCountdown countdown;
  config::Rows<config::EventTargetChestAward> chestList;

  toolkit::Controller& style = Child("style");  // description chestProgress
  toolkit::Controller& packPurchased = Child("packPurchased");
  toolkit::Controller& isGuonei = Child("isGuonei");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::RichText& titleLabel = Child("titleLabel");
  toolkit::Text& descLabel = Child("descLabel");
  toolkit::Button& buyPackButton = Child("buyPackButton");
  UITargetChestProgress& chestProgress = Child("chestProgress");
  toolkit::RichText& timeLabel = Child("timeLabel");
  toolkit::Widget& timeGp = Child("timeGp");
  toolkit::Text& resetTimeLabel = Child("resetTimeLabel");
  toolkit::Widget& resetTimeGp = Child("resetTimeGp");

 private:
  void BuyPack();
};

class UIChestRewardItem : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "ChestRewardItem"};
  using Component::Component;

  void InitData(const std::string& thingId, int number);

  toolkit::Button& thingIcon = Child("thingIcon");
  toolkit::Text& thingName = Child("thingName");
  toolkit::Text& numberLabel = Child("numberLabel");
};

// What a chest holds; the caller shows it as a bubble at the tapped chest.
class UIChestRewardPop : public toolkit::Component {
 public:
  static constexpr toolkit::Item kItem{"activity", "ChestRewardPop"};
  using Component::Component;

  static UIChestRewardPop& CreateInstance(Object* owner);

  // A target or activeness chest: its pack's things, each once with the counts added.
  UIChestRewardPop& Init(const config::EventTargetChestAward& chest, LocaleKey localeKey);
  UIChestRewardPop& InitThings(const config::Rows<config::TreasurePack>& things,
                               std::string titleDesc);
  // An empty `titleDesc` reads "the reward of {number}".
  UIChestRewardPop& InitThings(int number, const std::vector<proto::ThingInfo>& things,
                               std::string titleDesc);

  toolkit::Text& descLabel = Child("descLabel");
  toolkit::List& rewardList = Child("rewardList");

 private:
  void Show(std::vector<std::pair<std::string, int>> things);
};

// The award of the special-reward page, as its rows and its claim carry it.
struct EventAwardData {
  void AddThingInfo(std::string thingId, int number);

  std::string eid;
  int64_t eventId = 0;
  std::string awardId;
  std::vector<proto::ThingInfo> awardList;
  bool recieveAward = false;
};

// The small parts of the events' pages that several of them place.
struct UIActivitybutton : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "Activitybutton"};
  using Button::Button;

  toolkit::Controller& selectControl = Child("selectControl");  // start preparation notic
  toolkit::Button& undertoneicon = Child("undertoneicon");
};

struct UIArrow : toolkit::Component {
  static constexpr toolkit::Item kItem{"activity", "Arrow"};
  using Component::Component;

  toolkit::Widget& arrow = Child("arrow");
};

struct UIButtonLink : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ButtonLink"};
  using Button::Button;

  toolkit::Text& titleTxt = Child("titleTxt");
};

// A price in real money, and whether the player's purchase tokens pay it.
struct UIButtonShopBuy : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ButtonShopBuy"};
  using Button::Button;

  toolkit::Controller& isPass = Child("isPass");  // false true
  toolkit::Text& sybol = Child("sybol");
  toolkit::Text& label = Child("label");
  toolkit::Text& passTip = Child("passTip");
  UIThingIcon& officon = Child("officon");
  toolkit::Text& offnum = Child("offnum");
};

// The pack's store price, split where its amount begins: the currency in `sybol`, the amount in
// `label`; both empty for a price without a currency before its digits. Beside it the purchase
// tokens that would pay it, shown when the player owns as many.
void ShowPrice(UIButtonShopBuy& button, const config::Purchase& pack);

struct UIButtonWheelCoin : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "ButtonWheelCoin"};
  using Button::Button;

  UIThingIcon& wheelIcon = Child("wheelIcon");
  toolkit::Text& value = Child("value");
};

struct UIEventTypeIcon : toolkit::Button {
  static constexpr toolkit::Item kItem{"activity", "EventTypeIcon"};
  using Button::Button;

  toolkit::Controller& type = Child("type");
  toolkit::Controller& festGauntlet = Child("festGauntlet");
};

}  // namespace activity
}  // namespace torvane
