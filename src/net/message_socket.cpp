/*
 * Runs one connection for the developer panel by polling its link once a frame. Connect starts the
 * polling routine, which takes events from the link and hands each to Take. Take passes the
 * outcome of connecting to the callback, puts messages in socketQueue for the owner to remove, and
 * logs the rest.
 */
#include "net/message_socket.h"

#include "base/log.h"
#include "engine/loop.h"

namespace torvane {

void MessageSocket::Connect(const std::string& host, int port, ConnectCallback connectCallback) {
  socketQueue.clear();
  connectCallback_ = std::move(connectCallback);
  link_.Connect(Format("{0}:{1}", host, port), {.skipBadFrames = true});
  // The routine never ends by itself and outlives Close, so later connections reuse it; a second
  // one would poll the same link twice a frame.
  if (!polling_) polling_ = StartRoutine(PollEachFrame());
}

void MessageSocket::Write(const SocketData& socketData) {
  if (!link_.IsOpen()) return LogWarning("Write When Socket is not connected");
  link_.Write(socketData);
}

void MessageSocket::Close() { link_.Close(); }

Routine MessageSocket::PollEachFrame() {
  for (;;) {
    co_await engine::NextFrame();
    // With a full queue nothing more is taken, so later events, a disconnect included, stay in the
    // link until the owner removes messages.
    while (!socketQueue.IsFull()) {
      auto event = link_.NextEvent();
      if (!event) break;
      Take(std::move(*event));
    }
  }
}

void MessageSocket::Take(TcpEvent event) {
  using Kind = TcpEvent::Kind;
  const auto tell = [this](ConnectStatus status) {
    Guarded([&] { connectCallback_(status, EnumName(status)); });
  };
  switch (event.kind) {
    case Kind::Connected:
      LogInfo("++++++++++++++++++++OnConnect connected");
      return tell(ConnectStatus::CONNECTED);
    case Kind::Refused:
      LogWarning("++++++++++++++++++++OnConnect disconnected");
      return tell(ConnectStatus::CANNT_CONNECTED);
    case Kind::ConnectTimeout:
      LogWarning("disconnect: {0}", event.error);
      return tell(ConnectStatus::TIMEOUT);
    case Kind::Message:
      if (!event.message.pbByteDatas.empty()) {
        LogInfo("=====================》》》》》》ReaderStatus.CONTENT:{0}", event.message.msgId);
      }
      return socketQueue.push_back(std::move(event.message));
    case Kind::ClosedByPeer:
      return LogWarning("Read empty bytes error,reconnect the connection");
    case Kind::SkippedBadFrame:
      return LogWarning(event.error);
    default:
      return LogWarning("disconnect: {0}", event.error);
  }
}

}  // namespace torvane
