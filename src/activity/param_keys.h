// The parameters that only the events' pages read.
#pragma once

#include <string>
#include <vector>

#include "base/params.h"
#include "proto/fwd.h"
#include "proto/rank.h"

namespace torvane::activity {

using RankListType = proto::GetEventRankInfoReq::RankListType;

inline constexpr ParamKey<bool> kAllServer{"allServer"};
// The pages of other features that a ranking's row opens: a lord's, an alliance's, a kingdom's.
inline constexpr ParamKey<std::string> kCurrentKingdom{"currentKingdom"};
inline constexpr ParamKey<Ptr<proto::UnionInfo>> kOtherUnionInfo{"otherUnionInfo"};
inline constexpr ParamKey<Ptr<proto::UserInfo>> kRoleUserInfo{"roleUserInfo"};
inline constexpr ParamKey<bool> kCommonTitle{"commonTitle"};
// The calendar's pop-up: the event and the dates of its bar, yyyyMMdd.
inline constexpr ParamKey<std::string> kCalendarEid{"eventid"};
inline constexpr ParamKey<std::string> kEndData{"enddata"};
inline constexpr ParamKey<std::vector<proto::PreviousRank>> kPreviousRanks{"previousRanks"};
inline constexpr ParamKey<std::string> kRankAward{"rankAward"};
inline constexpr ParamKey<RankListType> kRankListType{"rankListType"};
inline constexpr ParamKey<std::string> kRankType{"rankType"};
inline constexpr ParamKey<int32_t> kScrollIndex{"scrollIndex"};
inline constexpr ParamKey<std::string> kStartData{"startdata"};
inline constexpr ParamKey<int32_t> kTotalNumber{"totalNumber"};

}  // namespace torvane::activity
