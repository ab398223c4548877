/*
 * Checks which quests are listed, recommended and named, and what timed tasks pay.
 * Inst<QuestCommon>() keeps a catalogue built from the Task table: claimed rows leave it, and a
 * new uid or language has it built again, so a test sets its rows before it asks. GetDicLordTask
 * sorts the rest into a recommended quest, waiting awards and categories, while GetRecommendTask
 * weighs quests and awards against each other. The timed-task functions are static and work
 * without the catalogue.
 */
#include "rules/quest_common.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "config/tables/quests.h"
#include "core/locale.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using BuildingState = proto::Building::BuildingState;

class QuestRules : public test::StoreTest {
 protected:
  QuestRules() {
    sample::Override("BuildingIds", R"({"castleId": "castle", "barracksId": "barracks"})");
    sample::Override("Building", R"({"castle": {"name": "Castle"}, "farm": {"name": "Farm"},
                                     "barracks": {"name": "Barracks"}})");
    sample::Override("TaskFinishHashIds", R"({"buildingsId": "buildings"})");
    sample::Override("TaskCategory", R"({"2": {"title": "Army"}, "1": {"title": "City",
                                         "text": "Build the {0} to level {1}"}})");
    // The catalogue belongs to this uid; a test that needs a fresh one changes it.
    Data::User()->uid = 7;
  }

  // Rows "a" ... by descending OrderNum, all of category 1 unless said otherwise.
  static void Tasks(const std::string& rows) { sample::Override("Task", rows); }

  static void Finished(const char* tid, bool claimed = false) {
    Put(proto::Task{.tid = tid, .receiveAward = claimed});
  }

  static std::vector<std::pair<std::string, std::vector<std::string>>> Groups() {
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    for (const auto& group : Inst<QuestCommon>().GetDicLordTask()) {
      auto& [key, ids] = groups.emplace_back(group.key, std::vector<std::string>{});
      for (const auto& entry : group.entries) ids.push_back(entry.row->Id);
    }
    return groups;
  }

  static std::string Recommended() {
    const auto task = Inst<QuestCommon>().GetRecommendTask();
    return task ? task->Id : "none";
  }
};

TEST_F(QuestRules, TheLordsListRecommendsThenOffersAwardsThenCategories) {
  Tasks(R"({
    "a": {"type": "1", "orderNum": 90}, "b": {"type": "1", "orderNum": 80},
    "c": {"type": "2", "orderNum": 70}, "d": {"type": "1", "orderNum": 60},
    "e": {"type": "1", "orderNum": 50}, "f": {"type": "1", "orderNum": 40},
    "g": {"type": "1", "orderNum": 30}, "h": {"type": "1", "orderNum": 20},
    "i": {"type": "1", "orderNum": 10}})");
  // With a claimed and b and d waiting for their awards, c is the highest open quest. Its category
  // 2 vanishes because it held nothing else. The awards come by orderNum, not in the order they
  // were stored.
  Finished("a", true);
  Finished("d");
  Finished("b");
  EXPECT_THAT(Groups(), ElementsAre(Pair("recommendCategory", ElementsAre("c")),
                                    Pair("completeCategory", ElementsAre("b", "d")),
                                    Pair("1", ElementsAre("e", "f", "g", "h", "i"))));
  // The claimed row has left the catalogue for good.
  EXPECT_EQ(Inst<QuestCommon>().ConfigTaskList().size(), 8u);
}

TEST_F(QuestRules, AFinishedAwardIsListedEvenWithNothingLeftToRecommend) {
  Tasks(R"({"a": {"type": "1", "orderNum": 20}, "b": {"type": "1", "orderNum": 10}})");
  Finished("a");
  Finished("b", true);
  EXPECT_THAT(Groups(), ElementsAre(Pair("completeCategory", ElementsAre("a"))));
  // GetRecommendTask falls back on the award, although the list shows no recommended group.
  EXPECT_EQ(Recommended(), "a");
}

TEST_F(QuestRules, WithEverythingClaimedNothingIsListed) {
  Tasks(R"({"a": {"type": "1", "orderNum": 20}, "b": {"type": "2", "orderNum": 10}})");
  Finished("a", true);
  Finished("b", true);
  EXPECT_THAT(Groups(), IsEmpty());
  EXPECT_EQ(Recommended(), "none");
  EXPECT_FALSE(Inst<QuestCommon>().IsContainFinished());
}

TEST_F(QuestRules, AnAwardOutranksTheNextQuestOnlyWhenItComesStrictlyFirst) {
  // "a" is met, so it is no longer a quest to work on; only its award waits.
  const auto tasks = [](int orderOfA) {
    Tasks(Format(R"({{"a": {{"type": "1", "orderNum": {0}, "finishHash": "buildings",
                             "finishHashSubField": "farm", "finishValue": 1}},
                    "b": {{"type": "1", "orderNum": 50}}}})",
                 orderOfA));
  };
  Put(proto::Building{.bid = "farm", .level = 1});
  Finished("a");
  // At 50 against 50 the open quest b wins; the award needs 51. The uid must change as well,
  // because the catalogue still holds the row with 50.
  tasks(50);
  EXPECT_EQ(Recommended(), "b");
  tasks(51);
  Data::User()->uid = 8;  // a new catalogue
  EXPECT_EQ(Recommended(), "a");
  auto& quests = Inst<QuestCommon>();
  EXPECT_EQ(quests.GetClaimTask(Config::TaskHash().Find("a"))->tid, "a");
  EXPECT_FALSE(quests.GetClaimTask(Config::TaskHash().Find("b")));
  EXPECT_TRUE(quests.IsContainFinished());
}

TEST_F(QuestRules, WorkUnderWayAndFinishedChainsAreSkipped) {
  Tasks(R"({
    "farm2": {"type": "1", "orderNum": 90, "finishHash": "farm", "finishValue": 2},
    "two":   {"type": "1", "orderNum": 80, "finishHash": "buildings",
              "finishHashSubField": "farm", "finishValue": 2},
    "kill5": {"type": "1", "orderNum": 70, "finishHash": "kills", "finishValue": 5,
              "isGradual": 1},
    "kill9": {"type": "1", "orderNum": 60, "finishHash": "kills", "finishValue": 9,
              "isGradual": 1},
    "farm3": {"type": "1", "orderNum": 50, "finishHash": "farm", "finishValue": 3}})");
  // This farm is on its way to level 2, so farm2 is skipped while farm3 stays open. With the
  // second farm it makes two, which meets the row "two".
  Put(proto::Building{.bid = "farm", .level = 1, .state = BuildingState::STATE_UPGRADING});
  Put(proto::Building{.bid = "farm", .level = 1});
  Finished("kill9");  // met, not yet claimed: the lower target of its chain is done too
  // The award's 60 beats farm3's 50 here, while the list below keeps quests and awards in separate
  // groups.
  EXPECT_EQ(Recommended(), "kill9");
  EXPECT_THAT(Groups(), ElementsAre(Pair("recommendCategory", ElementsAre("farm3")),
                                    Pair("completeCategory", ElementsAre("kill9"))));
  EXPECT_EQ(Inst<QuestCommon>().GetHighestScoreBuildingTask()->Id, "farm3");
}

TEST_F(QuestRules, ADeveloperCanForceTheNextRecommendationOnce) {
  Tasks(R"({"a": {"type": "1", "orderNum": 20}, "b": {"type": "1", "orderNum": 10}})");
  auto& quests = Inst<QuestCommon>();
  // The forced id lasts for one answer. An unknown one is used up too: it gives none once, then a
  // comes back.
  quests.ForTestRecommend("b");
  EXPECT_EQ(Recommended(), "b");
  EXPECT_EQ(Recommended(), "a");
  quests.ForTestRecommend("unknown");
  EXPECT_EQ(Recommended(), "none");
  EXPECT_EQ(Recommended(), "a");
}

TEST_F(QuestRules, TitlesNameTheGoalAndTheProgress) {
  // The delimiter json is needed because the first name holds a parenthesis followed by a quote,
  // which would end a plain raw string.
  Tasks(
      R"json({"named": {"type": "1", "name": "Train {0} soldiers ({1}/{2})", "finishHash": "train",
                      "finishValue": 1500},
            "plain": {"type": "1", "finishHash": "farm", "finishValue": 4},
            "broken": {"type": "1", "name": "Odd {3}"}})json");
  // The progress of 2000 is shown as 1,500, held at the goal.
  Put(proto::UserTaskStatistics{.sid = "train", .value = 2000});
  const auto& quests = Inst<QuestCommon>();
  EXPECT_EQ(quests.GetTaskTitle(*Config::TaskHash()["named"]),
            "Train 1,500 soldiers (1,500/1,500)");
  // A row without a name takes its category's text, filled with the Building row's name and the
  // target level.
  EXPECT_EQ(quests.GetTaskTitle(*Config::TaskHash()["plain"]), "Build the Farm to level 4");
  // {3} has no argument, so the text is shown unfilled; FindName likewise gives back an id it does
  // not know.
  EXPECT_EQ(quests.GetTaskTitle(*Config::TaskHash()["broken"]), "Odd {3}");
  EXPECT_EQ(QuestCommon::FindName("nothing"), "nothing");
}

TEST_F(QuestRules, TheCatalogueIsBuiltAgainInAnotherLanguage) {
  Tasks(R"({"a": {"type": "1", "orderNum": 20}, "b": {"type": "1", "orderNum": 10}})");
  Put(proto::Task{.id = 1, .tid = "a", .receiveAward = true});
  EXPECT_EQ(Recommended(), "b");
  // The same id replaces the claimed task, so a is no longer marked as claimed. The catalogue
  // still lacks it until the language changes and the rows are read again.
  Put(proto::Task{.id = 1, .tid = "unknown"});
  EXPECT_EQ(Recommended(), "b");  // pruned for this catalogue's life
  Inst<LocaleManager>().SetLanguage("de");
  EXPECT_EQ(Recommended(), "a");
}

class TimedTaskRules : public QuestRules {
 protected:
  TimedTaskRules() {
    sample::Override("ResourceIds", R"({"expId": "exp", "foodId": "food", "woodId": "wood",
      "rockId": "rock", "ironId": "iron", "crystalId": "crystal", "unionCoinsId": "coins"})");
    sample::Override("TimeTask", R"({"t": {"type": "union", "quality": "blue", "time": 60}})");
    // resourceIndex counts these rows from 0, so 1 is the filled one.
    sample::Override("TimeTaskResourceAward", R"({"blue": [{}, {"exp": 10, "food": 101,
                                                  "wood": 3, "unionCoins": 7}]})");
    // One row for each castle level, starting at level 1.
    sample::Override("TimeTaskCastleLevelRate", R"([{"expRate": 1, "resourceRate": 1},
                                                    {"expRate": 2, "resourceRate": 1.5}])");
  }

  static std::vector<std::pair<std::string, int>> Rewards(const char* type, int index) {
    std::vector<int> amounts;
    const proto::TimeTask task{.type = type, .tid = "t", .resourceIndex = index};
    const auto ids = QuestCommon::GetReWardListById(amounts, task);
    std::vector<std::pair<std::string, int>> rewards;
    // The ids and amounts run side by side; at throws if an amount is missing.
    for (size_t i = 0; i < ids.size(); ++i) rewards.emplace_back(ids[i], amounts.at(i));
    return rewards;
  }
};

TEST_F(TimedTaskRules, RewardsScaleWithTheCastleButAllianceCoinsDoNot) {
  Put(proto::Building{.bid = "castle", .level = 2});
  // Level 2 doubles exp, 10 * 2 = 20, and multiplies the goods by 1.5, cut to whole numbers: 151.5
  // to 151 and 4.5 to 4. The 7 coins stay unscaled and come with the union task, not the interior
  // one.
  EXPECT_THAT(Rewards("union", 1),
              ElementsAre(Pair("exp", 20), Pair("food", 151), Pair("wood", 4), Pair("coins", 7)));
  EXPECT_THAT(Rewards("interior", 1),
              ElementsAre(Pair("exp", 20), Pair("food", 151), Pair("wood", 4)));
  EXPECT_THAT(Rewards("union", 2), IsEmpty());  // no such row
}

TEST_F(TimedTaskRules, ACastleBeyondTheRatesEarnsNothing) {
  Put(proto::Building{.bid = "castle", .level = 3});
  // Level 3 has no rate row, and even the unscaled coins are lost; the thingId is still listed.
  EXPECT_THAT(Rewards("union", 1), IsEmpty());
  proto::TimeTask task{.type = "union", .tid = "t", .resourceIndex = 1, .thingId = "potion"};
  EXPECT_THAT(QuestCommon::GetTimeTaskRewardList(task), ElementsAre("potion"));
}

TEST_F(TimedTaskRules, StartedTasksComeFirstNewestFirst) {
  Put(proto::TimeTask{.id = 1, .type = "union"});
  Put(proto::TimeTask{.id = 2, .type = "union", .startTime = 5});
  Put(proto::TimeTask{.id = 3, .type = "interior"});
  Put(proto::TimeTask{.id = 4, .type = "union"});
  Put(proto::TimeTask{.id = 5, .type = "union", .startTime = 9});
  std::vector<int64_t> ids;
  for (const auto& task : QuestCommon::GetQuestIds("union")) ids.push_back(task->id);
  // Started tasks go by descending startTime, 9 before 5, and the others by id; 3 is of another
  // type.
  EXPECT_THAT(ids, ElementsAre(5, 2, 1, 4));
  EXPECT_TRUE(QuestCommon::IsDoingTask("union"));
  EXPECT_FALSE(QuestCommon::IsDoingTask("interior"));
}

TEST_F(TimedTaskRules, VipLevelsFinishTasksByThemselves) {
  sample::Override("VIPUnlockIds", R"({"interiorTaskAutoFinishId": "in",
                                       "unionTaskAutoFinishId": "un"})");
  sample::Override("VIPUnlock", R"({"in": {"unlockLevel": 3}, "un": {"unlockLevel": 5}})");
  Data::User()->vipLevel = 4;
  // Level 4 lies between the two unlock levels, 3 for interior and 5 for union.
  EXPECT_TRUE(QuestCommon::IsAutoFinish("interior"));
  EXPECT_FALSE(QuestCommon::IsAutoFinish("union"));
}

}  // namespace
}  // namespace torvane
