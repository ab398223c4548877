#include "config/tables/lord.h"
#include "rules/role_common.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace RoleCommon;
using LordsGear = test::StoreTest;

// A talent that names two prerequisites needs each of them, not one talent of both names.
TEST_F(LordsGear, EveryPrerequisiteOfATalentMustReachItsLevel) {
  sample::Override("Talent",
                   R"({"a": {}, "b": {}, "c": {"dependTalent": "a, b", "dependTalentLevel": 2},
                                 "d": {"dependTalent": "a"}})");
  const auto c = Config::TalentHash()["c"];
  EXPECT_EQ(TalentPrerequisites(*c), (std::vector<std::string>{"a", "b"}));
  for (const auto& [a, b, open] :
       {std::tuple{0, 0, false}, {2, 1, false}, {1, 2, false}, {2, 2, true}, {5, 3, true}}) {
    Put(proto::Talent{.id = 1, .talentId = "a", .level1 = a});
    Put(proto::Talent{.id = 2, .talentId = "b", .level1 = b});
    EXPECT_EQ(IsTalentUnlocked(*c, 1), open) << a << " " << b;
    EXPECT_FALSE(IsTalentUnlocked(*c, 2));  // each group keeps its own levels
  }
  EXPECT_TRUE(IsTalentUnlocked(*Config::TalentHash()["d"], 1));  // without a level, nothing waits
}

TEST_F(LordsGear, WornArmourAddsAddonsGemsRedGemsAndACompleteSuit) {
  sample::Override("Armor", R"({
      "w": {"quality": "gold", "position": "weapon", "suitId": "s"},
      "h": {"quality": "gold", "position": "helmet", "suitId": "s"},
      "w2": {"quality": "red", "position": "weapon", "suitId": "s", "forgeArmor": "w"},
      "x": {"quality": "blue", "position": "boots"}})");
  sample::Override("ArmorAddon", R"({"w": [{"buff": "atk", "effectValue": 3}],
      "w2": [{"buff": "atk", "effectValue": 5}], "h": [{"buff": "hp", "effectValue": 2}],
      "x": [{"buff": "", "effectValue": 9}, {"buff": "def", "effectValue": 1}]})");
  sample::Override("Gem", R"({"g": {"buffs": "atk,def", "effectValues": "1.5,2", "level": 6},
                               "low": {"buffs": "hp", "effectValues": "1", "level": 5}})");
  sample::Override("ArmorSuit", R"({"s": {}})");
  sample::Override("ArmorSuitAddon", R"({"s": [{"buff": "crit", "effectValue": 10},
                                               {"buff": "atk", "effectValue": 4}]})");
  EXPECT_TRUE(GetUsingBuffDic().empty());

  // Each socket's red gem buff counts, under a lower gem and in an empty socket too; an entry
  // beyond the sockets does not.
  Put(proto::Armor{.id = 1,
                   .aid = "w",
                   .gems = "g,0,low",
                   .using_ = true,
                   .gemBuffs = "atk,0.5;atk,7;def,9;atk,100"});
  auto buffs = GetUsingBuffDic();
  EXPECT_FLOAT_EQ(buffs["atk"], 3 + 1.5f + 0.5f + 7);
  EXPECT_FLOAT_EQ(buffs["def"], 2 + 9);
  EXPECT_FLOAT_EQ(buffs["hp"], 1);
  EXPECT_FALSE(buffs.contains("crit"));  // one of two pieces

  Put(proto::Armor{.id = 2, .aid = "h", .using_ = true});
  buffs = GetUsingBuffDic();
  EXPECT_FLOAT_EQ(buffs["crit"], 10);
  EXPECT_EQ(buffs.begin()->first, "atk");  // where it was first met, holding the sum
  EXPECT_FLOAT_EQ(buffs["atk"], 3 + 1.5f + 0.5f + 7 + 4);

  // The red blade in place of the gold one still makes the pair, and counts once with it.
  Put(proto::Armor{.id = 1, .aid = "w2", .using_ = true});
  Put(proto::Armor{.id = 3, .aid = "w", .using_ = true});
  EXPECT_FLOAT_EQ(GetUsingBuffDic()["crit"], 10);

  // Trying on skips blank buffs, gems and suits.
  const auto tried = TryOnDetailInfo("x, w,");
  EXPECT_EQ(tried.size(), 2u);
  EXPECT_FLOAT_EQ(tried.find("def")->second, 1);
  EXPECT_TRUE(TryOnDetailInfo(" ").empty());
}

// A float holds every whole number only up to 16,777,216; statistics go beyond.
TEST_F(LordsGear, StatisticsKeepLargeCountsExact) {
  for (const auto& [type, value, text] : {std::tuple{"number", 16'777'217.0, "16,777,217"},
                                          {"number", 3'000'000'001.0, "3,000,000,001"},
                                          {"percent", 12.5, "12.50%"},
                                          {"number", 0.0, "0"}}) {
    EXPECT_EQ(StatisticValue(type, value), text) << value;
  }
}

}  // namespace
}  // namespace torvane
