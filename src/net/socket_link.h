// One TCP connection as the main thread sees it: what happens on the I/O thread waits here until
// its owner asks, once a frame.
//
//   link.Connect("127.0.0.1:9000");
//   while (auto event = link.NextEvent()) ...
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/tcp.h"

namespace torvane {

// What all of the client's sockets share; `Inst<SocketSettings>()`.
struct SocketSettings {
  TcpOptions tcp;
  // The developer panel's switch: the login socket writes nothing and reports nothing about it.
  bool stopNet = false;
};

class SocketLink {
 public:
  // `address` is "host:port". Closes the last connection first. An address that cannot be used is
  // told by an event, like any other failure.
  void Connect(std::string_view address, bool skipBadFrames = false);
  // Drops the events that have not been taken.
  void Close();

  std::optional<TcpEvent> NextEvent();

  // Up, as far as the events taken so far tell.
  bool IsOpen() const { return open_; }
  // Up at this moment, even if no frame has run for a while.
  bool Connected() const;

  // Only while open.
  void Write(const SocketData& message) { connection_->Write(message); }
  std::optional<int16_t> FirstUnsent() const;

 private:
  struct Inbox;

  std::shared_ptr<Inbox> inbox_;
  std::unique_ptr<TcpConnection> connection_;
  bool open_ = false;
};

}  // namespace torvane
