// A sandbox on the stepped loop's clock. Before each frame it runs the timers that are due and
// waits until every byte on its way has arrived, so a request sent in one frame is always answered
// in the next, and no test sleeps.
//
//   SteppedSandbox servers;
//   servers.PointClientAtIt();
//   servers->Refuse(MsgId::ID_UPGRADE_BUILDING, RetCode::WOOD_SHORTAGE);  // sandbox/game_server.h
//   servers.Web().Fail(WebServer::kGatewayPath, 500);                     // sandbox/web_server.h
//
// While it exists, the client's sockets may talk to nothing else.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/object.h"
#include "sandbox/sandbox.h"

namespace torvane::test {

// How long WaitUntilSettled waits by default: absurdly long, as a busy machine needs.
inline constexpr std::chrono::seconds kSettlePatience{60};

// Returns once nothing is under way between these threads. If that takes longer than `patience`,
// throws std::runtime_error naming each socket that is still under way and where its other end
// is: in which of these threads, as named by `names` in the same order, or in which process.
void WaitUntilSettled(std::initializer_list<const IoThread*> threads,
                      std::chrono::milliseconds patience = kSettlePatience,
                      std::initializer_list<const char*> names = {});

// A socket that listens on the loopback and accepts nothing, as another program's might: the
// system still takes connections to it, and a client that sends there waits for ever.
class Stranger {
 public:
  Stranger();
  ~Stranger();
  Stranger(const Stranger&) = delete;
  Stranger& operator=(const Stranger&) = delete;

  uint16_t Port() const { return port_; }
  // Whether anybody has connected since the last call.
  bool WasCalled() const;

 private:
  int socket_;
  uint16_t port_ = 0;
};

class SteppedSandbox : public Object {
 public:
  // The options' clock is replaced.
  explicit SteppedSandbox(sandbox::Options options = {});
  ~SteppedSandbox() override;

  sandbox::GameServer* operator->() { return &sandbox_.value().game; }
  sandbox::WebServer& Web() { return sandbox_.value().web; }

  // The game server's port and "host:port", known while it is stopped too.
  uint16_t GamePort() const { return options_.game.port; }
  std::string GameAddress() const;
  // Sets the client's endpoints.
  void PointClientAtIt();

  // Stop takes the servers away. Start brings them back on the same ports, the other kingdoms'
  // too, with what they had saved if the options name a save folder. The ports are held for as
  // long as this object lives, bound but not listening, so that while stopped connections to them
  // are refused as to a server that is down, and no other program's socket can take them, not even
  // midway through a start.
  void Stop();
  void Start();
  bool IsRunning() const { return sandbox_.has_value(); }

  // How far the server's clock is ahead of the device's. The client hears of it at the next login
  // or heartbeat.
  void SetClockAhead(int64_t milliseconds) { aheadMs_ = milliseconds; }

  // What runs before each frame. If the sockets do not settle within the patience, it throws, and
  // the loop's Step() with it; once it has given up, it throws at once, here and at every later
  // frame, so that what catches the exception cannot make the test wait again.
  void Settle();
  void SetSettlePatience(std::chrono::milliseconds patience) { patience_ = patience; }
  // Has the loop run Settle before each frame and keep the clock at the frame's; the constructor
  // does it for the loop of the time.
  void FollowTheLoop();

 private:
  sandbox::Options options_;
  std::atomic<int64_t> deviceMs_;
  std::atomic<int64_t> aheadMs_ = 0;
  std::optional<sandbox::Sandbox> sandbox_;
  std::vector<int> heldPorts_;  // Sockets bound to the ports, never listening.
  std::chrono::milliseconds patience_ = kSettlePatience;
  std::string gaveUp_;  // Why Settle gave up waiting, if it has.
};

}  // namespace torvane::test
