// The login connection, to the server of the kingdom where the player's city stands. It tries three
// times to connect, announces success with the notification CONNECTED, and tells `ConnectionUi` of
// a connection that is lost or cannot be made. It never reconnects by itself.
//
// Threads: main thread only; nothing here waits for the network.
#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "net/ports.h"
#include "net/socket_link.h"

namespace torvane {

class SocketClient : public Object {
 public:
  static constexpr int TRY_MAX_COUNT = 3;

  // `server` is "host:port". Ignored once a developer has fixed the address with SetDebugIps.
  void SetMyServer(std::string server);
  void SetDebugIps(std::string debugIp);
  const std::string& currentServer() const { return currentServer_; }

  void TryConnect();
  bool Connected() const { return link_.Connected(); }

  // What is written while connecting goes out once the connection is up.
  void Write(const SocketData& socketData);

  // Takes in what has happened on the socket, while `socketQueue` has room: fills it, retries and
  // reports.
  void Poll();
  // Empties `socketQueue`, and drops the messages that have come since the last Poll.
  void DropReceived();

  void Close();
  void CloseConnection(DisConnnectReason closeReason, const std::string& message = {});

  // Received messages, oldest first. They stay when the connection closes.
  ReceiveQueue socketQueue;

 protected:
  void OnDispose() override { Close(); }

 private:
  void OnConnect();
  void OnFailedTry(const std::string& error);
  void OnLost(const TcpEvent& event);
  // False once the connection's state has changed in a way that must wait for the next frame.
  bool Take(TcpEvent event);

  SocketLink link_;
  std::string server_;
  std::string currentServer_;
  bool debugVersion_ = false;
  bool connecting_ = false;
  int connectTryTimes_ = 0;
  std::vector<SocketData> waiting_;
};

}  // namespace torvane
