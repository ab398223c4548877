/*
 * Files the server's map elements by location, so that a march's other end can be looked up by its
 * tile.
 */
#include "world/views/troop_end.h"

#include "config/tables/kingdom.h"
#include "core/game_utils.h"

namespace torvane::world {

// Gives 0 for a temple id that the table lacks.
int TempleXy(const proto::WorldTemple& temple) {
  const auto row = Config::TempleHash().Find(temple.tid);
  return row ? GameUtils::EncodeLocation(row->X, row->Y) : 0;
}

void StoreTroopEnds(const proto::GetPureMapElementsResp& reply, const std::vector<int32_t>& asked,
                    std::map<int32_t, TroopEnd>& ends) {
  const auto put = [&ends](const auto& list) {
    for (const auto& element : list) ends[element->xy] = element;
  };
  put(reply.worldCastles);
  put(reply.worldMines);
  put(reply.worldMonsters);
  put(reply.worldBarbarians);
  put(reply.worldTreasures);
  put(reply.worldUnionCastles);
  put(reply.worldVortexs);
  for (const auto& temple : reply.worldTemples) ends[TempleXy(*temple)] = temple;
  put(reply.worldOccupyTroops);
  put(reply.worldTrials);
  // Runs after the lists, so blanks fill only what is left; an entry kept from an earlier reply
  // also stays.
  for (const int32_t xy : asked) {
    if (!ends.contains(xy)) ends[xy] = BlankTile{};
  }
}

}  // namespace torvane::world
