// Looks at the device's network every five seconds. When it has changed away from a reachable
// state, asks the server for a sign of life, and reports the connection lost if none has come five
// seconds later. It rests during loading and battles.
//
// Threads: main thread only.
#pragma once

#include "base/object.h"
#include "engine/device.h"

namespace torvane {

class NetworkManager;

class NetStateProbe : public Object {
 public:
  explicit NetStateProbe(NetworkManager& network) : network_(network) {}

  // Once a frame.
  void UpdateNetState();

  void ResetNetState() { netState_ = engine::Device::Reachability(); }
  engine::NetworkReachability GetSavedNetState() const { return netState_; }
  // A probe that is waiting ends without a report.
  void StopTestConnect() { getBackFromServer_ = true; }

 private:
  static constexpr float kMaxRefreshNetStateTime = 5;

  void RefreshNetState();
  Routine TestConnect();

  NetworkManager& network_;
  engine::NetworkReachability netState_ = engine::Device::Reachability();
  float refreshNetStateLeftTime_ = kMaxRefreshNetStateTime;
  bool testConnectTimeOut_ = false;
  bool getBackFromServer_ = false;
};

}  // namespace torvane
