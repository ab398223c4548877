// The crash-report service, as a port (base/registry.h). The game writes to it only through
// CustomCrashlytics (core/crash_keys.h).
#pragma once

#include <exception>
#include <string_view>

namespace torvane::platform {

class CrashReporter {
 public:
  virtual void SetUserId(std::string_view id) = 0;
  virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
  // A report of something that the game survived.
  virtual void LogException(const std::exception& exception) = 0;

 protected:
  ~CrashReporter() = default;
};

}  // namespace torvane::platform
