// Who is playing, as a port (base/registry.h) that the data store provides.
#pragma once

#include <cstdint>
#include <string>

namespace torvane {

class LocalPlayer {
 public:
  // 0 and "" before the first login.
  virtual int64_t Uid() const = 0;
  virtual std::string Kingdom() const = 0;

 protected:
  ~LocalPlayer() = default;
};

}  // namespace torvane
