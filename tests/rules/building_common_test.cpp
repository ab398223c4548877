/*
 * Covers what a building step needs, costs and yields: number limits, prerequisites, queues, the
 * instant price, production, and the texts that show benefits. A step is named by the building and
 * its current level, so "farm" at 1 uses the second upgrade row, and a level past the last row has
 * no step. GetBuildingUpgradeList gathers what stands in the way and BuildingCanBuild reports one
 * reason from it, so most tests meet one requirement after another and watch that reason change.
 */
#include "rules/building_common.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "config/tables/buffs.h"
#include "core/locale.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace BuildingCommon;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// The castle and the farm have two upgrade rows each, so level 2 is their highest. The farm's
// second step asks for every kind of requirement, a castle of level 2, three nails, resources and
// 900 seconds, and most tests below are about that step.
class BuildingRules : public test::StoreTest {
 protected:
  BuildingRules() {
    sample::Override("BuildingIds", R"({
      "castleId": "castle", "resourceFoodId": "farm", "hospitalId": "hospital"})");
    sample::Override("ResourceIds", R"({"foodId": "food", "woodId": "wood"})");
    sample::Override("Constants", R"({"buildingQueueNum": 1, "resourceFullTime": 10})");
    sample::Override("VIPUnlock", R"({"extraBuildQueue": {"unlockLevel": 5}})");
    sample::Override("Building", R"({
      "castle": {"maxNumber": 1, "name": "Castle"},
      "farm": {"maxNumber": 4, "name": "Farm",
               "upgradeKey": "foodProduceRate,effectDesc,foodCapacity,unknown"}})");
    sample::Override("BuildingDetailFuncIds", R"({"foodCapacityId": "foodCapacity"})");
    sample::Override("CastleUpgrade", R"([{"resourceLimit": 1}, {"resourceLimit": 2},
                                          {"resourceLimit": 2}])");
    sample::Override("ResourceFoodUpgrade",
                     R"([{"foodProduceRate": 100}, {"foodProduceRate": 250}])");
    sample::Override("BuildingUpgrade", R"({"castle": [{}, {}], "farm": [{"time": 60},
      {"time": 900, "food": 1, "wood": 200, "buildingConds": "castle", "buildingLevelConds": "2",
       "goodsConds": "nail", "goodsNumConds": "3"}]})");
  }

  static Ptr<proto::Building> Build(const char* bid, int level) {
    return Put(proto::Building{.bid = bid, .level = level});
  }

  // An upgrade in progress is a state with an end time, and the building keeps its old level
  // meanwhile.
  static Ptr<proto::Building> Upgrading(const char* bid, int level, int secondsLeft) {
    const auto building = Build(bid, level);
    building->state = proto::Building::BuildingState::STATE_UPGRADING;
    building->stateEndTime = Now() + secondsLeft;
    return building;
  }

  // For a queue entry the value is the id of the building that occupies it, so the result also
  // shows the order in which they are listed.
  static std::vector<int64_t> QueuesInTheWay() {
    std::vector<int64_t> ids;
    for (const auto& entry : GetBuildingUpgradeList("farm", 1)) {
      if (entry.type == "queue") ids.push_back(entry.value);
    }
    return ids;
  }
};

TEST_F(BuildingRules, TheCastleLimitsTheNumber) {
  // With no castle built, the first row's limit of 1 applies.
  EXPECT_EQ(AllowBuildMaxNumber("farm"), 1);
  Build("farm", 0);
  // A building of level 0 is not yet a result here, but it does take up one of the allowed places.
  EXPECT_FALSE(GetMaxLevelBuilding("farm"));
  // This is the castle level that allows one more: the second farm needs row 2.
  EXPECT_EQ(CastleLevelLimitBuild("farm"), 2);
  EXPECT_FALSE(BuildingCanFastBuild("farm", 0));

  const auto castle = Build("castle", 2);
  EXPECT_EQ(AllowBuildMaxNumber("farm"), 2);
  EXPECT_TRUE(BuildingCanFastBuild("farm", 0));
  Build("farm", 2);
  EXPECT_EQ(CastleLevelLimitBuild("farm"), 3);  // No level allows a third.
  EXPECT_EQ(CastleLevelLimitBuild("castle"), 0);
  // The castle has reached its maxNumber of 1, while two farms are far from theirs, 4, whatever
  // the castle allows now.
  EXPECT_THAT(MaxNumberBuildings(), ElementsAre("castle"));
  EXPECT_TRUE(BuildingIsMaxLevel(castle));
  EXPECT_FALSE(IsTotalBuildingMaxLevel());
}

TEST_F(BuildingRules, RequirementsFailInTheOrderTheyAreListed) {
  GiveBuff(Config::BuffIds().BuildingResourceReduceId, 25);
  // The buff takes a quarter off: 200 wood become 150, and the single food falls below one and is
  // no longer asked for.
  EXPECT_THAT(GetBuildingUpgradeList("farm", 1),
              ElementsAre(FieldsAre("preBuildings", "castle", 2), FieldsAre("preGoods", "nail", 3),
                          FieldsAre("resources", "wood", 150)));
  EXPECT_THAT(GetBuildingUpgradeList("farm", 2), IsEmpty());
  EXPECT_EQ(PreBuildingLimitBuild("farm", 1), "castle,2");

  EXPECT_EQ(BuildingCanBuild("farm", 1), "preBuildings");
  Build("castle", 2);
  EXPECT_EQ(BuildingCanBuild("farm", 1), "preGoods");
  Put(proto::Goods{.gid = "nail", .number = 3});
  // A missing resource is named after the comma, so callers have to split the answer and not
  // compare it whole.
  EXPECT_EQ(BuildingCanBuild("farm", 1), "resources,wood");
  Data::City()->wood = 150;
  EXPECT_EQ(BuildingCanBuild("farm", 1), "");
}

// A step whose kinds and levels do not pair up is never met, however high the buildings stand.
TEST_F(BuildingRules, AStepWithUnpairedPrerequisitesCannotBeTaken) {
  Build("castle", 5);
  Data::City()->food = Data::City()->wood = 1000;
  Put(proto::Goods{.gid = "nail", .number = 3});
  // Everything is met at this point, so the failures below come from the pairs alone.
  EXPECT_EQ(BuildingCanBuild("farm", 1), "");
  for (const auto& [kinds, levels] :
       {std::pair{"castle,hospital", "2"}, {"castle", "2,1"}, {"", "1"}, {"castle", ""}}) {
    sample::Override("BuildingUpgrade", Format(R"({{"castle": [{{}}, {{}}], "farm": [{{}},
      {{"buildingConds": "{0}", "buildingLevelConds": "{1}"}}]}})",
                                               kinds, levels));
    EXPECT_EQ(BuildingCanBuild("farm", 1), "preBuildings") << kinds << " / " << levels;
    EXPECT_FALSE(BuildingCanFastBuild("farm", 1)) << kinds << " / " << levels;
  }
}

TEST_F(BuildingRules, ARentedQueueMustOutlastTheStep) {
  const int64_t busy = Upgrading("farm", 1, 50)->id;
  EXPECT_THAT(QueuesInTheWay(), ElementsAre(busy));
  // The step takes 900 seconds. A rented queue that ends one second earlier does not count, and
  // one that ends at the same moment does.
  Data::City()->extraBuildQueueEndTime = Now() + 899;
  EXPECT_THAT(QueuesInTheWay(), ElementsAre(busy));
  Data::City()->extraBuildQueueEndTime = Now() + 900;
  EXPECT_THAT(QueuesInTheWay(), IsEmpty());
  // The VIP level opens the extra queue without an end time, so the rented one is switched off
  // first to see it alone.
  Data::City()->extraBuildQueueEndTime = 0;
  Data::User()->vipLevel = 5;
  EXPECT_THAT(QueuesInTheWay(), IsEmpty());

  const int64_t sooner = Upgrading("farm", 1, 10)->id;
  // Both queues are now busy, and the building that finishes first is listed first.
  EXPECT_THAT(QueuesInTheWay(), ElementsAre(sooner, busy));
}

TEST_F(BuildingRules, AStepWaitsForItsPrerequisitesUpgrade) {
  // The VIP queue leaves room for a second upgrade, so the "queue" below is not about a lack of
  // queues: the step waits for the castle, which is on its way to the level it needs.
  Data::User()->vipLevel = 5;
  Upgrading("castle", 1, 50);
  EXPECT_EQ(BuildingCanBuild("farm", 1), "queue");
  EXPECT_THAT(GetBuildingUpgradeList("farm", 1).front().key, testing::HasSubstr("Castle"));
}

TEST_F(BuildingRules, TheInstantPriceSumsTimeResourcesAndGoods) {
  sample::Override("Goods", R"({"nail": {"worth": 7}})");
  sample::Override("Resource", R"({"food": {"exchange": 10}, "wood": {"exchange": 10}})");
  sample::Override("UserVipLevel", R"([{"buildingFreeTime": 300}])");
  // The first step's 60 seconds lie within the 300 free ones, and it costs nothing else.
  EXPECT_EQ(BuildNeedDiamond("farm", 0), 0);
  // The time makes 50 and 200 wood at 10 each make 20. One food is a tenth of a diamond and is
  // rounded up to 1, and three nails at 7 make 21.
  EXPECT_EQ(BuildNeedDiamond("farm", 1), 50 + 1 + 20 + 21);
  EXPECT_EQ(BuildNeedDiamond("farm", 2), 0);
}

TEST_F(BuildingRules, ProductionAccruesUntilTheStoreIsFull) {
  for (const int level : {0, 1, 2, 3}) Build("farm", level);
  GiveBuff(Config::BuffIds().FoodProduceRateId, 10);
  // Levels 0 and 3 have no row and produce nothing; the others give 100 and 250, each with 10
  // percent added.
  EXPECT_EQ(TotalResourceProductionRate("food"), 110 + 275);
  // Without a production record there is no start time, so nothing has accrued.
  EXPECT_EQ(TotalResourceProduction("farm"), 0);

  const auto production = Put(proto::ResourceProduction{.resourceId = "food"});
  // Half an hour gives 55 and 137.5, rounded down. The store is full after ten hours, 385 * 10 =
  // 3850, however long the wait, and a start in the future gives nothing.
  const int cases[][2] = {{1800, 55 + 137}, {99 * 3600, 3850}, {-3600, 0}};
  for (const auto& [elapsed, amount] : cases) {
    production->startTime = Now() - elapsed;
    EXPECT_EQ(TotalResourceProduction("farm"), amount) << elapsed;
  }
}

TEST_F(BuildingRules, BenefitsShowThisLevelAndTheNext) {
  using Row = std::pair<double, std::optional<double>>;
  const auto rowsAt = [](int level) {
    std::vector<Row> rows;
    // The result needs a name: before C++23 a temporary in the loop header would be destroyed
    // before the loop reads from it.
    const auto benefits = GetBenefitsList("farm", level);
    for (const auto& benefit : benefits.value())
      rows.emplace_back(benefit.value, benefit.nextValue);
    return rows;
  };
  EXPECT_THAT(rowsAt(0), IsEmpty());
  // effectDesc gets no row, and capacity is ten hours of production. A key without a column still
  // shows, as zeros.
  EXPECT_THAT(rowsAt(1), ElementsAre(Row{100, 250}, Row{1000, 2500}, Row{0, 0}));
  // At the last level the next value is absent, except for the capacity, which is worked out and
  // comes to 0.
  EXPECT_THAT(rowsAt(2), ElementsAre(Row{250, std::nullopt}, Row{2500, 0}, Row{0, std::nullopt}));
  // No upgradeKey gives no list at all, which differs from the empty list at level 0.
  EXPECT_FALSE(GetBenefitsList("castle", 1));

  sample::Override("CastleUnlock", R"({"$defaults": {"unlockLevel": 2, "show": 1},
    "a": {"description": "A"}, "b": {"description": "B", "show": 0}, "c": {"description": "C"}})");
  EXPECT_EQ(GetWordBenefit("castle", 2), "A;C");
}

TEST_F(BuildingRules, ValuesAreWrittenByTheirFormat) {
  EXPECT_EQ(FormatUpgradeValue("percent", -5), "-5%");
  EXPECT_EQ(FormatUpgradeValue("percent", 1234.567), "1,234.57%");
  EXPECT_EQ(FormatUpgradeValue("perHour", 1234), "1,234/h");
  // Without a format the fraction is dropped, while a percentage keeps up to two decimals.
  EXPECT_EQ(FormatUpgradeValue("", 1234.5), "1,234");
  // Arabic writes the sign after the number and the percent before it.
  Inst<LocaleManager>().SetLanguage("ar");
  EXPECT_EQ(FormatUpgradeValue("percent", -5), "%5-");
  EXPECT_EQ(FormatUpgradeValue("percent", 5), "%5");
}

TEST_F(BuildingRules, TheCastleChangesItsModelWithTheInfantrysStars) {
  sample::Override("Soldier", R"({"$defaults": {"type": "infantry"},
    "a": {"star": 1, "unlockTech": "t"}, "b": {"star": 2}, "c": {"star": 3, "unlockTech": "t"}})");
  sample::Override("TechnologyUpgrade",
                   R"({"t": [{"buildingConds": "castle,farm", "buildingLevelConds": "22,1"}]})");
  // 22 is the level that the technology pairs with the castle; the farm's 1 is not taken. Two
  // soldiers need that technology, yet the level appears once.
  EXPECT_THAT(castleChangeLevels(), ElementsAre(0, 7, 19, 22, 25));
}

}  // namespace
}  // namespace torvane
