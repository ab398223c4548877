// The warehouse's treasure commands: fusing fragments into a treasure that waits on the map,
// speeding up the troops that dig one, with owned goods or goods bought at once, and levelling
// fragments up for gold diamonds.
//
//   SendCommand(CommandType::FUSE_TREASURE, {{kFragmentId, fragment->id}});
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/base_controller.h"

namespace torvane {

inline constexpr ParamKey<int64_t> kFragmentId{"fragmentId"};

namespace WarehouseCommon {
// How many treasures may wait on the map at once: 0 without a warehouse.
int TotalTreasureQueues();
}  // namespace WarehouseCommon

class WarehouseController : public BaseController {
 public:
  static void Register();

  void FuseTreasureFunc(const Params& params);
  void SpeedUpDigTreasureFunc(const Params& params);
  void SpeedUpDigTreasureWithBuyFunc(const Params& params);
};

class TreasureController : public BaseController {
 public:
  static void Register();

  void UpgradeTreasure(const Params& params);
};

}  // namespace torvane
