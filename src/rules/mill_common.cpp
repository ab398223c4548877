/*
 * Selects and orders the recipes behind each mill tab. A page name becomes a recipe type, the type
 * filters the recipe table, and the rows are then sorted and grouped by the mill's level and by
 * the uses counted in the player's recipe logs. Nothing is kept between calls, so a list goes
 * stale once the level, the logs or the purchase tokens change.
 */
#include "rules/mill_common.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/things.h"

namespace torvane::MillCommon {
namespace {

// The pages of the mill's tabs, and the recipes' types they show.
constexpr std::pair<std::string_view, std::string_view> kTypes[] = {{"other", TYPE_OTHER},
                                                                    {"hero", TYPE_HERO},
                                                                    {"equip", TYPE_ARMOR},
                                                                    {"stone", TYPE_STONECOIN},
                                                                    {"dragon", TYPE_DRAGON}};

// The kinds whose count starts again after the log's `expiredTime`; "limited" is not among them
// because its uses never come back.
bool IsPeriodic(std::string_view kind) {
  return kind == LIMITTYPE_MONTHLY || kind == LIMITTYPE_WEEKLY || kind == LIMITTYPE_DAILY;
}

bool CostsPurchaseToken(const config::Recipe& recipe) {
  const auto ids = CommaList(recipe.ThingIds);
  return std::ranges::count(ids, Config::GoodsIds().PurchaseTokenId) > 0;
}

}  // namespace

std::string TypeToTypeId(std::string_view page) {
  const auto found =
      std::ranges::find(kTypes, page, &std::pair<std::string_view, std::string_view>::first);
  return found == std::end(kTypes) ? "" : std::string(found->second);
}

int MillLevel() { return BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().WaterMillId); }

Recipes GetRecipeByType(std::string_view page) {
  const std::string type = TypeToTypeId(page);
  Recipes recipes;
  for (const auto& recipe : Config::RecipeHash()) {
    if (recipe->Type == type) recipes.push_back(recipe);
  }
  return recipes;
}

Recipes GetOrderRecipeByType(std::string_view page) {
  Recipes sorted = GetRecipeByType(page);
  std::ranges::stable_sort(sorted, std::greater{},
                           [](const auto& recipe) { return recipe->OrderNum; });
  const int millLevel = MillLevel();
  const bool hasToken = UICommon::GetGoodsOwnCount(Config::GoodsIds().PurchaseTokenId) >= 1;
  Recipes open, usedUp, locked;
  for (const auto& recipe : sorted) {
    // Tested before the level, so without a token even a locked recipe stays hidden.
    if (CostsPurchaseToken(*recipe) && !hasToken) continue;
    if (recipe->UnlockLevel > millLevel) {
      locked.push_back(recipe);
      continue;
    }
    int useCount = 0;
    bool hasTimes = true;
    GetHasLimit(*recipe, useCount, hasTimes);
    if (hasTimes) {
      open.push_back(recipe);
    } else if (recipe->LimitType != LIMITTYPE_LIMITED) {
      usedUp.push_back(recipe);
    }
  }
  open.insert(open.end(), usedUp.begin(), usedUp.end());
  open.insert(open.end(), locked.begin(), locked.end());
  return open;
}

// An unlimited or unknown kind returns false with no uses counted and `hasTimes` true, so
// GetOrderRecipeByType can ignore the result.
bool GetHasLimit(const config::Recipe& recipe, int& useCount, bool& hasTimes) {
  useCount = 0;
  hasTimes = true;
  const std::string& kind = recipe.LimitType;
  const bool periodic = IsPeriodic(kind);
  if (kind != LIMITTYPE_LIMITED && !periodic) return false;
  if (const auto log = GetDataByRid(recipe.Id)) {
    // A periodic log past its time still holds the old number: with a limit of 3 and 3 used, the
    // recipe is used up until `expiredTime` and counts 0 from then on.
    useCount = periodic && GameUtils::NowUTC() >= log->expiredTime ? 0 : log->number;
  }
  hasTimes = useCount < recipe.Limit;
  return true;
}

Ptr<proto::RecipeLog> GetDataByRid(std::string_view rid) {
  for (const auto& log : Data::RecipeLogs()) {
    if (log->rid == rid) return log;
  }
  return nullptr;
}

// The loop reads the whole page because the smallest level may come last: levels 5 and 3 with a
// mill at 4 give true and 3. A page without recipes gives false and INT32_MAX.
bool IsTypeOpen(std::string_view page, int& unlockLevel) {
  unlockLevel = INT32_MAX;
  const int millLevel = MillLevel();
  bool open = false;
  for (const auto& recipe : GetRecipeByType(page)) {
    open = open || recipe->UnlockLevel <= millLevel;
    unlockLevel = std::min(unlockLevel, recipe->UnlockLevel);
  }
  return open;
}

}  // namespace torvane::MillCommon
