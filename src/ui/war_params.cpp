/*
 * Holds the parameters of the battle scene and fills them for each kind of battle. An Init method
 * stores the rounds and the kind, and sets only the other fields that its kind needs; the rest
 * keep their earlier values. Hunts also have their losses rescaled before the scene reads them.
 * The arena result view is opened from the values that InitArena stored.
 */
#include "base/numbers.h"
#include "base/registry.h"
#include "ui/ports/war_scene.h"
#include "ui/views.h"

namespace torvane {
namespace {

struct WarParamsSlot {
  Ptr<WarSceneLogic::WarParams> params;
};

// The monster's real losses in the first round, shown `huntBoost` times as large; each turn's count
// falls by the same factor, and the last turn ends on the new total.
void RescaleHuntLosses(WarSceneLogic::RoundList& rounds, int huntBoost) {
  if (huntBoost < 2 || rounds.empty() || !rounds[0] || !rounds[0]->defenceSide) return;
  proto::RoundBattleResultData& round = *rounds[0];
  auto& soldiers = round.defenceSide->soldiers;
  // A monster with no survivors has nothing left to lose, so its counts stay as they are.
  if (soldiers.empty() || !soldiers[0] || soldiers[0]->survive < 1) return;
  proto::BattleSoldier& monster = *soldiers[0];
  const int32_t original = monster.original;
  const int64_t loss = int64_t{original} - monster.survive;
  // The loss cannot exceed the original count. With 1000 monsters, 900 survivors and a boost of 3,
  // the loss of 100 is shown as 300 and 700 survive; a boost of 20 would give 2000, which is cut
  // to 1000.
  const int32_t shown = std::min(Saturate<int32_t>(int64_t{huntBoost} * loss), original);
  monster.survive = Saturate<int32_t>(int64_t{original} - shown);
  // Without a loss there is nothing to scale, and the rate below would divide by zero.
  if (loss == 0) return;
  // Taken from the capped loss, so it can be less than `huntBoost`: 1000 / 100 gives 10 in the
  // case of the boost of 20.
  const float rate = static_cast<float>(shown) / static_cast<float>(loss);
  int32_t previousOld = original, previousNew = original;
  for (size_t i = 0; i < round.battleTurns.size(); ++i) {
    const auto& turn = round.battleTurns[i];
    if (!turn || turn->defenceTurnTeams.empty() || !turn->defenceTurnTeams[0]) return;
    proto::BattleTurnTeam& team = *turn->defenceTurnTeams[0];
    const int32_t old = team.survive;
    // Scales the fall since the turn before. At a rate of 3, turns of 950 and 900 out of 1000
    // become 1000 - 3 * 50 = 850 and 850 - 3 * 50 = 700.
    const int32_t fresh = RoundToInt(static_cast<float>(previousNew) -
                                     rate * static_cast<float>(int64_t{previousOld} - old));
    // Rounding in each turn can add up, so the last one takes the round's total instead of its own
    // result.
    team.survive = i + 1 == round.battleTurns.size() ? monster.survive : fresh;
    previousNew = fresh;
    previousOld = old;
  }
}

}  // namespace

// Returns the slot itself, so a caller can replace the parameters through the reference.
Ptr<WarSceneLogic::WarParams>& WarSceneLogic::warParams() { return Inst<WarParamsSlot>().params; }

void WarSceneLogic::WarParams::InitNormal(RoundList battleDatas, int64_t selfUid) {
  BattleDatas = MakePtr<RoundList>(std::move(battleDatas));
  SelfUid = selfUid;
  WarType = WarSceneLogic::WarType::NORMAL;
}

void WarSceneLogic::WarParams::InitHunt(RoundList battleDatas, int huntBoost, int monsterLevel) {
  BattleDatas = MakePtr<RoundList>(std::move(battleDatas));
  WarType = WarSceneLogic::WarType::HUNT;
  MonsterLevel = monsterLevel;
  // Changes the round objects in place, after the list has moved into BattleDatas. Passing the
  // same rounds in again would scale them twice.
  RescaleHuntLosses(*BattleDatas, huntBoost);
}

void WarSceneLogic::WarParams::InitBabarian(RoundList battleDatas) {
  BattleDatas = MakePtr<RoundList>(std::move(battleDatas));
  WarType = WarSceneLogic::WarType::BABARIAN;
}

void WarSceneLogic::WarParams::InitChallenge(RoundList battleDatas, std::string challengeStage) {
  SelfUid = 0;
  ChallengeStage = std::move(challengeStage);
  BattleDatas = MakePtr<RoundList>(std::move(battleDatas));
  WarType = WarSceneLogic::WarType::CHALLENGE;
}

void WarSceneLogic::WarParams::InitArena(Ptr<proto::RoundBattleResultData> battleData,
                                         bool isAttack, bool isWin, int numChange, int diamondNum,
                                         bool isHasLottery) {
  NumChange = numChange;
  IsAttack = isAttack;
  IsWin = isWin;
  IsHasLottery = isHasLottery;
  // A single battle is stored as a list of one, the same shape as for the other kinds.
  BattleDatas = MakePtr<RoundList>(RoundList{std::move(battleData)});
  SelfUid = 0;
  DiamondNum = diamondNum;
  WarType = WarSceneLogic::WarType::ARENA;
}

void WarSceneLogic::WarParams::showArenaResult() const {
  OpenFull(ViewId::ChallengeResultView, {{kIsArena, true},
                                         {kIsAttack, IsAttack},
                                         {kIsWin, IsWin},
                                         {kIsHasLottery, IsHasLottery},
                                         {kNumChange, NumChange},
                                         {kResultDatas, BattleDatas},
                                         {kDiamondNum, DiamondNum}});
}

}  // namespace torvane
