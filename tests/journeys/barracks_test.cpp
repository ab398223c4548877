#include <chrono>

#include "config/tables/buildings.h"
#include "config/tables/soldiers.h"
#include "data/data.h"
#include "military/barracks_view.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "proto/user_records.h"
#include "tests/support/game/game.h"
#include "toolkit/controller.h"
#include "toolkit/text.h"
#include "ui/view.h"
#include "ui/views.h"

namespace torvane::test {
namespace {

using namespace std::chrono_literals;
using sandbox::Player;

class Barracks : public GameTest {
 protected:
  explicit Barracks(GameSetup setup = {}) : GameTest(std::move(setup)) {}

  void OpenBarracks() {
    game.TapBuilding("barracks");
    game.TapText("Train");
    ASSERT_TRUE(game.IsOpen(ViewId::BarracksView));
    game.Wait(0.5f);
  }
  std::string Page() {
    const auto view = GetCurrentView<military::BarracksView>();
    return view ? view->UI->stateShow.SelectedPage() : "";
  }
  int64_t BarracksId() { return game.Building("barracks").id; }
  int Owned(const std::string& sid) {
    const auto soldier = Data::SoldierBySid(sid);
    return soldier ? soldier->count : 0;
  }
};

TEST_F(Barracks, SoldiersAreTrainedSpedUpAndCollected) {
  OpenBarracks();
  EXPECT_EQ(Page(), "recruit");
  game.Shot("/tmp/mil_barracks.png");
  const auto food = Data::City()->food;
  game.Tap("recruitButton");
  const auto queue = Data::SoldierRecruitByBuildingId(BarracksId());
  ASSERT_TRUE(queue);
  EXPECT_LT(Data::City()->food, food);
  EXPECT_EQ(Page(), "queue");
  game.Shot("/tmp/mil_queue.png");
  game.See("Training");

  game.Tap("speedButton");
  ASSERT_TRUE(game.IsOpen(ViewId::TrainSpeedView));
  game.Shot("/tmp/mil_speed.png");
  const int endBefore = queue->stateEndTime;
  game.Tap("goodsList/1/useButton");  // five minutes of training
  EXPECT_EQ(Data::SoldierRecruitByBuildingId(BarracksId())->stateEndTime, endBefore - 300);
  const auto diamonds = Data::User()->diamond;
  game.Tap("goodsList/0/buyUseButton");  // the rest, for diamonds
  game.See("to finish the training now?");
  game.TapText("OK");
  game.Wait(1.5f);
  EXPECT_LT(Data::User()->diamond, diamonds);
  EXPECT_FALSE(game.IsOpen(ViewId::TrainSpeedView));
  EXPECT_FALSE(Data::SoldierRecruitByBuildingId(BarracksId()));
  const int trained = Owned(queue->sid);
  EXPECT_GE(trained, queue->count);
  game.See("have joined your army");
}

TEST_F(Barracks, ABatchWhoseTimeIsUpIsCollectedFromTheCity) {
  OpenBarracks();
  game.Tap("recruitButton");
  const auto queue = Data::SoldierRecruitByBuildingId(BarracksId());
  ASSERT_TRUE(queue);
  const int before = Owned(queue->sid);
  const int count = queue->count;
  game.Advance(std::chrono::seconds(queue->stateEndTime - queue->stateStartTime + 1));
  EXPECT_FALSE(game.IsOpen(ViewId::BarracksView));  // a finished batch closes the screen
  game.TapBuilding("barracks");                     // and is collected by a tap on its barracks
  game.Wait(0.5f);
  EXPECT_EQ(Owned(queue->sid), before + count);
  EXPECT_FALSE(Data::SoldierRecruitByBuildingId(BarracksId()));
}

}  // namespace
}  // namespace torvane::test
