// Framed TCP on a thread of its own: what the socket clients and the sandbox's server stand on.
//
//   IoThread io;
//   auto connection = io.Connect("127.0.0.1", 9000, {}, [](TcpEvent event) { ... });
//   connection->Write(message);
//
// Every method may be called from any thread and none waits for the network. Handlers run on the
// I/O thread, one at a time; game code wants `SocketLink`, which brings them to the main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/frame.h"

namespace torvane {

struct TcpOptions {
  std::chrono::milliseconds connectTimeout{10'000};
  // A write fails when the peer takes none of it for this long.
  std::chrono::milliseconds sendTimeout{2'000};
  // Reads on behind bytes that are no frame, in place of closing.
  bool skipBadFrames = false;
  // Once the messages handed to the handler and not yet taken (`TcpConnection::Taken`) cost this
  // much, reading waits until half of it has been taken, and so does the sender. 0: no limit.
  size_t readAhead = 0;
  // The messages of the ids that this refuses are dropped as they arrive; null keeps all.
  FrameReader::Keeps keeps;
};

struct TcpEvent {
  enum class Kind {
    Connected,
    Message,
    SkippedBadFrame,
    // Each of the rest is a connection's last event: it is closed.
    BadAddress,
    Refused,
    ConnectTimeout,
    ClosedByPeer,
    ReadError,
    WriteError,
    BadFrame,
  };

  bool IsLast() const { return kind >= Kind::BadAddress; }

  Kind kind;
  std::string error = {};
  SocketData message = {};
};

using TcpHandler = std::function<void(TcpEvent)>;

// What a message that waits to be handled costs: its body and its place in a queue.
inline size_t CostOf(const SocketData& message) {
  return sizeof(TcpEvent) + message.pbByteDatas.size();
}

// Destroying a connection closes it once what was written has gone out. No event tells of that,
// though one already under way may still reach the handler.
class TcpConnection {
 public:
  virtual ~TcpConnection() = default;

  // Frames go out whole and in order; while connecting they wait.
  void Write(const SocketData& message) { WriteRaw(message.msgId, message.byteArray()); }
  virtual void WriteRaw(int16_t msgId, std::string bytes) = 0;

  // The id of the oldest message that was written but has not gone out.
  virtual std::optional<int16_t> FirstUnsent() const = 0;

  // The owner has taken messages of this cost (`CostOf`) off the handler's hands.
  virtual void Taken(size_t cost) = 0;
};

class IoThread {
 public:
  // Takes an accepted connection and returns the handler of its events.
  using AcceptHandler = std::function<TcpHandler(std::unique_ptr<TcpConnection>)>;

  IoThread();
  ~IoThread();

  // `host` is a name or a numeric address.
  std::unique_ptr<TcpConnection> Connect(std::string host, uint16_t port, const TcpOptions& options,
                                         TcpHandler handler);

  // Accepts on 127.0.0.1 only, for as long as this object lives. Port 0 picks a free one; the port
  // in use is returned. Throws when it is taken.
  uint16_t ListenOnLoopback(uint16_t port, const TcpOptions& options, AcceptHandler onAccept);

  // Ends the thread; no handler runs afterwards. The destructor does the same.
  void Stop();

  // For threads that talk only to each other: true when nothing is connecting or closing and every
  // byte written has been through its reader's handler.
  static bool Settled(std::initializer_list<const IoThread*> threads);

  // A socket that keeps Settled() false, by the ports of its ends on the loopback.
  struct Unsettled {
    size_t thread;  // Its place in the list asked about.
    uint16_t localPort;
    uint16_t remotePort;
    bool changing;
    // Its reader waits for the owner to take what it has been handed.
    bool readWaits;
    uint64_t written;
    uint64_t handled;
    // The thread, in the same list, of the socket at its other end; none if no thread there has it.
    std::optional<size_t> otherEnd;
  };
  static std::vector<Unsettled> WhatIsUnsettled(std::initializer_list<const IoThread*> threads);

  struct Core;

 private:
  static std::vector<Core*> CoresOf(std::initializer_list<const IoThread*> threads);

  std::shared_ptr<Core> core_;
};

}  // namespace torvane
