/*
 * Plays the tavern's tasks through the screens, from choosing heroes to claiming the reward, and
 * checks each result against the requests the server received and the client's own data. A task
 * must be started, and its time run out, before the claim button is tapped. The last journey
 * instead measures where the refresh button's parts stand.
 */
#include "config/tables/quests.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "proto/hero.h"
#include "proto/item_records.h"
#include "rules/things.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "toolkit/text.h"

namespace torvane {
namespace {

// Each journey is played in English and in Arabic, which lays the screens out mirrored.
struct Tavern : test::GameTest, testing::WithParamInterface<const char*> {
  Tavern() : GameTest({.language = GetParam()}) {}
  bool English() const { return std::string_view(GetParam()) == "en"; }
};
using namespace std::chrono_literals;

// A star with no log yet counts as 0, so the first task finished of that star still reads as one
// more than before.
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
  // The list was tapped by position, so the request that was sent tells which task it was.
  const auto task = Data::PubTaskById(started.front().taskId);
  ASSERT_NE(task, nullptr);
  const auto& row = *Config::PubTaskHash()[task->tid];
  EXPECT_EQ(std::ssize(started.front().heroIds), row.HeroNumber);
  // Read before the claim, which is what raises the count.
  const int finished = FinishedOfStar(row.Star);
  // One second past the end: a task of 60 seconds is advanced by 61.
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
  // Set before the tap, so that the claim is what meets the refusal.
  game.server->Refuse(MsgId::ID_GET_PUB_TASK_AWARD, RetCode::FAIL);
  game.Tap("taskList/list/0/claimButton");
  EXPECT_FALSE(game.Has("iconLoader"));
  EXPECT_NE(Data::PubTaskById(taskId), nullptr);
}

// Where a widget stands on the root, whichever way it is mirrored.
engine::Rect RootRect(const toolkit::Widget& widget) {
  // Mirroring can put the local origin on the right: corners at x 300 and 200 give a left edge of
  // 200 and a width of 100.
  const Vector2 from = widget.LocalToRoot({0, 0});
  const Vector2 to = widget.LocalToRoot(widget.ActualSize());
  return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x),
          std::abs(to.y - from.y)};
}

// The refresh's price stands beside its picture, inside the button, not drawn over it, even
// when it runs to five figures.
TEST_P(Tavern, TheRefreshShowsItsPriceBesideItsPicture) {
  game.Open(ViewId::TavernView);
  game.Find<toolkit::Text>("refreshButton/label").SetText(GameUtils::FormatNumber(10000));
  game.Wait(0.1f);
  const engine::Rect button = RootRect(game.Find("refreshButton"));
  const engine::Rect icon = RootRect(game.Find("refreshButton/icon"));
  const engine::Rect label = RootRect(game.Find("refreshButton/label"));
  // The picture stands left of the price in English and right of it in Arabic. An overlap makes
  // the gap negative.
  const float gap = English() ? label.x - icon.Right() : icon.x - label.Right();
  EXPECT_GE(gap, 4) << "the price runs into the picture";
  for (const engine::Rect& part : {icon, label}) {
    EXPECT_GE(part.x, button.x);
    EXPECT_LE(part.Right(), button.Right());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, Tavern, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
