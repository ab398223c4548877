// What follows a Google sign-in. The platform reports it as a JSON object: "isSuccess", with "id"
// and "name", or else with "code".
#pragma once

#include <string_view>

#include "proto/fwd.h"
#include "ui/requester.h"

namespace torvane::loading {

class GoogleAccount : public Requester {
 public:
  // Switches to the player who is bound to the account; the game must then be started again.
  void OnSignIn(std::string_view result);
  // Binds the account to the current player.
  void OnBind(std::string_view result);

 private:
  void OnBindingPassport(const proto::GetBindingPassportResp& reply);
  void OnBound(const proto::GetBindingPassportResp& reply);
};

}  // namespace torvane::loading
