/*
 * Checks which technology GetRecommendId proposes, using small tables that replace the real ones.
 * The fixture gives a level 5 castle, 10 food and four technologies, and each test changes just
 * what it is about. An answer is kept in LocalData and can decide the next one, so the order of
 * calls within a test matters.
 */
#include <gmock/gmock.h>

#include "city/research/technology_view.h"
#include "config/tables/buildings.h"
#include "data/local_data.h"
#include "tests/support/store/store_fixture.h"

namespace torvane::city {
namespace {

// Two types of tab: "a" open from castle level 1, "b" from level 10.
class Recommendation : public test::StoreTest {
 protected:
  Recommendation() {
    // A remembered recommendation belongs to one lord, so the user needs an id that a test can
    // later differ from.
    Data::User()->uid = 7;
    sample::Override("BuildingIds", R"({"castleId": "castle", "academyId": "academy"})");
    sample::Override("Technology", R"({"t1": {"name": "One"}, "t2": {"name": "Two"},
                                       "t3": {"name": "Three"}, "t4": {"name": "Four"}})");
    sample::Override("TechnologyType", R"({"a": {"name": "A", "unlockLevel": 1, "orderNum": 1},
                                           "b": {"name": "B", "unlockLevel": 10, "orderNum": 2}})");
    sample::Override("TechnologyLine", R"({"a": [{"techIds": "t1,0"}, {"techIds": "t2,t3"}],
                                           "b": [{"techIds": "t4"}]})");
    // With 10 food t1 is affordable, t2 waits for t1 at level 1, t3 costs far too much, and t4 has
    // no conditions but sits in the locked type.
    sample::Override("TechnologyUpgrade", R"({
      "t1": [{"food": 5}],
      "t2": [{"techConds": "t1", "techLevelConds": "1"}],
      "t3": [{"food": 1000000}],
      "t4": [{}]})");
    sample::Override("TechnologyRecommend", "[]");
    // Level 5 lies between the unlock levels 1 and 10, so "a" is open and "b" is locked.
    Put(proto::Building{.bid = "castle", .level = 5});
    Data::City()->food = 10;
  }
};

TEST_F(Recommendation, TheBestRankComesFirstAndIsRemembered) {
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t1");  // t2 lacks t1, t3 lacks food
  EXPECT_EQ(LocalData::RecommendTid.Get(), "t1");
  EXPECT_EQ(LocalData::RecommendLevel.Get(), 1);

  // This meets t2's condition and also reaches the remembered level 1 of t1, which ends that
  // recommendation.
  Put(proto::Technology{.tid = "t1", .level = 1});
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t2");
}

TEST_F(Recommendation, TheTableWinsOverTheRankAndARememberedOneStaysUntilItsLevel) {
  sample::Override("TechnologyRecommend", R"([{"techId": "t4", "level": 1},
                                               {"techId": "t3", "level": 1}])");
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t3");  // t4's type is still locked

  // The table now names t1, but t3 has not reached its remembered level, so it stays.
  sample::Override("TechnologyRecommend", R"([{"techId": "t1", "level": 1}])");
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t3");

  LocalData::LocalUid.Set(8);  // another lord's
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t1");
}

TEST_F(Recommendation, ATechnologyUnderResearchIsNeverRecommended) {
  Put(proto::Technology{.tid = "t1",
                        .state = proto::Technology::TechnologyState::STATE_UPGRADING,
                        .stateEndTime = Now() + 60});
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t3");  // only lacks food, while t2 lacks t1

  // Even a remembered choice is passed over while it is being researched.
  LocalData::RecommendTid.Set("t1");
  LocalData::RecommendLevel.Set(1);
  EXPECT_EQ(TechnologyView::GetRecommendId(), "t3");
}

}  // namespace
}  // namespace torvane::city
