#include "world/views/pure_elements.h"

#include <algorithm>

#include "core/game_notification.h"
#include "engine/loop.h"
#include "net/network_manager.h"
#include "proto/msg_id.h"
#include "ui/connection.h"

namespace torvane::world {

PureElements::PureElements() {
  // A new connection brings no reply to a request sent on the old one; the screens that waited
  // on it ask again at their next refresh, once the login is through.
  Inst<GameNotification>().AddObserver(NotificationType::CONNECTED, {this, [this] {
                                                                       late_ = false;
                                                                       onTheWay_.clear();
                                                                       ++serial_;
                                                                     }});
}

void PureElements::Request(const std::string& kingdom, const std::vector<int32_t>& xys,
                           Reply onReply) {
  if (xys.empty() || !onReply) return;
  const auto same = std::ranges::find_if(waiting_, [&](const Asker& asker) {
    return asker.kingdom == kingdom && asker.onReply.GetOwner() == onReply.GetOwner();
  });
  if (same != waiting_.end()) {
    for (const int32_t xy : xys) {
      if (std::ranges::count(same->xys, xy) == 0) same->xys.push_back(xy);
    }
    same->onReply = std::move(onReply);
  } else {
    waiting_.push_back({kingdom, xys, std::move(onReply)});
  }
  SendNext();
}

void PureElements::SendNext() {
  std::erase_if(waiting_, [](const Asker& asker) { return !asker.onReply; });
  if (!onTheWay_.empty() || late_ || waiting_.empty()) return;
  // Everyone who asks about the first asker's kingdom goes in the same request.
  const std::string kingdom = waiting_.front().kingdom;
  proto::GetPureMapElementsReq request{.kingdom = kingdom};
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->kingdom != kingdom) {
      ++it;
      continue;
    }
    for (const int32_t xy : it->xys) {
      if (std::ranges::count(request.xys, xy) == 0) request.xys.push_back(xy);
    }
    onTheWay_.push_back(std::move(*it));
    it = waiting_.erase(it);
  }
  const int64_t serial = ++serial_;
  Inst<NetworkManager>().HandleProcessAnyCode<proto::GetPureMapElementsResp>(
      this, MsgId::ID_GET_PURE_MAP_ELEMENTS, request, &PureElements::Answered);
  engine::After(kReplySeconds, {this, [this, serial] { TimedOut(serial); }},
                engine::Clock::Unscaled);
}

void PureElements::Answered(const proto::GetPureMapElementsResp& reply) {
  // The late reply of a request that timed out: those who sent it have asked again or will.
  if (late_) {
    late_ = false;
    ++serial_;
    return SendNext();
  }
  std::vector<Asker> answered = std::move(onTheWay_);
  onTheWay_.clear();
  ++serial_;
  if (reply.code != RetCode::SUCCESS) {
    if (!answered.empty()) ReportNetError(reply.code);
  } else {
    for (const auto& asker : answered) asker.onReply(reply);
  }
  SendNext();
}

void PureElements::TimedOut(int64_t serial) {
  if (serial != serial_ || onTheWay_.empty()) return;
  onTheWay_.clear();
  late_ = true;
  ++serial_;
}

}  // namespace torvane::world
