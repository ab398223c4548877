// Asks the server how the player's treasures stand (waiting, dug by whom, until when), for the
// screens that show them.
//
//   Inst<TreasureDetails>().Request({treasure->id}, {this, &View::OnDetails});
//
// The server answers under one message id and the connection keeps one reply handler an id, so the
// warehouse's list and the window of a treasure just found, asking at once, would lose one answer.
// Here one request is on the way at a time: what is asked meanwhile waits and goes next, and each
// reply goes to every screen that asked for it. The reply names the treasures it describes, so a
// screen takes from it what is its own. A reply that does not come in time lets its screens go;
// they keep what they show and ask again at their next refresh.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/object.h"
#include "proto/treasure.h"

namespace torvane::shop {

class TreasureDetails : public Object {
 public:
  using Reply = Callback<void(const proto::GetTreasureDetailResp&)>;

  // How long a request may go unanswered.
  static constexpr float kReplySeconds = 10;

  TreasureDetails();

  // `onReply` runs once, with a successful reply; a refusal shows its code's text instead. A second
  // request from the same owner before the first has gone joins it.
  void Request(const std::vector<int64_t>& treasureIds, Reply onReply);

 private:
  struct Asker {
    std::vector<int64_t> treasureIds;
    Reply onReply;
  };

  void SendNext();
  void Answered(const proto::GetTreasureDetailResp& reply);
  void TimedOut(int64_t serial);

  std::vector<Asker> waiting_;
  std::vector<Asker> onTheWay_;
  int64_t serial_ = 0;
};

}  // namespace torvane::shop
