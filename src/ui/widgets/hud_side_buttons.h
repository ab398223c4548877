// The buttons beside the city's and the world's main screens: the city boost, the two event
// buttons, the store packs, the daily quests, the alliance's help and the campaign. Each main
// screen owns one, hands it its buttons, and calls it from its data steps, its watches and its
// tick.
//
//   side_ = &Make<HudSideButtons>(HudSideButtons::Buttons{UI->boostButton, UI->activityBtn, ...},
//                                 HudSideButtons::Screen::World);  // once, in BeforeData()
//   side_->Wire();                                                  // in Handle()
//   Watch({DataType::USER_BUFF_TEMPORARYS}, side_->Do(&HudSideButtons::CheckCityBoost));
//   side_->CountDown();                                             // in TimeProgress()
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/object.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

class UIActivityIcon;
struct UIButtonMainMenuSmall;
struct UICityBufIcon;

class HudSideButtons : public Object {
 public:
  struct Buttons {
    UICityBufIcon& boostButton;
    UIActivityIcon& activityBtn;
    UIActivityIcon& weightActivityBtn;
    UIActivityIcon& shopBtn;
    UIActivityIcon& shopTrigBtn;
    UIButtonMainMenuSmall& challengeBtn;
    UIButtonMainMenuSmall& dailyTaskBtn;
    UIButtonMainMenuSmall& unionHelpBtn;
  };

  // The city's screen looks for an event to show on every tick while it shows none. The world's
  // waits for a change of the events, refreshes as soon as the shown one is over, and picks the
  // weighted event afresh each time it redraws its button.
  enum class Screen { City, World };

  HudSideButtons(Buttons buttons, Screen screen) : ui_(buttons), screen_(screen) {}

  // A refresh for the screen's watches.
  Action Do(void (HudSideButtons::*method)()) { return {this, method}; }

  // The taps: the boost list, the alliance's help, the campaign, the events, the weighted event's
  // page and the daily quests. A second finger's taps are ignored, except on the daily quests.
  void Wire();

  // The events open once the castle reaches the level that unlocks them.
  static bool ActivityCenterIsOpen();

  void CheckCityBoost();
  void RefreshActivityBtn();
  // The event button for the event already chosen, without moving on to the next; then the
  // weighted event's button.
  void ShowChosenActivity();
  void RefreshWeightActivityBtn();
  void RefreshActivityClaimMark();
  // A tip once the alliance festival has a stage award to claim, again only after it was claimed.
  void ShowFestTip();
  void RefreshDailyTaskMark();
  void SetUnionHelps();
  void RedDot4Shop();
  void ResetShopIcon(const Records<proto::Store>* stores = nullptr);
  // Marks the campaign's button while its idle loot is worth more than an hour, or a stage can be
  // swept.
  void RedDot4Challenge();
  // Whether the campaign's idle loot waiting is worth more than an hour of its stage.
  static bool IdleLootOverAnHour(int now);

  // Each second: the boost's and the events' countdowns.
  void CountDown();
  // Each second: the packs' countdowns, and every 12th tick their icons rebuilt.
  void ShopTimeTick();

  int CityBoostEndTime() const { return cityBoostEndTime_; }

 private:
  Buttons ui_;
  Screen screen_;
  int cityBoostEndTime_ = 0;
  int activityEndTime_ = 0;
  int weightActivityEndTime_ = 0;
  int activityShowTime_ = 0;
  bool festTipShowed_ = false;
  std::string showWeightAct_;
  static constexpr int kMaxShopTime = 10;
  int nowShopTime_ = kMaxShopTime;
};

}  // namespace torvane
