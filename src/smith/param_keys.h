// The parameters that only the blacksmith's own views and commands read.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "proto/item_records.h"
#include "proto/smith.h"
#include "toolkit/button.h"
#include "toolkit/component.h"

namespace torvane::smith {

// Each key ties a parameter's name to the type stored under it, so the code that passes a value
// and the code that reads it agree on both by using the same constant.
inline constexpr ParamKey<std::string> kAid{"aid"};
inline constexpr ParamKey<bool> kImmediately{"immediately"};
inline constexpr ParamKey<int64_t> kMaterialId{"materialId"};
inline constexpr ParamKey<bool> kFuseAll{"fuseAll"};
inline constexpr ParamKey<bool> kDivideAll{"divideAll"};
inline constexpr ParamKey<int64_t> kGemId{"gemId"};
inline constexpr ParamKey<int32_t> kGemPosition{"gemPosition"};
inline constexpr ParamKey<bool> kIsRedGem{"isredgem"};
inline constexpr ParamKey<std::vector<proto::GemData>> kGemData{"Gemdata"};
// Shares the name "gid" with kPolishGid and kGemGid but holds a number where they hold text, so
// the three cannot stand in for each other or go together in one set of parameters.
inline constexpr ParamKey<int64_t> kRedGid{"gid"};
// The polish goods' id, and the red gem that it polishes.
inline constexpr ParamKey<std::optional<std::string>> kPolishGid{"gid"};
// Spelled "gemid", unlike the "gemId" of kGemId; the two are different names.
inline constexpr ParamKey<int64_t> kPolishGemId{"gemid"};

// Opening the screens.
inline constexpr ParamKey<std::string> kPosition{"position"};
inline constexpr ParamKey<std::string> kSuitId{"suitid"};
inline constexpr ParamKey<std::string> kSuitQuality{"suitquality"};
inline constexpr ParamKey<int64_t> kPreArmorId{"preArmorId"};
inline constexpr ParamKey<int64_t> kCurrentArmorId{"currentArmorId"};
inline constexpr ParamKey<std::string> kMid{"mid"};
inline constexpr ParamKey<bool> kFixed{"fixed"};
inline constexpr ParamKey<std::string> kGemGid{"gid"};
inline constexpr ParamKey<int64_t> kRecordId{"id"};
// Differs from kSuitId's "suitid" only in the capital letter.
inline constexpr ParamKey<std::string> kOriginSuitId{"suitId"};
inline constexpr ParamKey<std::string> kOriginArmorId{"armorId"};
// Carries the whole record rather than an id.
inline constexpr ParamKey<Ptr<proto::Armor>> kArmorData{"armorData"};

}  // namespace torvane::smith
