// One request of a kind for every screen that asks it, on the way one at a time.
//
//   class TreasureDetails : public SharedRequest<proto::GetTreasureDetailReq,
//                                                proto::GetTreasureDetailResp> { ... };
//   Inst<TreasureDetails>().Request({treasure->id}, {this, &View::OnDetails});
//
// The server answers every request of an id under that id, and the connection keeps one reply
// handler an id, so two screens asking at once would lose one answer. Here one request is on the
// way at a time: what is asked meanwhile waits and goes next, joined into one request with every
// other wait that `Joins` lets it share one with, and each reply goes to every screen whose asking
// it carried. A refusal shows its code's text once and reaches no screen.
//
// A reply that does not come in `kReplySeconds` lets its screens go: they keep what they show and
// ask again at their next refresh. The reply carries nothing that tells which request it answers,
// so the next request waits until the late one has come, or a new connection has made it moot: a
// late reply is dropped, never taken for the next one's. One that has not come in `kLostSeconds`
// is lost, and so is the connection for all that waits behind it: the player is asked to reconnect.
//
// A kind derives from it with its message id, says how one asking is added to a request (`Merge`)
// and, if not every asking may share one request, which may (`Joins`).
//
// Threads: main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/object.h"
#include "base/registry.h"
#include "core/game_notification.h"
#include "engine/loop.h"
#include "net/network_manager.h"
#include "ui/connection.h"

namespace torvane {

template <class Req, class Resp>
class SharedRequest : public Object {
 public:
  using Reply = Callback<void(const Resp&)>;

  // How long a request may go unanswered before its screens are let go.
  static constexpr float kReplySeconds = 10;
  // How long, from its sending, a late reply is waited for before the connection is given up.
  static constexpr float kLostSeconds = 30;

 protected:
  explicit SharedRequest(MsgId id) : id_(id) {
    // A new connection brings no reply to a request sent on the old one.
    Inst<GameNotification>().AddObserver(NotificationType::CONNECTED, {this, [this] {
                                                                         late_ = false;
                                                                         onTheWay_.clear();
                                                                         ++serial_;
                                                                       }});
  }

  // `onReply` runs once, with a successful reply to a request that carried `asking`. A second
  // asking of the same owner that `Joins` the one still waiting is merged into it.
  void Ask(Req asking, Reply onReply) {
    if (!onReply) return;
    const auto same = std::ranges::find_if(waiting_, [&](const Asker& asker) {
      return asker.onReply.GetOwner() == onReply.GetOwner() && Joins(asker.asking, asking);
    });
    if (same != waiting_.end()) {
      Merge(same->asking, asking);
      same->onReply = std::move(onReply);
    } else {
      waiting_.push_back({std::move(asking), std::move(onReply)});
    }
    SendNext();
  }

  // Whether `asking` may go in the same request as `request`.
  virtual bool Joins(const Req& /*request*/, const Req& /*asking*/) const { return true; }
  // Adds what `asking` asks for to `request`, leaving out what it holds already.
  virtual void Merge(Req& request, const Req& asking) const = 0;

  template <class T>
  static void AddMissing(std::vector<T>& to, const std::vector<T>& more) {
    for (const T& value : more) {
      if (std::ranges::count(to, value) == 0) to.push_back(value);
    }
  }

 private:
  struct Asker {
    Req asking;
    Reply onReply;
  };

  void SendNext() {
    std::erase_if(waiting_, [](const Asker& asker) { return !asker.onReply; });
    if (!onTheWay_.empty() || late_ || waiting_.empty()) return;
    Req request = waiting_.front().asking;
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (!Joins(request, it->asking)) {
        ++it;
        continue;
      }
      Merge(request, it->asking);
      onTheWay_.push_back(std::move(*it));
      it = waiting_.erase(it);
    }
    const int64_t serial = ++serial_;
    Inst<NetworkManager>().HandleProcessAnyCode<Resp>(
        this, id_, request, [this](const Resp& reply) { Answered(reply); });
    engine::After(kReplySeconds, {this, [this, serial] { TimedOut(serial); }},
                  engine::Clock::Unscaled);
    engine::After(kLostSeconds, {this, [this, serial] { Lost(serial); }}, engine::Clock::Unscaled);
  }

  void Answered(const Resp& reply) {
    // The late reply of a request that timed out: those who sent it have asked again or will.
    if (late_) {
      late_ = false;
      ++serial_;
      return SendNext();
    }
    const std::vector<Asker> answered = std::move(onTheWay_);
    onTheWay_.clear();
    ++serial_;
    if (reply.code != RetCode::SUCCESS) {
      if (!answered.empty()) ReportNetError(reply.code);
    } else {
      for (const auto& asker : answered) asker.onReply(reply);
    }
    SendNext();
  }

  void TimedOut(int64_t serial) {
    if (serial != serial_ || onTheWay_.empty()) return;
    onTheWay_.clear();
    late_ = true;
    lateSerial_ = serial;
    ++serial_;
  }

  // Until a new connection, nothing of this kind could be asked again.
  void Lost(int64_t serial) {
    if (!late_ || serial != lateSerial_) return;
    if (const auto ui = Find<ConnectionUi>()) {
      ui->TrySetCannotConnect(DisConnnectReason::ReconnectPureTimeOut, EnumName(id_));
    }
  }

  MsgId id_;
  std::vector<Asker> waiting_;
  std::vector<Asker> onTheWay_;
  int64_t serial_ = 0;
  // A request timed out and its reply may still come.
  bool late_ = false;
  int64_t lateSerial_ = 0;
};

}  // namespace torvane
