// What only the device can answer or do, as a port (base/registry.h). The game asks through
// GameUtils::IsNotch and GameUtils::Share.
#pragma once

#include <string_view>

namespace torvane::platform {

class PlatformHelper {
 public:
  virtual bool isNotch() const = 0;
  virtual void ShareText(std::string_view text) = 0;

 protected:
  ~PlatformHelper() = default;
};

}  // namespace torvane::platform
