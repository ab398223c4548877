/*
 * Holds the lord's rules to numbers written in the tests: talent points, preset counts, buff text,
 * rank promotion and portrait frames. Tests override config tables, put player records in the
 * store and call RoleCommon, which answers from both. Both are read at call time, so a changed
 * field shows in the next call.
 */
#include "rules/role_common.h"

#include "config/tables/buffs.h"
#include "core/locale.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace RoleCommon;
using Lord = test::StoreTest;

TEST_F(Lord, EachTalentGroupSpendsTheSamePoints) {
  sample::Override("UserUpgrade", R"([{"talentPoint": 1}, {"talentPoint": 8}])");
  sample::Override("Talent", R"({"a": {"type": "military"}, "b": {"type": "develop"}})");
  sample::Override("TalentUpgrade", R"({"a": [{}, {}, {}]})");
  Data::User()->level = 60;
  GiveBuff(Config::BuffIds().TalentPointId, 2.9f);
  Put(proto::Talent{.talentId = "a", .level1 = 3, .level2 = 1, .level6 = 50});
  Put(proto::Talent{.talentId = "b", .level1 = 2});
  // Level 60 lies past the two rows, so the last row's 8 points count, and the 2.9 buff adds 2:
  // ten in all. Group 1 spends 3 + 2 and keeps 5, group 6 spends 50 and stops at 0, and groups 0
  // and 7 answer as group 1 does.
  for (const auto& [group, left] : {std::pair{1, 5}, {2, 9}, {6, 0}, {0, 5}, {7, 5}}) {
    EXPECT_EQ(TalentPointLeft(group), left) << group;
  }
  EXPECT_EQ(TalentUsedCatagory(TALENT_DEVELOP, 1), 2);
  EXPECT_TRUE(IsTalentLevelMax("a", 1));
  EXPECT_FALSE(IsTalentLevelMax("a", 2));
}

TEST_F(Lord, ResearchUnlocksPresets) {
  sample::Override("TechnologyIds", R"({"talentMemoryId": "one", "talentMemory2Id": "two"})");
  sample::Override("TechnologyUpgrade", R"({"one": [{}, {}], "two": [{"effectValue": 3.5}]})");
  Put(proto::Technology{.tid = "two", .level = 1});
  EXPECT_EQ(PreCount("one"), 0);
  Put(proto::Technology{.tid = "one", .level = 2});
  // Level 2 gives two and the second technology's 3.5 adds three; without the first, the second
  // counts for nothing.
  EXPECT_EQ(PreCount("one"), 5);
}

// Arabic writes the sign after the number and the percent before it.
TEST_F(Lord, BuffValuesFollowTheirTypeInEveryLanguage) {
  const std::tuple<const char*, float, bool, const char*, const char*> cases[] = {
      {"percentDeBuff", -5, false, "-5%", "%5-"},
      {"percentBuff", 1200, false, "+1,200%", "%1,200+"},
      {"valueBuff", 12.5, false, "+12.5", "12.5+"},
      {"timeBuff", 59.9, false, "00:59", "00:59"},
      {"percent", 3, true, "3.00%", "%3.00"},
      {"number", -7, true, "-7", "-7"},
  };
  for (const char* language : {"en", "ar"}) {
    Inst<LocaleManager>().SetLanguage(language);
    for (const auto& [type, value, isStatistics, english, arabic] : cases) {
      // The language is compared as a std::string, since == on two const char* compares addresses.
      EXPECT_EQ(Value(type, value, isStatistics), language == std::string("ar") ? arabic : english)
          << language << " " << type;
    }
  }
}

TEST_F(Lord, TheNextRankNeedsPowerGoodsAndCrystal) {
  sample::Override("ResourceIds", R"({"crystalId": "crystal"})");
  sample::Override("Goods", R"({"seal": {}})");
  sample::Override("Nobility", R"({"1": {"nextNobility": "2"}, "2": {"power": 100}, "3": {}})");
  // Seals and crystal are each needed five times; no record is put for "other", and it holds
  // nothing back.
  sample::Override(
      "NobilityUpgrade",
      R"({"2": [{"$rows": 3, "thingId": ["seal", "crystal", "other"], "number": 5}]})");
  Data::User()->nobility = "1";
  for (const auto& [power, seals, crystal, allowed] :
       {std::tuple{99, 5, 5, false}, {100, 4, 5, false}, {100, 5, 4, false}, {100, 5, 5, true}}) {
    Data::UserPower()->power = power;
    Data::City()->crystal = crystal;
    Put(proto::Goods{.id = 1, .gid = "seal", .number = seals});
    EXPECT_EQ(CanUpgradeNoblity("2"), allowed) << power << seals << crystal;
  }
  // Rank 3 asks for nothing here, yet it is refused because rank 1 leads to 2.
  EXPECT_FALSE(CanUpgradeNoblity("3"));
}

TEST_F(Lord, FramesAreCountedByGroup) {
  sample::Override("ProfileFrameGroup", R"({"g": {"profileFrames": "10,11"}})");
  Put(proto::ProfileFrame{.pid = "11"});
  int total = 0;
  EXPECT_EQ(HaveBorders("g", total), 1);
  EXPECT_EQ(total, 2);
  // Frame 1 belongs to no group, which gives an empty id.
  Data::UserRole()->profileFrame = "1";
  EXPECT_EQ(UsingGroupId(), "");
  Data::UserRole()->profileFrame = "11";
  EXPECT_EQ(UsingGroupId(), "g");
}

}  // namespace
}  // namespace torvane
