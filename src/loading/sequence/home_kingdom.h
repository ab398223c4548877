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
  // Asks the developer panel's gateway. A uid holds its kingdom in its second to fourth digits.
  Routine DebugAskGateway(int64_t uid);

 private:
  // Connects to the home kingdom's server and has it check the player, leaving its answer in
  // `reply_`; when it cannot be reached or hangs up first, the gateway tells where it is now and
  // that one is tried once more, and after that the player is asked to reconnect.
  Routine CheckBornHost();
  // One try; `reply_` stays empty when it failed.
  Routine TryBornCheck();
  Routine TryBornSocket();
  // Leaves the answer in `reply_`, or nothing when the connection closes first.
  Routine SendCheck();
  Routine DoBornCheckAgain();
  void WeakSocketConnected(const Params& params);
  void WeakSocketCannotConnect(const Params& params);
  void WeakSocketClosed(const Params& params);

  bool bornSocketConnectedPass_ = false;
  int bornSocketConnectFail_ = 0;
  bool bornSocketClosed_ = false;
  std::optional<proto::LoginForConnectResp> reply_;
};

}  // namespace torvane::loading
