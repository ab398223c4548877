#pragma once

#include "base/enum.h"

namespace torvane::city {

// What a building is doing, as its status panel works it out.
TORVANE_ENUM(BuildingState, int32_t, NONE, IDLE, UPGRADING, QUEUE, COLLECTABLE, LOCK, TIMETICK);

}  // namespace torvane::city
