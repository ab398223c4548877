/*
 * Checks the geometry and arithmetic of the lucky wheel and the dragon hunt through static and
 * free functions, without starting a game. For the wheel, Correction first brings the current
 * rotation to a whole turn, and Index2Degree then adds the angle of the prize. For the hunt, the
 * tests cover the box fitted to the screen, the medal sums, the hero's rate, the hunts used and
 * the aim.
 */
#include <gmock/gmock.h>

#include "activity/hunt/dragon_hunt_view.h"
#include "activity/hunt/hunt_views.h"
#include "activity/wheel/lucky_wheel_view.h"

namespace torvane::activity {
namespace {

TEST(WheelStop, TurnsTheWonSlotUnderThePointer) {
  struct Case {
    int position, slots, degrees;
  };
  // With 12 slots, slot k sits 15 + 30 (k - 1) degrees clockwise of the pointer and shows
  // position 13 - k, so turning by 30 p - 15 brings it to the pointer.
  const Case cases[] = {{3, 8, 135},  {5, 12, 135},  {12, 12, 345}, {1, 12, 15},
                        {-1, 8, -45}, {-1, 12, -45}, {4, 0, 0}};
  // Eight slots turn by 45 degrees per position without the half slot that twelve need: position 3
  // gives 135. A wheel without slots stays at 0.
  for (const auto& [position, slots, degrees] : cases) {
    EXPECT_EQ(LuckyWheelView::Index2Degree(position, slots), degrees) << position << "/" << slots;
  }
  for (int position = 1; position <= 12; ++position) {
    const int slot = 13 - position;
    // Position 5 is shown by slot 8, which sits at 15 + 30 * 7 = 225 degrees; turning by 135 makes
    // 360.
    const int rest = 15 + 30 * (slot - 1) + LuckyWheelView::Index2Degree(position, 12);
    EXPECT_EQ(rest % 360, 0) << position;
  }
}

TEST(WheelStop, CorrectsTheRotationToTheNearerWholeTurn) {
  struct Case {
    float rotation;
    int correction;
  };
  // The fraction is dropped first: 370.6 counts as 370, which is 10 past a whole turn. Exactly
  // half a turn goes forward, so 180 is corrected by 180 and not by -180.
  const Case cases[] = {{370.6f, -10}, {-100.2f, 100}, {180, 180}, {0, 0}, {1079.9f, -359 + 360}};
  for (const auto& [rotation, correction] : cases) {
    EXPECT_EQ(LuckyWheelView::Correction(rotation), correction) << rotation;
  }
  // 370.6 with the prize at position 3 of 8 comes to rest at 1575.6.
  EXPECT_FLOAT_EQ(
      370.6f + (LuckyWheelView::Index2Degree(3, 8) + LuckyWheelView::Correction(370.6f) + 1080),
      1575.6f);
}

TEST(HuntBox, GrowsWithTheScreensAspectBetweenItsTwoEnds) {
  EXPECT_EQ(DragonTrainerActivityView::GetScreenBox(2.1f), Vector2(1700, -710));
  EXPECT_EQ(DragonTrainerActivityView::GetScreenBox(16.f / 9), Vector2(1700, -710));
  EXPECT_EQ(DragonTrainerActivityView::GetScreenBox(4.f / 3), Vector2(1300, -950));
  EXPECT_EQ(DragonTrainerActivityView::GetScreenBox(1.2f), Vector2(1300, -950));
  // The aspect halfway between 4:3 and 16:9 gives the middle of both ends, as the box changes
  // linearly between them.
  const Vector2 middle = DragonTrainerActivityView::GetScreenBox((4.f / 3 + 16.f / 9) / 2);
  EXPECT_NEAR(middle.x, 1500, 0.01f);
  EXPECT_NEAR(middle.y, -830, 0.01f);
}

TEST(HuntMedals, AddTheHerosBonusOnTheKillsRoundedDownAndTheTitles) {
  struct Case {
    float rate;
    int kills, titles, total;
  };
  // 0.05 on 60 kills gives 63 in single precision, where (1 + r) k would give 62.
  const Case cases[] = {
      {0.05f, 60, 0, 63}, {0.5f, 3, 0, 4}, {0.5f, 6, 0, 9}, {0.08f, 37, 10, 49}, {0, 12, 5, 17}};
  for (const auto& [rate, kills, titles, total] : cases) {
    EXPECT_EQ(DragonTrainerActivityView::MedalAllCount(rate, kills, titles), total) << kills;
    // The result view computes the bonus by itself, so both views must round the same way or they
    // would show different totals.
    EXPECT_EQ(kills + DragonTrainerActivityResultView::BonusMedals(kills, rate) + titles, total);
  }
}

TEST(HuntHero, RateGrowsWithQualityLevelAndStarsToHundredths) {
  proto::Hero gold;
  gold.quality = proto::Hero::HeroQuality::QUALITY_GOLD;
  gold.level = 60;
  gold.star = 5;
  EXPECT_FLOAT_EQ(HeroMedalScaleRate(gold, 1), 0.08f);
  EXPECT_FLOAT_EQ(HeroMedalScaleRate(gold, 0), 0);
  proto::Hero green = gold;
  green.quality = proto::Hero::HeroQuality::QUALITY_GREEN;
  EXPECT_LT(HeroMedalScaleRate(green, 10), HeroMedalScaleRate(gold, 10));
}

TEST(HuntHero, CountsTheHuntsOfThisInstanceOnly) {
  proto::HuntDragonLog log;
  log.eventId = 7;
  log.number = 2;
  // The log keeps the event it was written for, so its number counts as 0 for another one.
  EXPECT_EQ(UsedHunts(log, 7), 2);
  EXPECT_EQ(UsedHunts(log, 8), 0);
}

TEST(HuntAim, PushesHarderSidewaysToTheLeftAndUpwardsHigher) {
  const auto aim = &DragonTrainerActivityView::AimVector;
  const Vector2 screen{1280, 720};
  // The bottom of the screen aims as if at 40 % of its height, the top as if at 80 %.
  EXPECT_EQ(aim({640, 0}, screen), aim({640, 0.4f * 720}, screen));
  // On a screen 720 high, a touch at 0 aims like one at 288 and a touch at 720 like one at 576.
  EXPECT_EQ(aim({640, 720}, screen), aim({640, 0.8f * 720}, screen));
  const Vector2 right = aim({0.8f * 1280, 360}, screen);
  EXPECT_NEAR(right.x, 640, 0.01f);
  EXPECT_GT(aim({640, 700}, screen).y, aim({640, 300}, screen).y);
  EXPECT_LE(aim({128, 720}, screen).y, 690);
}

}  // namespace
}  // namespace torvane::activity
