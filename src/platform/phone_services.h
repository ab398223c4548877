// The phone maker's own services: its account, in-app purchases, app updates and push. The app's
// Android layer reaches them; the game calls that layer's methods by name on the current activity,
// and the layer answers through HmsService's operations that begin with On.
//
//   auto& bridge = Inst<platform::PhoneServices>();
//   bridge.Call(bridge.CurrentActivity(), "startIap", {productId});
//
// A desktop has neither: each call is kept in `calls` as its method name and arguments joined by
// spaces, and nothing answers. A test answers by calling HmsService's On operations.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/second_channel_kit.h"

namespace torvane::platform {

class PhoneServices {
 public:
  std::vector<std::string> calls;
  std::optional<Activity> activity;

  std::optional<Activity> CurrentActivity() const { return activity; }

  void Call(std::optional<Activity>, const std::string& method,
            const std::vector<std::string>& arguments = {}) {
    std::string call = method;
    for (const std::string& argument : arguments) call += " " + argument;
    calls.push_back(std::move(call));
  }
};

}  // namespace torvane::platform
