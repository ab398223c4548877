// What stands at the other end of a troop's march, as the server's element query tells it.
#pragma once

#include <map>
#include <variant>
#include <vector>

#include "base/ptr.h"
#include "proto/map.h"
#include "proto/map_elements.h"

namespace torvane::world {

// A tile that was asked for and holds nothing.
struct BlankTile {};

using TroopEnd =
    std::variant<std::monostate, BlankTile, Ptr<proto::WorldCastle>, Ptr<proto::WorldMine>,
                 Ptr<proto::WorldMonster>, Ptr<proto::WorldBarbarian>, Ptr<proto::WorldTreasure>,
                 Ptr<proto::WorldUnionCastle>, Ptr<proto::WorldVortex>, Ptr<proto::WorldTemple>,
                 Ptr<proto::WorldOccupyTroop>, Ptr<proto::WorldTrial>>;

// The temple's location is its configured centre, whichever tile the reply names.
int TempleXy(const proto::WorldTemple& temple);

// Adds the reply's elements under their locations, list by list, a later one replacing an earlier
// one; every asked location that is still missing becomes a blank tile.
void StoreTroopEnds(const proto::GetPureMapElementsResp& reply, const std::vector<int32_t>& asked,
                    std::map<int32_t, TroopEnd>& ends);

}  // namespace torvane::world
