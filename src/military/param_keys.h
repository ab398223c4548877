// The parameters that only the troops' own views and commands read.
#pragma once

#include <string>

#include "base/params.h"

namespace torvane {
class IView;
}

namespace torvane::military {

inline constexpr ParamKey<bool> kImmediately{"immediately"};
inline constexpr ParamKey<int64_t> kSoldierId{"soldierId"};
inline constexpr ParamKey<std::string> kShelterTimeId{"shelterTimeId"};
inline constexpr ParamKey<bool> kWithLeader{"withLeader"};
inline constexpr ParamKey<std::string> kSoldiers{"soldiers"};
inline constexpr ParamKey<Ref<IView>> kBarracksView{"barracksView"};

}  // namespace torvane::military
