/*
 * Checks the arithmetic and ordering behind the reward pages, then how two server replies act on
 * open windows. The first tests call free or static functions with plain values. Those in Rewards
 * load the sample tables and override the entries they depend on, so their expected numbers don't
 * hang on the sample's own. Those in Replies run a whole game: they queue an answer on the server,
 * send the command, wait, and look at which views are open.
 */
#include <gmock/gmock.h>

#include "activity/activity_controller.h"
#include "activity/advance_calendar_view.h"
#include "activity/battle_pass_view.h"
#include "activity/diamond_welfare_view.h"
#include "activity/param_keys.h"
#include "activity/sign_in_view.h"
#include "activity/target_view.h"
#include "config/tables/battle_pass.h"
#include "config/tables/constants.h"
#include "core/controller_manager.h"
#include "proto/common.h"
#include "sandbox/sample/sample.h"
#include "tests/support/game/game.h"
#include "ui/views.h"

namespace torvane::activity {
namespace {

TEST(SignBar, MovesInProportionBetweenTheChestsThatTakeTheirOwnShare) {
  const std::vector<int> chests = {3, 7, 15, 28};
  struct Case {
    int days;
    float value;
  };
  // A 400-pixel bar: each chest sits every 100 pixels and takes 54 of them.
  const Case cases[] = {{0, 0}, {2, 48.6667f}, {3, 73}, {10, 244.25f}, {28, 400}, {40, 400}};
  // Half a chest is 27 pixels, so the first stretch ends at 100 - 27 = 73 and two days of three
  // fill 48.67 of it. Day 10 is 3/8 of the way from 7 to 15: it starts behind the second chest at
  // 200 + 27 = 227 and adds 3/8 of the 46 free pixels, which gives 244.25. Days past the last
  // chest leave the bar full.
  for (const auto& [days, value] : cases) {
    EXPECT_NEAR(SignBarValue(400, chests, days), value, 0.01f) << days << " days";
  }
  EXPECT_EQ(SignBarValue(400, {}, 5), 0);
}

// A plain text search would find 1 inside "0,12", so entries must be compared whole. An empty list
// claims nothing, not even position 0.
TEST(SignBar, ReadsAClaimedChestOnlyByItsWholePosition) {
  EXPECT_TRUE(DailyRewardNewView::_cumulativeAwardIsClaimed("0,2", 2));
  EXPECT_FALSE(DailyRewardNewView::_cumulativeAwardIsClaimed("0,12", 1));
  EXPECT_FALSE(DailyRewardNewView::_cumulativeAwardIsClaimed("", 0));
}

CustomTargetAward Award(int index, bool claimable, bool claimed, bool jump) {
  CustomTargetAward award;
  award.ruleIndex = index;
  award.canClaim = claimable;
  award.isClaimed = claimed;
  award.canJump = jump;
  return award;
}

TEST(TargetOrder, ClaimableThenUnfinishedWithoutAJumpThenWithOneThenClaimed) {
  std::vector<CustomTargetAward> awards = {
      Award(0, false, true, false), Award(1, false, false, true),  Award(2, false, false, false),
      Award(3, true, false, true),  Award(4, false, false, false), Award(5, true, false, false)};
  // This sort isn't stable, so the comparison itself has to settle ties by ruleIndex. A jump
  // separates unfinished awards only: award 3 has one and still precedes award 5, as both can be
  // claimed.
  std::ranges::sort(awards, TargetAwardBefore);
  std::vector<int> order;
  for (const auto& award : awards) order.push_back(award.ruleIndex);
  EXPECT_THAT(order, testing::ElementsAre(3, 5, 2, 4, 1, 0));
}

// Loads the sample tables before each test body, which then overrides single tables.
struct Rewards : testing::Test {
  Rewards() { sample::UseTables(); }
};

TEST_F(Rewards, APaidWheelRefreshCostsMoreEachTimeAfterTheFreeOne) {
  sample::Override("Constants",
                   R"({"wheelRefreshInitialDiamond": 20, "wheelRefreshAddDiamond": 10})");
  // The argument is the number of refreshes already made: the first is free, and the fourth costs
  // 20 + 2 * 10 = 40.
  EXPECT_EQ(ActivityController::WheelRefreshCost(0), 0);
  EXPECT_EQ(ActivityController::WheelRefreshCost(1), 20);
  EXPECT_EQ(ActivityController::WheelRefreshCost(3), 40);
}

TEST_F(Rewards, TheLevelsOfAPassAreItsThresholdsWithAFreeAndAPaidAwardEach) {
  sample::Override("BattlePassAward", R"({"p": [
    {"point": 250, "thingId": "30010002", "isNeedPurchase": 0},
    {"point": 100, "thingId": "30010002", "isNeedPurchase": 1},
    {"point": 100, "thingId": "30010005", "isNeedPurchase": 0},
    {"point": 400, "thingId": "30010008", "isNeedPurchase": 1},
    {"point": 400, "thingId": "30010002", "isNeedPurchase": 1}
  ]})");
  // Levels come out by rising points with equal points merged, here 100, 250 and 400. The two
  // indexes are positions in the unsorted config array, not in the levels, and -1 means that the
  // level has no award of that kind.
  const auto levels = BuildLevelAwards(Config::BattlePassAwardHashList()["p"].Array);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0].Point, 100);
  EXPECT_EQ(levels[0].NormalIndex, 2);
  EXPECT_EQ(levels[0].SpecialIndex, 1);
  EXPECT_EQ(levels[1].NormalIndex, 0);
  EXPECT_EQ(levels[1].SpecialIndex, -1);
  // A later paid award of the same level takes the place of the earlier one.
  EXPECT_EQ(levels[2].NormalIndex, -1);
  EXPECT_EQ(levels[2].SpecialIndex, 4);

  struct Case {
    int level, point, need, current;
  };
  // Points are counted from the threshold below: at level 1 with 160 points, 160 - 100 = 60 of the
  // 250 - 100 = 150 needed are there. Past the last level the last stretch shows as full, so 500
  // points give 150 of 150.
  const Case cases[] = {{0, 60, 100, 60}, {1, 160, 150, 60}, {2, 300, 150, 50}, {3, 500, 150, 150}};
  for (const auto& [level, point, need, current] : cases) {
    const auto points = PointsInLevel(levels, level, point);
    EXPECT_EQ(points.needPoint, need) << level;
    EXPECT_EQ(points.currentPoint, current) << level;
  }
  EXPECT_EQ(PointsInLevel({}, 0, 10).needPoint, 0);
}

TEST(BattlePassAwards, AClaimIsFoundByItsWholeIndex) {
  EXPECT_FALSE(_containsAwards("3,10", 1));
  EXPECT_TRUE(_containsAwards("3,10", 10));
  EXPECT_FALSE(_containsAwards("", 0));
}

TEST(Calendar, ADayBegunSinceThePurchaseOpensAClaimUpToTheAwardsLeft) {
  constexpr int kBought = 1'000'000;
  constexpr int kDay = 86400;
  // A day counts as soon as it has begun, but the moment of purchase itself opens nothing. Three
  // days and a second make four begun days, less one claimed leaves 3. After twelve days with nine
  // claimed, the ten awards cap the result at 1.
  EXPECT_EQ(CalendarClaimsNow(kBought, kBought, 0, 10), 0);
  EXPECT_EQ(CalendarClaimsNow(kBought, kBought + 1, 0, 10), 1);
  EXPECT_EQ(CalendarClaimsNow(kBought, kBought + 3 * kDay + 1, 1, 10), 3);
  EXPECT_EQ(CalendarClaimsNow(kBought, kBought + 12 * kDay, 9, 10), 1);
}

TEST(TopUp, TheDiamondsStillToBuyNeverGoBelowNothing) {
  struct Case {
    int target, bought, need;
    float percent;
  };
  // A target of 0 gives 0 percent, which avoids a division by zero, and buying beyond the target
  // stops at 100 percent.
  const Case cases[] = {
      {2000, 1500, 500, 75}, {2000, 2600, 0, 100}, {2000, 2000, 0, 100}, {0, 10, 0, 0}};
  for (const auto& [target, bought, need, percent] : cases) {
    const auto progress = TierProgress(target, bought);
    EXPECT_EQ(progress.need, need) << bought << " of " << target;
    EXPECT_FLOAT_EQ(progress.percent, percent) << bought << " of " << target;
  }
}

using Replies = test::GameTest;

// The festival's tier awards close the award page that asked, never a view over it.
TEST_F(Replies, TheTierAwardsReplyClosesOnlyItsOwnPage) {
  game.Tap("activityBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ActivityView));
  // The answer has to be queued before the command goes out. No award page is open here, so a
  // reply that closed whatever is on top would take ActivityView with it.
  game.server->AnswerWith(MsgId::ID_COLLECT_UNION_FEST_AWARD, proto::CommonResp{});
  SendCommand(CommandType::COLLECT_UNION_FEST_AWARD, {{kThingIdList, std::vector<std::string>{}},
                                                      {kTierPosition, std::vector<int32_t>{0}}});
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ActivityView));
}

// The reward window opens only for things given as a list of things; thing ids under the same name
// count as none.
TEST_F(Replies, TheCumulativeSignAwardShowsOnlyAListOfThings) {
  constexpr ParamKey<std::vector<std::string>> kThingIds{"things"};
  for (const bool asThings : {false, true}) {
    SCOPED_TRACE(asThings ? "things" : "thing ids");
    // The reply is empty in both rounds, so whether the window opens depends on the parameters
    // sent with the command.
    game.server->AnswerWith(MsgId::ID_RECEIVE_SIGN_CUMULATIVE_AWARD, proto::CommonResp{});
    Params sent{{kIndex, 0}};
    if (asThings) {
      sent.Set(kThings, std::vector<proto::ThingInfo>{{.tid = "10000", .number = 5}});
    } else {
      sent.Set(kThingIds, std::vector<std::string>{"10000"});
    }
    SendCommand(CommandType::RECEIVE_SIGN_CUMULATIVE_AWARD, sent);
    game.Wait(0.5f);
    EXPECT_EQ(game.IsOpen(ViewId::CommonRewardView), asThings);
  }
}

}  // namespace
}  // namespace torvane::activity
