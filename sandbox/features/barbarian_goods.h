// What a beaten barbarian camp leaves its victor, which the marches give (features/marches.cpp).
#pragma once

#include <vector>

#include "proto/common.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

struct CampLoot {
  std::vector<Ptr<proto::ThingInfo>> things;
  // The box found no free slot in the player's store, and was left behind.
  bool storeFull = false;
};

// A box of barbarian goods of the camp's level, or of the highest level below it that the table
// has, which goes into the player's store while it has a free slot.
CampLoot LootCamp(Player& player, int level);

}  // namespace torvane::sandbox
