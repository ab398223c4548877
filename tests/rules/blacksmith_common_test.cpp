/*
 * Checks crafting: materials fused upwards and divided downwards, armour upgrades, the buffs of
 * armour and gems, and suits. The fixture's tables form the chains that the rules walk, through
 * nextMaterial for materials and forgeArmor for armour, and its three material records give the
 * starting counts. Tests then change those records or add armour and a technology, and the same
 * questions get new answers.
 */
#include "rules/blacksmith_common.h"

#include <climits>

#include "config/tables/gear.h"
#include "config/tables/research.h"
#include "rules/role_common.h"
#include "tests/rules/row_ids.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace BlacksmithCommon;

// Four A make one B and three B make one C. X and Y point at each other, and X has a combine
// number of zero, so a walk along that chain has no end and a division by it no result.
class Blacksmith : public test::StoreTest {
 protected:
  Blacksmith() {
    sample::Override("Material", R"({
      "B": {"quality": "green", "nextMaterial": "C", "combineNum": 3},
      "A": {"quality": "white", "nextMaterial": "B", "combineNum": 4}, "C": {"quality": "blue"},
      "X": {"nextMaterial": "Y", "combineNum": 0}, "Y": {"nextMaterial": "X"}})");
    sample::Override("Armor", R"({"$defaults": {"suitId": "sun", "position": "helmet"},
      "purple": {"quality": "purple"}, "gold": {"quality": "gold", "forgeArmor": "purple"},
      "red": {"name": "Crown", "quality": "red", "forgeArmor": "gold"},
      "boots": {"name": "Boots", "quality": "red", "position": "boots"}})");
    sample::Override("ArmorForge", R"({"gold,red": [{"material": "B", "number": 9}]})");
    sample::Override("ArmorAddon", R"({"gold": [{"buff": "atk", "effectValue": 10}]})");
    sample::Override("Gem",
                     R"({"ruby,bigRuby": {"buffs": "atk,hp", "effectValues": "1,2", "level": 6},
                               "chip": {"buffs": "crit", "effectValues": "1", "level": 5}})");
    Put(proto::Material{.mid = "A", .number = 9});
    Put(proto::Material{.mid = "B", .number = 1});
    Put(proto::Material{.mid = "C", .number = 2});
  }
};

TEST_F(Blacksmith, MaterialsCascadeBothWays) {
  // Fusing to C first turns 9 A into 2 B; with the 1 owned that makes 3, enough for one C.
  // Dividing to A turns 2 C into 6 B, and with the 1 owned 7 * 4 = 28.
  for (const auto& [mid, fused, divided] :
       {std::tuple{"A", 0, 28}, {"B", 2, 6}, {"C", 1, 0}, {"unknown", 0, 0}}) {
    EXPECT_EQ(FuseMaterialCount(mid), fused) << mid;
    EXPECT_EQ(DivideMaterialCount(mid), divided) << mid;
  }
  // Owned, fused and divided add up: 1 + 2 + 6 = 9.
  EXPECT_TRUE(MaterialIsEnough("B", 9));
  EXPECT_FALSE(MaterialIsEnough("B", 10));
  EXPECT_EQ(test::RowIds(GetSameMaterials(Config::MaterialHash()["B"], -1)), "C B A");
}

TEST_F(Blacksmith, LoopsZerosAndHugeCountsAreHarmless) {
  Put(proto::Material{.mid = "X", .number = 5});
  // The walk has to stop when it meets a material again, or X and Y would repeat forever.
  EXPECT_EQ(GetSameMaterials(Config::MaterialHash()["X"]).size(), 2);
  EXPECT_EQ(FuseMaterialCount("Y"), 0);
  // The largest count times 3 and then 4 overflows an int; the result is held at INT_MAX and does
  // not wrap to a negative number.
  Data::MaterialByMid("C")->number = INT_MAX;
  EXPECT_EQ(IndirectMaterialCount("A"), INT_MAX);
}

TEST_F(Blacksmith, RedArmourWaitsForTheBreakthrough) {
  bool locked = false;
  EXPECT_TRUE(ArmorIsCanUpgrade("purple"));
  EXPECT_FALSE(ArmorIsCanUpgrade("gold"));
  // The reason comes back through the third argument: the step from gold to red is locked until
  // the technology exists.
  EXPECT_FALSE(ArmorForgeOrUpgradeCond("gold", true, locked));
  EXPECT_TRUE(locked);

  Put(proto::Technology{.tid = Config::TechnologyIds().BreakthroughId, .level = 1});
  EXPECT_TRUE(ArmorForgeOrUpgradeCond("gold", true, locked));
  EXPECT_TRUE(ArmorIsCanUpgrade("gold"));
  EXPECT_FALSE(ArmorIsCanUpgrade("red"));
  EXPECT_FALSE(ArmorForgeOrUpgradeCond("purple", false, locked));
  // Without the B in stock just 2 fused and 6 divided remain, 8 of the 9 needed.
  Data::MaterialByMid("B")->number = 0;
  EXPECT_FALSE(ArmorIsCanUpgrade("gold"));
}

TEST_F(Blacksmith, GemsAddToTheArmoursBuffs) {
  using Buffs = std::vector<ArmorBuff>;
  // A 0 is an empty socket. Gem buffs are separated by semicolons, and the entry without a value
  // is skipped.
  const auto armor = Put(proto::Armor{
      .aid = "gold", .gems = "ruby,0,ruby,chip,0", .gemBuffs = "hp,0.5;broken;def,3;crit,4;def,5"});
  // Every red gem buff counts, whatever gem its socket holds.
  EXPECT_EQ(GetArmorSumBuffDicList(armor->id, "red"),
            (Buffs{{"atk", 12}, {"hp", 4.5}, {"crit", 5}, {"def", 8}}));
  // This form leaves the gem buffs out and adds a gem's value only to a base buff, so the two hp
  // entries stay apart.
  EXPECT_EQ(GetArmorSumBuffDicListByData(*armor),
            (Buffs{{"atk", 12}, {"hp", 2}, {"hp", 2}, {"crit", 1}}));
  // With no such record the id passed in supplies the base buffs.
  EXPECT_EQ(GetArmorSumBuffDicList(99, "gold"), (Buffs{{"atk", 10}}));
  // A ruby in a socket also bars the bigRuby, which has the same buffs; the ids need not match.
  EXPECT_TRUE(GemIsInlayed(armor->id, "bigRuby"));
  EXPECT_FALSE(GemIsInlayed(armor->id, "unknown"));
}

TEST_F(Blacksmith, ASuitCountsGoldAndRedPieces) {
  Put(proto::Armor{.aid = "gold", .using_ = true});
  Put(proto::Armor{.aid = "red"});
  const auto& boots = *Config::ArmorHash()["boots"];
  // The suit is named by its red pieces, and the worn gold helmet fills the place of the Crown.
  EXPECT_EQ(GetSuitNames(boots),
            (std::vector<SuitNameData>{{"Crown", true, true, "gold"}, {"Boots"}}));
  EXPECT_EQ(RoleCommon::GetArmorSuitHaveNumByArmor(boots), 1);
  // The one piece worn is a helmet itself, so it counts for the boots but not for another helmet.
  EXPECT_EQ(RoleCommon::GetArmorSuitHaveNumByArmor(*Config::ArmorHash()["red"]), 0);
  // Owned armour is grouped by position whether it is worn or not.
  EXPECT_EQ(RoleCommon::ArmorDic().at("helmet").size(), 2);
}

}  // namespace
}  // namespace torvane
