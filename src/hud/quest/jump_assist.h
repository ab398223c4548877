// From a quest to where it is done: a view, the map, or a building on which the camera settles
// with its menu pointing at the right entry.
//
//   if (const auto task = Inst<QuestCommon>().GetRecommendTask()) JumpAssist::TaskJump(*task);
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/ptr.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
struct Task;
}

namespace JumpAssist {

void TaskJump(const config::Task& task);

// The player's building of the kind with the highest level, the first on ties; or null.
Ptr<proto::Building> SelectABuilding(std::string_view bid);
// The best idle one; else one being upgraded that can be finished for free; else null.
Ptr<proto::Building> SelectAIdleBuilding(std::string_view bid);
// Whether the building's own work (training, healing, research, forging) leaves it free.
bool CheckBuildingTimeTick(std::string_view bid, int64_t buildingId);
Ptr<proto::Building> SelectIdleBarracks();

}  // namespace JumpAssist
}  // namespace torvane
