// Which entries a building's tap menu has, by their config::Menu ids.
#pragma once

#include <string>
#include <vector>

#include "city/buildings/building_state.h"

namespace torvane::MainCommon {

// Empty for a building that the player does not have.
std::vector<std::string> CheckNormalMenu(int64_t buildingId, city::BuildingState state);
std::vector<std::string> CheckStaticMenu(const std::string& bid);

}  // namespace torvane::MainCommon
