// What the three ways of logging in share: the loading sequence, the quiet re-login after a time in
// the background, and the login after a move to another kingdom.
//
// Threads: main thread only.
#pragma once

#include "proto/fwd.h"

namespace torvane {

// Asks the home kingdom's server where the city stands.
proto::LoginForConnectReq MakeLoginForConnectReq();
// Makes the server that the reply names the current one. If it names none the city stands at home,
// and the home kingdom's own connection is given up.
void UseCityKingdomHost(const proto::LoginForConnectResp& reply);

// Without `uid` and `kingdom`. With `reqData` the reply carries the player's records.
proto::LoginReq MakeLoginReq(bool reqData);

}  // namespace torvane
