// The steps that sign the player in through a channel's kit before the game's login, and the
// lookup that turns the channel's account into the game's account on the home kingdom's server.
// The standard road into the game (docs/loading.md) takes none of them; a channel edition puts
// them where its kit needs them.
//
//   ChannelSignIn& signIn = Make<ChannelSignIn>();
//   co_await signIn.InitQuick();
//   co_await signIn.LoginQuick();   // asks again until the player is signed in
//   signIn.OnQuickBindingPassport(request);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/object.h"
#include "base/routine.h"
#include "proto/account.h"

namespace torvane::loading {

class ChannelSignIn : public Object {
 public:
  // The budgets of the kit's start; the waits keep no time limit.
  static constexpr float maxQuickInitTime = 3.0f;
  static constexpr float maxQuickIosInitTime = 5.0f;

  // True until a lookup has succeeded.
  bool isQuickBindingPassportDoing = true;
  // Set when the lookup made a new player; the login reports that player.
  bool isNewUserNeedReport = false;
  float quickInitTime = maxQuickInitTime;
  float quickIosInitTime = maxQuickIosInitTime;

  // Ends when the phone maker's account has signed the player in; a failure is shown, and the
  // player asked again.
  Routine LoginHms();
  // End when the kit has reported its start, well or not. The second pair is for the kit's build
  // of the other mobile platform.
  Routine InitQuick();
  Routine InitQuickIos();
  // End when the kit has signed the player in; a failure is shown, and the kit asked again.
  Routine LoginQuick();
  Routine LoginQuickIos();
  // Sends the lookup on the home kingdom's connection, if it is up, and keeps the account that
  // the server answers with.
  void OnQuickBindingPassport(const proto::GetBindingPassportReq& request);

 private:
  template <class Kit>
  Routine LogIn(Kit* kit);
  void OnBindingPassport(const proto::GetBindingPassportResp& reply);

  Routine ShowFailAlert(std::string text);

  bool isFailAlertShowing_ = false;
};

}  // namespace torvane::loading
