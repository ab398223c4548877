// The battle scene, for the features that replay a battle: the report, the campaign, the arena, the
// jungle and the hunts.
//
//   auto& params = WarSceneLogic::warParams() = MakePtr<WarSceneLogic::WarParams>();
//   params->InitHunt(reply.roundBattleResultDatas, huntBoost, monsterLevel);
//   UICommon::GotoWar(true);
//
// The parameters outlive the switch to the battle scene, which reads nothing else, and are dropped
// when the scene ends, unless it is being played again. Find<WarSceneLogic>() is the running
// battle, null in every other scene.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "base/ptr.h"
#include "proto/battle.h"
#include "ui/ports/life_cycle.h"

namespace torvane {

// What a battle hands the stage and arena result view (ViewId::ChallengeResultView).
inline constexpr ParamKey<bool> kIsArena{"isArena"};
inline constexpr ParamKey<bool> kIsAttack{"isAttack"};
inline constexpr ParamKey<bool> kIsWin{"isWin"};
inline constexpr ParamKey<bool> kIsHasLottery{"isHasLottery"};
inline constexpr ParamKey<int> kNumChange{"numChange"};
inline constexpr ParamKey<Ptr<std::vector<Ptr<proto::RoundBattleResultData>>>> kResultDatas{
    "resultDatas"};
inline constexpr ParamKey<int> kDiamondNum{"DiamondNum"};
inline constexpr ParamKey<std::string> kNextStage{"nextStage"};

class WarSceneLogic : public PausableBattle {
 public:
  enum class WarType { NORMAL = 0, HUNT = 1, BABARIAN = 2, CHALLENGE = 3, ARENA = 4 };

  using RoundList = std::vector<Ptr<proto::RoundBattleResultData>>;

  class WarParams {
   public:
    // False while the battle screen plays the same battle again.
    bool clearOnDestroy = true;
    // The rounds in playing order; null when there is nothing to play.
    Ptr<RoundList> BattleDatas;
    // The player whose side the battle is seen from; 0 for the logged-in player.
    int64_t SelfUid = 0;
    std::string ChallengeStage;
    WarSceneLogic::WarType WarType = WarSceneLogic::WarType::NORMAL;
    // Above 0 for a hunt: the screen shows the monster's level.
    int MonsterLevel = 0;
    // Of an arena fight.
    bool IsAttack = false;
    bool IsWin = false;
    bool IsHasLottery = false;
    int NumChange = 0;  // the old rank less the new
    int DiamondNum = 0;

    void InitNormal(RoundList battleDatas, int64_t selfUid);
    // Shows the monster's losses `huntBoost` times as large, as the hunt's boost counts them.
    void InitHunt(RoundList battleDatas, int huntBoost, int monsterLevel);
    void InitBabarian(RoundList battleDatas);
    void InitChallenge(RoundList battleDatas, std::string challengeStage);
    void InitArena(Ptr<proto::RoundBattleResultData> battleData, bool isAttack, bool isWin,
                   int numChange, int diamondNum, bool isHasLottery);
    // Ends an arena replay on the arena's result.
    void showArenaResult() const;
  };

  // What the next battle scene plays.
  static Ptr<WarParams>& warParams();

  // Also what going to the background does, which sets the time scale to 0 itself.
  void Pause() override = 0;
  void Resume() override = 0;
  // Turns are being played.
  virtual bool IsRun() const = 0;

 protected:
  ~WarSceneLogic() = default;
};

}  // namespace torvane
