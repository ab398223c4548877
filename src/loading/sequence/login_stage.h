// The stage of loading that logs in and fills the store.
#pragma once

#include "base/routine.h"
#include "loading/sequence/stage_worker.h"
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
  void OnDispose() override;

  void OnReply(const proto::LoginResp& reply);
  void ForceUpgrade(const proto::LoginResp& reply);
  void Accept(const proto::LoginResp& reply);
  // Starts the filler, which owns the store until it is done.
  void FillStore(const proto::LoginResp& reply);
  void EndFill();

  bool complete_ = false;
  bool holdingMessages_ = false;
  bool isNewGame_ = false;  // written by the filler
  StageWorker filler_;
  bool isNotAllowEnterGame_ = false;
};

}  // namespace torvane::loading
