// The parameters that only the alliance's own views and commands read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/params.h"
#include "proto/union_cooperation.h"
#include "proto/user_info.h"

namespace torvane::union_ {

inline constexpr ParamKey<std::string> kUnionName{"unionName"};
inline constexpr ParamKey<std::string> kUnionTag{"unionTag"};
// A badge: "<shape>,<totem>,<colour>".
inline constexpr ParamKey<std::string> kUnionFlag{"unionFlag"};
// The id of a row of the alliance languages.
inline constexpr ParamKey<std::string> kLanguage{"language"};
inline constexpr ParamKey<int64_t> kMemberUid{"memberUid"};
// An officer's post, 1 to 4.
inline constexpr ParamKey<int32_t> kUnionOfficer{"unionOfficer"};
inline constexpr ParamKey<std::string> kPid{"pid"};
// A position, 0 to 5.
inline constexpr ParamKey<int32_t> kUnionPos{"unionPos"};
inline constexpr ParamKey<bool> kSelected{"selected"};
inline constexpr ParamKey<std::string> kIntro{"intro"};
inline constexpr ParamKey<std::string> kAnnouncement{"announcement"};
inline constexpr ParamKey<int64_t> kLeastPowerLimit{"leastPowerLimit"};
inline constexpr ParamKey<bool> kFreeAdd{"freeAdd"};
inline constexpr ParamKey<int64_t> kApplyId{"applyId"};
inline constexpr ParamKey<std::string> kMessage{"message"};
inline constexpr ParamKey<int64_t> kDiplomacyId{"diplomacyId"};
inline constexpr ParamKey<std::string> kKeyWord{"keyWord"};
inline constexpr ParamKey<int32_t> kStartIndex{"startIndex"};
// Whether an empty result is told with a tip.
inline constexpr ParamKey<bool> kSearchNullTip{"searchNullTip"};
inline constexpr ParamKey<bool> kIsFaraway{"isFaraway"};
// Whether the castle is to be placed again once it is gone.
inline constexpr ParamKey<bool> kBuildAgain{"buildAgain"};
// The tile that the world map's placement mode chose: (x - 1) * 1000 + (y - 1).
inline constexpr ParamKey<int32_t> kXy{"xy"};
// The alliance's card, when the opener holds it.
inline constexpr ParamKey<Ptr<proto::UnionInfo>> kOtherUnionInfo{"otherUnionInfo"};
// A mail to every member of the alliance.
inline constexpr ParamKey<bool> kIsUnion{"isUnion"};
inline constexpr ParamKey<std::string> kContent{"content"};
inline constexpr ParamKey<Action> kYes{"yes"};
inline constexpr ParamKey<Action> kNo{"no"};
// The kingdom's announcement: whether the capital's temple is protected, and whether it is only
// read.
inline constexpr ParamKey<bool> kInProtected{"inProtected"};
inline constexpr ParamKey<bool> kOnlyCheck{"onlyCheck"};

// Cooperation.
inline constexpr ParamKey<std::vector<int64_t>> kHelpIds{"helpIds"};
// Filled by the city's queues, as it declares it too.
inline constexpr ParamKey<proto::AskUnionHelpReq::QueueType> kQueueType{"queueType"};
inline constexpr ParamKey<int64_t> kGiftId{"giftId"};
inline constexpr ParamKey<bool> kOpenAll{"openAll"};
inline constexpr ParamKey<bool> kDeleteAll{"deleteAll"};
inline constexpr ParamKey<bool> kUseDiamond{"useDiamond"};
inline constexpr ParamKey<bool> kSecondRefresh{"secondRefresh"};

// The embassy: what a transport carries, before tax. A need's amounts are in
// rules/embassy_common.h.
inline constexpr ParamKey<int32_t> kSentFood{"food"};
inline constexpr ParamKey<int32_t> kSentWood{"wood"};
inline constexpr ParamKey<int32_t> kSentRock{"rock"};
inline constexpr ParamKey<int32_t> kSentIron{"iron"};
inline constexpr ParamKey<int32_t> kSentCrystal{"crystal"};

}  // namespace torvane::union_
