// The water mill's recipes: which a tab shows and in what order, how many uses are left, and
// which tabs are open.
//
//   for (const auto& recipe : MillCommon::GetOrderRecipeByType("hero")) ...
//
// A tab is one of the pages "other", "hero", "equip", "stone" and "dragon".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/tables/items.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane::MillCommon {

using Recipes = std::vector<Ptr<const config::Recipe>>;

// A recipe's `limitType`.
inline constexpr std::string_view LIMITTYPE_UNLIMITED = "unlimited";
inline constexpr std::string_view LIMITTYPE_LIMITED = "limited";  // so many uses ever
inline constexpr std::string_view LIMITTYPE_MONTHLY = "monthly";
inline constexpr std::string_view LIMITTYPE_WEEKLY = "weekly";
inline constexpr std::string_view LIMITTYPE_DAILY = "daily";

// A recipe's `type`, which is its tab.
inline constexpr std::string_view TYPE_OTHER = "other";
inline constexpr std::string_view TYPE_HERO = "hero";
inline constexpr std::string_view TYPE_ARMOR = "armor";
inline constexpr std::string_view TYPE_STONECOIN = "stoneCoin";
inline constexpr std::string_view TYPE_DRAGON = "dragon";

// The recipes' `type` of a tab's page; "" for anything else.
std::string TypeToTypeId(std::string_view page);
// In table order.
Recipes GetRecipeByType(std::string_view page);
// Those with uses left, then those used up for this period, then the locked ones; each group
// larger `orderNum` first. Recipes used up for good, and those that cost a purchase token while
// the player has none, are left out.
Recipes GetOrderRecipeByType(std::string_view page);
// Whether the recipe's uses are limited; if so, how many have been used in this period and
// whether any are left.
bool GetHasLimit(const config::Recipe& recipe, int& useCount, bool& hasTimes);
Ptr<proto::RecipeLog> GetDataByRid(std::string_view rid);
// Open while the mill's level reaches one of its recipes; `unlockLevel` is the smallest needed.
bool IsTypeOpen(std::string_view page, int& unlockLevel);
int MillLevel();

}  // namespace torvane::MillCommon
