/*
 * Checks the research rules against small tables and records set up in the test's store. The
 * fixture's constructor overrides the tables, Put adds the player's records, and the rules then
 * read both. Covered are the list of conditions for an upgrade, the limit on parallel research,
 * the separate technology, building and resource checks, and the choice of the research that ends
 * next.
 */
#include "rules/academy_common.h"

#include <gmock/gmock.h>

#include "config/tables/buffs.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace AcademyCommon;
using testing::_;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class ResearchRules : public test::StoreTest {
 protected:
  ResearchRules() {
    sample::Override("ResourceIds", R"({"crystalId": "crystal"})");
    sample::Override("VIPUnlock", R"({"extraResearchQueue": {"unlockLevel": 5}})");
    sample::Override("Technology", R"({"bow": {}})");
    // The single row describes the step from level 0 to 1. Condition columns are parallel lists:
    // "axe,rope" with "1,2" asks for axe at 1 and rope at 2.
    sample::Override("TechnologyUpgrade", R"({"bow": [
      {"food": 1, "crystal": 100, "buildingConds": "academy", "buildingLevelConds": "2",
       "techConds": "axe,rope", "techLevelConds": "1,2",
       "goodsConds": "ink", "goodsNumConds": "3"}]})");
  }

  static int64_t Researching(const char* tid, int secondsLeft) {
    return Put(proto::Technology{.tid = tid,
                                 .state = proto::Technology::TechnologyState::STATE_UPGRADING,
                                 .stateEndTime = Now() + secondsLeft})
        ->id;
  }
};

TEST_F(ResearchRules, ConditionsLeaveOutMetTechnologiesAndFreeResources) {
  GiveBuff(Config::BuffIds().TechnologyResourceReduceId, 25);
  Put(proto::Technology{.tid = "axe", .level = 1});
  const int64_t busy = Researching("rope", 50);
  // The buff of 25 turns 100 crystal into 75 and 1 food into 0.75, which drops out of the list.
  // Axe is at its level and drops out too, while the running research is named by its id.
  EXPECT_THAT(GetConditionParamsList("bow"),
              ElementsAre(FieldsAre("queue", _, busy), FieldsAre("preBuildings", "academy", 2),
                          FieldsAre("preTechnologys", "rope", 2), FieldsAre("preGoods", "ink", 3),
                          FieldsAre("resources", "crystal", 75)));
}

TEST_F(ResearchRules, TheSecondQueueNeedsItsSwitchAndTheVipLevel) {
  Researching("rope", 50);
  // The switch must be exactly "1": a trailing space or "true" leaves the queue closed even at VIP
  // level 5.
  const std::tuple<std::string, int, bool> cases[] = {
      {"1", 5, true}, {"1", 4, false}, {"1 ", 5, false}, {"true", 5, false}};
  for (const auto& [text, vipLevel, open] : cases) {
    sample::Override("LocaleText", R"({"AAA_isTecSecondQueueOpen": {"text": ")" + text + "\"}}");
    Data::User()->vipLevel = vipLevel;
    EXPECT_EQ(IsTecSecondQueueOpen(), open) << text << vipLevel;
    // With one research running, the queues are full exactly when the second is closed.
    EXPECT_EQ(IsTecQueueFull(), !open);
  }
  Researching("axe", 50);
  EXPECT_FALSE(IsTecQueueFull());  // More than the one open queue holds.
}

TEST_F(ResearchRules, TheThreeChecks) {
  const auto checks = [](int level) {
    return std::tuple(TechIsCanUpgrade("bow", level), BuildingIsCanUpgrade("bow", level),
                      ResourceIsCanUpgrade("bow", level));
  };
  EXPECT_THAT(checks(0), FieldsAre(false, false, false));
  Put(proto::Technology{.tid = "axe", .level = 1});
  Put(proto::Technology{.tid = "rope", .level = 2});
  Put(proto::Building{.bid = "academy", .level = 2});
  Data::City()->food = 1;
  Data::City()->crystal = 100;
  EXPECT_THAT(checks(0), FieldsAre(true, true, true));
  // Level 1 has no row in the table. The technology check then fails, while the other two find
  // nothing that is unmet.
  EXPECT_THAT(checks(1), FieldsAre(false, true, true));

  EXPECT_FALSE(IsTotalTechMaxLevel());
  Put(proto::Technology{.tid = "bow", .level = 1});
  // Bow is the sole entry of the Technology table, so its level 1 completes everything; axe and
  // rope do not count.
  EXPECT_TRUE(IsTotalTechMaxLevel());
  EXPECT_THAT(GetConditionParamsList("unknown"), IsEmpty());
}

TEST_F(ResearchRules, TheNextToFinishIsNotYetDue) {
  Researching("a", 0);
  EXPECT_FALSE(GetMinTimeInTecQueue());
  Researching("b", 20);
  const int64_t soonest = Researching("c", 10);
  Researching("d", 10);
  // "a" is due already and is passed over. "c" and "d" tie at 10 seconds, and the one put first
  // wins.
  EXPECT_EQ(GetMinTimeInTecQueue()->id, soonest);
}

}  // namespace
}  // namespace torvane
