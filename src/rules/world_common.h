// The rules of the world map: temples, titles, territory, stamina and the kingdom clash.
//
//   if (WorldCommon::IsTempleSpecial(xy, kingdom)) ...
//
// A 2 x 2 block is named by its anchor, the tile with the largest x and y.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "proto/fwd.h"
#include "rules/map_type.h"

namespace torvane {

namespace config {
struct Temple;
}

namespace WorldCommon {

// Whether the element takes a 2 x 2 block.
bool Is4Grid(MAP_TYPE mapType);

// Temples. The world battle kingdom has only the world's, every other one only a kingdom's.

bool IsKingdomTemple(const config::Temple& temple);
bool IsWorldKingdom(std::string_view kingdom);
bool TempleBelongtoKingdom(std::string_view kingdom, const config::Temple& temple);
// Whether the tile, or the whole block, lies in the special area around a temple.
bool IsTempleSpecial(int xy, std::string_view kingdom);
bool IsTempleSpecialAllIn4Grid(int xy, std::string_view kingdom);

// The stored stamina plus what has come back since, up to the limit.
int CurrentStamina();

// The durability at a moment, or now; 0 for no castle.
int GetUnionCastleHealth(const Ptr<proto::WorldUnionCastle>& castle, int timeEndValue = 0);
int GetUnionCastleHealth(const Ptr<proto::UnionCastleInfo>& castle, int timeEndValue = 0);

// Titles.

bool CheckKingPrivilege(std::string_view templeKingdom);
bool CheckEmperorPrivilege();

inline constexpr int kKingdomTemplePrivilege = 1;
inline constexpr int kWorldCapitalPrivilege = 2;
// The sum of the sides for which the player may grant titles to a lord of `otherKingdom`: at the
// temple `tid`, or with "" at any.
int CheckVassalPrivilege(std::string_view tid, std::string_view otherKingdom,
                         std::optional<std::string_view> otherUnionKingdom = std::nullopt);

// The id of the alliance's territory record at a tile, or 0. With `is4Grid` the whole 2 x 2 block
// anchored there must be in the territory.
int64_t GetTerritoryId(int xy, const std::string& kingdom, bool is4Grid);
// The player's alliance while the whole city stands in its territory, else 0.
int64_t GetCityInTerritoryUnionId();

// The seconds of fury that a hostile march brings on a city of the player's level; may be 0.
int FuryLastTime();
bool IsInFury();

// The kingdom clash.

bool KingdomIsClash(const std::string& kingdom);
bool KingdomIsClashEnemy(const std::string& kingdom);
// For a city in the kingdom on screen whose owner is at home in `userKingdom`.
bool CastleIsClashEnemy(const std::string& kingdom, std::string_view userKingdom);

}  // namespace WorldCommon
}  // namespace torvane
