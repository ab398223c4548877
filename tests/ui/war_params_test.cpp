/*
 * Checks how WarParams is filled for each kind of battle and how a hunt's result is rewritten for
 * a boost. Hunt() builds a round from plain numbers and Turns() reads one back in the same form,
 * so each case can state its input and outcome as lists. No stage or fixture is needed, since only
 * data is touched.
 */
#include <gmock/gmock.h>

#include "ui/ports/war_scene.h"

namespace torvane {
namespace {

using testing::ElementsAreArray;
using WarParams = WarSceneLogic::WarParams;

// A hunt's first round: the monster of `original` ends on `survive`, and its team reports
// `turns` after each turn (a negative count stands for a turn without a defence team).
WarSceneLogic::RoundList Hunt(int32_t original, int32_t survive, std::vector<int32_t> turns) {
  auto round = MakePtr<proto::RoundBattleResultData>();
  round->defenceSide = MakePtr<proto::BattleResultSide>();
  round->defenceSide->soldiers.push_back(MakePtr(
      proto::BattleSoldier{.configId = "17000002", .original = original, .survive = survive}));
  for (const int32_t count : turns) {
    auto turn = MakePtr<proto::BattleTurn>();
    // A negative count leaves the turn's list of teams empty; Turns() gives such a turn back as
    // -1.
    if (count >= 0) {
      turn->defenceTurnTeams.push_back(MakePtr(
          proto::BattleTurnTeam{.teamId = proto::BattleTeamId::TEAM_SIEGE_1, .survive = count}));
    }
    round->battleTurns.push_back(turn);
  }
  return {round};
}

std::vector<int32_t> Turns(const WarParams& params) {
  std::vector<int32_t> counts;
  for (const auto& turn : (*params.BattleDatas)[0]->battleTurns) {
    counts.push_back(turn->defenceTurnTeams.empty() ? -1 : turn->defenceTurnTeams[0]->survive);
  }
  return counts;
}

TEST(WarParams, AHuntShowsTheMonstersLossesAsLargeAsItsBoost) {
  struct Case {
    int boost;
    int32_t survive;
    std::vector<int32_t> reported;
    int32_t shownSurvive;
    std::vector<int32_t> shown;
  };
  // The original count is 1000 throughout. With boost 3 the loss of 100 becomes 300, leaving 700,
  // and the turns' losses of 40, 70 and 100 become 120, 210 and 300. With boost 20 the loss would
  // pass 1000, so the factor is held to 1000 / 100 = 10: the turns lose 400, 700 and 1000 and
  // still fall evenly to 0.
  const Case cases[] = {
      {3, 900, {960, 930, 900}, 700, {880, 790, 700}},
      {1, 900, {960, 930, 900}, 900, {960, 930, 900}},
      {2, 1000, {1000, 1000}, 1000, {1000, 1000}},  // no loss
      {20, 900, {960, 930, 900}, 0, {600, 300, 0}},
      {3, 900, {960, -1, 900}, 700, {880, -1, 900}},  // the walk stops at a turn without a team
      {3, 0, {500, 0}, 0, {500, 0}},                  // a monster with no survivors is left
  };
  for (const Case& c : cases) {
    WarParams params;
    // Set beforehand to show that InitHunt leaves it alone.
    params.SelfUid = 5;
    params.InitHunt(Hunt(1000, c.survive, c.reported), c.boost, 12);
    EXPECT_EQ(params.WarType, WarSceneLogic::WarType::HUNT);
    EXPECT_EQ(params.MonsterLevel, 12);
    EXPECT_EQ(params.SelfUid, 5);
    EXPECT_EQ((*params.BattleDatas)[0]->defenceSide->soldiers[0]->survive, c.shownSurvive)
        << "boost " << c.boost;
    EXPECT_THAT(Turns(params), ElementsAreArray(c.shown)) << "boost " << c.boost;
  }
}

TEST(WarParams, EachBattleTypeSetsItsOwnFields) {
  WarParams params;
  params.SelfUid = 9;
  params.InitBabarian({});
  EXPECT_EQ(params.WarType, WarSceneLogic::WarType::BABARIAN);
  EXPECT_EQ(params.SelfUid, 9);
  EXPECT_TRUE(params.ChallengeStage.empty());

  params.InitChallenge({}, "33010001");
  EXPECT_EQ(params.SelfUid, 0);
  EXPECT_EQ(params.ChallengeStage, "33010001");

  // InitChallenge has just cleared the uid, so it is set again; otherwise the 0 after InitArena
  // would prove nothing.
  params.SelfUid = 9;
  const auto round = MakePtr<proto::RoundBattleResultData>();
  params.InitArena(round, true, false, -3, 40, true);
  EXPECT_EQ(params.WarType, WarSceneLogic::WarType::ARENA);
  EXPECT_EQ(params.SelfUid, 0);
  // InitArena takes a single round and wraps it in a list of one, holding the same object and not
  // a copy.
  ASSERT_EQ(params.BattleDatas->size(), 1u);
  EXPECT_EQ((*params.BattleDatas)[0], round);
  EXPECT_EQ(params.NumChange, -3);
  EXPECT_EQ(params.DiamondNum, 40);
  EXPECT_TRUE(params.IsAttack && params.IsHasLottery && !params.IsWin);
}

}  // namespace
}  // namespace torvane
