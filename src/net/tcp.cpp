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

// How far one end of a connection has got. Two ends agree when nothing is between them.
struct Traffic {
  bool AgreesWith(const Traffic& other) const {
    return localPort == other.remotePort && remotePort == other.localPort &&
           written == other.handled && handled == other.written;
  }

  bool changing = true;  // Connecting or closing.
  uint16_t localPort = 0;
  uint16_t remotePort = 0;
  uint64_t written = 0;  // Counted when asked for, not when sent.
  uint64_t handled = 0;  // Counted once the handler has returned.
};

}  // namespace

struct IoThread::Core {
  // Guards `traffic` and every stream's outbox.
  std::mutex mutex;
  std::list<Traffic*> traffic;

  // Streams that still wait in the context go with it, so it is destroyed before the above.
  asio::io_context context{1};
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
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
      : core(core), options(options), socket(std::move(socket)) {
    const std::lock_guard lock(core.mutex);
    core.traffic.push_back(&traffic);
  }

  ~Stream() { Unlist(); }

  void Write(int16_t msgId, std::string bytes) {
    {
      const std::lock_guard lock(core.mutex);
      traffic.written += bytes.size();
      outbox.push_back({msgId, std::move(bytes)});
    }
    asio::post(core.context, [self = shared_from_this()] { self->Flush(); });
  }

  std::optional<int16_t> FirstUnsent() const {
    const std::lock_guard lock(core.mutex);
    if (outbox.empty()) return std::nullopt;
    return outbox.front().msgId;
  }

  void Abandon() {
    {
      const std::lock_guard lock(core.mutex);
      traffic.changing = true;
      abandoned = true;
    }
    asio::post(core.context, [self = shared_from_this()] {
      if (self->state == State::Open) return self->Flush();
      self->Shut();
    });
  }

  void Connect(const std::string& host, uint16_t port, TcpHandler eventHandler) {
    handler = std::move(eventHandler);
    EndAfter(options.connectTimeout, Kind::ConnectTimeout, "TimeOut Exception");

    asio::error_code notNumeric;
    const auto address = asio::ip::make_address(host, notNumeric);
    if (!notNumeric) return ConnectTo({address, port});
    resolver.async_resolve(host, std::to_string(port), tcp::resolver::numeric_service,
                           [self = shared_from_this()](auto error, const auto& answers) {
                             if (self->state == State::Closed) return;
                             if (error || answers.empty()) {
                               return self->End(Kind::BadAddress, error.message());
                             }
                             self->ConnectTo(GetTrueIp(answers));
                           });
  }

  void Accept(TcpHandler eventHandler) {
    handler = std::move(eventHandler);
    Open();
  }

 private:
  enum class State { Connecting, Open, Closed };

  struct Outgoing {
    int16_t msgId;
    std::string bytes;
  };

  void ConnectTo(const tcp::endpoint& endpoint) {
    socket.async_connect(endpoint, [self = shared_from_this()](auto error) {
      if (self->state == State::Closed) return;
      if (error) return self->End(Kind::Refused, error.message());
      self->Open();
    });
  }

  void Open() {
    state = State::Open;
    StopDeadline();
    asio::error_code ignored;  // A socket that is already broken says so at the first read.
    socket.set_option(tcp::no_delay(true), ignored);
    Emit({Kind::Connected});
    {
      const std::lock_guard lock(core.mutex);
      traffic.localPort = socket.local_endpoint(ignored).port();
      traffic.remotePort = socket.remote_endpoint(ignored).port();
      traffic.changing = abandoned;
    }
    Read();
    Flush();
  }

  void Read() {
    socket.async_read_some(
        asio::buffer(readBuffer), [self = shared_from_this()](auto error, size_t count) {
          if (self->state == State::Closed) return;
          if (error == asio::error::eof) return self->End(Kind::ClosedByPeer, error.message());
          if (error) return self->End(Kind::ReadError, error.message());
          self->OnReadData(count);
        });
  }

  void OnReadData(size_t count) {
    reader.Append({readBuffer.data(), count});
    for (;;) {
      try {
        auto message = reader.Next();
        if (!message) break;
        Emit({.kind = Kind::Message, .message = std::move(*message)});
      } catch (const FramingError& error) {
        if (!options.skipBadFrames) return End(Kind::BadFrame, error.what());
        Emit({Kind::SkippedBadFrame, error.what()});
      }
    }
    {
      const std::lock_guard lock(core.mutex);
      traffic.handled += count;
    }
    Read();
  }

  void Flush() {
    if (state != State::Open || writing) return;
    std::unique_lock lock(core.mutex);
    if (outbox.empty()) {
      const bool finished = abandoned;
      lock.unlock();
      if (finished) Shut();
      return;
    }
    // A deque keeps its front in place while other threads append.
    const auto rest = asio::buffer(outbox.front().bytes) + sentOfFront;
    lock.unlock();

    writing = true;
    EndAfter(options.sendTimeout, Kind::WriteError, "send timed out");
    socket.async_write_some(rest, [self = shared_from_this()](auto error, size_t count) {
      if (self->state == State::Closed) return;
      if (error) return self->End(Kind::WriteError, error.message());
      self->OnWritten(count);
    });
  }

  void OnWritten(size_t count) {
    writing = false;
    StopDeadline();
    sentOfFront += count;
    {
      const std::lock_guard lock(core.mutex);
      if (sentOfFront == outbox.front().bytes.size()) {
        outbox.pop_front();
        sentOfFront = 0;
      }
    }
    Flush();
  }

  void EndAfter(std::chrono::milliseconds wait, Kind kind, const char* error) {
    deadline.expires_after(wait);
    deadline.async_wait([self = shared_from_this(), kind, error, armed = ++deadlineSerial](auto) {
      // Cancelling does not reach a wait that has already fired; the serial does.
      if (armed == self->deadlineSerial) self->End(kind, error);
    });
  }

  void StopDeadline() {
    ++deadlineSerial;
    deadline.cancel();
  }

  void Emit(TcpEvent event) {
    {
      const std::lock_guard lock(core.mutex);
      if (abandoned) return;
    }
    try {
      handler(std::move(event));
    } catch (const std::exception& error) {
      LogError("a socket's handler failed: {0}", error.what());
    }
  }

  void End(Kind kind, std::string error) {
    Emit({kind, std::move(error)});
    Shut();
  }

  void Shut() {
    state = State::Closed;
    StopDeadline();
    resolver.cancel();
    asio::error_code ignored;
    socket.close(ignored);
    Unlist();
  }

  void Unlist() {
    const std::lock_guard lock(core.mutex);
    core.traffic.remove(&traffic);
  }

  IoThread::Core& core;
  const TcpOptions options;

  // Guarded by the core's mutex.
  Traffic traffic;
  std::deque<Outgoing> outbox;
  bool abandoned = false;

  TcpHandler handler;
  State state = State::Connecting;
  tcp::socket socket;
  tcp::resolver resolver{core.context};
  asio::steady_timer deadline{core.context};
  uint64_t deadlineSerial = 0;
  std::array<char, kReadSize> readBuffer{};
  FrameReader reader;
  bool writing = false;
  size_t sentOfFront = 0;
};

// Shares the core, so that a connection may outlive its IoThread.
class StreamHandle final : public TcpConnection {
 public:
  StreamHandle(std::shared_ptr<IoThread::Core> core, std::shared_ptr<Stream> stream)
      : core(std::move(core)), stream(std::move(stream)) {}
  ~StreamHandle() override { stream->Abandon(); }

  void WriteRaw(int16_t msgId, std::string bytes) override {
    stream->Write(msgId, std::move(bytes));
  }
  std::optional<int16_t> FirstUnsent() const override { return stream->FirstUnsent(); }

 private:
  std::shared_ptr<IoThread::Core> core;
  std::shared_ptr<Stream> stream;
};

// The core is held weakly: a pending accept lives inside it.
void AcceptNext(const std::weak_ptr<IoThread::Core>& weakCore, tcp::acceptor& acceptor,
                const TcpOptions& options, const IoThread::AcceptHandler& onAccept) {
  acceptor.async_accept([=, &acceptor](asio::error_code error, tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (!error) {
      const auto core = weakCore.lock();
      const auto stream = std::make_shared<Stream>(*core, options, std::move(socket));
      stream->Accept(onAccept(std::make_unique<StreamHandle>(core, stream)));
    }
    AcceptNext(weakCore, acceptor, options, onAccept);
  });
}

}  // namespace

IoThread::IoThread() : core(std::make_shared<Core>()) {
  core->thread = std::thread([&context = core->context] { context.run(); });
}

IoThread::~IoThread() { Stop(); }

void IoThread::Stop() {
  core->context.stop();
  if (core->thread.joinable()) core->thread.join();
}

std::unique_ptr<TcpConnection> IoThread::Connect(std::string host, uint16_t port,
                                                 const TcpOptions& options, TcpHandler handler) {
  auto stream = std::make_shared<Stream>(*core, options, tcp::socket(core->context));
  asio::post(core->context, [stream, host = std::move(host), port, handler = std::move(handler)] {
    stream->Connect(host, port, handler);
  });
  return std::make_unique<StreamHandle>(core, std::move(stream));
}

uint16_t IoThread::ListenOnLoopback(uint16_t port, const TcpOptions& options,
                                    AcceptHandler onAccept) {
  auto& acceptor = core->acceptors.emplace_back(
      core->context, tcp::endpoint(asio::ip::address_v4::loopback(), port));
  const uint16_t boundPort = acceptor.local_endpoint().port();
  AcceptNext(core, acceptor, options, onAccept);
  return boundPort;
}

bool IoThread::Settled(std::initializer_list<const IoThread*> threads) {
  // All locks at once, in the callers' fixed order, for a picture of one moment.
  std::vector<std::unique_lock<std::mutex>> locks;
  std::vector<const Traffic*> ends;
  for (const IoThread* thread : threads) {
    locks.emplace_back(thread->core->mutex);
    ends.insert(ends.end(), thread->core->traffic.begin(), thread->core->traffic.end());
  }
  return std::ranges::all_of(ends, [&](const Traffic* end) {
    return !end->changing &&
           std::ranges::any_of(ends, [&](const Traffic* other) { return end->AgreesWith(*other); });
  });
}

}  // namespace torvane
