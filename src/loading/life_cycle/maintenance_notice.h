// Tells the reconnect flow whether the servers are down on purpose.
#pragma once

#include "base/object.h"
#include "ui/ports/maintenance.h"

namespace torvane::loading {

class MaintenanceNotice : public Object, public Maintenance {
 public:
  void FetchNotice(Callback<void(const std::optional<Notice>&)> onDone) override;
};

}  // namespace torvane::loading
