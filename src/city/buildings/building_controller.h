// The building commands: construct, upgrade, finish, cancel, speed up, move, rent the extra queue
// and claim a power chest. Each checks the step against the rules, asks before diamonds are spent,
// sends the request and handles the reply; the changed buildings come as pushes before it.
//
//   SendCommand(CommandType::UPGRADE, {{kBuildingId, id}, {kImmediately, false}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "proto/ret_code.h"
#include "ui/base_controller.h"

namespace torvane::city {

class BuildingController : public BaseController {
 public:
  static void Register();

  // The code that a failed requirement ("queue", "preBuildings", "preGoods", or a resource's
  // shortage) is reported with.
  static RetCode GetBuildUpgradeRetCode(std::string_view type, std::string_view resId);

  void StartBuilding(const Params& params);
  void Upgrade(const Params& params);
  void UpgradeComplete(const Params& params);
  void CancelBuilding(const Params& params);
  void SpeedUpBuildingFunc(const Params& params);
  void SpeedUpBuildingWithBuyFunc(const Params& params);
  void MoveBuilding(const Params& params);
  void GetPowerChest(const Params& params);
  void ActiveExtraBuildingQueue(const Params& params);

 private:
  // Whether an instant step may go ahead; reports why not.
  bool FastBuildPreConds(const std::string& bid, int levelIdx) const;
  // Whether a queued step may go ahead; reports why not and points at the remedy.
  bool QueuedBuildPreConds(const std::string& bid, int levelIdx) const;
  bool StepPreConds(const std::string& bid, int levelIdx, bool immediately) const;
  void UpgradeProper(int64_t buildingId, bool immediately);
  static void OnStarted(int64_t buildingId, bool immediately);
  static void OnUpgraded(int64_t buildingId, bool immediately, int needDiamond);
};

}  // namespace torvane::city
