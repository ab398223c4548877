#include "config/tables/quests.h"
#include "data/data.h"
#include "proto/hero.h"
#include "proto/item_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Tavern : test::GameTest, testing::WithParamInterface<const char*> {
  Tavern() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
};
using namespace std::chrono_literals;

int FinishedOfStar(int star) {
  for (const auto& log : Data::PubTaskLogs()) {
    if (log->star == star) return log->number;
  }
  return 0;
}

TEST_P(Tavern, AQuickChoiceStartsATaskThatIsCollectedWhenItEnds) {
  game.Open(ViewId::TavernView);
  ASSERT_FALSE(Data::PubTasks().empty());
  game.Tap("taskList/list/0");
  ASSERT_TRUE(game.IsOpen(ViewId::TaskDetailView));
  game.Tap("quickHeroButtton");
  game.Tap("startButton");
  EXPECT_FALSE(game.IsOpen(ViewId::TaskDetailView));
  const auto started = game.server->Received<proto::StartPubTaskReq>(MsgId::ID_START_PUB_TASK);
  ASSERT_EQ(started.size(), 1u);
  const auto task = Data::PubTaskById(started.front().taskId);
  ASSERT_NE(task, nullptr);
  const auto& row = *Config::PubTaskHash()[task->tid];
  EXPECT_EQ(std::ssize(started.front().heroIds), row.HeroNumber);
  const int finished = FinishedOfStar(row.Star);
  game.Advance(std::chrono::seconds(row.Time + 1));
  // Finished tasks come first.
  game.Tap("taskList/list/0/claimButton");
  EXPECT_TRUE(game.Has("iconLoader")) << "the rewards fly to where they are kept";
  EXPECT_EQ(Data::PubTaskById(task->id), nullptr);
  EXPECT_EQ(FinishedOfStar(row.Star), finished + 1);
}

TEST_P(Tavern, ARefusedAwardFliesNothing) {
  game.Open(ViewId::TavernView);
  game.Tap("taskList/list/0");
  game.Tap("quickHeroButtton");
  game.Tap("startButton");
  const int64_t taskId =
      game.server->Received<proto::StartPubTaskReq>(MsgId::ID_START_PUB_TASK).front().taskId;
  game.Advance(
      std::chrono::seconds(Config::PubTaskHash()[Data::PubTaskById(taskId)->tid]->Time + 1));
  game.server->Refuse(MsgId::ID_GET_PUB_TASK_AWARD, RetCode::FAIL);
  game.Tap("taskList/list/0/claimButton");
  EXPECT_FALSE(game.Has("iconLoader"));
  EXPECT_NE(Data::PubTaskById(taskId), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, Tavern, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
