// The rules of the world map.
#pragma once

#include <cstdint>
#include <string>

namespace torvane::WorldCommon {

// The stored stamina plus what has come back since, up to the limit.
int CurrentStamina();

// The id of the alliance's territory record at a tile, or 0. With `is4Grid` the whole 2 x 2 block
// anchored there must be in the territory.
int64_t GetTerritoryId(int xy, const std::string& kingdom, bool is4Grid);
// The player's alliance while the whole city stands in its territory, else 0.
int64_t GetCityInTerritoryUnionId();

}  // namespace torvane::WorldCommon
