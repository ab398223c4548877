/*
 * Checks what a dragon's unlock, upgrade and evolution cost, how its power adds up, and when it is
 * idle. The fixture fills small config tables and the tests put dragons and skills into the store.
 * The DragonCommon functions answer from both.
 */
#include "rules/dragon_common.h"

#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace DragonCommon;
using Needs = std::vector<DragonRequireData>;

class Dragons : public test::StoreTest {
 protected:
  Dragons() {
    sample::Override("BuildingIds", R"({"castleId": "castle"})");
    sample::Override("ResourceIds", R"({"dragonSoulId": "soul", "dragonMedalId": "medal"})");
    // Three goods but two numbers: lost has no number and so drops out of the requirements.
    sample::Override("Dragon", R"({"red": {"unlockCastleLevel": 4, "unlockGoods": "egg,ash,lost",
      "unlockGoodsNumber": "3,5"}})");
    sample::Override("DragonUpgrade", R"({"red": [{"power": 1}, {"power": 2, "dragonSoul": 9}]})");
    sample::Override("DragonEvolution", R"({"red": [{"power": 100, "dragonMedal": 6}]})");
    sample::Override("DragonAuraUpgrade", R"({"glow": [{"power": 10}, {"power": 20}]})");
  }
};

TEST_F(Dragons, RequirementsEndAtTheTop) {
  EXPECT_EQ(GetDragonRequirements("red"),
            (Needs{{"preBuildings", "castle", 4}, {"preGoods", "egg", 3}, {"preGoods", "ash", 5}}));
  // Level 1 pays the second row's 9 souls; at level 2 no row follows, so the list is empty.
  // Evolution starts at 0, so its first row is already a price.
  EXPECT_EQ(UpgradeDragonRequirements("red", 1), (Needs{{"resources", "soul", 9}}));
  EXPECT_EQ(UpgradeDragonRequirements("red", 2), Needs{});
  EXPECT_EQ(EvolutionDragonRequirements("red", 0), (Needs{{"resources", "medal", 6}}));
  EXPECT_EQ(EvolutionDragonRequirements("red", 1), Needs{});
}

TEST_F(Dragons, PowerAddsLevelAurasAndEvolution) {
  Put(proto::DragonSkill{.id = 5, .sid = "glow", .level = 2});
  const auto dragon = Put(proto::Dragon{.gid = "red", .level = 2, .auraIds = "0,0"});
  EXPECT_EQ(GetDragonPower(dragon->id), 2);
  EXPECT_FALSE(DragonAuraIsUnlock("red", "glow"));
  // Put returned the stored object, so the next call sees this edit. Aura 5 at level 2 gives 20,
  // the 0 and the unknown 8 give nothing: 2 + 20 + 100 = 122.
  dragon->auraIds = "5,0,8";
  dragon->evoLevel = 1;
  EXPECT_EQ(GetDragonPower(dragon->id), 122);
  EXPECT_TRUE(DragonAuraIsUnlock("red", "glow"));
}

TEST_F(Dragons, TheStoreDecidesWhoIsIdleBeforeAGivenList) {
  Put(proto::Dragon{.id = 1, .state = proto::Dragon::DragonState::STATE_EXPEDITION});
  const Records<proto::Dragon> lent{MakePtr(proto::Dragon{.id = 1}),
                                    MakePtr(proto::Dragon{.id = 2})};
  // Dragon 1 is on expedition in the store, which outweighs the lent copy. Dragon 2 is known from
  // the list alone, so DragonIsIdle does not find it.
  EXPECT_FALSE(ExDragonIsIdle(1, lent));
  EXPECT_TRUE(ExDragonIsIdle(2, lent));
  EXPECT_FALSE(DragonIsIdle(2));
}

}  // namespace
}  // namespace torvane
