#include <gmock/gmock.h>

#include "activity/activeness_view.h"
#include "activity/diy_purchase_view.h"
#include "activity/seven_day_view.h"
#include "activity/special_event_view.h"
#include "activity/time_limit_exchange_view.h"
#include "activity/trial_view.h"
#include "core/game_utils.h"

namespace torvane::activity {
namespace {

TEST(SevenDay, TheDayCountsFromOneThroughTheFirstDayAndIsNoDayBeforeTheStart) {
  constexpr int64_t kStart = 1'000'000;
  EXPECT_EQ(SevenDayNumber(kStart, kStart + 1), 1);
  EXPECT_EQ(SevenDayNumber(kStart, kStart + 86399), 1);
  EXPECT_EQ(SevenDayNumber(kStart, kStart + 30 * 3600), 2);
  EXPECT_EQ(SevenDayNumber(kStart, kStart), 0);
  EXPECT_LT(SevenDayNumber(kStart, kStart - 60), 1);
}

TEST(ActivenessBar, ChestsSpreadOverTheBarWhichFillsBetweenTheirMiddles) {
  EXPECT_FLOAT_EQ(ActivenessBar::Spacing(1), 148);
  EXPECT_FLOAT_EQ(ActivenessBar::Spacing(3), 297);
  EXPECT_FLOAT_EQ(ActivenessBar::Spacing(5), 148);
  const std::vector<int> five = {20, 40, 60, 80, 100};
  struct Case {
    int points;
    float width;
  };
  for (const auto& [points, width] : {Case{0, 0}, Case{10, 97}, Case{20, 194}, Case{30, 268},
                                      Case{99, 778.6f}, Case{100, 744}, Case{150, 744}}) {
    EXPECT_NEAR(ActivenessBar::MaskWidth(five, points, 744), width, 0.01f) << points;
  }
  EXPECT_FLOAT_EQ(ActivenessBar::MaskWidth({50}, 25, 744), 97);
  EXPECT_FLOAT_EQ(ActivenessBar::MaskWidth({50}, 50, 744), 744);
  EXPECT_FLOAT_EQ(ActivenessBar::MaskWidth({}, 50, 744), 0);
}

TEST(ExchangeChoice, AChoiceOverTheExchangesLeftIsRefusedAndPulledBack) {
  // Two things make one, three exchanges of which one is made: two are left.
  ExchangeChoice choice(2, 1, 3, 1);
  EXPECT_TRUE(choice.SetSelectNum("a", 4));
  EXPECT_EQ(choice.Yield(), 2);
  EXPECT_FALSE(choice.SetSelectNum("a", 6));
  EXPECT_EQ(choice.Total(), 4);
  // The window pulls a refused cell back to what it had and the exchanges left.
  ExchangeChoice fresh(2, 1, 3, 1);
  EXPECT_FALSE(fresh.SetSelectNum("a", 6));
  fresh.OnlySetNumber("a", 0 + fresh.LeftSelectNumber());
  EXPECT_EQ(fresh.Total(), 2);
  EXPECT_EQ(fresh.Yield(), 1);

  // One for one, five exchanges: the second thing gets what the first left.
  ExchangeChoice mixed(1, 1, 5, 0);
  EXPECT_TRUE(mixed.SetSelectNum("a", 3));
  EXPECT_FALSE(mixed.SetSelectNum("b", 3));
  mixed.OnlySetNumber("b", mixed.LeftSelectNumber());
  EXPECT_EQ(mixed.Total(), 5);
  EXPECT_EQ(mixed.Yield(), 5);
  EXPECT_EQ(mixed.Things().size(), 2u);

  // Without a limit anything goes; a remainder is handed in too.
  ExchangeChoice open(2, 3, 0, 0);
  EXPECT_TRUE(open.SetSelectNum("a", 5));
  EXPECT_EQ(open.Yield(), 6);
  EXPECT_EQ(open.Things().front().number, 5);
  // A finished row at a rate of 2 takes one thing, which makes nothing.
  ExchangeChoice done(2, 1, 3, 3);
  EXPECT_TRUE(done.SetSelectNum("a", 1));
  EXPECT_EQ(done.Yield(), 0);
  EXPECT_FALSE(done.SetSelectNum("a", 2));
  // A rate without an input yields nothing rather than dividing by it.
  ExchangeChoice broken(0, 1, 0, 0);
  EXPECT_TRUE(broken.SetSelectNum("a", 3));
  EXPECT_EQ(broken.Yield(), 0);
}

TEST(Trial, TheNearestPointWinsAndTheFirstOfEqualOnes) {
  const int city = GameUtils::EncodeLocation(100, 100);
  const int east = GameUtils::EncodeLocation(110, 100);
  const int west = GameUtils::EncodeLocation(90, 100);
  const int far = GameUtils::EncodeLocation(300, 300);
  EXPECT_EQ(NearestLocation(city, {far, east, west}), east);
  EXPECT_EQ(NearestLocation(city, {west, east}), west);
  EXPECT_EQ(NearestLocation(city, {}), 0);
}

TEST(SpecialAwards, ThoseNotTakenComeFirstByTheirNumber) {
  std::vector<EventAwardData> awards(4);
  awards[0] = {.awardId = "20", .recieveAward = true};
  awards[1] = {.awardId = "15"};
  awards[2] = {.awardId = "5", .recieveAward = true};
  awards[3] = {.awardId = "8"};
  SortSpecialAwards(awards);
  std::vector<std::string> order;
  for (const auto& award : awards) order.push_back(award.awardId);
  EXPECT_EQ(order, (std::vector<std::string>{"8", "15", "5", "20"}));
}

TEST(DiyPack, ARowTakesAsManyGoodsAsItsLimitAndTheServerGetsTheirIndexes) {
  SummerFunGiftBoxInfo pack;
  // The server takes the groups in the order of the rows, not of their names.
  pack.Groupids = {"g3", "g1", "g2"};
  pack.SelectnumList = {2, 1, 0};
  EXPECT_TRUE(pack.SetRowSelect(0, {"food", 0, 5, "first"}));
  EXPECT_TRUE(pack.SetRowSelect(0, {"wood", 2, 5, "first"}));
  EXPECT_FALSE(pack.SetRowSelect(0, {"stone", 1, 5, "first"}));
  EXPECT_FALSE(pack.SetRowSelect(2, {"gem", 0, 1, "third"}));
  EXPECT_TRUE(pack.SetRowSelect(1, {"speed", 3, 1, "second"}));
  EXPECT_EQ(pack.Total(), 3);
  pack.Remove({"food", 0, 5, "first"});
  EXPECT_EQ(pack.Goodsuids.size(), 2u);
  EXPECT_EQ(pack.Groups(), (DiyGroupPicks{{"g3", {2}}, {"g1", {3}}, {"g2", {}}}));
}

}  // namespace
}  // namespace torvane::activity
