/*
 * Checks that nested festival components come out as their C++ classes, that the snowman's level
 * follows from points and thresholds, and that a quest row picks its page from stored records.
 * SnowmanLevel is plain arithmetic on its arguments, while the widgets are created inside the game
 * that GameTest provides. For the player's own row, the user and then a record go into Data before
 * Init is called, because Init gets no quest as an argument there.
 */
#include "activity/festival/activity_binder.h"
#include "activity/festival/festival_items.h"
#include "activity/festival/pool_party_view.h"
#include "activity/festival/union_award_view.h"
#include "config/tables/constants.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/data_slots.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"

namespace torvane::activity {
namespace {

using Festival = test::GameTest;

TEST_F(Festival, NestedItemsOfThePackageComeOutAsTheirClasses) {
  activityBinder::BindAll();
  auto& cell = toolkit::Create(RunOwner(), {"activity", "UnionGMo_ListItem_GCom"});
  ASSERT_NE(dynamic_cast<UIUnionGMo_ListItem_GCom*>(&cell), nullptr);
  EXPECT_NE(dynamic_cast<UIUnionGMo_ListItem_Btn*>(&cell.GetChild("gBtn")), nullptr);
  auto& bar = toolkit::Create(RunOwner(), {"activity", "PoolPartyMaskPBar"});
  EXPECT_NE(dynamic_cast<UIPoolPartyPBarMask*>(&bar.GetChild("prosbar")), nullptr);
}

TEST_F(Festival, TheSnowmansLevelIsTheThresholdsPassed) {
  struct Case {
    int point;
    std::vector<int> thresholds;
    SnowmanProgress expected;
  };
  // At 450 points the thresholds 100 and 300 are passed, so the level is 2 and the progress is 450
  // - 300 = 150 of a span of 600 - 300 = 300. Reaching a threshold exactly already counts as
  // passing it. Beyond the last one the last span stays full, as 9000 points show.
  const Case cases[] = {
      {0, {100, 300, 600}, {0, 0, 100}},
      {100, {100, 300, 600}, {1, 0, 200}},
      {450, {100, 300, 600}, {2, 150, 300}},
      {600, {100, 300, 600}, {3, 300, 300}},
      {9000, {100, 300, 600}, {3, 300, 300}},
      {0, {100}, {0, 0, 100}},
      {150, {100}, {1, 100, 100}},
  };
  for (const auto& [point, thresholds, expected] : cases) {
    const auto got = SnowmanLevel(point, thresholds);
    EXPECT_EQ(got.level, expected.level) << point;
    EXPECT_EQ(got.progress, expected.progress) << point;
    EXPECT_EQ(got.span, expected.span) << point;
  }
}

// The player's own row of the festival's quests, by the record.
TEST_F(Festival, TheOwnQuestRowFollowsItsRecord) {
  const int64_t alliance = 70001;
  auto user = MakePtr(*Data::User());
  user->unionId = alliance;
  Data::Set(user);
  const int now = GameUtils::NowUTC();
  struct Case {
    const char* what;
    proto::UserUnionFest record;
    const char* state;
  };
  // The order of the checks matters: a finished quest reads complete although its end time has
  // passed, and a record from another alliance counts as none although it is still running.
  const Case cases[] = {
      {"another alliance's record", {.qid = "88000001", .endTime = now + 60, .unionId = 5}, "none"},
      {"no quest", {.unionId = alliance}, "none"},
      {"done, even late",
       {.qid = "88000001", .number = 500000, .endTime = now - 60, .unionId = alliance},
       "complete"},
      {"late", {.qid = "88000001", .number = 10, .endTime = now - 1, .unionId = alliance}, "fail"},
      {"running",
       {.qid = "88000001", .number = 10, .endTime = now + 60, .unionId = alliance},
       "normal"},
  };
  auto& row = toolkit::Create<UIMobilizeItem>(RunOwner());
  for (const auto& test : cases) {
    Data::Set(MakePtr(test.record));
    row.Init(true, nullptr);
    EXPECT_EQ(row.state.SelectedPage(), test.state) << test.what;
    EXPECT_EQ(row.questId, 0) << test.what;
  }
  // The row still holds the end time of the last case in the loop.
  EXPECT_EQ(row.myEndTime, now + 60);
  // A slot still hidden shows its quest once its time has come.
  row.Init(false, MakePtr(proto::UnionFestQuest{.id = 7, .qid = "88000002", .showTime = now - 1}));
  EXPECT_TRUE(row.state.Is("normal"));
  row.Init(false, MakePtr(proto::UnionFestQuest{.id = 7, .qid = "88000006", .showTime = now + 10}));
  EXPECT_TRUE(row.state.Is("prepare"));
  EXPECT_EQ(row.questId, 7);
}

}  // namespace
}  // namespace torvane::activity
