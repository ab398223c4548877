// What the event controllers call back into, on the page that asked, once the server has answered.
// A page implements its interface; the controller finds it as the current or an open view:
//
//   class DailyRewardNewView : public BaseView<UIDailyRewardNew>, public SignInPage { ... };
//   if (const auto page = GetCurrentView<SignInPage>()) page->RefreshData();
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "proto/common.h"
#include "proto/event.h"
#include "proto/rank.h"
#include "proto/user_info.h"

namespace torvane {
class Params;
namespace toolkit {
class Widget;
}

namespace activity {

class BattlePassPage {
 public:
  // A claim or a purchase was refused: what the page showed at the tap comes back from the store.
  virtual void RedrawFromStore() = 0;

 protected:
  ~BattlePassPage() = default;
};

class SignInPage {
 public:
  virtual void RefreshData() = 0;

 protected:
  ~SignInPage() = default;
};

class OnlineRewardPage {
 public:
  // The pack was taken: the page closes.
  virtual void GetRewardCallBack() = 0;

 protected:
  ~OnlineRewardPage() = default;
};

class CalendarPage {
 public:
  // Flies the things of the day named by the sent bag's "index".
  virtual void GetThingFly(const Params& sent) = 0;

 protected:
  ~CalendarPage() = default;
};

class TimeLimitChoosePage {
 protected:
  ~TimeLimitChoosePage() = default;
};

class ExchangePage {
 public:
  // An exchange was made: the row named by the sent bag's "awardId" flies what it gave.
  virtual void OnExchanged(const Params& sent) = 0;

 protected:
  ~ExchangePage() = default;
};

class MoonAwardPage {
 public:
  // Flies the festival's bonus thing from its icon.
  virtual void OnGet() = 0;

 protected:
  ~MoonAwardPage() = default;
};

// A row of the moon festival's exchanges: flies its target thing from its icon.
class MoonExchangeRow {
 public:
  virtual void OnGet() = 0;

 protected:
  ~MoonExchangeRow() = default;
};

class ChessPiecePage {
 public:
  // Flies its awards when the sent bag names its own event and award.
  virtual void GetThingFly(const Params& sent) = 0;

 protected:
  ~ChessPiecePage() = default;
};

class DailyTaskPage {
 public:
  // A task was claimed: its points fly from the row named by the sent bag's "awardId".
  virtual void OnTaskClaimed(const Params& sent) = 0;

 protected:
  ~DailyTaskPage() = default;
};

// A page whose chests show open as soon as they are tapped.
class TargetChestPage {
 public:
  // The server refused to open one: the chests are drawn again from the records.
  virtual void RedrawChests() = 0;

 protected:
  ~TargetChestPage() = default;
};

class SevenDayPage {
 public:
  // Flies the final pack and plays the final hero's effect.
  virtual void GetKindomsReward() = 0;

 protected:
  ~SevenDayPage() = default;
};

// The pages of the wheel and the board games.

class LuckyWheelPage {
 public:
  // Hides the item tip layer and starts the idle turning again.
  virtual void ResumeInitWheel() = 0;
  virtual void PlayWheelCallBack(const std::vector<proto::ThingInfo>& things) = 0;
  virtual void RefreshWheelCallBack() = 0;
  virtual void _enablePlayGame(bool enabled) = 0;
  virtual void PopRecord(const std::vector<Ptr<proto::WheelLog>>& wheelLogs) = 0;
  // Null when nobody has won the final prize.
  virtual void WheelLotteryInfo(const proto::UserInfo* userInfo) = 0;
  // Flies the thing from the middle of the guarantee widget; the widget may be null.
  virtual void GetWheelGuaranteeAwardCallBack(const std::string& thingId,
                                              toolkit::Widget* guaranteeIcon) = 0;

 protected:
  ~LuckyWheelPage() = default;
};

class PoolPartyPage {
 public:
  virtual void CritEffect(int critRatio) = 0;
  virtual void RefleshBucketNum() = 0;
  virtual void WaterDiamondRewards(bool useDiamond) = 0;

 protected:
  ~PoolPartyPage() = default;
};

class SnowmanPage {
 public:
  virtual void CritEffect(int critRatio) = 0;
  virtual void WaterDiamondRewards() = 0;

 protected:
  ~SnowmanPage() = default;
};

class DragonHuntEnterPage {
 public:
  // Null when nobody has hunted this week.
  virtual void GetWeekStar(const proto::RankPerson* weekStar) = 0;

 protected:
  ~DragonHuntEnterPage() = default;
};

class ChessBoardPage {
 public:
  virtual void GetThingFly(const Params& sent) = 0;

 protected:
  ~ChessBoardPage() = default;
};

class RollDicePage {
 public:
  virtual void AfterRollDice(int number) = 0;
  // The roll was refused, and its reason told: the dice may be rolled again.
  virtual void RollDiceFailed() = 0;

 protected:
  ~RollDicePage() = default;
};

}  // namespace activity
}  // namespace torvane
