/*
 * Checks the lookup tables that Config::Indexes derives from the parsed tables: which rows enter
 * an index, under which key, in what order, and which row wins when two claim one key. A case
 * replaces source tables through Override and then asks for the indexes, which are built from the
 * new texts. Override accepts a shorthand: a key such as "6,7" makes one row per id, and "$rows"
 * makes that many list rows, spreading an array over them and repeating its last value.
 */
#include "config/indexes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/all_tables.h"
#include "sandbox/sample/sample.h"
#include "tests/support/test_main.h"

namespace torvane::config {
namespace {

using sample::Override;
using testing::ElementsAre;
using testing::IsEmpty;

// Reduces rows to their ids in the order given, so that ElementsAre checks the sorting as well as
// the members.
template <class Row>
std::vector<std::string> Ids(const Rows<Row>& rows) {
  std::vector<std::string> ids;
  for (const auto& row : rows) ids.push_back(row->Id);
  return ids;
}

TEST(Indexes, FixedKeysExistWithoutAnyTable) {
  const auto& indexes = Config::Indexes();
  // These keys exist before a row is read, and the soldier case below shows that a type outside
  // them is dropped.
  EXPECT_THAT(indexes.soldierTypeDict.Keys(),
              ElementsAre("infantry", "cavalry", "master", "siege"));
  EXPECT_EQ(indexes.chestGoodsDict.size(), 4);
  EXPECT_TRUE(indexes.speedUpGoodsDict.Contains("speedup"));
  EXPECT_THAT(indexes.resourceGoodsDict[""], IsEmpty());
  EXPECT_FALSE(indexes.nextGemDict["1"]);
}

TEST(Indexes, LandsGoByPriorityAndPrisonerLevelsInRuns) {
  Override("Land", R"({"1": {"allowBuildings": "farm,mill", "priority": 5}, "2": {},
                       "3": {"allowBuildings": "farm", "priority": 2}})");
  // Six rows come out, the sixth repeating 10.1. Neighbouring levels with the same boost are
  // joined into one range: levels 1 to 3 have 5% and become "1~3", level 4 stands alone without a
  // tilde, and 5 and 6 become "5~6".
  Override("UserUpgrade", R"([{"$rows": 6, "attackValue": [5, 5, 5, 7.5, 10.1]}])");
  const auto& indexes = Config::Indexes();
  EXPECT_THAT(indexes.landBuildingDict.Keys(), ElementsAre("farm", "mill"));
  // Land 3 has priority 2 and comes before land 1 with 5. Land 2 allows no buildings and appears
  // nowhere.
  EXPECT_THAT(indexes.landBuildingDict["farm"], ElementsAre("3", "1"));
  EXPECT_THAT(indexes.prisonerAtkBoostDict.Keys(), ElementsAre("5%", "7.5%", "10.1%"));
  EXPECT_THAT(indexes.prisonerAtkBoostDict.Values(), ElementsAre("1~3", "4", "5~6"));
}

TEST(Indexes, GoodsGoByUse) {
  Override("ResourceIds", R"({"foodId": "food"})");
  Override("Appearance", R"({"palace": {}})");
  Override("Goods", R"({
    "1": {"directUseType": "thing", "effectHash": "food", "addedTip": 1},
    "2": {"directUseType": "buff", "effectHash": "food"},
    "3": {"directUseType": "thing", "indirectUseType": "gemChest"},
    "4": {"indirectUseType": "speedup"},
    "5": {"indirectUseType": "speedup", "effectValue": 60},
    "6,7": {"effectHash": "palace", "effectTime": 9},
    "8": {"effectHash": "palace"}})");
  // The rows hold pack ids "", "p" and "p" with keys k1, k2 and k3. The empty id is skipped and
  // the first "p" wins, which leaves k2 and one repeat error.
  Override("LockedPack", R"([{"$rows": 3, "packGoodsId": ["", "p"], "keyGoodsId": "k{n}"}])");
  // Both expectations must be in place before Indexes is called, because the repeats are reported
  // while it builds.
  test::ExpectError appearance("appearanceGoodsDict--->key:palace_9--->repeat");
  test::ExpectError pack("lockedPackGoodsDict--->key:p--->repeat");

  const auto& indexes = Config::Indexes();
  // Item 2 has the right effect but is a "buff", so it does not count as a resource. Item 3 is a
  // "thing" without an effect and is not filed under the empty key either.
  EXPECT_THAT(Ids(indexes.resourceGoodsDict["food"]), ElementsAre("1"));
  EXPECT_THAT(indexes.resourceGoodsDict[""], IsEmpty());
  EXPECT_THAT(Ids(indexes.addTipGoodsList), ElementsAre("1"));
  EXPECT_THAT(Ids(indexes.chestGoodsDict["gemChest"]), ElementsAre("3"));
  // Item 5 has an effect value and comes before item 4, which has none.
  EXPECT_THAT(Ids(indexes.speedUpGoodsDict["speedup"]), ElementsAre("5", "4"));
  // The list keeps one time per item, repeats included: 9 for 6 and 7, and 0 for 8, which states
  // none. The dictionary of items keeps 6 and reports 7, as both have the key palace_9.
  EXPECT_THAT(indexes.appearanceDeadlineListDict["palace"], ElementsAre(9, 9, 0));
  EXPECT_THAT(Ids(indexes.appearanceGoodsDict.Values()), ElementsAre("6", "8"));
  EXPECT_THAT(indexes.lockedPackGoodsDict.Values(), ElementsAre("k2"));
}

TEST(Indexes, SoldiersHeroesAndSummonPools) {
  Override("Soldier", R"({"1": {"type": "siege", "star": 2}, "2": {"type": "siege", "star": 1},
                          "3": {"type": "navy"}})");
  Override("Hero", R"({"9": {"quality": "blue", "skillId": "a", "recommendCastlePosition": "1"},
                       "10": {"quality": "blue", "skillId": "a", "unlockSkillIds": "b,c"},
                       "5": {"quality": "gold"}, "1": {"quality": "red"}})");
  Override("NormalHeroProbability",
           R"([{"$rows": 6, "normalId": ["1", "9", "404", "5", "10", "9"]}])");
  Override("AdvanceHeroProbability", R"([{"advanceId": "9"}])");
  const auto& indexes = Config::Indexes();
  // Soldiers are sorted by rising star, so 2 with one star precedes 1 with two.
  EXPECT_THAT(Ids(indexes.soldierTypeDict["siege"]), ElementsAre("2", "1"));
  EXPECT_FALSE(indexes.soldierTypeDict.Contains("navy"));
  EXPECT_THAT(indexes.heroSkillsDict["9"], ElementsAre("a"));
  EXPECT_THAT(indexes.heroSkillsDict["10"], ElementsAre("a", "b", "c"));
  EXPECT_THAT(indexes.heroInCastlePositionDict.Keys(), ElementsAre("1"));
  // The pool names 404, which is no hero and is dropped, and names 9 twice, which is listed once.
  // Gold comes first, then the two blue heroes, then red, whatever the order in the pool.
  EXPECT_THAT(indexes.normalSummonHidList, ElementsAre("5", "10", "9", "1"));
  EXPECT_THAT(indexes.advanceSummonHidList, ElementsAre("9"));
}

TEST(Indexes, AnIdListedTwiceGoesToTheLastTreeButTheFirstGroup) {
  Override("TechnologyLine", R"({"war": [{"techIds": "0,1,2"}], "farm": [{"techIds": "2"}]})");
  Override("ProfileFrameGroup", R"({"a": {"unlockProfileFrames": "1", "profileFrames": "2"},
                                    "b": {"profileFrames": "1,2,3"}})");
  Override("CityBoostCategory", R"({"a,b": {}})");
  Override("CityBoost", R"({"b": [{"buff": "1"}, {"buff": "2"}], "a": [{"buff": "1"}, {}]})");
  const auto& indexes = Config::Indexes();
  // Technology 1 belongs to "war", and 2 is in both trees and ends up in "farm". The id 0 gets no
  // entry.
  EXPECT_THAT(indexes.technologyTypeDict.Values(), ElementsAre("war", "farm"));
  // Frame 1 is in both groups and 2 as well, yet both stay with "a"; just 3 is left for "b".
  // Unlockable and plain frames are treated alike.
  EXPECT_THAT(indexes.profileFrameGroupDict.Values(), ElementsAre("a", "a", "b"));
  // Buff 1 is listed under both categories and goes to "a", buff 2 to "b", and the row without a
  // buff adds nothing.
  EXPECT_THAT(indexes.cityBoostCategoryDict.Values(), ElementsAre("a", "b"));
}

TEST(Indexes, GearKnowsItsNeighbouringTier) {
  Override("Material", R"({"1": {"nextMaterial": "2"}, "2": {}})");
  Override("Gem", R"({"1,2": {"nextGemId": "3"}})");
  Override("Armor", R"({"9": {"position": "boots", "forgeArmor": "1", "suitId": "s"},
                        "10": {"position": "boots", "forgeArmor": "1"}})");
  const auto& indexes = Config::Indexes();
  // The key is the id that a row points to and the value is the row that points there, so looking
  // up 2 gives material 1. Gems 1 and 2 both lead to 3, and the later one is kept.
  EXPECT_EQ(indexes.nextMaterialDict["2"]->Id, "1");
  EXPECT_EQ(indexes.nextGemDict["3"]->Id, "2");
  EXPECT_THAT(Ids(indexes.armorPartListDict["boots"]), ElementsAre("10", "9"));
  EXPECT_THAT(indexes.armorSuitListDict.Keys(), ElementsAre("s"));
  EXPECT_EQ(indexes.nextArmorDict["1"]->Id, "9");
}

TEST(Indexes, AwardsAreGroupedByCastleLevel) {
  Override("EventPointAward", R"({"e": [{"$rows": 3, "castleLevel": [10, 0, 10]}]})");
  Override("EventRankAward", R"({"e": [{"startCastleLevel": 4, "maxRank": 3}]})");
  const auto& indexes = Config::Indexes();
  // The keys are castle levels as numbers, in order of first appearance, and level 0 is a group
  // like any other.
  EXPECT_THAT(indexes.pointAwardListDict["e"].Keys(), ElementsAre(10, 0));
  EXPECT_EQ(indexes.pointAwardListDict["e"].at(10).size(), 2u);
  EXPECT_EQ(indexes.rankAwardListDict["e"].at(4).at(0)->MaxRank, 3);
}

TEST(Indexes, TheStageChainEndsAtARepeatOrAMissingStage) {
  Override("Constants", R"({"challengeInitialStageId": "2"})");
  Override("ChallengeStage", R"({"1": {"chapter": "c", "nextStage": "2"},
                                 "2": {"chapter": "c", "nextStage": "1"}})");
  // The walk starts at the stage named in Constants, not at the first row: 2 leads to 1, and 1
  // leads back to 2, where it stops.
  EXPECT_THAT(Ids(Config::Indexes().challengeChapterDict["c"]), ElementsAre("2", "1"));

  Override("ChallengeStage", R"({"2": {"chapter": "c", "nextStage": "404"}})");
  // The missing stage 404 is read as a default row with an empty chapter, which is where the
  // second key comes from.
  EXPECT_THAT(Config::Indexes().challengeChapterDict.Keys(), ElementsAre("c", ""));
}

}  // namespace
}  // namespace torvane::config
