// The parameters of the notifications and commands that the layers below ui/ send or read.
#pragma once

#include <optional>
#include <string>

#include "base/params.h"
#include "proto/fwd.h"

namespace torvane {

inline constexpr ParamKey<std::string> kKingdom{"kingdom"};
// 16 bits wide, like kResponseMsgId, so a wider id must not be put in unchecked.
inline constexpr ParamKey<int16_t> kMsgId{"msgId"};
inline constexpr ParamKey<Ptr<proto::UnreadMail>> kUnreadMail{"unreadMail"};
inline constexpr ParamKey<int16_t> kResponseMsgId{"responseMsgId"};
inline constexpr ParamKey<std::string> kSocketType{"socketType"};
// The stored name is "appearance", so a search for the constant's name does not find uses of the
// text.
inline constexpr ParamKey<std::string> kFetchedLook{"appearance"};
inline constexpr ParamKey<std::string> kEid{"eid"};
// A text despite its name.
inline constexpr ParamKey<std::string> kGmNumber{"number"};
// Optional, so that no thing at all differs from a thing with an empty id.
inline constexpr ParamKey<std::optional<std::string>> kGmThingId{"thingId"};
inline constexpr ParamKey<int32_t> kOpenTime{"openTime"};
inline constexpr ParamKey<int64_t> kPrisonerUid{"prisonerUid"};
inline constexpr ParamKey<int32_t> kStartTime{"startTime"};

}  // namespace torvane
