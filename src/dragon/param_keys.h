// The parameters that the dragon screens and commands read. Those that other features share are in
// ui/param_keys.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/params.h"
#include "ui/param_keys.h"

namespace torvane::dragon {

inline constexpr ParamKey<std::string> kAid{"aid"};
inline constexpr ParamKey<bool> kAdvancedMode{"advancedMode"};
inline constexpr ParamKey<int64_t> kAuraId{"auraId"};
inline constexpr ParamKey<std::string> kDid{"did"};
inline constexpr ParamKey<int64_t> kDragonId{"dragonId"};
// The evil dragon that an attack aims at.
inline constexpr ParamKey<int32_t> kEvilDragonId{"dragonId"};
inline constexpr ParamKey<bool> kFromRecruit{"fromRecruit"};
inline constexpr ParamKey<int32_t> kPosition{"position"};
inline constexpr ParamKey<bool> kUseArrow{"useArrow"};

}  // namespace torvane::dragon
