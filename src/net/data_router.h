// The transport's dealings with the store: data pushes in, requests for on-demand lists out.
#pragma once

#include <string_view>

#include "proto/msg_id.h"

namespace torvane {

class NetworkManager;

// Applies a data push. False, with no effect, for any other message. A body that does not decode
// throws before anything is applied.
bool HandleDataChange(MsgId msgId, std::string_view body);

// Asks, in one request a group, for the lists that have been read since the last call.
void SendOnDemandRequests(NetworkManager& network);
void ResetOnDemandRequests();

}  // namespace torvane
