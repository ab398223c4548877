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
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "base/object.h"
#include "sandbox/sandbox.h"

namespace torvane::test {

// Returns once nothing is under way between these threads; throws if that takes absurdly long.
void WaitUntilSettled(std::initializer_list<const IoThread*> threads);

class SteppedSandbox : public Object {
 public:
  // The options' clock is replaced.
  explicit SteppedSandbox(sandbox::Options options = {});
  ~SteppedSandbox() override;

  sandbox::GameServer* operator->() { return &sandbox_.value().game; }
  sandbox::WebServer& Web() { return sandbox_.value().web; }

  // The game server's "host:port".
  std::string GameAddress() const;
  // Sets the client's endpoints.
  void PointClientAtIt();

  // Stop takes both servers away. Start brings them back on the same ports, with what they had
  // saved if the options name a save folder. The ports are held for as long as this object lives,
  // bound but not listening, so that while stopped connections to them are refused as to a server
  // that is down, and no other program's socket can take them, not even midway through a start.
  void Stop();
  void Start();
  bool IsRunning() const { return sandbox_.has_value(); }

  // How far the server's clock is ahead of the device's. The client hears of it at the next login
  // or heartbeat.
  void SetClockAhead(int64_t milliseconds) { aheadMs_ = milliseconds; }

  // What runs before each frame.
  void Settle();
  // Has the loop run Settle before each frame and keep the clock at the frame's; the constructor
  // does it for the loop of the time.
  void FollowTheLoop();

 private:
  sandbox::Options options_;
  std::atomic<int64_t> deviceMs_;
  std::atomic<int64_t> aheadMs_ = 0;
  std::optional<sandbox::Sandbox> sandbox_;
  std::vector<int> heldPorts_;  // Sockets bound to the ports, never listening.
};

}  // namespace torvane::test
