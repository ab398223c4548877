// A rally's march drawn from its task and its groups, for a rally that another member leads.
#include "world/watchtower/troop_jumps.h"

#include <gmock/gmock.h>

#include "core/game_utils.h"
#include "proto/report.h"
#include "proto/union_records.h"
#include "rules/map_type.h"
#include "rules/troops_common.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using RallyMarch = test::StoreTest;

// Builds one member's share of a rally, for tests that store a RallyTask and have
// RallyTroopsRecord merge it with the groups into a single march. Soldiers are text of id and
// count pairs split by commas, and an empty dragon id leaves the group's dragon unset. The task
// supplies the initiator, times and target, while the groups supply soldiers, heroes, dragon and
// the name shown.
Ptr<proto::TroopsData> Group(int64_t uid, std::string name, std::string soldiers,
                             std::vector<std::string> heroes, std::string dragon = "") {
  auto group = MakePtr(proto::TroopsData{.uid = uid, .name = std::move(name)});
  group->soldiers = std::move(soldiers);
  for (auto& hid : heroes) group->heros.push_back(MakePtr(proto::BHero{.hid = std::move(hid)}));
  if (!dragon.empty()) group->dragon = MakePtr(proto::BDragon{.gid = std::move(dragon)});
  return group;
}

TEST_F(RallyMarch, SumsTheGroupsSoldiersByKindAndTakesTheLastDragonAndTheInitiatorsName) {
  const int from = GameUtils::EncodeLocation(100, 100);
  const int to = GameUtils::EncodeLocation(110, 100);
  Put(proto::RallyTask{.initiateUid = 42,
                       .stateStartTime = 1000,
                       .stateEndTime = 1090,
                       .originalEndTime = 1100,
                       .targetXy = to,
                       .troopsId = 77,
                       .targetMapType = static_cast<int32_t>(MAP_TYPE::MONSTER)});
  // The initiator's group, uid 42, comes second, so taking the name from the first group would
  // fail.
  const Records<proto::TroopsData> groups{Group(43, "Osric", "s1,7,s2,3,", {"h2", "h3"}, "d1"),
                                          Group(42, "Brenna", "s2,10,s1,5,", {"h1"}),
                                          // A soldier id without its count is left out.
                                          Group(44, "Maelis", "s3,4,s9", {}, "d2")};

  const auto march = WorldCommon::RallyTroopsRecord(77, from, groups);
  ASSERT_TRUE(march);
  EXPECT_EQ(march->id, 77);
  EXPECT_EQ(march->uid, 42);
  EXPECT_EQ(march->name, "Brenna");
  // s1 is 7 + 5 and s2 is 3 + 10; with s3's 4 that makes the 29 soldiers below.
  EXPECT_EQ(march->soldiers, "s1,12,s2,13,s3,4,");
  EXPECT_EQ(march->soldierNumber, 29);
  EXPECT_THAT(march->hids, testing::ElementsAre("h2", "h3", "h1"));
  EXPECT_EQ(march->gid, "d2");
  EXPECT_EQ(march->task, proto::MarchingTroops::TroopTask::TASK_RALLY_MARCH);
  // The march ends at stateEndTime, not at originalEndTime, which is 1100.
  EXPECT_EQ(march->endTime, 1090);
  EXPECT_TRUE(march->source4Grid);
  // Speed is the distance over the original duration, 1100 - 1000 = 100 seconds, so the earlier
  // end at 1090 does not change it.
  EXPECT_FLOAT_EQ(march->speed,
                  TroopsCommon::CalcMarchingDistance(MAP_TYPE::MONSTER, from, to) / 100.f);
}

TEST_F(RallyMarch, IsNoneForARallyTheStoreDoesNotHold) {
  // No task was put in the store here, so id 77 finds nothing and the result is empty.
  EXPECT_FALSE(WorldCommon::RallyTroopsRecord(77, 0, {}));
}

}  // namespace
}  // namespace torvane
