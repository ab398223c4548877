/*
 * Puts a queue circle on the root widget and checks the page its state control shows for an
 * upgrade or for an extra queue. The tests build an upgrade around the present time, hand it to
 * InitWithBuilding and read the page, ring and badge from the same circle. The extra queue has no
 * building here and goes by the city's rental end time, which SetExtraQueue takes up after a
 * change.
 */
#include "hud/queue/circle_queue_item.h"

#include <cmath>

#include "core/game_utils.h"
#include "data/data.h"
#include "proto/city_records.h"
#include "rules/building_common.h"
#include "tests/support/game/game.h"
#include "toolkit/root.h"
#include "ui/views.h"

namespace torvane::hud {
namespace {

class QueueCircle : public test::GameTest {
 protected:
  UICircleQueueItem& MakeCircle(bool extra = false) {
    auto& circle = toolkit::Create<UICircleQueueItem>(RunOwner());
    circle.isExtraQueue = extra;
    toolkit::GetRoot().AddChild(circle);
    return circle;
  }

  // A total of 100 with 25 left gives a start 75 seconds ago and an end 25 seconds ahead; with 0
  // left the upgrade ends now.
  static Ptr<proto::Building> Upgrading(int total, int left) {
    const int now = GameUtils::NowUTC();
    return MakePtr(proto::Building{.id = 1,
                                   .bid = "11000014",
                                   .level = 3,
                                   .state = proto::Building::BuildingState::STATE_UPGRADING,
                                   .stateStartTime = now - (total - left),
                                   .stateEndTime = now + left,
                                   .originalEndTime = now + left});
  }
};

TEST_F(QueueCircle, IsBusyUntilTheFreeTimeThenFreeThenIdle) {
  const int free = BuildingCommon::GetBuildingFreeTime();
  ASSERT_GT(free, 0);
  auto& circle = MakeCircle();
  circle.InitWithBuilding(Upgrading(4 * free, free + 1));
  // The edge is inclusive: one second more than the free time is still busy, exactly the free time
  // is free.
  EXPECT_EQ(circle.stateControl.SelectedPage(), "busy");
  EXPECT_TRUE(circle.work.IsPlaying());
  circle.InitWithBuilding(Upgrading(4 * free, free));
  EXPECT_EQ(circle.stateControl.SelectedPage(), "free");
  // The free badge turns about its upright axis, once in 6 seconds after a wait of 2.
  game.Wait(2 + 1.5f);
  // After 3.5 seconds the turn has run 1.5 of its 6, a quarter or 90 degrees; either direction
  // will do.
  EXPECT_NEAR(std::abs(circle.freeFlag.RotationY()), 90, 10);
  // Its word reads right all the way round: it never shows its back, the word mirrored.
  for (int step = 0; step < 12; ++step) {
    game.Wait(0.5f);
    // Adding 360 first keeps a negative angle in range: -30 becomes 330, which still faces front.
    // Twelve half-second steps cover a whole turn.
    const float degrees = std::fmod(circle.freeFlag.RotationY() + 360, 360.f);
    EXPECT_TRUE(degrees <= 90 || degrees >= 270) << degrees << " after " << step;
  }
  circle.InitWithBuilding(Upgrading(100, 0));
  EXPECT_EQ(circle.stateControl.SelectedPage(), "idle");
  EXPECT_FALSE(circle.buildingQueue);
  EXPECT_FALSE(circle.processBar.IsVisible());
}

TEST_F(QueueCircle, TheRingShowsTheTimeDoneButNeverNothing) {
  auto& circle = MakeCircle();
  circle.InitWithBuilding(Upgrading(100 * 100, 100 * 100));
  // Nothing of the 10000 seconds is done, yet the ring keeps a sliver of 0.02.
  EXPECT_FLOAT_EQ(circle.processBar.FillAmount(), 0.02f);
  circle.InitWithBuilding(Upgrading(100 * 100, 50 * 100));
  EXPECT_FLOAT_EQ(circle.processBar.FillAmount(), 0.5f);
}

TEST_F(QueueCircle, AnUnrentedExtraQueueOffersItsRental) {
  Data::User()->vipLevel = 0;
  Data::City()->extraBuildQueueEndTime = 0;
  auto& circle = MakeCircle(true);
  circle.InitWithBuilding(nullptr);
  EXPECT_EQ(circle.stateControl.SelectedPage(), "needMoney");
  game.Tap(circle);
  game.Wait(0.5f);
  EXPECT_TRUE(game.IsOpen(ViewId::ExtraBuildingQueueAddView));

  Data::City()->extraBuildQueueEndTime = GameUtils::NowUTC() + 600;
  circle.SetExtraQueue();
  EXPECT_EQ(circle.stateControl.SelectedPage(), "idle");
  EXPECT_EQ(circle.timeTickType.SelectedPage(), "extraQueue");
}

}  // namespace
}  // namespace torvane::hud
