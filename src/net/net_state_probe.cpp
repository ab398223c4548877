/*
 * Compares the device's network with the saved state on a timer and tests the connection after a
 * change. One countdown serves both purposes: its expiry triggers the next look and also ends a
 * test that is still waiting.
 */
#include "net/net_state_probe.h"

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "net/network_manager.h"
#include "proto/account.h"

namespace torvane {

void NetStateProbe::UpdateNetState() {
  if (refreshNetStateLeftTime_ > 0) {
    refreshNetStateLeftTime_ -= engine::Time::DeltaTime();
    return;
  }
  refreshNetStateLeftTime_ = kMaxRefreshNetStateTime;
  // Set before the scene check in RefreshNetState, so a waiting test times out even if loading or
  // a battle has begun.
  testConnectTimeOut_ = true;
  RefreshNetState();
}

void NetStateProbe::RefreshNetState() {
  const std::string& scene = engine::Scenes::ActiveName();
  if (scene == "LoadScene" || scene == "WarScene") return;
  if (engine::Device::Reachability() == netState_) return;
  if (netState_ != engine::NetworkReachability::NotReachable) StartRoutine(TestConnect());
  ResetNetState();
}

Routine NetStateProbe::TestConnect() {
  co_await engine::NextFrame();
  // Restarting the countdown gives the reply a full five seconds.
  refreshNetStateLeftTime_ = kMaxRefreshNetStateTime;
  getBackFromServer_ = testConnectTimeOut_ = false;
  network_.HandleProcess(MsgId::ID_TEST, ProtoUtils::ToArray(proto::UnBindReq{}),
                         {this, &NetStateProbe::StopTestConnect});

  while (!getBackFromServer_ && !testConnectTimeOut_) co_await engine::NextFrame();
  if (const auto ui = Find<ConnectionUi>(); ui && !getBackFromServer_) {
    ui->TrySetCannotConnect(DisConnnectReason::NetStateChange, "");
  }
  ResetNetState();
}

}  // namespace torvane
