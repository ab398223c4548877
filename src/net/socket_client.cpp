#include "net/socket_client.h"

#include "base/log.h"
#include "base/registry.h"
#include "core/game_notification.h"
#include "core/log_manager.h"
#include "net/wire_id.h"

namespace torvane {

using Kind = TcpEvent::Kind;

void SocketClient::SetMyServer(std::string server) {
  if (!debugVersion_) server_ = std::move(server);
}

void SocketClient::SetDebugIps(std::string debugIp) {
  connectTryTimes_ = 0;
  debugVersion_ = true;
  server_ = std::move(debugIp);
}

void SocketClient::TryConnect() {
  currentServer_ = server_;
  LogDebug("start connect to {0}", currentServer_);
  connecting_ = true;
  link_.Connect(currentServer_, {.dropUndeclaredIds = true});
}

void SocketClient::Write(const SocketData& socketData) {
  if (Inst<SocketSettings>().stopNet) return;
  if (connecting_) {
    waiting_.push_back(socketData);
  } else if (link_.IsOpen()) {
    link_.Write(socketData);
  } else {
    CloseConnection(DisConnnectReason::OnWriteException, EnumName(FromWireId(socketData.msgId)));
  }
}

void SocketClient::Poll() {
  while (!socketQueue.IsFull()) {
    auto event = link_.NextEvent();
    if (!event || !Take(std::move(*event))) return;
  }
}

// What was there when it began: the link may go on reading meanwhile.
void SocketClient::DropReceived() {
  socketQueue.clear();
  for (size_t waiting = link_.Waiting(); waiting > 0; --waiting) {
    auto event = link_.NextEvent();
    if (!event || (event->kind != Kind::Message && !Take(std::move(*event)))) return;
  }
}

bool SocketClient::Take(TcpEvent event) {
  if (event.kind == Kind::Message) {
    socketQueue.push_back(std::move(event.message));
  } else if (event.kind == Kind::Connected) {
    OnConnect();
  } else if (connecting_) {
    // The next try's outcome waits for the next frame, so that a frame does a bounded amount.
    OnFailedTry(event.error);
    return false;
  } else {
    OnLost(event);
  }
  return true;
}

void SocketClient::OnConnect() {
  connecting_ = false;
  connectTryTimes_ = 0;
  LogDebug("++++++++++++++++++++server connected");
  for (const auto& socketData : std::exchange(waiting_, {})) link_.Write(socketData);
  SendNotifiaction(NotificationType::CONNECTED);
}

void SocketClient::OnFailedTry(const std::string& error) {
  LogWarning("++++++++++++++++++++cannot connect to server {0}: {1}", currentServer_, error);
  if (++connectTryTimes_ < TRY_MAX_COUNT) return TryConnect();
  connectTryTimes_ = 0;
  CloseConnection(DisConnnectReason::ConnectTimesLimit);
}

void SocketClient::OnLost(const TcpEvent& event) {
  if (event.kind == Kind::ClosedByPeer) {
    LogWarning("Read empty bytes error,reconnect the connection");
    return CloseConnection(DisConnnectReason::CloseByServer);
  }
  if (event.kind == Kind::ReadError) {
    // A read fails only when it ends, so every failed read is one the operator's log hears of.
    LogWarning(" networkStream.BeginRead Exception: {0}", event.error);
    Inst<LogManager>().DebugPoint(LogManager::SOCKET_ERROR, event.error);
  } else {
    LogWarning("disconnect:{0}", event.error);
  }
  if (event.kind == Kind::BadFrame) {
    CloseConnection(DisConnnectReason::SocketBuffHandleException);
  } else if (const auto unsent = link_.FirstUnsent()) {
    // A request is lost, whether the write or a read was first to fail.
    CloseConnection(DisConnnectReason::OnWriteException, EnumName(FromWireId(*unsent)));
  } else {
    Close();  // The next write, the heartbeat at the latest, finds the loss.
  }
}

void SocketClient::Close() {
  link_.Close();
  connecting_ = false;
  waiting_.clear();
}

void SocketClient::CloseConnection(DisConnnectReason closeReason, const std::string& message) {
  LogDebug("close!");
  Close();
  if (const auto ui = Find<ConnectionUi>()) ui->TrySetCannotConnect(closeReason, message);
}

}  // namespace torvane
