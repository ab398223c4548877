/*
 * Checks how long a resource need counts and whose needs a lookup returns. A need lapses
 * ResourceNeedExpiredTime seconds after its needTime. SetNow moves the loop's clock, which counts
 * in milliseconds, to either side of that moment.
 */
#include "rules/embassy_common.h"

#include "config/tables/constants.h"
#include "engine/loop.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using Embassy = test::StoreTest;

void SetNow(int64_t seconds) { Inst<engine::Loop>().SetWallClockMs(seconds * 1000); }

TEST_F(Embassy, ANeedStandsUntilItsTimeIsUpAndOnlyTheLordsOwnCounts) {
  const int lapse = Config::Constants().ResourceNeedExpiredTime;
  ASSERT_GT(lapse, 0);
  Put(proto::ResourceNeed{.id = 1, .needUid = 7, .needFood = 10, .needTime = 1000});
  Put(proto::ResourceNeed{.id = 2, .needUid = 7, .needFood = 20, .needTime = 5000});
  Put(proto::ResourceNeed{.id = 3, .needUid = 8, .needFood = 30, .needTime = 5000});
  // The last valid second: a need from 1000 still counts at 1000 + lapse - 1 and is gone at 1000 +
  // lapse. While both of lord 7's needs are valid, the first one is returned.
  SetNow(1000 + lapse - 1);
  EXPECT_EQ(EmbassyCommon::ValidResourceNeddByUid(7)->needFood, 10);
  EXPECT_EQ(EmbassyCommon::GetValidResourceNeeds().size(), 3u);
  SetNow(1000 + lapse);
  EXPECT_EQ(EmbassyCommon::ValidResourceNeddByUid(7)->needFood, 20);
  EXPECT_EQ(EmbassyCommon::GetValidResourceNeeds().size(), 2u);
  SetNow(5000 + lapse);
  EXPECT_FALSE(EmbassyCommon::ValidResourceNeddByUid(7));
  EXPECT_FALSE(EmbassyCommon::ValidResourceNeddByUid(9));
}

}  // namespace
}  // namespace torvane
