// Asks the server what stands on some tiles, for the screens that name a troop's or a rally's
// other end.
//
//   Inst<PureElements>().Request(kingdom, xys, {this, &View::OnElements});
//
// The server answers every such request under one message id and the connection keeps one reply
// handler an id, so two screens asking at once would lose one answer. Here one request is on the
// way at a time: what is asked meanwhile waits and goes next, and each reply goes to every screen
// whose tiles it carried. A reply that does not come in time lets its screens go: they keep their
// tiles and ask again at their next refresh. The reply carries nothing that tells which request it
// answers, so the next request waits until the late one has come, however late, or a new
// connection has made it moot: a late reply is dropped, never taken for the next one's.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/object.h"
#include "proto/map.h"

namespace torvane::world {

class PureElements : public Object {
 public:
  using Reply = Callback<void(const proto::GetPureMapElementsResp&)>;

  // How long a request may go unanswered.
  static constexpr float kReplySeconds = 10;

  PureElements();

  // `onReply` runs once, with a successful reply; a refusal shows its code's text instead. A
  // second request from the same callback before the first is answered joins it.
  void Request(const std::string& kingdom, const std::vector<int32_t>& xys, Reply onReply);

 private:
  struct Asker {
    std::string kingdom;
    std::vector<int32_t> xys;
    Reply onReply;
  };

  void SendNext();
  void Answered(const proto::GetPureMapElementsResp& reply);
  void TimedOut(int64_t serial);

  std::vector<Asker> waiting_;
  std::vector<Asker> onTheWay_;
  int64_t serial_ = 0;
  // A request timed out and its reply may still come.
  bool late_ = false;
};

}  // namespace torvane::world
