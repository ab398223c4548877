// The developer panel's socket: the game's framing to any server, apart from the network manager.
// It never retries, reads on behind bad frames, and only logs its failures.
//
//   auto& socket = Make<MessageSocket>();
//   socket.Connect(host, port, {this, [](ConnectStatus status, const std::string& name) { ... }});
//
// Threads: main thread only; nothing here waits for the network.
#pragma once

#include <string>

#include "base/callback.h"
#include "base/enum.h"
#include "base/routine.h"
#include "net/socket_link.h"

namespace torvane {

TORVANE_ENUM(ConnectStatus, int32_t, TIMEOUT, CONNECTED, CANNT_CONNECTED);

class MessageSocket : public Object {
 public:
  // Gets the status and its name, once.
  using ConnectCallback = Callback<void(ConnectStatus, const std::string&)>;

  void Connect(const std::string& host, int port, ConnectCallback connectCallback);
  bool Connected() const { return link_.Connected(); }
  void Write(const SocketData& socketData);
  void Close();

  // What the current connection has received, oldest first.
  ReceiveQueue socketQueue;

 protected:
  void OnDispose() override { Close(); }

 private:
  Routine PollEachFrame();
  void Take(TcpEvent event);

  SocketLink link_;
  ConnectCallback connectCallback_;
  Ref<Object> polling_;
};

}  // namespace torvane
