// The parameters that only the troops' own views and commands read.
#pragma once

#include <string>

#include "base/params.h"
#include "rules/hospital_common.h"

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
// The kinds of wounded soldiers to heal and their numbers.
inline constexpr ParamKey<HospitalCommon::HealNumbers> kHealSoldiers{"soldiers"};

}  // namespace torvane::military
