/*
 * Checks how often a stage can be swept: it must be sweepable, already passed and payable with
 * recovered energy, and the day's limit must leave room. Tests start from the fixture's common
 * state and change energy, VIP level or the sweep record.
 */
#include "rules/sweep_rules.h"

#include "config/tables/challenge.h"
#include "core/game_utils.h"
#include "tests/rules/row_ids.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace MainCommon;

class Sweeps : public test::StoreTest {
 protected:
  Sweeps() {
    sample::Override("Constants", R"({"originalEnergy": 100, "originalEnergyRecover": 12})");
    sample::Override("UserVipLevel", R"([{"dailySweepTimes": 3}, {"dailySweepTimes": 0}])");
    sample::Override("ChallengeStage", R"({"$defaults": {"canSweep": 1, "sweepEnergy": 6},
      "late": {"orderNum": 5}, "early": {"orderNum": 2}, "boss": {"orderNum": 1, "canSweep": 0}})");
    // Passing "early" covers orderNum up to 2, so "boss" is passed but not sweepable, and "late"
    // is not reached. Energy 25 at 6 a sweep pays for four.
    Data::UserChallengeLog()->stage = "early";
    Put(proto::UserResource{.energy = 25, .energyRecoverTime = Now()});
  }

  static const config::ChallengeStage& Stage(const char* id) {
    return *Config::ChallengeStageHash()[id];
  }
};

TEST_F(Sweeps, EnergyComesBackUpToTheLimit) {
  // Twelve an hour is one per 300 seconds: 1799 seconds give 5, a start in the future gives none,
  // and 120 stays above the limit without growing.
  for (const auto& [stored, elapsed, energy] :
       {std::tuple{10, 1799, 15}, {10, -500, 10}, {10, 86400, 100}, {120, 3600, 120}}) {
    Put(proto::UserResource{.energy = stored, .energyRecoverTime = Now() - elapsed});
    EXPECT_EQ(GetMopUpEnergy(), energy);
    EXPECT_EQ(IsEnergyFull(), energy >= 100);
  }
}

TEST_F(Sweeps, AStageMustBePassedAndAffordable) {
  EXPECT_EQ(test::RowIds(GetMopUpConfigSortedList()), "early late");
  EXPECT_TRUE(IsMopUpOpen());
  EXPECT_EQ(IsCanMopUp(Stage("boss")), MopUp::NotSweepable);
  EXPECT_EQ(IsCanMopUp(Stage("late")), MopUp::NotPassed);
  EXPECT_EQ(GetCanMopUpCount(Stage("early")), 3);
  // Level 0 allowed three a day; the 0 in this level's row means no limit, leaving the four that
  // energy pays for.
  Data::User()->vipLevel = 1;
  EXPECT_EQ(GetCanMopUpCount(Stage("early")), 4);
  Data::UserResource()->energy = 5;
  EXPECT_EQ(IsCanMopUp(Stage("early")), MopUp::NoEnergy);
}

// The test without the day's count numbers its refusals from -1 up: low energy -2, not passed -3.
TEST_F(Sweeps, TheSimpleTestHasItsOwnCodes) {
  EXPECT_EQ(static_cast<int>(IsCanMopUpSimple(Stage("boss"))), -1);
  EXPECT_EQ(static_cast<int>(IsCanMopUpSimple(Stage("late"))), -3);
  EXPECT_EQ(static_cast<int>(IsCanMopUpSimple(Stage("early"))), 1);
  Data::UserResource()->energy = 5;
  EXPECT_EQ(static_cast<int>(IsCanMopUpSimple(Stage("early"))), -2);
  // The full check's -3 is low energy, not an unpassed stage, so the two sets of codes must not be
  // mixed.
  EXPECT_EQ(static_cast<int>(IsCanMopUp(Stage("early"))), -3);
}

TEST_F(Sweeps, TheDaysCountAppliesOnceTheRecordsAreRequested) {
  const auto record =
      Put(proto::ChallengeSweep{.stage = "early", .times = 4, .recordDay = GameUtils::TodayUTC()});
  EXPECT_TRUE(HasCanMopUpStage());
  // Before this call today's four sweeps are ignored; afterwards they use up the limit of 3. A
  // record of another day counts as none.
  InitMopUpData();
  EXPECT_FALSE(HasCanMopUpStage());
  EXPECT_EQ(GetCanMopUpCount(Stage("early")), 0);
  record->recordDay = "20200101";
  EXPECT_EQ(GetMopUpTimes(Stage("early")), 3);
}

}  // namespace
}  // namespace torvane
