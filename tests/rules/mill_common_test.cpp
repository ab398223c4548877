/*
 * Checks the order and the limits of the mill's recipes. The fixture fills the Recipe table and
 * puts a level 2 mill into the store. The tests then add recipe logs or goods and read the list
 * again through Order, or ask GetHasLimit and IsTypeOpen, which also answer through their
 * reference arguments.
 */
#include "rules/mill_common.h"

#include <gmock/gmock.h>

#include "config/tables/buildings.h"
#include "core/game_utils.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using namespace MillCommon;
using testing::ElementsAre;

class MillRules : public test::StoreTest {
 protected:
  MillRules() {
    sample::Override("BuildingIds", R"({"waterMillId": "mill"})");
    sample::Override("GoodsIds", R"({"purchaseTokenId": "token"})");
    sample::Override("Recipe", R"({
      "low": {"thingIds": "a", "numbers": "1", "type": "hero", "limitType": "unlimited", "orderNum": 5},
      "high": {"thingIds": "a", "numbers": "1", "type": "hero", "limitType": "unlimited", "orderNum": 9},
      "daily": {"thingIds": "a", "numbers": "1", "type": "hero", "limitType": "daily", "limit": 1, "orderNum": 20},
      "once": {"thingIds": "a", "numbers": "1", "type": "hero", "limitType": "limited", "limit": 1, "orderNum": 30},
      "locked": {"thingIds": "a", "numbers": "1", "type": "hero", "unlockLevel": 3, "limitType": "unlimited", "orderNum": 40},
      "token": {"thingIds": "token,a", "numbers": "1,1", "type": "hero", "limitType": "unlimited", "orderNum": 50},
      "dragon": {"thingIds": "a", "numbers": "1", "type": "dragon", "unlockLevel": 4, "limitType": "unlimited"}})");
    Put(proto::Building{.bid = "mill", .level = 2});
  }

  static std::vector<std::string> Order(std::string_view page) {
    std::vector<std::string> ids;
    for (const auto& recipe : GetOrderRecipeByType(page)) ids.push_back(recipe->Id);
    return ids;
  }
};

TEST_F(MillRules, UsedUpRecipesFollowTheOpenOnesAndLockedOnesComeLast) {
  // token is absent because its purchase token is not owned, and locked comes last despite its
  // orderNum of 40.
  EXPECT_THAT(Order("hero"), ElementsAre("once", "daily", "high", "low", "locked"));

  const int now = GameUtils::NowUTC();
  Put(proto::RecipeLog{.rid = "daily", .number = 1, .expiredTime = now + 60});
  Put(proto::RecipeLog{.rid = "once", .number = 1, .expiredTime = now + 60});
  // Both counts have reached their limit of 1: daily moves behind the open recipes, while once
  // leaves the list.
  EXPECT_THAT(Order("hero"), ElementsAre("high", "low", "daily", "locked"));
}

TEST_F(MillRules, APeriodsCountLapsesWithItsPeriodButAOnceOnlyCountNever) {
  const int now = GameUtils::NowUTC();
  // An expiredTime equal to now has already lapsed, so daily is back at 0 used. once ignores the
  // time and stays used up.
  Put(proto::RecipeLog{.rid = "daily", .number = 1, .expiredTime = now});
  Put(proto::RecipeLog{.rid = "once", .number = 1, .expiredTime = now});
  // Both start at values that the first call must overwrite.
  int used = -1;
  bool left = false;
  EXPECT_TRUE(GetHasLimit(*Config::RecipeHash()["daily"], used, left));
  EXPECT_EQ(used, 0);
  EXPECT_TRUE(left);
  EXPECT_TRUE(GetHasLimit(*Config::RecipeHash()["once"], used, left));
  EXPECT_FALSE(left);
  // False means that there is no limit at all, not that it is used up.
  EXPECT_FALSE(GetHasLimit(*Config::RecipeHash()["low"], used, left));
}

TEST_F(MillRules, ATabOpensWithItsLowestRecipeAndATokenShowsItsRecipes) {
  int unlock = 0;
  EXPECT_TRUE(IsTypeOpen("hero", unlock));
  EXPECT_FALSE(IsTypeOpen("dragon", unlock));
  // unlock carries the level that opens the tab, 4 against the mill's 2. equip has no recipes and
  // stays closed.
  EXPECT_EQ(unlock, 4);
  EXPECT_FALSE(IsTypeOpen("equip", unlock));

  Put(proto::Goods{.gid = "token", .number = 1});
  EXPECT_EQ(Order("hero").front(), "token");
}

}  // namespace
}  // namespace torvane
