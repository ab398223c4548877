// The requests of the events' pages. A page sends a command; the operation bound to it reads the
// bag, makes its local check, sends the request, and on success calls back into the page that
// asked when that page is still on top (activity/page_callbacks.h).
//
//   SendCommand(CommandType::RECEIVE_SIGLE_AWARD);
//   SendCommand(CommandType::GET_EVENT_AWARD, {{kEid, eid}, {kEventId, id}, {kAwardId, "0"}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane::activity {

// The wheel, sign-in, online pack, alliance festival, custom pack, pool party, dragon hunt,
// calendar, chess board and dice requests.
class ActivityController : public BaseController {
 public:
  static void Register();

  void PlayWheelFunc(const Params& params);
  void AutoRefreshWheelFunc();
  void RefreshWheelFunc();
  void GetWheelLatestLogFunc();
  void WhoGetFinalReward();
  void GetWheelGuaranteeAward(const Params& params);
  void ReceiveSignAwardFunc();
  void ReceiveSignCumulativeAwardFunc(const Params& params);
  void ReceiveOnlinePackFunc();
  void StartQuestFunc(const Params& params);
  void CollectQuestPointFunc();
  void CollectQuestBonusPointFunc();
  void AbortQuestFunc();
  void DeleteQuestFunc(const Params& params);
  void BuyBonusQuestFunc();
  void CollectUnionFestAwardFunc(const Params& params);
  void SaveDiyPurChaseThing(const Params& params);
  void AddWaterToPool(const Params& params);
  void SendOpenTrainDragonActivity();
  void SendEnterTrainDragonGame(const Params& params);
  void SendTrainDragonGameEnd(const Params& params);
  void SendGetCalendarAward(const Params& params);
  void SendGetChessBoardReward(const Params& params);
  void SendRollDice();

  // What a paid refresh of the wheel costs after `refreshes` of them.
  static int64_t WheelRefreshCost(int32_t refreshes);
};

// The player's claims of event awards and of the battle pass.
class UserController : public BaseController {
 public:
  static void Register();

  void GetEventAwardFunc(const Params& params);
  void GetTargetChestAwardFunc(const Params& params);
  void GetTrailOfKingdomsSpecialAward(const Params& params);
  void CollectBattlePassPoint(const Params& params);
  void BuyBattlePassPoint();
  void CollectBattlePassAward(const Params& params);
};

}  // namespace torvane::activity
