/*
 * Plays through the quest window: claiming awards, jumping to a quest's building, and starting,
 * speeding up and dealing again the timed tasks. The tests tap the window's buttons by path, wait
 * for the server's answer, and then compare the client's data with values read beforehand. Those
 * values must be taken before the tap, since the answer changes the records. A timed task goes
 * from started to past its end to claimed, and its record is gone once it is claimed or completed.
 */
#include "config/tables/quests.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "engine/sound.h"
#include "proto/growth_records.h"
#include "proto/task.h"
#include "rules/lists.h"
#include "rules/quest_common.h"
#include "tests/support/game/game.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

using Quests = test::GameTest;

// Null when every award has been taken.
Ptr<proto::Task> Unclaimed() {
  return FirstWhere(Data::Tasks(), [](const auto& task) { return !task->receiveAward; });
}

// Null once the task is claimed or completed, which the tests use as the sign that it is over.
Ptr<proto::TimeTask> TimedTask(int64_t id) { return Data::TimeTaskById(id); }

// Starts the first of the timed tasks and opens its speed-up; returns its id.
int64_t OpenTheSpeedUpOfAStartedTask(test::Game& game) {
  game.Open(ViewId::MainQuestView, {{kTab, 1}});
  // The first id here is taken to be the task in row 0 of the list, the one started next.
  const int64_t id = QuestCommon::GetQuestIds("interior").front()->id;
  game.Tap("cdQuestList/0/startButton");
  game.Wait(1);
  game.Tap("cdQuestList/0/speedButton");
  game.Wait(1);
  return id;
}

TEST_F(Quests, AClaimedAwardPaysAndLeavesTheList) {
  const auto waiting = Unclaimed();
  ASSERT_TRUE(waiting);
  const int power = Data::UserPower()->taskPower;
  game.Open(ViewId::MainQuestView);
  game.See("Ready to Claim");
  // Group 1 holds the award that is ready; the recommended quest is in group 0.
  game.Tap("LordQuestList/1/questList/0/claimButton");
  game.Wait(1);
  game.See("Claimed!");
  EXPECT_TRUE(Data::TaskById(waiting->id)->receiveAward);
  // The award adds exactly the power given in the quest's table row.
  EXPECT_EQ(Data::UserPower()->taskPower, power + Config::TaskHash()[waiting->tid]->Power);
  EXPECT_FALSE(game.Sees("Ready to Claim"));
}

TEST_F(Quests, TheTabsClickLikeTabs) {
  game.Open(ViewId::MainQuestView);
  game.Tap("adminQuestButton");
  // Two sounds share the name click_tab; the one from the button folder must play, not the one
  // from effects.
  EXPECT_THAT(engine::Sound::History(), testing::Contains("Sound/button/click_tab"));
  EXPECT_THAT(engine::Sound::History(), testing::Not(testing::Contains("Sound/effects/click_tab")));
}

TEST_F(Quests, TheRecommendedQuestLeadsToItsBuilding) {
  const auto task = Inst<QuestCommon>().GetRecommendTask();
  ASSERT_TRUE(task);
  game.Open(ViewId::MainQuestView);
  game.Tap("LordQuestList/0/questList/0/gotoButton");
  game.Wait(2);
  EXPECT_FALSE(game.IsOpen(ViewId::MainQuestView));
  const auto& context = Inst<LocalCache>().UIContextParams;
  ASSERT_TRUE(context);
  // The window closes and leaves a context that asks for an upgrade, with the id of the building
  // the quest is about.
  EXPECT_EQ(context->Get(kContextType), ContextType::UPGRADE_BUILDING);
  EXPECT_EQ(context->Get(kContextValue).Id, task->FinishHash);
}

TEST_F(Quests, ATimedTaskIsStartedWaitedForAndClaimed) {
  game.Open(ViewId::MainQuestView, {{kTab, 1}});
  const auto first = QuestCommon::GetQuestIds("interior").front();
  game.Tap("cdQuestList/0/startButton");
  game.Wait(1);
  const auto started = TimedTask(first->id);
  ASSERT_GT(started->startTime, 0);
  EXPECT_FALSE(game.Has("cdQuestList/1/startButton"));  // one at a time

  const auto food = Data::City()->food;
  // The task's full length and a second more, counted from now, lands past its end however long
  // the waits took.
  game.Advance(std::chrono::seconds(started->endTime - started->startTime + 1));
  game.Tap("cdQuestList/0/claimButton");
  EXPECT_TRUE(game.Has("RewardAniClip"));  // what it paid, flying to the counters
  game.Wait(2);
  EXPECT_FALSE(TimedTask(first->id));
  EXPECT_GT(Data::City()->food, food);
  // With the first task claimed, another may be started again.
  EXPECT_TRUE(game.Has("cdQuestList/0/startButton"));
}

TEST_F(Quests, SpeedUpGoodsCanFinishATimedTask) {
  const int64_t id = OpenTheSpeedUpOfAStartedTask(game);
  ASSERT_TRUE(game.IsOpen(ViewId::TimeTaskSpeedView));
  const int endTime = TimedTask(id)->endTime;
  game.Tap("goodsList/1/useButton");  // a minute off leaves it running
  game.Wait(1);
  EXPECT_LT(TimedTask(id)->endTime, endTime);
  EXPECT_TRUE(game.IsOpen(ViewId::TimeTaskSpeedView));

  const auto diamonds = Data::User()->diamond;
  game.Tap("goodsList/0/buyUseButton");  // the rest for diamonds
  game.Wait(1);
  // A confirmation may come up before diamonds are spent; the test passes with or without it.
  if (game.Has("yesBtn")) game.Tap("yesBtn");
  game.Wait(1);
  EXPECT_FALSE(TimedTask(id));
  EXPECT_LT(Data::User()->diamond, diamonds);
  EXPECT_FALSE(game.IsOpen(ViewId::TimeTaskSpeedView));
}

TEST_F(Quests, TheSpeedUpOfATaskWhoseTimeIsUpStaysAndCompletesItForNothing) {
  const int64_t id = OpenTheSpeedUpOfAStartedTask(game);
  ASSERT_TRUE(game.IsOpen(ViewId::TimeTaskSpeedView));
  // Counted from the present time, this lands two seconds past the end while the window is open.
  game.Advance(std::chrono::seconds(TimedTask(id)->endTime - GameUtils::NowUTC() + 2));
  EXPECT_TRUE(game.IsOpen(ViewId::TimeTaskSpeedView));
  EXPECT_FALSE(game.Has("goodsList/1/useButton"));  // no goods for no time

  const auto diamonds = Data::User()->diamond;
  const auto food = Data::City()->food;
  game.Tap("goodsList/0/buyUseButton");
  game.Wait(1);
  EXPECT_FALSE(TimedTask(id));
  // The same button that costs diamonds for a running task takes none here, and the reward is
  // still paid.
  EXPECT_EQ(Data::User()->diamond, diamonds);
  EXPECT_GT(Data::City()->food, food);
  EXPECT_FALSE(game.IsOpen(ViewId::TimeTaskSpeedView));
}

TEST_F(Quests, AScrollDealsTheRoyalTasksAgain) {
  const auto before = QuestCommon::GetQuestIds("interior");
  const std::string scroll = Config::GoodsIds().RefreshInteriorTaskGoodsId;
  const int scrolls = Data::GoodsByGid(scroll)->number;
  game.Open(ViewId::MainQuestView, {{kTab, 1}});
  game.Tap("refresnButton");
  game.Wait(1);
  game.Tap("actionButton");
  game.Wait(1);
  EXPECT_EQ(Data::GoodsByGid(scroll)->number, scrolls - 1);
  const auto after = QuestCommon::GetQuestIds("interior");
  // The same number of tasks under new ids: the scroll replaces the tasks and adds none.
  EXPECT_EQ(after.size(), before.size());
  EXPECT_NE(after.front()->id, before.front()->id);
}

TEST_F(Quests, WithoutAnAllianceItsTasksAskForOne) {
  // Relies on the starting player having no alliance.
  game.Open(ViewId::MainQuestView, {{kTab, 2}});
  game.See("Join an alliance");
}

}  // namespace
}  // namespace torvane
