// The device's advertising identifier, as a port (base/registry.h). A desktop has none.
#pragma once

#include <string>

#include "base/callback.h"

namespace torvane::platform {

class Advertising {
 public:
  virtual void RequestAdvertisingIdentifier(Callback<void(const std::string&)> onIdentifier) = 0;

 protected:
  ~Advertising() = default;
};

}  // namespace torvane::platform
