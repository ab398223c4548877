// What the marks on the city's plots and buildings say.
#pragma once

#include <optional>
#include <string>

#include "city/scene/building_control.h"
#include "proto/fwd.h"

namespace torvane::city {

// Nothing for a land that is not a matter of the castle's limits.
std::optional<LandControl::LOCK_TYPE> LockOfLand(const std::string& landId);
// The next level that raises the limit behind a lock, or else the highest.
int CastleLevelThatUnlocks(LandControl::LOCK_TYPE lock);
// The only kind that can still be built on the land; empty if there is a choice, or none.
std::string CheckUniqueBuilding(const std::string& landId);
// A queue is free, and the tables' price and prerequisites are met.
bool IsBuildingUpdatable(const proto::Building& building);

}  // namespace torvane::city
