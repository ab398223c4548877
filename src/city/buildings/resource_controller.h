// Collecting what the resource buildings have produced: every building of the tapped kind, or,
// once the VIP level unlocks it, every resource building at once.
//
//   SendCommand(CommandType::GET_RESOURCE_PRODUCE, {{kBuildingId, farm->id}});
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane::city {

class ResourceController : public BaseController {
 public:
  static void Register();

  void GetResourceProduce(const Params& params);
  void GetAllResourceProduce();
};

}  // namespace torvane::city
