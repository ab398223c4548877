// The parameters that only the settings' screens and commands read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"

namespace torvane::settings {

// Typed keys for command parameters: the type in the key decides what Params gives back, so sender
// and handler agree on it. Here true means switched off, the opposite of a selected switch on the
// notifications page.
inline constexpr ParamKey<bool> kDisabled{"disabled"};
inline constexpr ParamKey<std::string> kGiftCodeKey{"giftCodeKey"};
inline constexpr ParamKey<std::string> kInviteCodeKey{"inviteCodeKey"};
inline constexpr ParamKey<std::string> kLanguage{"language"};
inline constexpr ParamKey<std::string> kNid{"nid"};
inline constexpr ParamKey<std::string> kOperateType{"operateType"};
inline constexpr ParamKey<int32_t> kRankListType{"type"};
inline constexpr ParamKey<int64_t> kSearchUid{"searchUid"};
inline constexpr ParamKey<std::vector<int64_t>> kSearchUids{"searchUids"};

}  // namespace torvane::settings
