/*
 * Keeps one connection to a host and sorts its events: messages go to `deliver_`, connects and
 * losses to notifications, bad frames to the log. Events wait in the link until Poll takes them,
 * so the owner has to keep calling it. PassOn filters by the player's uid, read anew for each
 * message, so a uid set during a Poll counts from the next message on.
 */
#include "net/weak_socket_client.h"

#include "base/log.h"
#include "core/game_notification.h"
#include "core/param_keys.h"
#include "data/data.h"
#include "net/wire_id.h"

namespace torvane {

WeakSocketClient::WeakSocketClient(std::string socketType, Callback<void(SocketData)> deliver)
    : socketType_(std::move(socketType)), deliver_(std::move(deliver)) {}

void WeakSocketClient::ConnectServer(std::string serverHost) {
  serverHost_ = std::move(serverHost);
  LogDebug("WeakSocket start connect to {0}", serverHost_);
  link_.Connect(serverHost_, {.dropUndeclaredIds = true});
}

void WeakSocketClient::WriteMsg(MsgId msgId, std::string pbBytes) {
  if (link_.IsOpen()) link_.Write(SocketData::BuildWithPbData(WireId(msgId), std::move(pbBytes)));
}

void WeakSocketClient::Poll(const std::function<bool()>& full) {
  using enum TcpEvent::Kind;
  // `full` is asked before an event is taken, so when there is no room the event stays in the link
  // for the next Poll.
  while (!full || !full()) {
    auto event = link_.NextEvent();
    if (!event) return;
    // Closing comes before the notifications, so that a listener that connects again at once does
    // not have its new connection closed here.
    if (event->IsLast()) Close();
    switch (event->kind) {
      case TcpEvent::Kind::Connected:
        LogDebug("WeakSocket server connected++++++++++++++ socketType={0}", socketType_);
        SendNotifiaction(NotificationType::WEAK_SOCKET_CONNECTED, {{kSocketType, socketType_}});
        break;
      case Message:
        PassOn(std::move(event->message));
        break;
      case BadAddress:
      case Refused:
      case ConnectTimeout:
        LogWarning("WeakSocket cannot connect to server++++++++++++++++++++ {0}", event->error);
        SendNotifiaction(NotificationType::WEAK_SOCKET_CANNOT_CONNECT,
                         {{kSocketType, socketType_}});
        break;
      case ClosedByPeer:
      case ReadError:
      case WriteError:
        LogWarning("{0}, send WEAK_SOCKET_CLOSE_BY_SERVER", event->error);
        SendNotifiaction(NotificationType::WEAK_SOCKET_CLOSE_BY_SERVER);
        break;
      case BadFrame:
      case SkippedBadFrame:
        LogWarning(event->error);
        break;
    }
  }
}

// Until the player is known, only the answers that help to find the player get through.
void WeakSocketClient::PassOn(SocketData socketData) {
  // Messages that fail this test are dropped, not kept for later. The id goes through 16 unsigned
  // bits: -25536 on the wire is 40000 here.
  const MsgId id = FromWireId(socketData.msgId);
  if (id == MsgId::ID_LOGIN_FOR_CONNECT || id == MsgId::ID_GET_BINDING_PASSPORT ||
      Data::User()->uid >= 1) {
    deliver_(std::move(socketData));
  }
}

}  // namespace torvane
