#include "tests/support/sandbox/stepped_sandbox.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "base/format.h"
#include "base/registry.h"
#include "core/settings.h"
#include "engine/loop.h"
#include "net/tcp.h"
#include "sandbox/player.h"

namespace torvane::test {

namespace {

// The kernel's table of TCP sockets: the ports of both ends, the state and the socket's inode.
struct SocketRow {
  uint16_t localPort = 0;
  uint16_t remotePort = 0;
  bool listening = false;
  std::string inode;
};

std::vector<SocketRow> SocketRows() {
  std::vector<SocketRow> rows;
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::ifstream file(table);
    std::string line;
    std::getline(file, line);  // the heading
    while (std::getline(file, line)) {
      std::istringstream words(line);
      std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
      SocketRow row;
      words >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >>
          timeout >> row.inode;
      const auto portOf = [](const std::string& address) {
        const size_t colon = address.rfind(':');
        return colon == std::string::npos
                   ? uint16_t{0}
                   : static_cast<uint16_t>(std::stoul(address.substr(colon + 1), nullptr, 16));
      };
      row.localPort = portOf(local);
      row.remotePort = portOf(remote);
      row.listening = state == "0A";
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// "process 123 (journeys-tests)", of the process that has the socket open; empty if none that can
// be seen has.
std::string ProcessOfSocket(const std::string& inode) {
  namespace fs = std::filesystem;
  const std::string link = "socket:[" + inode + "]";
  std::error_code error;
  for (const auto& process : fs::directory_iterator("/proc", error)) {
    const std::string pid = process.path().filename();
    if (!std::ranges::all_of(pid, [](unsigned char c) { return std::isdigit(c) != 0; })) continue;
    for (const auto& fd : fs::directory_iterator(process.path() / "fd", error)) {
      if (fs::read_symlink(fd.path(), error).string() != link) continue;
      std::ifstream commFile(process.path() / "comm");
      std::string name;
      std::getline(commFile, name);
      const bool mine = std::stol(pid) == getpid();
      return Format("process {0} ({1}{2})", pid, name, mine ? ", this test's own" : "");
    }
  }
  return "";
}

// Where the other end of a socket from `from` to `port` on the loopback is, as far as the system
// tells: the socket that took the connection, or else the one that listens there.
std::string WhereIsTheOtherEnd(uint16_t port, uint16_t from) {
  const std::vector<SocketRow> rows = SocketRows();
  for (const bool listener : {false, true}) {
    for (const SocketRow& row : rows) {
      if (row.localPort != port || row.inode == "0") continue;
      if (listener ? !row.listening : row.remotePort != from) continue;
      const std::string process = ProcessOfSocket(row.inode);
      if (process.empty()) continue;
      return Format("{0} {1} port {2}", process, listener ? "listens on" : "has the connection on",
                    port);
    }
  }
  return Format("no process that can be seen has port {0}", port);
}

std::string DescribeUnsettled(std::initializer_list<const IoThread*> threads,
                              std::initializer_list<const char*> names,
                              std::chrono::milliseconds patience) {
  const auto nameOf = [&](size_t place) {
    return place < names.size() ? std::string(names.begin()[place])
                                : Format("thread {0} of {1}", place + 1, threads.size());
  };
  const int64_t ms = patience.count();
  std::string text = Format("the sockets never came to rest in {0}:",
                            ms % 1000 == 0 ? Format("{0} s", ms / 1000) : Format("{0} ms", ms));
  const auto unsettled = IoThread::WhatIsUnsettled(threads);
  for (const IoThread::Unsettled& end : unsettled) {
    text += Format("\n  {0}'s socket {1}:{2} to {1}:{3}, ", nameOf(end.thread), sandbox::kHost,
                   end.localPort, end.remotePort);
    if (end.localPort == 0) {
      text += "connecting";
      continue;
    }
    text += Format("{0}{1} bytes written, {2} read{3}; its other end is ",
                   end.changing ? "closing, " : "", end.written, end.handled,
                   end.readWaits ? " and no more until its owner takes some" : "");
    text += end.otherEnd ? Format("{0}'s", nameOf(*end.otherEnd))
                         : Format("in none of these threads: {0}",
                                  WhereIsTheOtherEnd(end.remotePort, end.localPort));
  }
  if (unsettled.empty()) text += " they have just now";
  return text;
}

}  // namespace

void WaitUntilSettled(std::initializer_list<const IoThread*> threads,
                      std::chrono::milliseconds patience,
                      std::initializer_list<const char*> names) {
  using namespace std::chrono;
  const auto start = steady_clock::now();
  while (!IoThread::Settled(threads)) {
    const auto waited = steady_clock::now() - start;
    if (waited > patience) throw std::runtime_error(DescribeUnsettled(threads, names, patience));
    // A long wait leaves the cores to the threads that it waits for, and to other test runs.
    if (waited < milliseconds(10)) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(microseconds(100));
    }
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

Stranger::Stranger() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  auto* at = reinterpret_cast<sockaddr*>(&address);
  if (socket_ < 0 || bind(socket_, at, size) != 0 || listen(socket_, SOMAXCONN) != 0 ||
      getsockname(socket_, at, &size) != 0) {
    if (socket_ >= 0) close(socket_);
    throw std::runtime_error("a stranger cannot listen on the loopback");
  }
  port_ = ntohs(address.sin_port);
}

Stranger::~Stranger() { close(socket_); }

bool Stranger::WasCalled() const {
  bool called = false;
  for (int connection; (connection = accept(socket_, nullptr, nullptr)) >= 0;) {
    called = true;
    close(connection);
  }
  return called;
}

SteppedSandbox::~SteppedSandbox() {
  sandbox_.reset();
  for (const int held : heldPorts_) close(held);
}

void SteppedSandbox::Stop() { sandbox_.reset(); }

void SteppedSandbox::Start() {
  // The ports are held from before the first start to the end: a port left free for a moment,
  // between a server's close and the next one's listen or while the game server comes up before
  // the web server, could go to any socket of another test run beside this one, and the start
  // would fail, or the client, still knowing the port, would talk to that other run.
  const std::initializer_list<uint16_t*> ports = {&options_.game.port, &options_.game.neighbourPort,
                                                  &options_.game.farPort, &options_.webPort};
  if (heldPorts_.empty()) {
    for (uint16_t* port : ports) {
      const int held = HoldPort(*port);
      if (held < 0) continue;
      heldPorts_.push_back(held);
      *port = HeldPort(held);
    }
  }
  sandbox_.emplace(options_);
  options_.game.port = sandbox_->game.Port();
  const auto others = sandbox_->game.OtherKingdomPorts();
  options_.game.neighbourPort = others.at(sandbox::kNeighbourKingdom);
  options_.game.farPort = others.at(sandbox::kFarKingdom);
  options_.webPort = sandbox_->web.Port();
}

std::string SteppedSandbox::GameAddress() const {
  return Format("{0}:{1}", sandbox::kHost, options_.game.port);
}

void SteppedSandbox::PointClientAtIt() { Inst<Settings>() = Settings::ForHost(Web().BaseUrl()); }

void SteppedSandbox::Settle() {
  if (!gaveUp_.empty()) throw std::runtime_error(gaveUp_);
  const IoThread* client = &Inst<IoThread>();
  try {
    if (!sandbox_) return WaitUntilSettled({client}, patience_, {"the client"});
    // The last frame's requests are answered before the clock moves on, whichever thread is
    // quicker.
    const IoThread* server = &sandbox_->game.Io();
    WaitUntilSettled({client, server}, patience_, {"the client", "the game server"});
    deviceMs_ = engine::Time::WallClockMs();
    sandbox_->game.Tick();
    WaitUntilSettled({client, server}, patience_, {"the client", "the game server"});
  } catch (const std::runtime_error& error) {
    gaveUp_ = error.what();
    throw;
  }
}

}  // namespace torvane::test
