// What other features of the sandbox that send their own troops need of the marches.
#pragma once

#include <cstdint>
#include <vector>

#include "proto/military_records.h"
#include "proto/rally.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// Draws the troop's leg on the home kingdom's map, as a march that the marches start is drawn.
void ShowMarchOnMap(Player& player, const proto::Troops& troop);

// The combo of hunts that runs on a monster of the player's kingdom: its count, and when its last
// hunt struck; the window tells whether it still runs.
int32_t HuntCombo(Player& player, int64_t monsterId);
int32_t HuntComboTime(Player& player, int64_t monsterId);

// The player's own troops sent to stand by a city or a castle on `targetXy`, on their way or there,
// as its garrison lists them.
std::vector<Ptr<proto::TroopsData>> OwnReinforcements(Player& player, int32_t targetXy);

}  // namespace torvane::sandbox
