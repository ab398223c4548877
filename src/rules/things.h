// Names, descriptions and owned amounts of "things": whatever a player can own, win or be asked to
// pay. All the item tables share one space of ids.
//
//   label.text = Format("{0} x{1}", UICommon::GetThingName(id), UICommon::GetThingOwnNumber(id));
//
// A hero's or a treasure's id stands for its fragments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "proto/ret_code.h"

namespace torvane::UICommon {

// The id itself when no table knows it.
std::string GetThingName(std::string_view id, bool showGemLevel = false);
// With `byName`, things that have no description give their name instead of "".
std::string GetThingDesc(std::string_view id, bool byName = false);

// 0 for an unknown id. Armour and soldiers are counted only by their own functions.
int64_t GetThingOwnNumber(std::string_view id);
int64_t GetUserResourceById(std::string_view id);  // Any resource or currency but energy.
int64_t GetCityResById(std::string_view id);       // Food, wood, rock, iron or crystal.
int GetGoodsOwnCount(std::string_view id);
int GetMaterialOwnCount(std::string_view id);
int GetGemOwnCount(std::string_view id);
int GetHeroFragmentOwnCount(std::string_view id);
int GetTreasureFragOwnCount(std::string_view id);
int GetProfileFrameFragCount(std::string_view id);
int GetArmorOwnCount(std::string_view id);
int GetSoldierOwnCount(std::string_view id);  // Healthy ones.

// SUCCESS when the player has that many, else the code that names the shortage, or FAIL.
RetCode CheckThings(std::string_view id, int64_t need);
RetCode GetResRetCodeById(std::string_view resId);

// From a resource building to what it produces, and back; "" for anything else.
std::string GetResourceId(std::string_view bid);
std::string GetResBuildingId(std::string_view resId);

// Keys to sort by: resources before other rewards; infantry, cavalry, masters, siege.
int GetRewardOrderNum(std::string_view id);
int GetSoldierTypeGrade(std::string_view type);

}  // namespace torvane::UICommon
