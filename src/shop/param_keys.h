// The parameters that only the shop's own views and commands read.
#pragma once

#include <string>

#include "base/params.h"

namespace torvane {

inline constexpr ParamKey<int32_t> kFuseNumber{"fuseNumber"};
inline constexpr ParamKey<std::string> kTip{"tip"};
inline constexpr ParamKey<int32_t> kDiamondNum{"diamondNum"};
inline constexpr ParamKey<std::string> kBasicInterestId{"basicInterestId"};
inline constexpr ParamKey<int64_t> kMarketId{"marketId"};
inline constexpr ParamKey<bool> kMarketLock{"lock"};
inline constexpr ParamKey<bool> kUseDiamond{"useDiamond"};

}  // namespace torvane
