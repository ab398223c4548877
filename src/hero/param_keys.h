// The parameters that the hero screens and commands read. Those that other features share are in
// ui/param_keys.h.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "engine/rect.h"
#include "ui/param_keys.h"

namespace torvane::hero {

// The template argument fixes the type of the value stored under a key, and the string is the name
// it is stored by. Being inline, a key is one and the same object in all the files that include
// this header.
inline constexpr ParamKey<bool> kAdvancePlay{"advancePlay"};
inline constexpr ParamKey<bool> kCallFree{"callFree"};
inline constexpr ParamKey<std::vector<int64_t>> kFoodIds{"foodIds"};
inline constexpr ParamKey<int64_t> kFragmentId{"fragmentId"};
// The stored name is "from", not the constant's name. The same holds for kTaskThings and
// kConditionKey below, which matters to code that writes parameters by plain string.
inline constexpr ParamKey<engine::Vector2> kFlyFrom{"from"};
inline constexpr ParamKey<int64_t> kHeroId{"heroId"};
inline constexpr ParamKey<std::vector<int64_t>> kHeroIds{"heroIds"};
inline constexpr ParamKey<std::string> kHid{"hid"};
// ChangeSoulView sends true with its lock commands and IntensifySoulView sends false, so the value
// tells which of the two screens asked.
inline constexpr ParamKey<bool> kIsChang{"isChang"};
inline constexpr ParamKey<bool> kIsLock{"isLock"};
inline constexpr ParamKey<int32_t> kLevel{"level"};
// Levels gained, not a level. LevelUpView subtracts it from kLevel, so a level of 12 with 3 gained
// shows as 9 to 12.
inline constexpr ParamKey<int32_t> kLevelNum{"levelNum"};
inline constexpr ParamKey<bool> kLock{"lock"};
inline constexpr ParamKey<int64_t> kMagicId{"magicId"};
inline constexpr ParamKey<std::vector<std::string>> kMids{"mids"};
inline constexpr ParamKey<bool> kOpenThingsView{"openThingsView"};
// What a summon does when the player declines its price.
inline constexpr ParamKey<Action> kOnDeclined{"onDeclined"};
inline constexpr ParamKey<std::vector<int32_t>> kPoints{"points"};
inline constexpr ParamKey<int32_t> kPosition{"position"};
inline constexpr ParamKey<float> kPreMainValue{"preMainValue"};
// Matched with kPreSubValue by index: entry 2 here has its value in entry 2 there.
inline constexpr ParamKey<std::vector<std::string>> kPreSubAttr{"preSubAttr"};
inline constexpr ParamKey<std::vector<std::string>> kPreSubValue{"preSubValue"};
inline constexpr ParamKey<int64_t> kSoulId{"soulId"};
inline constexpr ParamKey<std::vector<std::string>> kTaskThings{"things"};
inline constexpr ParamKey<bool> kUseGoods{"useGoods"};
inline constexpr ParamKey<bool> kUseUniversalFragment{"useUniversalFragment"};
// What a widget remembers of what it shows.
inline constexpr ParamKey<int32_t> kAmount{"amount"};
inline constexpr ParamKey<std::string> kConditionKey{"key"};

}  // namespace torvane::hero
