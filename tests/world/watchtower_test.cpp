// What the watchtower's list leaves out once the player has chosen to ignore its alerts.
#include <gmock/gmock.h>

#include "core/game_utils.h"
#include "data/local_cache.h"
#include "proto/city_records.h"
#include "rules/alerts.h"
#include "tests/support/game/game.h"
#include "tests/support/store/store_fixture.h"
#include "toolkit/root.h"
#include "world/watchtower/enemy_alert_view.h"

namespace torvane::world {
namespace {

using Watchtower = test::StoreTest;

TEST_F(Watchtower, IgnoringTheListMutesItsMarchesAndRalliesButNotLaterRallies) {
  constexpr int kCity = 10;
  Data::City()->xy = kCity;
  Inst<LocalCache>().ignoreAlertList.clear();
  Inst<LocalCache>().ignoredRallies.clear();
  const auto gathering = [&](int64_t id) {
    Put(proto::ReinforceTask{
        .id = id, .stateStartTime = Now(), .stateEndTime = Now() + 60, .targetXy = kCity});
  };
  gathering(31);
  Inst<LocalCache>().SetRelatedTroops(
      {MakePtr(proto::MarchingTroops{.id = 5,
                                     .uid = 9,
                                     .targetXy = kCity,
                                     .endTime = Now() + 60,
                                     .task = proto::MarchingTroops::TroopTask::TASK_OTHER})});
  ASSERT_EQ(UICommon::GetAlertNotIgInfos().size(), 2);

  IgnoreAlerts(UICommon::GetAlertNotIgInfos());
  EXPECT_THAT(Inst<LocalCache>().ignoreAlertList, testing::ElementsAre(5));
  EXPECT_THAT(Inst<LocalCache>().ignoredRallies, testing::ElementsAre(31));
  EXPECT_TRUE(UICommon::GetAlertNotIgInfos().empty());
  // The gathering rally has no troop yet, so a later one is told apart by its record.
  gathering(32);
  const auto left = UICommon::GetAlertNotIgInfos();
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0].rallyId, 32);
}

// A row whose march has arrived is left as it stands: bare when it is filled so, and with its last
// time when the march arrives while it is shown. The list fills the same rows again, so a row never
// keeps the time of the alert it showed before.
using AlertRow = test::GameTest;

TEST_F(AlertRow, ARowWhoseMarchHasArrivedIsLeftAsItIs) {
  auto& row = toolkit::Create<UIAlertItem>(RunOwner());
  toolkit::GetRoot().AddChild(row);
  const int now = GameUtils::NowUTC();
  const AlertInfo reinforcement{
      .troopId = 4, .alertType = AlertType::REINFORCE, .xy = 1, .targetXy = 11, .endTime = now + 2};
  row.InitWithAlert(reinforcement, false);
  EXPECT_EQ(row.value.GetText(), GameUtils::FormatLeftTime(2));
  game.Wait(1);
  row.TimeProgress();
  ASSERT_EQ(row.value.GetText(), GameUtils::FormatLeftTime(1));
  game.Wait(1.5f);
  row.TimeProgress();
  EXPECT_EQ(row.value.GetText(), GameUtils::FormatLeftTime(1));

  for (const auto type : {AlertType::ATTACK, AlertType::REINFORCE, AlertType::RALLY_MARCH}) {
    row.InitWithAlert({.troopId = 0, .alertType = type, .endTime = now - 5, .totalTime = 60}, true);
    row.TimeProgress();
    EXPECT_EQ(row.value.GetText(), "") << EnumName(type);
    EXPECT_EQ(row.queuePb.Value(), 0) << EnumName(type);
  }
}

}  // namespace
}  // namespace torvane::world
