// What tests may do to the warehouse's treasures beyond the protocol.
#pragma once

#include <cstdint>
#include <string>

#include "proto/item_records.h"
#include "proto/military_records.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// A treasure of the row `tid` is found near the city, where it waits to be dug, as a fuse finds it.
Ptr<proto::Treasure> FindTreasure(Player& player, const std::string& tid);

// The player's troops start to dig the treasure, as the march that brings them would have them do.
void StartDig(Player& player, int64_t treasureId, int32_t seconds);

// A troop that has marched to one of the player's treasures starts to dig it; false when nothing
// there waits for it.
bool ArriveToDig(Player& player, proto::Troops& troop);

// Troops that leave a dig before it is done no longer show as its diggers.
void LeaveDig(Player& player, const proto::Troops& troop);

}  // namespace torvane::sandbox
