// Puts stored records into the containers in which the client's store takes them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/frame.h"
#include "proto/fwd.h"
#include "proto/msg_id.h"
#include "sandbox/records.h"

namespace torvane::sandbox {

// Stored records by shelf.
using Shelves = std::map<std::string, StoredRecords>;

// Every single record, empty: what a player has before any seeding.
Shelves EmptyRecords();

// The pushes that tell of the shelves in `changed`, which held what `before` holds.
std::vector<SocketData> ChangePushes(MsgId cause, const Shelves& before, const Shelves& changed);

void FillLogin(const Shelves& shelves, proto::LoginResp& reply);
proto::OnDemandDataResp Fetch(const Shelves& shelves, const proto::OnDemandDataReq& request);
proto::OnDemandUnionDataResp Fetch(const Shelves& shelves,
                                   const proto::OnDemandUnionDataReq& request);

}  // namespace torvane::sandbox
