#include "tests/support/sandbox/stepped_sandbox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "base/format.h"
#include "base/registry.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "net/tcp.h"

namespace torvane::test {

void WaitUntilSettled(std::initializer_list<const IoThread*> threads) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!IoThread::Settled(threads)) {
    if (std::chrono::steady_clock::now() > giveUp) {
      throw std::runtime_error("the sockets never came to rest");
    }
    std::this_thread::yield();
  }
}

SteppedSandbox::SteppedSandbox(sandbox::Options options)
    : options_(std::move(options)), deviceMs_(engine::Time::WallClockMs()) {
  options_.game.clock = [this] { return deviceMs_ + aheadMs_; };
  options_.game.answersAtTick = true;
  Start();
  FollowTheLoop();
}

void SteppedSandbox::FollowTheLoop() {
  auto& loop = Inst<engine::Loop>();
  loop.onBeforeStep.Add(this, &SteppedSandbox::Settle);
  // What the client sends in a frame is answered at the frame's time, as the client stamps it.
  loop.onStepTime.Add(this, [this] { deviceMs_ = engine::Time::WallClockMs(); });
}

namespace {

// A socket bound to the loopback's port, not listening: it refuses connections and keeps the port
// from being given to anybody else, while a server that asks to share it may still listen there.
// Port 0 takes a free one. -1 if it cannot be had.
int HoldPort(uint16_t port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return -1;
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(socket);
    return -1;
  }
  return socket;
}

uint16_t HeldPort(int socket) {
  sockaddr_in address{};
  socklen_t size = sizeof address;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
  return ntohs(address.sin_port);
}

}  // namespace

SteppedSandbox::~SteppedSandbox() {
  sandbox_.reset();
  for (const int held : heldPorts_) close(held);
}

void SteppedSandbox::Stop() { sandbox_.reset(); }

void SteppedSandbox::Start() {
  // The ports are held from before the first start to the end: a port left free for a moment,
  // between a server's close and the next one's listen or while the game server comes up before
  // the web server, could go to any socket of another test run beside this one, and the start
  // would fail.
  if (heldPorts_.empty()) {
    for (uint16_t* port : {&options_.game.port, &options_.webPort}) {
      const int held = HoldPort(*port);
      if (held < 0) continue;
      heldPorts_.push_back(held);
      *port = HeldPort(held);
    }
  }
  sandbox_.emplace(options_);
  options_.game.port = sandbox_->game.Port();
  options_.webPort = sandbox_->web.Port();
}

std::string SteppedSandbox::GameAddress() const {
  return Format("{0}:{1}", sandbox::kHost, options_.game.port);
}

void SteppedSandbox::PointClientAtIt() { Inst<Settings>() = Settings::ForHost(Web().BaseUrl()); }

void SteppedSandbox::Settle() {
  const IoThread* client = &Inst<IoThread>();
  if (!sandbox_) return WaitUntilSettled({client});
  // The last frame's requests are answered before the clock moves on, whichever thread is quicker.
  WaitUntilSettled({client, &sandbox_->game.Io()});
  deviceMs_ = engine::Time::WallClockMs();
  sandbox_->game.Tick();
  WaitUntilSettled({client, &sandbox_->game.Io()});
}

}  // namespace torvane::test
