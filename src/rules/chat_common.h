// The rules of chat: the text that a message shows, and the echo of one being sent.
//
//   strip.SetText(ChatCommon::FormatMsg(*message, true));
#pragma once

#include <string>

#include "base/params.h"
#include "proto/chat.h"

namespace torvane::ChatCommon {

bool IsSystemSend(proto::ChatType chatType);
bool IsUnionEvent(proto::ChatType chatType);

// Rich text; "" for a message that lacks what its type needs. `msgPack` asks for the short form of
// the main screen's strip.
std::string FormatMsg(const proto::ChatMessage& chatData, bool msgPack = false);
// "Forest Lv.3 (K:1 X:20 Y:31)"; with `isLink` the coordinates can be tapped.
std::string FormatLocation(const Ptr<proto::LocationMessage>& location, bool onlyXY, bool isLink);

// Shows the player's own message until the server's copy replaces it. `params` holds its "msg" or
// its "locationMessage". Returns the echo.
Ptr<proto::ChatMessage> AddTempChatMessage(proto::ChatChannel channel, proto::ChatType chatType,
                                           const Params& params = {});

inline constexpr ParamKey<Ptr<proto::LocationMessage>> kLocationMessage{"locationMessage"};
inline constexpr ParamKey<std::string> kMsg{"msg"};

}  // namespace torvane::ChatCommon
