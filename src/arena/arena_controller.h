// The arena's commands: buying a boost, replaying a battle of the log, buying in the arena's shop,
// setting the defence and challenging an opponent. The other arena requests are sent by the screens
// that show their answers. A challenge's reply starts the replay and leaves the facts that the
// arena screen shows on its return.
//
//   SendCommand(CommandType::ARENA_CHALLENGE, bag);  // the bag of ChallengeView
//
// Threads: main thread only.
#pragma once

#include <string_view>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "proto/fwd.h"
#include "ui/base_controller.h"

namespace torvane::arena {

class ArenaController : public BaseController {
 public:
  static void Register();

  void RequestBuyBuff(const Params& params);
  void RequestBattleInfo(const Params& params);
  void RequestBuyGoods(const Params& params);
  void SetColosseumStationFunc(const Params& params);
  void ArenaChallengeFunc(const Params& params);

  // "sid,count," pieces; a piece without a count is left out.
  static std::vector<Ptr<proto::SoldierData>> ParseSoldiers(std::string_view soldiers);
  // Of a challenge's battle: whether the player attacked, and whether the player won.
  static bool IsAttack(const proto::RoundBattleResultData& battle, int64_t uid);
  static bool IsWin(const proto::RoundBattleResultData& battle, int64_t uid);
};

// What the last successful challenge left for the arena screen, which takes it when it comes back
// from the replay: Inst<AfterChallenge>().
struct AfterChallenge {
  bool afterChallenge = false;
  bool hasLotteryTicketAfterChallenge = false;
  // Null until the first successful challenge of the run.
  Ptr<std::vector<Ptr<proto::ColosseumUserInfo>>> opponentsAfterChallenge;
};

}  // namespace torvane::arena
