// What a building is doing and what waits there, worked out from the store for its status panel.
#pragma once

#include <cstdint>
#include <string>

#include "city/buildings/building_state.h"
#include "proto/fwd.h"

namespace torvane::city {

// The picture over a building that asks for the player's attention.
struct StatusSign {
  enum class Kind { None, Status, Resource, Soldier, Armor, Goods };

  Kind kind = Kind::None;
  std::string name;  // of the status, or the thing's id

  explicit operator bool() const { return kind != Kind::None; }
  bool operator==(const StatusSign&) const = default;
};

struct BuildingStatus {
  BuildingState state = BuildingState::NONE;
  StatusSign sign;
  // The job that runs or waits to be collected; 0 for an upgrade.
  int64_t queueId = 0;
  int64_t totalTime = 0;
  // The end of the upgrade, the job or the countdown.
  int32_t stateEndTime = 0;
  bool isFree = false;
  bool isHelp = false;
  // The castle level that opens a locked building.
  int unlockLevel = 0;

  bool IsBusy() const { return state == BuildingState::UPGRADING || state == BuildingState::QUEUE; }
  bool operator==(const BuildingStatus&) const = default;
};

BuildingStatus StatusOf(const proto::Building& building);
BuildingStatus StatusOfStatic(const std::string& bid);

// A tap on a fixed building that is locked, and on one that has no menu.
void ExplainLock(const std::string& bid, int unlockLevel);
void OpenStaticFunction(const std::string& bid);

}  // namespace torvane::city
