#include "rules/world_common.h"

#include <algorithm>

#include "base/numbers.h"
#include "core/game_utils.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"

namespace torvane::WorldCommon {
namespace {

constexpr int kNextColumn = 1000;  // What one step in x adds to a map location.

Ptr<proto::UnionTerritory> TerritoryAt(int xy, const std::string& kingdom) {
  for (const auto& tile : Data::UnionTerritorys()) {
    if (tile->xy == xy && tile->kingdom == kingdom) return tile;
  }
  return nullptr;
}

// The record of the last tile, if every tile is in the territory.
Ptr<proto::UnionTerritory> TerritoryUnder(int xy, const std::string& kingdom, bool is4Grid) {
  if (xy <= 0) return nullptr;
  if (!is4Grid) return TerritoryAt(xy, kingdom);
  for (const int tile : {xy, xy - 1, xy - kNextColumn}) {
    if (!TerritoryAt(tile, kingdom)) return nullptr;
  }
  return TerritoryAt(xy - kNextColumn - 1, kingdom);
}

}  // namespace

int CurrentStamina() {
  const auto resource = Data::UserResource();
  const int64_t elapsed = int64_t{GameUtils::NowUTC()} - resource->staminaRecoverTime;
  const auto perHour = static_cast<float>(OtherBuff::StaminaRecover());
  const int gained =
      elapsed < 1 ? 0
                  : FloorToInt(static_cast<float>(elapsed) / GameUtils::kSecondsPerHour * perHour);
  return std::min(OtherBuff::StaminaLimit(), Saturate<int>(int64_t{resource->stamina} + gained));
}

int64_t GetTerritoryId(int xy, const std::string& kingdom, bool is4Grid) {
  const auto tile = TerritoryUnder(xy, kingdom, is4Grid);
  return tile ? tile->id : 0;
}

int64_t GetCityInTerritoryUnionId() {
  const auto city = Data::City();
  return TerritoryUnder(city->xy, city->kingdom, true) ? Data::User()->unionId : 0;
}

}  // namespace torvane::WorldCommon
