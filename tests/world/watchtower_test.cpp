// What the watchtower's list leaves out once the player has chosen to ignore its alerts.
#include <gmock/gmock.h>

#include "data/local_cache.h"
#include "proto/city_records.h"
#include "rules/alerts.h"
#include "tests/support/store/store_fixture.h"
#include "world/watchtower/enemy_alert_view.h"

namespace torvane::world {
namespace {

using Watchtower = test::StoreTest;

TEST_F(Watchtower, IgnoringTheListMutesItsMarchesButNotLaterGatheringRallies) {
  constexpr int kCity = 10;
  Data::City()->xy = kCity;
  Inst<LocalCache>().ignoreAlertList.clear();
  const auto gathering = [&] {
    Put(proto::ReinforceTask{
        .stateStartTime = Now(), .stateEndTime = Now() + 60, .targetXy = kCity});
  };
  gathering();
  Inst<LocalCache>().SetRelatedTroops(
      {MakePtr(proto::MarchingTroops{.id = 5,
                                     .uid = 9,
                                     .targetXy = kCity,
                                     .endTime = Now() + 60,
                                     .task = proto::MarchingTroops::TroopTask::TASK_OTHER})});
  ASSERT_EQ(UICommon::GetAlertNotIgInfos().size(), 2);

  IgnoreAlerts(UICommon::GetAlertNotIgInfos());
  EXPECT_THAT(Inst<LocalCache>().ignoreAlertList, testing::ElementsAre(5));
  // The gathering rally has no troop yet: it and the next one still sound.
  gathering();
  const auto left = UICommon::GetAlertNotIgInfos();
  ASSERT_EQ(left.size(), 2);
  for (const auto& alert : left) EXPECT_EQ(alert.troopId, 0);
}

}  // namespace
}  // namespace torvane::world
