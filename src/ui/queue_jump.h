// Where a tap on a building queue leads.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace torvane {

// A building that could be upgraded, or a kind of which one more could be built.
struct CustomBuilding {
  std::string bid;
  int64_t buildingId = 0;  // 0 for a new one
  int needDiamond = 0;
  bool canFree = false;
  bool canBuild = false;
};

namespace MainCommon {

// Moves the city's camera to that building or, for 0, to the one that is best built next.
void QueueGotoBuild(int64_t buildingId);

std::vector<CustomBuilding> AllNormalBuildings();
// The choice when no quest asks for a building: it spreads the player's work over the city.
std::optional<CustomBuilding> SuggestBuilding();

}  // namespace MainCommon
}  // namespace torvane
