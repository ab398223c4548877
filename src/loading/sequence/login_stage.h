// The stage of loading that logs in and fills the store.
#pragma once

#include "base/routine.h"
#include "proto/fwd.h"
#include "ui/requester.h"

namespace torvane::loading {

class LoginStage : public Requester {
 public:
  // Never ends if the login is refused: the watchdog then offers to start again.
  Routine Login();

  bool IsNewGame() const { return isNewGame_; }
  // The player was told to upgrade the game, and the store is empty.
  bool IsNotAllowEnterGame() const { return isNotAllowEnterGame_; }

 private:
  void OnReply(const proto::LoginResp& reply);
  void ForceUpgrade(const proto::LoginResp& reply);
  void Accept(const proto::LoginResp& reply);
  void FillStore(const proto::LoginResp& reply);

  bool complete_ = false;
  bool isNewGame_ = false;
  bool isNotAllowEnterGame_ = false;
};

}  // namespace torvane::loading
