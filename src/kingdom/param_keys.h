// The parameters that only the kingdom's screens and commands read. The temple, kingdom and player
// records travel as shared records: a screen keeps reading the one it was opened with.
#pragma once

#include <cstdint>
#include <string>

#include "base/params.h"
#include "core/param_keys.h"
#include "proto/fwd.h"
#include "ui/param_keys.h"

namespace torvane::kingdom {

// A WorldTemple, as the world's tile menu hands it on.
inline constexpr ParamKey<Params::Value> kElementInfo{"elementInfo"};
inline constexpr ParamKey<std::string> kOfficerId{"officerId"};
// A temple garrison's reply, for the temple it was asked of.
inline constexpr ParamKey<int64_t> kTempId{"tempId"};
inline constexpr ParamKey<Ptr<proto::TempleTroopsResp>> kTempleTroops{"reply"};
inline constexpr ParamKey<std::string> kAnnouncement{"announcement"};
inline constexpr ParamKey<std::string> kDid{"did"};
inline constexpr ParamKey<bool> kOpen{"open"};
inline constexpr ParamKey<std::string> kAssignType{"assignType"};
inline constexpr ParamKey<int32_t> kAppointPrivilege{"appointPrivilege"};
inline constexpr ParamKey<Ptr<proto::UserInfo>> kTargetRole{"targetRole"};
inline constexpr ParamKey<Ptr<proto::Kingdom>> kTargetKingdom{"targetKingdom"};
inline constexpr ParamKey<std::string> kCurrentKingdom{"currentKingdom"};
inline constexpr ParamKey<bool> kInProtected{"inProtected"};
inline constexpr ParamKey<bool> kAmnestied{"amnestied"};
inline constexpr ParamKey<int32_t> kResurrectTime{"resurrectTime"};
inline constexpr ParamKey<bool> kPortal{"portal"};
inline constexpr ParamKey<int32_t> kPortalStartTime{"portalStartTime"};
inline constexpr ParamKey<std::string> kEmperorName{"emperorName"};
inline constexpr ParamKey<Ptr<proto::LargessInfo>> kLargessInfo{"largessInfo"};
inline constexpr ParamKey<bool> kOnlyCheck{"onlyCheck"};
inline constexpr ParamKey<bool> kImmediately{"immediately"};
inline constexpr ParamKey<int32_t> kCrystal{"crystal"};
inline constexpr ParamKey<std::string> kFid{"fid"};
inline constexpr ParamKey<std::string> kLockedFigure{"lockedFigure"};
inline constexpr ParamKey<int32_t> kReward{"reward"};

}  // namespace torvane::kingdom
