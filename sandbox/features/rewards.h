// What the reward events do when the store sells one of their packs.
#pragma once

#include <string>

#include "config/tables/purchases.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// A calendar's pack starts its calendar; a do-it-yourself pack counts its purchase and brings the
// goods picked for it.
void DeliverEventPack(Player& player, const config::Purchase& pack, const std::string& group);

}  // namespace torvane::sandbox
