// The parameters of the world map's views, commands and notifications.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/params.h"

namespace torvane::proto {
struct BHero;
struct BDragon;
}  // namespace torvane::proto

namespace torvane::config {
struct SearchMapType;
}  // namespace torvane::config

namespace torvane::world {

// A map location: (x - 1) * 1000 + (y - 1).
inline constexpr ParamKey<int32_t> kXy{"xy"};
// The record of what stands at the location, as the map shows it.
inline constexpr ParamKey<Params::Value> kElementInfo{"elementInfo"};
// The menu is over a marching troop.
inline constexpr ParamKey<bool> kIsTroop{"troop"};
// A bookmark's group: 0 mark, 1 friends, 2 enemies.
inline constexpr ParamKey<int32_t> kBookmarkKind{"type"};
// The group tab that the bookmark dialog opens on.
inline constexpr ParamKey<int32_t> kBookmarkType{"bookmarkType"};
inline constexpr ParamKey<int64_t> kBookmarkId{"bookmarkId"};
// The bookmark dialog's mode: "edit", or adding.
inline constexpr ParamKey<std::string> kBookmarkMode{"type"};
// When the hunted monster leaves the map, and how many times its attack is repeated.
inline constexpr ParamKey<int32_t> kMonsterEndTime{"monsterEndTime"};
inline constexpr ParamKey<int32_t> kHuntDmgBoost{"huntDmgBoost"};
// The watchtower's: a hostile march, the alert filter, and the tower's level.
inline constexpr ParamKey<int64_t> kTroopId{"troopId"};
inline constexpr ParamKey<bool> kScout{"scout"};
inline constexpr ParamKey<int32_t> kSoldierNumber{"soldierNumber"};
inline constexpr ParamKey<int32_t> kTowerLevel{"level"};
// A troop's details: its heroes' record ids as text, its dragon, its soldiers; and a rally.
inline constexpr ParamKey<std::string> kTroopHeroIds{"heroId"};
inline constexpr ParamKey<int64_t> kTroopDragonId{"dragonId"};
inline constexpr ParamKey<std::string> kTroopSoldiers{"soldiers"};
inline constexpr ParamKey<int64_t> kRallyId{"rallyId"};
// Another player's troop, from a report: its heroes and dragon as the report gives them.
inline constexpr ParamKey<bool> kOwnerUnkown{"ownerUnkown"};
inline constexpr ParamKey<std::vector<Ptr<proto::BHero>>> kTroopHeros{"heros"};
inline constexpr ParamKey<Ptr<proto::BDragon>> kTroopDragon{"dragon"};
// The answer to a move to another kingdom's server: "success" or "fail", and whether the city
// changed kingdom.
inline constexpr ParamKey<std::string> kTeleportStatus{"teleportStatus"};
inline constexpr ParamKey<bool> kDiffKingdom{"diffKingdom"};
// The kind of element searched for.
inline constexpr ParamKey<Ptr<const config::SearchMapType>> kMapType{"mapType"};
// The level searched for.
inline constexpr ParamKey<int32_t> kSearchLevel{"level"};

}  // namespace torvane::world
