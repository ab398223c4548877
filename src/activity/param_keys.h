// The parameters that only the events' pages read.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/params.h"
#include "proto/common.h"
#include "proto/fwd.h"
#include "proto/rank.h"

namespace torvane::config {
struct PoolParty;
struct Purchase;
}  // namespace torvane::config

namespace torvane::activity {

struct CustomExchangeData;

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

// The claims of events' awards and the event requests.
inline constexpr ParamKey<std::string> kAwardId{"awardId"};
inline constexpr ParamKey<int32_t> kAwardIndex{"awardIndex"};
inline constexpr ParamKey<bool> kBatch{"batch"};
inline constexpr ParamKey<int64_t> kCalendarId{"calendarId"};
// A gift box's picks: each group with its picked indexes, in the order of the box's rows.
using DiyGroupPicks = std::vector<std::pair<std::string, std::vector<int32_t>>>;
inline constexpr ParamKey<DiyGroupPicks> kDiyPurchaseGroups{"diyPurchaseGroups"};
inline constexpr ParamKey<std::map<std::string, int32_t>> kDragonCountDic{"dragonCountDic"};
// The pool party's instance, under a key of its own spelling.
inline constexpr ParamKey<int64_t> kPoolEventId{"eventid"};
// The row of a time-limited exchange that the choice window hands in for.
inline constexpr ParamKey<Ptr<const CustomExchangeData>> kExchangeData{"exchangeData"};
inline constexpr ParamKey<std::vector<proto::ThingInfo>> kExchangeThings{"exchangeThings"};
inline constexpr ParamKey<std::string> kExchangeTargetId{"exchangeTargetId"};
// The widget that asked: the moon festival's exchange row, the wheel's guarantee icon.
inline constexpr ParamKey<Ref<Object>> kItem{"item"};
inline constexpr ParamKey<Ref<Object>> kUIitem{"uIitem"};
inline constexpr ParamKey<int64_t> kHuntHeroId{"heroId"};
inline constexpr ParamKey<Ptr<const config::PoolParty>> kPoolPartyData{"poolPartyData"};
inline constexpr ParamKey<Ptr<const config::Purchase>> kPurchase{"purchase"};
inline constexpr ParamKey<int64_t> kQuestId{"questId"};
inline constexpr ParamKey<int64_t> kStatisticId{"statisticId"};
// The festival's tier awards: the tiers claimed, and the thing ids that fly.
inline constexpr ParamKey<std::vector<int32_t>> kTierPosition{"tierPosition"};
inline constexpr ParamKey<std::vector<std::string>> kThingIdList{"things"};
inline constexpr ParamKey<std::string> kTips{"tips"};
// The endless trial's level: a row of its table, or the levels cleared.
inline constexpr ParamKey<int32_t> kTrialLevel{"level"};
inline constexpr ParamKey<bool> kUseDiamond{"useDiamond"};

}  // namespace torvane::activity
