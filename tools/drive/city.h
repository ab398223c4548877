// The driver's ways about the city. The camera goes to what is to be tapped first.
//
//   drive::TapBuilding(game, "farm");
//   drive::TapPlot(game, "Iron Mine");
//
// A kind of building, fixed or not, is given by its id or by its name in any letter case.
#pragma once

#include <string>
#include <string_view>

#include "base/ptr.h"
#include "proto/fwd.h"
#include "tools/drive/driver.h"

namespace torvane::drive {

std::string BuildingKind(std::string_view kind);
// The player's highest of that kind.
Ptr<proto::Building> BuildingOfKind(std::string_view kind);

void TapBuilding(Driver& driver, std::string_view kind);
void TapBuilding(Driver& driver, int64_t buildingId);
// The plot of that land id, or else the first free one for that kind of building.
void TapPlot(Driver& driver, std::string_view landOrKind);

// Presses the back key until no view or prompt is open, and fails at a dead end: a view that the
// key does not close, a mask that stays over the screen, or a game that is not back in the city or
// the world.
void CheckWayBack(Driver& driver);

}  // namespace torvane::drive
