// The born connection, to the home kingdom's server. It tries once, and tells of its fate only
// through the notifications WEAK_SOCKET_CONNECTED, WEAK_SOCKET_CANNOT_CONNECT (both with
// "socketType") and WEAK_SOCKET_CLOSE_BY_SERVER.
//
// Threads: main thread only; nothing here waits for the network.
#pragma once

#include <functional>
#include <string>

#include "base/callback.h"
#include "net/socket_link.h"
#include "proto/msg_id.h"

namespace torvane {

class WeakSocketClient : public Object {
 public:
  static constexpr const char* BORN_SOCKET = "bornSocket";

  // `deliver` takes the messages that may be dispatched.
  WeakSocketClient(std::string socketType, Callback<void(SocketData)> deliver);

  void ConnectServer(std::string serverHost);
  const std::string& ServerHost() const { return serverHost_; }
  bool Connected() const { return link_.Connected(); }

  // Does nothing unless the connection is up.
  void WriteMsg(MsgId msgId, std::string pbBytes);

  // Takes in what has happened on the socket, until `full` says that no more messages fit where
  // they are delivered.
  void Poll(const std::function<bool()>& full = {});
  void Close() { link_.Close(); }

 protected:
  void OnDispose() override { Close(); }

 private:
  void PassOn(SocketData socketData);

  SocketLink link_;
  std::string serverHost_;
  std::string socketType_;
  Callback<void(SocketData)> deliver_;
};

}  // namespace torvane
