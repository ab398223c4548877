// The parameters that only the lord's screens and commands read.
#pragma once

#include <cstdint>
#include <string>

#include "base/params.h"
#include "proto/fwd.h"

namespace torvane::role {

// The type in the brackets is the type of the value that travels under the quoted text.
inline constexpr ParamKey<int32_t> kAddPoint{"addPoint"};
inline constexpr ParamKey<int64_t> kBorderId{"borderId"};
inline constexpr ParamKey<int64_t> kFragmentId{"fragmentId"};
inline constexpr ParamKey<int32_t> kGroup{"group"};
inline constexpr ParamKey<int64_t> kHeroId{"heroId"};
// Inside a view class that has its own static kId, such as MainRoleView, the plain name finds the
// ViewId first, so this key must be written role::kId there.
inline constexpr ParamKey<int64_t> kId{"id"};
inline constexpr ParamKey<bool> kIsPreset{"isPreset"};
inline constexpr ParamKey<int64_t> kMemoryId{"memoryId"};
inline constexpr ParamKey<std::string> kPosition{"position"};
inline constexpr ParamKey<int32_t> kReward{"reward"};
inline constexpr ParamKey<Ptr<proto::UserInfo>> kRoleUserInfo{"roleUserInfo"};
// The profile sends "free" or "limit" under this key with COMPLETE_REVIVE.
inline constexpr ParamKey<std::string> kState{"state"};
// The text is "tid", unlike the constant's name, so search for both when tracing a value.
inline constexpr ParamKey<std::string> kTargetTid{"tid"};
inline constexpr ParamKey<std::string> kAssignType{"assignType"};
inline constexpr ParamKey<Ptr<proto::UserInfo>> kTargetRole{"targetRole"};
inline constexpr ParamKey<Ptr<proto::UserDataStatistics>> kOtherUserDataStatistics{
    "otherUserDataStatistics"};
inline constexpr ParamKey<int32_t> kTalentGroup{"talentGroup"};

}  // namespace torvane::role
