#include "shop/treasure_details.h"

#include <algorithm>

#include "core/game_notification.h"
#include "engine/loop.h"
#include "net/network_manager.h"
#include "proto/msg_id.h"
#include "ui/connection.h"

namespace torvane::shop {

TreasureDetails::TreasureDetails() {
  // A new connection brings no reply to a request sent on the old one.
  Inst<GameNotification>().AddObserver(NotificationType::CONNECTED, {this, [this] {
                                                                       onTheWay_.clear();
                                                                       ++serial_;
                                                                     }});
}

void TreasureDetails::Request(const std::vector<int64_t>& treasureIds, Reply onReply) {
  if (treasureIds.empty() || !onReply) return;
  const auto same = std::ranges::find_if(
      waiting_, [&](const Asker& asker) { return asker.onReply.GetOwner() == onReply.GetOwner(); });
  if (same != waiting_.end()) {
    for (const int64_t id : treasureIds) {
      if (std::ranges::count(same->treasureIds, id) == 0) same->treasureIds.push_back(id);
    }
    same->onReply = std::move(onReply);
  } else {
    waiting_.push_back({treasureIds, std::move(onReply)});
  }
  SendNext();
}

void TreasureDetails::SendNext() {
  std::erase_if(waiting_, [](const Asker& asker) { return !asker.onReply; });
  if (!onTheWay_.empty() || waiting_.empty()) return;
  proto::GetTreasureDetailReq request;
  for (const auto& asker : waiting_) {
    for (const int64_t id : asker.treasureIds) {
      if (std::ranges::count(request.treasureId, id) == 0) request.treasureId.push_back(id);
    }
  }
  onTheWay_ = std::move(waiting_);
  waiting_.clear();
  const int64_t serial = ++serial_;
  Inst<NetworkManager>().HandleProcessAnyCode<proto::GetTreasureDetailResp>(
      this, MsgId::ID_GET_TREASURE_DETAIL, request, &TreasureDetails::Answered);
  engine::After(kReplySeconds, {this, [this, serial] { TimedOut(serial); }},
                engine::Clock::Unscaled);
}

void TreasureDetails::Answered(const proto::GetTreasureDetailResp& reply) {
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

void TreasureDetails::TimedOut(int64_t serial) {
  if (serial != serial_ || onTheWay_.empty()) return;
  onTheWay_.clear();
  ++serial_;
  SendNext();
}

}  // namespace torvane::shop
