/*
 * Carries socket events from the I/O thread to the main thread through a queue with a mutex.
 * Connect gives each connection an inbox of its own, shared with the callback that fills it;
 * NextEvent empties it one event at a time, updates open_ and reports the cost of messages back to
 * the connection, which lets paused reading go on.
 */
#include "net/socket_link.h"

#include <charconv>
#include <deque>
#include <mutex>

#include "base/registry.h"
#include "net/wire_id.h"

namespace torvane {
namespace {

struct Address {
  std::string host;
  uint16_t port = 0;
};

// Anything behind a second colon is ignored.
std::optional<Address> SplitAddress(std::string_view address) {
  const size_t colon = address.find(':');
  // Both ":9000" and "localhost" are refused; a host and a colon must be there.
  if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
  Address split{std::string(address.substr(0, colon))};
  std::string_view port = address.substr(colon + 1);
  port = port.substr(0, port.find(':'));
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), split.port);
  // The whole port text must be a number that fits 16 bits: "90x", an empty port and 70000 all
  // fail.
  if (error != std::errc() || end != port.data() + port.size()) return std::nullopt;
  return split;
}

}  // namespace

struct SocketLink::Inbox {
  void Add(TcpEvent event) {
    const std::lock_guard lock(mutex);
    // Set on arrival, ahead of the queue, so Connected can see an end that NextEvent has not yet
    // handed out.
    ended |= event.IsLast();
    events.push_back(std::move(event));
  }

  std::mutex mutex;
  std::deque<TcpEvent> events;
  bool ended = false;
};

void SocketLink::Connect(std::string_view address, Options linkOptions) {
  Close();
  inbox_ = std::make_shared<Inbox>();
  const auto split = SplitAddress(address);
  if (!split) return inbox_->Add({TcpEvent::Kind::BadAddress, "not an address with a port"});

  TcpOptions options = Inst<SocketSettings>().tcp;
  options.skipBadFrames = linkOptions.skipBadFrames;
  options.readAhead = kReadAhead;
  if (linkOptions.dropUndeclaredIds) {
    options.keeps = [](int16_t msgId) { return IsDeclared(FromWireId(msgId)); };
  }
  connection_ =
      Inst<IoThread>().Connect(split->host, split->port, options,
                               [inbox = inbox_](TcpEvent event) { inbox->Add(std::move(event)); });
}

void SocketLink::Close() {
  // Events still on their way land in the old inbox, which nobody reads any more, and so cannot
  // mix with those of the next connection.
  connection_.reset();
  inbox_.reset();
  open_ = false;
}

std::optional<TcpEvent> SocketLink::NextEvent() {
  if (!inbox_) return std::nullopt;
  std::unique_lock lock(inbox_->mutex);
  if (inbox_->events.empty()) return std::nullopt;
  TcpEvent event = std::move(inbox_->events.front());
  inbox_->events.pop_front();
  lock.unlock();
  open_ = !event.IsLast();
  if (event.kind == TcpEvent::Kind::Message && connection_)
    connection_->Taken(CostOf(event.message));
  return event;
}

size_t SocketLink::Waiting() const {
  if (!inbox_) return 0;
  const std::lock_guard lock(inbox_->mutex);
  return inbox_->events.size();
}

bool SocketLink::Connected() const {
  if (!open_) return false;
  // open_ implies an inbox: NextEvent sets it only with one present, and Close clears both.
  const std::lock_guard lock(inbox_->mutex);
  return !inbox_->ended;
}

std::optional<int16_t> SocketLink::FirstUnsent() const {
  return connection_ ? connection_->FirstUnsent() : std::nullopt;
}

}  // namespace torvane
