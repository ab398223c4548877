// Finds the two servers of data/host_login_data.h: the gateway names the home kingdom's, and that
// one names the server where the city stands. A routine that has to prompt the player never ends.
#pragma once

#include <optional>

#include "base/params.h"
#include "loading/sequence/gateway.h"
#include "proto/login.h"

namespace torvane::loading {

class HomeKingdom : public Object {
 public:
  HomeKingdom();

  // Asks only if no home kingdom is remembered.
  Routine NetAskGateway();
  Routine NetAskBornHost();
  // Connects to the home kingdom's server, and asks the gateway where it has moved if that fails.
  Routine ConnectToBornHost();
  // Asks the developer panel's gateway. A uid holds its kingdom in its second to fourth digits.
  Routine DebugAskGateway(int64_t uid);

 private:
  Routine TryBornSocket();
  // Leaves the answer in `reply_`.
  Routine SendCheck();
  Routine DoBornCheckAgain();
  void WeakSocketConnected(const Params& params);
  void WeakSocketCannotConnect(const Params& params);

  bool bornSocketConnectedPass_ = false;
  int bornSocketConnectFail_ = 0;
  std::optional<proto::LoginForConnectResp> reply_;
};

}  // namespace torvane::loading
