// The servers' maintenance notice: Find<Maintenance>().
#pragma once

#include <optional>
#include <string>

#include "base/callback.h"
#include "base/registry.h"

namespace torvane {

class Maintenance {
 public:
  struct Notice {
    int64_t endTime = 0;  // server time
    std::string content;
  };

  // Downloads it, and reports none if that fails or it cannot be read.
  virtual void FetchNotice(Callback<void(const std::optional<Notice>&)> onDone) = 0;

 protected:
  ~Maintenance() = default;
};

}  // namespace torvane
