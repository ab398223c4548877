// One TCP connection as the main thread sees it: what happens on the I/O thread waits here until
// its owner asks, once a frame.
//
//   link.Connect("127.0.0.1:9000");
//   while (auto event = link.NextEvent()) ...
//
// Threads: main thread only.
#pragma once

#include <deque>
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
  // What may wait here, read but not taken; past it the link reads no more, and the server waits.
  static constexpr size_t kReadAhead = size_t{8} << 20;

  struct Options {
    bool skipBadFrames = false;
    // Messages of an id that is no `MsgId` are dropped as they arrive: nothing can handle them.
    bool dropUndeclaredIds = false;
  };

  // `address` is "host:port". Closes the last connection first. An address that cannot be used is
  // told by an event, like any other failure.
  void Connect(std::string_view address, Options options);
  // Drops the events that have not been taken.
  void Close();

  std::optional<TcpEvent> NextEvent();
  // The number of events that wait to be taken.
  size_t Waiting() const;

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

// Received messages, oldest first, that wait to be handled, with what they cost together. Its
// owner takes no more from its link once it is full, so that the link stops reading.
class ReceiveQueue {
 public:
  bool IsFull() const { return cost_ >= SocketLink::kReadAhead; }
  size_t Cost() const { return cost_; }

  bool empty() const { return messages_.empty(); }
  size_t size() const { return messages_.size(); }
  const SocketData& front() const { return messages_.front(); }
  auto begin() const { return messages_.begin(); }
  auto end() const { return messages_.end(); }

  void push_back(SocketData message) {
    cost_ += CostOf(message);
    messages_.push_back(std::move(message));
  }
  SocketData TakeFront() {
    SocketData message = std::move(messages_.front());
    messages_.pop_front();
    cost_ -= CostOf(message);
    return message;
  }
  void clear() {
    messages_.clear();
    cost_ = 0;
  }

 private:
  std::deque<SocketData> messages_;
  size_t cost_ = 0;
};

}  // namespace torvane
