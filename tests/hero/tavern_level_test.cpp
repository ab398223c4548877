/*
 * Checks how finished tasks, counted by star, raise the tavern's level, and how a task's end time
 * gives its state. The fixture puts log rows into the store, and Climbed runs a new TavernLevel
 * over them and over the overridden table of needs.
 */
#include "hero/tavern/tavern_common.h"

#include "proto/item_records.h"
#include "tests/support/store/store_fixture.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using hero::TavernLevel;

class TavernLevels : public test::StoreTest {
 protected:
  static void Finished(int star, int number) {
    Put(proto::PubTaskLog{.star = star, .number = number});
  }
  // Each call gathers afresh, so a test can change the table or the rows and ask again.
  static int Climbed() {
    TavernLevel level;
    level.Gather();
    level.Climb();
    return level.nowstarnum;
  }
};

TEST_F(TavernLevels, TheClimbStopsAtTheFirstLevelWhoseNeedsAreNotMet) {
  sample::Override("PubUpgradeConds", R"({"2": [{"star": 1, "finishNumber": 5}],
    "3": [{"star": 1, "finishNumber": 20}, {"star": 2, "finishNumber": 5}]})");
  Finished(1, 12);
  Finished(2, 3);
  // The 12 one-star tasks cover the 5 that level 2 needs, but not the 20 for level 3.
  EXPECT_EQ(Climbed(), 2);
}

TEST_F(TavernLevels, TheTopLevelKeepsItselfWhenItsOwnNeedsAreMet) {
  sample::Override("PubUpgradeConds",
                   R"({"2": [{"star": 1, "finishNumber": 5}, {"star": 2, "finishNumber": 1}]})");
  Finished(1, 7);
  Finished(2, 1);
  EXPECT_EQ(Climbed(), 2);
}

TEST_F(TavernLevels, WithoutFinishedTasksOrTablesTheTavernIsAtLevelOne) {
  sample::Override("PubUpgradeConds", R"({"2": [{"star": 1, "finishNumber": 5}]})");
  EXPECT_EQ(Climbed(), 1);
  sample::Override("PubUpgradeConds", R"({})");
  Finished(1, 50);
  EXPECT_EQ(Climbed(), 1);
}

TEST_F(TavernLevels, ALevelBelowOneStartsFromOne) {
  sample::Override("PubUpgradeConds", R"({"2": [{"star": 1, "finishNumber": 5}]})");
  for (int start : {0, -3}) {
    // The level is both input and result: 0 and -3 count as 1, then the 5 just meets the need of
    // level 2.
    int level = start;
    hero::TavernCommon::OnLevelUp(5, 0, level);
    EXPECT_EQ(level, 2) << start;
  }
}

TEST_F(TavernLevels, ATaskIsRunningUntilItsEndAndFinishedFromThen) {
  const proto::PubTask waiting{.endTime = 0};
  const proto::PubTask running{.endTime = 101};
  // An end equal to the present second is already finished.
  const proto::PubTask done{.endTime = 100};
  EXPECT_EQ(hero::StateOf(waiting, 100), hero::PubTaskState::NotStarted);
  EXPECT_EQ(hero::StateOf(running, 100), hero::PubTaskState::Running);
  EXPECT_EQ(hero::StateOf(done, 100), hero::PubTaskState::Finished);
}

}  // namespace
}  // namespace torvane
