/*
 * Runs TCP connections on one I/O thread per IoThread, with asio. Callers hold a StreamHandle,
 * whose calls put work under the core's mutex and post the rest to the I/O thread, where a Stream
 * connects, reads, frames and writes. Events go back through the handler, outside the lock.
 * Reading pauses when too much is untaken and resumes through Taken. Each Stream also keeps byte
 * counts in a Traffic record, from which Settled tells whether anything is still on its way
 * between the ends.
 */
#include "net/tcp.h"

#include <algorithm>
#include <array>
#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <deque>
#include <list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/log.h"

namespace torvane {
namespace {

using asio::ip::tcp;
using Kind = TcpEvent::Kind;

constexpr size_t kReadSize = 2048;

// How far one end of a connection has got. Two ends agree when nothing is between them but what
// a reader that waits for its owner has left unread.
struct Traffic {
  // Ports must mirror each other, as 5000 to 9000 against 9000 to 5000, and bytes must match both
  // ways: 120 written here need 120 handled there. A difference is excused where the receiving end
  // has paused its reading.
  bool AgreesWith(const Traffic& other) const {
    return localPort == other.remotePort && remotePort == other.localPort &&
           (written == other.handled || other.readWaits) && (handled == other.written || readWaits);
  }

  bool changing = true;  // Connecting or closing.
  bool readWaits = false;
  uint16_t localPort = 0;
  uint16_t remotePort = 0;
  uint64_t written = 0;  // Counted when asked for, not when sent.
  uint64_t handled = 0;  // Counted once the handler has returned.
};

}  // namespace

struct IoThread::Core {
  // Guards `traffic` and every stream's outbox.
  std::mutex mutex;
  // Points into the streams, which enter themselves on construction and leave in Unlist, at the
  // latest in their destructor, so no entry outlives its stream.
  std::list<Traffic*> traffic;

  // Streams that still wait in the context go with it, so it is destroyed before the above.
  asio::io_context context{1};
  // Keeps run() from returning while there is nothing to do, which would end the thread.
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  // A list, because a pending accept holds a reference to its acceptor and later additions must
  // not move it.
  std::list<tcp::acceptor> acceptors;
  std::thread thread;
};

namespace {

// The last IPv6 address of the answer, or else its first IPv4 address.
tcp::endpoint GetTrueIp(const tcp::resolver::results_type& answers) {
  tcp::endpoint chosen = answers.begin()->endpoint();
  for (const auto& answer : answers) {
    if (answer.endpoint().address().is_v6()) chosen = answer.endpoint();
  }
  return chosen;
}

// One socket. Its pending operations keep it alive; all but the first group of methods run on the
// I/O thread.
class Stream : public std::enable_shared_from_this<Stream> {
 public:
  Stream(IoThread::Core& core, const TcpOptions& options, tcp::socket socket)
      : core_(core), options_(options), socket_(std::move(socket)), reader_(options.keeps) {
    const std::lock_guard lock(core_.mutex);
    // Listed with `changing` still true, so the connection counts as unsettled from its creation,
    // before the I/O thread has touched it.
    core_.traffic.push_back(&traffic_);
  }

  ~Stream() { Unlist(); }

  // May be called from another thread and before the connection is up: Flush then does nothing,
  // and Open flushes again.
  void Write(int16_t msgId, std::string bytes) {
    {
      const std::lock_guard lock(core_.mutex);
      traffic_.written += bytes.size();
      outbox_.push_back({msgId, std::move(bytes)});
    }
    asio::post(core_.context, [self = shared_from_this()] { self->Flush(); });
  }

  std::optional<int16_t> FirstUnsent() const {
    const std::lock_guard lock(core_.mutex);
    if (outbox_.empty()) return std::nullopt;
    // A message leaves the outbox once its last byte is written, so one that is half sent still
    // counts as unsent.
    return outbox_.front().msgId;
  }

  void Taken(size_t cost) {
    {
      const std::lock_guard lock(core_.mutex);
      untaken_ -= std::min(cost, untaken_);
      // Reading resumes at half the limit, not just below it, to avoid stopping and starting with
      // each message: with a limit of 8 MiB it pauses at 8 and goes on at 4. Clearing readWaits
      // under the lock lets a single call post the Read; two reads would share one buffer.
      if (!traffic_.readWaits || untaken_ > options_.readAhead / 2) return;
      traffic_.readWaits = false;
    }
    asio::post(core_.context, [self = shared_from_this()] {
      if (self->state_ == State::Open) self->Read();
    });
  }

  // Silences events at once, but lets an open stream send its outbox first; Flush shuts it when
  // that is empty. A stream that is still connecting is shut directly, and its unsent messages are
  // lost.
  void Abandon() {
    {
      const std::lock_guard lock(core_.mutex);
      traffic_.changing = true;
      abandoned_ = true;
    }
    asio::post(core_.context, [self = shared_from_this()] {
      if (self->state_ == State::Open) return self->Flush();
      self->Shut();
    });
  }

  void Connect(const std::string& host, uint16_t port, TcpHandler eventHandler) {
    handler_ = std::move(eventHandler);
    // One deadline spans name lookup and connecting together; Open stops it.
    EndAfter(options_.connectTimeout, Kind::ConnectTimeout, "TimeOut Exception");

    asio::error_code notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) return ConnectTo({address, port});
    resolver_.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                            [self = shared_from_this()](auto error, const auto& answers) {
                              // Handlers of cancelled operations still run, so each checks the
                              // state before it touches the stream.
                              if (self->state_ == State::Closed) return;
                              if (error || answers.empty()) {
                                return self->End(Kind::BadAddress, error.message());
                              }
                              self->ConnectTo(GetTrueIp(answers));
                            });
  }

  void Accept(TcpHandler eventHandler) {
    handler_ = std::move(eventHandler);
    Open();
  }

 private:
  enum class State { Connecting, Open, Closed };

  struct Outgoing {
    int16_t msgId;
    std::string bytes;
  };

  void ConnectTo(const tcp::endpoint& endpoint) {
    socket_.async_connect(endpoint, [self = shared_from_this()](auto error) {
      if (self->state_ == State::Closed) return;
      if (error) return self->End(Kind::Refused, error.message());
      self->Open();
    });
  }

  void Open() {
    state_ = State::Open;
    StopDeadline();
    asio::error_code ignored;  // A socket that is already broken says so at the first read.
    socket_.set_option(tcp::no_delay(true), ignored);
    // Emitted before the first Read, so that the handler hears of the connection ahead of any
    // message.
    Emit({Kind::Connected});
    {
      const std::lock_guard lock(core_.mutex);
      traffic_.localPort = socket_.local_endpoint(ignored).port();
      traffic_.remotePort = socket_.remote_endpoint(ignored).port();
      // Stays true if the owner let go while the connection was being made; the stream is then on
      // its way to being shut.
      traffic_.changing = abandoned_;
    }
    Read();
    Flush();
  }

  void Read() {
    socket_.async_read_some(asio::buffer(readBuffer_),
                            [self = shared_from_this()](auto error, size_t count) {
                              if (self->state_ == State::Closed) return;
                              if (error == asio::error::eof)
                                return self->End(Kind::ClosedByPeer, error.message());
                              if (error) return self->End(Kind::ReadError, error.message());
                              self->OnReadData(count);
                            });
  }

  void OnReadData(size_t count) {
    reader_.Append({readBuffer_.data(), count});
    // One read may complete several messages or none: the loop drains what the reader can give,
    // and an unfinished frame waits for the next read.
    for (;;) {
      try {
        auto message = reader_.Next();
        if (!message) break;
        Emit({.kind = Kind::Message, .message = std::move(*message)});
      } catch (const FramingError& error) {
        if (!options_.skipBadFrames) return End(Kind::BadFrame, error.what());
        Emit({Kind::SkippedBadFrame, error.what()});
      }
    }
    {
      // The pause is decided under the lock that Taken uses. Either Taken has already lowered
      // untaken_, or it finds readWaits set and restarts the reading; no wake-up falls between.
      const std::lock_guard lock(core_.mutex);
      traffic_.handled += count;
      // The system's buffers fill, and then the sender's wait.
      traffic_.readWaits = options_.readAhead > 0 && untaken_ >= options_.readAhead;
      if (traffic_.readWaits) return;
    }
    Read();
  }

  void Flush() {
    // One write at a time; OnWritten calls again, so messages leave in the order they were queued.
    if (state_ != State::Open || writing_) return;
    std::unique_lock lock(core_.mutex);
    if (outbox_.empty()) {
      const bool finished = abandoned_;
      lock.unlock();
      if (finished) Shut();
      return;
    }
    // A deque keeps its front in place while other threads append.
    const auto rest = asio::buffer(outbox_.front().bytes) + sentOfFront_;
    lock.unlock();

    writing_ = true;
    // Armed anew for each partial write, so a slow peer that keeps accepting bytes does not time
    // out.
    EndAfter(options_.sendTimeout, Kind::WriteError, "send timed out");
    socket_.async_write_some(rest, [self = shared_from_this()](auto error, size_t count) {
      if (self->state_ == State::Closed) return;
      if (error) return self->End(Kind::WriteError, error.message());
      self->OnWritten(count);
    });
  }

  void OnWritten(size_t count) {
    writing_ = false;
    StopDeadline();
    sentOfFront_ += count;
    {
      const std::lock_guard lock(core_.mutex);
      // A write may take part of a message. Of 100 bytes with 60 written, sentOfFront_ is 60 and
      // the next write offers the other 40; at 100 the message is dropped and the count starts
      // over.
      if (sentOfFront_ == outbox_.front().bytes.size()) {
        outbox_.pop_front();
        sentOfFront_ = 0;
      }
    }
    Flush();
  }

  void EndAfter(std::chrono::milliseconds wait, Kind kind, const char* error) {
    deadline_.expires_after(wait);
    // Each arming takes a new serial, and StopDeadline raises it too, so a late callback finds a
    // different number and does nothing.
    deadline_.async_wait([self = shared_from_this(), kind, error, armed = ++deadlineSerial_](auto) {
      // Cancelling does not reach a wait that has already fired; the serial does.
      if (armed == self->deadlineSerial_) self->End(kind, error);
    });
  }

  void StopDeadline() {
    ++deadlineSerial_;
    deadline_.cancel();
  }

  void Emit(TcpEvent event) {
    {
      const std::lock_guard lock(core_.mutex);
      if (abandoned_) return;
      // Counted before the handler runs, since the owner may take the message and call Taken
      // before the handler has returned.
      if (event.kind == Kind::Message && options_.readAhead > 0) untaken_ += CostOf(event.message);
    }
    try {
      // Called without the lock: a handler may call Write or Taken, which lock the same mutex. An
      // exception let through here would leave run() and bring down the thread.
      handler_(std::move(event));
    } catch (const std::exception& error) {
      LogError("a socket_'s handler_ failed: {0}", error.what());
    }
  }

  void End(Kind kind, std::string error) {
    // The last event goes out before Shut unlists the stream, so a socket that has vanished from
    // the traffic list has already told its handler.
    Emit({kind, std::move(error)});
    Shut();
  }

  // May run more than once, for instance when an ended stream is abandoned afterwards; the later
  // calls change nothing that matters.
  void Shut() {
    state_ = State::Closed;
    StopDeadline();
    resolver_.cancel();
    asio::error_code ignored;
    socket_.close(ignored);
    Unlist();
  }

  void Unlist() {
    const std::lock_guard lock(core_.mutex);
    core_.traffic.remove(&traffic_);
  }

  // A plain reference, because pending operations hold the stream and live in the core's own
  // context; a shared pointer would close a cycle.
  IoThread::Core& core_;
  const TcpOptions options_;

  // Guarded by the core's mutex.
  Traffic traffic_;
  std::deque<Outgoing> outbox_;
  bool abandoned_ = false;
  size_t untaken_ = 0;  // Of messages handed on; while `traffic_.readWaits`, no read is under way.

  TcpHandler handler_;
  State state_ = State::Connecting;
  tcp::socket socket_;
  tcp::resolver resolver_{core_.context};
  asio::steady_timer deadline_{core_.context};
  uint64_t deadlineSerial_ = 0;
  std::array<char, kReadSize> readBuffer_{};
  FrameReader reader_;
  bool writing_ = false;
  size_t sentOfFront_ = 0;
};

// Shares the core, so that a connection may outlive its IoThread.
class StreamHandle final : public TcpConnection {
 public:
  StreamHandle(std::shared_ptr<IoThread::Core> core, std::shared_ptr<Stream> stream)
      : core_(std::move(core)), stream_(std::move(stream)) {}
  ~StreamHandle() override { stream_->Abandon(); }

  void WriteRaw(int16_t msgId, std::string bytes) override {
    stream_->Write(msgId, std::move(bytes));
  }
  std::optional<int16_t> FirstUnsent() const override { return stream_->FirstUnsent(); }
  void Taken(size_t cost) override { stream_->Taken(cost); }

 private:
  // Declared before stream_ so that it is released after it: the stream's destructor locks the
  // core's mutex.
  std::shared_ptr<IoThread::Core> core_;
  std::shared_ptr<Stream> stream_;
};

// The core is held weakly: a pending accept lives inside it.
void AcceptNext(const std::weak_ptr<IoThread::Core>& weakCore, tcp::acceptor& acceptor,
                const TcpOptions& options, const IoThread::AcceptHandler& onAccept) {
  acceptor.async_accept([=, &acceptor](asio::error_code error, tcp::socket socket) {
    // A cancelled accept ends the chain; after other errors the next accept is started all the
    // same.
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      const auto core = weakCore.lock();
      const auto stream = std::make_shared<Stream>(*core, options, std::move(socket));
      // onAccept receives the handle first and returns the event handler; only then is the stream
      // opened, so the owner has its connection before Connected arrives.
      stream->Accept(onAccept(std::make_unique<StreamHandle>(core, stream)));
    }
    AcceptNext(weakCore, acceptor, options, onAccept);
  });
}

}  // namespace

IoThread::IoThread() : core_(std::make_shared<Core>()) {
  core_->thread = std::thread([&context = core_->context] { context.run(); });
}

IoThread::~IoThread() { Stop(); }

// May be called again, as the destructor does, but not from a handler: a thread cannot join
// itself. Work not yet run stays in the context until the core goes.
void IoThread::Stop() {
  core_->context.stop();
  if (core_->thread.joinable()) core_->thread.join();
}

std::unique_ptr<TcpConnection> IoThread::Connect(std::string host, uint16_t port,
                                                 const TcpOptions& options, TcpHandler handler) {
  auto stream = std::make_shared<Stream>(*core_, options, tcp::socket(core_->context));
  // Posted before the handle exists, so a Write or Abandon through that handle is queued behind
  // it.
  asio::post(core_->context, [stream, host = std::move(host), port, handler = std::move(handler)] {
    stream->Connect(host, port, handler);
  });
  return std::make_unique<StreamHandle>(core_, std::move(stream));
}

uint16_t IoThread::ListenOnLoopback(uint16_t port, const TcpOptions& options,
                                    AcceptHandler onAccept) {
  auto& acceptor = core_->acceptors.emplace_back(
      core_->context, tcp::endpoint(asio::ip::address_v4::loopback(), port));
  // Read back from the socket, since port 0 lets the system choose one.
  const uint16_t boundPort = acceptor.local_endpoint().port();
  AcceptNext(core_, acceptor, options, onAccept);
  return boundPort;
}

namespace {

// The ends of every socket of the threads, with their thread's place in the list.
struct Picture {
  // All locks at once, in the callers' fixed order, for a picture of one moment.
  explicit Picture(const std::vector<IoThread::Core*>& cores) {
    for (size_t place = 0; place < cores.size(); ++place) {
      // The locks last as long as the picture, which keeps the Traffic pointers valid and the
      // counts still. A thread must not be named twice, as its mutex would be locked twice.
      locks.emplace_back(cores[place]->mutex);
      for (const Traffic* end : cores[place]->traffic) ends.push_back({place, end});
    }
  }

  bool Settles(const Traffic& end) const {
    return !end.changing && std::ranges::any_of(ends, [&](const auto& other) {
      return end.AgreesWith(*other.second);
    });
  }

  std::vector<std::unique_lock<std::mutex>> locks;
  std::vector<std::pair<size_t, const Traffic*>> ends;
};

}  // namespace

std::vector<IoThread::Core*> IoThread::CoresOf(std::initializer_list<const IoThread*> threads) {
  std::vector<Core*> cores;
  for (const IoThread* thread : threads) cores.push_back(thread->core_.get());
  return cores;
}

// True when there are no sockets at all. Both ends must belong to the threads given: a connection
// to a server elsewhere finds no partner and never settles.
bool IoThread::Settled(std::initializer_list<const IoThread*> threads) {
  const Picture picture(CoresOf(threads));
  return std::ranges::all_of(picture.ends,
                             [&](const auto& end) { return picture.Settles(*end.second); });
}

std::vector<IoThread::Unsettled> IoThread::WhatIsUnsettled(
    std::initializer_list<const IoThread*> threads) {
  const Picture picture(CoresOf(threads));
  std::vector<Unsettled> unsettled;
  for (const auto& [thread, end] : picture.ends) {
    if (picture.Settles(*end)) continue;
    std::optional<size_t> otherEnd;
    for (const auto& [otherThread, other] : picture.ends) {
      // Ends that are not open yet have both ports 0 and would otherwise pass for each other's
      // partners.
      if (end->localPort != 0 && other->localPort == end->remotePort &&
          other->remotePort == end->localPort) {
        otherEnd = otherThread;
      }
    }
    unsettled.push_back({thread, end->localPort, end->remotePort, end->changing, end->readWaits,
                         end->written, end->handled, otherEnd});
  }
  return unsettled;
}

}  // namespace torvane
