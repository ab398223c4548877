// The kingdoms around the player: a map of 1000 by 1000 tiles each, made from the sandbox's seed,
// with the lords and alliances who live there and everything that stands on the map.
//
//   Kingdom home(player);                                        // the player's own kingdom
//   const MapElements seen = home.On(request.xys);              // what covers those tiles
//   for (const auto& mine : home.All<proto::WorldMine>()) ...   // or WorldMonster, WorldTemple...
//   const auto brenna = home.Lord("Brenna");                     // a resident's card, or null
//   Kingdom(player, kNeighbourKingdom).All<proto::WorldCastle>()
//
// The map is made when the player is seeded and then kept among the player's own records (shelves
// that the client never sees), so that what the player and the residents do to it is saved, and
// undone with a refused request, like any record. The same seed makes the same kingdoms.
//
// The player's own city is not kept here: `On` and `Castles` add it from the player's records.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/config.h"
#include "proto/map_elements.h"
#include "proto/user_info.h"
#include "sandbox/player.h"

namespace torvane::sandbox {

// The kingdoms that the sandbox serves, each on a server of its own; the world's battlefield
// aside.
inline constexpr std::array<const char*, 3> kKingdoms = {kKingdom, kNeighbourKingdom, kFarKingdom};
bool IsServedKingdom(std::string_view id);
// A served kingdom's name, as its list and its rankings give it; "" for any other.
std::string_view ServedKingdomName(std::string_view id);

inline constexpr int kMapSide = 1000;

// A tile's location as the protocol writes it, from x and y counted from 1.
constexpr int32_t Xy(int x, int y) { return (x - 1) * kMapSide + (y - 1); }
constexpr int TileX(int32_t xy) { return xy / kMapSide + 1; }
constexpr int TileY(int32_t xy) { return xy % kMapSide + 1; }

// How far apart two tiles are, in tiles along the straight line.
float Distance(int32_t from, int32_t to);

// Cities, alliance castles, monsters and trial points stand on 2 by 2 tiles from their location
// up; everything else on its one tile.
template <class T>
constexpr int SizeOf() {
  return std::is_same_v<T, proto::WorldCastle> || std::is_same_v<T, proto::WorldUnionCastle> ||
                 std::is_same_v<T, proto::WorldMonster> || std::is_same_v<T, proto::WorldTrial>
             ? 2
             : 1;
}

// Where a lord stands towards the player.
enum class Side { Ally, Rival, Lone };

// The elements of some tiles, in the lists of a map reply.
struct MapElements {
  std::vector<Ptr<proto::WorldCastle>> castles;
  std::vector<Ptr<proto::WorldMine>> mines;
  std::vector<Ptr<proto::WorldMonster>> monsters;
  std::vector<Ptr<proto::WorldBarbarian>> barbarians;
  std::vector<Ptr<proto::WorldTreasure>> treasures;
  std::vector<Ptr<proto::WorldOccupyTroop>> occupyTroops;
  std::vector<Ptr<proto::WorldUnionCastle>> unionCastles;
  std::vector<Ptr<proto::WorldUnionTerritory>> territories;
  std::vector<Ptr<proto::WorldVortex>> vortexes;
  std::vector<Ptr<proto::WorldTemple>> temples;
  std::vector<Ptr<proto::WorldTrial>> trials;
  std::vector<Ptr<proto::MarchingTroops>> troops;
  // Tiles on which nothing may be placed and no troop may camp: the temples' grounds.
  std::vector<int32_t> forbidXys;
};

// A kingdom as it is made, before it is kept: the same tables, id, seed and player's tile give
// the same plan.
struct KingdomPlan {
  bool operator==(const KingdomPlan&) const;

  std::string id;
  std::vector<proto::UnionInfo> unions;  // The player's alliance first, in the home kingdom.
  std::vector<proto::UserInfo> lords;    // Each with the xy of the city.
  std::vector<proto::WorldCastle> castles;
  std::vector<proto::WorldMine> mines;
  std::vector<proto::WorldMonster> monsters;
  std::vector<proto::WorldBarbarian> barbarians;
  std::vector<proto::WorldTreasure> treasures;
  std::vector<proto::WorldOccupyTroop> occupyTroops;
  std::vector<proto::WorldUnionCastle> unionCastles;
  std::vector<proto::WorldUnionTerritory> territories;
  std::vector<proto::WorldVortex> vortexes;
  std::vector<proto::WorldTemple> temples;
  std::vector<proto::WorldTrial> trials;
};

// `playerXy` is the player's city, which the plan keeps clear and puts the player's alliance
// around; none for a kingdom where the player has no city. Times count from `now`. With
// `hostileTexts` the player's alliance is the hostile resident's (residents_hostile.h).
KingdomPlan PlanKingdom(const config::Registry& tables, std::string_view id, uint64_t seed,
                        std::optional<int32_t> playerXy, int32_t now, bool hostileTexts = false);

class Kingdom {
 public:
  explicit Kingdom(Player& player, std::string id = kKingdom);

  // The kingdom the player's city stands in, which is his own after a move to another one.
  static Kingdom OfCity(Player& player);

  // Makes the kingdoms from the sandbox's seed and keeps them in the player's records.
  static void Seed(Player& player);
  // Makes a kingdom where the player has no city that his records lack, as those kept before it
  // was added do.
  static void MakeIfMissing(Player& player, std::string_view id);

  const std::string& Id() const { return id_; }
  bool IsHome() const;

  // Whether the client looks at this kingdom's map, so that its changes are pushed: from its
  // request for the map's elements until it leaves the map.
  bool IsWatched();
  void SetWatched(bool watched);

  // The kept elements of one kind, and the lords' cards and alliances: All, Find, Add, Remove.
  template <class T>
  Shelf<T>& Kept() {
    return player_.Kept<T>(ShelfName());
  }
  template <class T>
  std::vector<Ptr<T>> All() {
    return Kept<T>().All();
  }

  // Every element that covers one of these tiles, the player's own city included.
  MapElements On(std::span<const int32_t> xys);
  // The same for the square of tiles within `radius` of `centre`.
  MapElements Around(int32_t centre, int radius);
  // The element of one kind whose tiles include `xy`, or null.
  template <class T>
  Ptr<T> At(int32_t xy) {
    for (const auto& element : All<T>()) {
      if (Covers(element->xy, SizeOf<T>(), xy)) return element;
    }
    return nullptr;
  }

  // The player's city as the map shows it, in the home kingdom; null elsewhere.
  Ptr<proto::WorldCastle> PlayersCastle();
  // The temples that the player commands are held by his alliance as it is now, or by none; they
  // are returned.
  std::vector<Ptr<proto::WorldTemple>> HoldPlayersTemples();

  // The residents' cards.
  std::vector<Ptr<proto::UserInfo>> Lords() { return All<proto::UserInfo>(); }
  Ptr<proto::UserInfo> Lord(int64_t uid);
  Ptr<proto::UserInfo> Lord(std::string_view name);
  std::vector<Ptr<proto::UserInfo>> Members(int64_t unionId);
  Side SideOf(const proto::UserInfo& lord);

  // The residents whom another resident holds in his castle's prison, and the one who holds a
  // resident (0 for none). The player's own captivity is his record's.
  std::vector<Ptr<proto::UserInfo>> HeldBy(int64_t captor);
  int64_t CaptorOf(int64_t uid);
  void Hold(int64_t uid, int64_t captor);

  std::vector<Ptr<proto::UnionInfo>> Unions() { return All<proto::UnionInfo>(); }
  Ptr<proto::UnionInfo> Union(int64_t unionId);
  // In the home kingdom: the player's alliance, or else that of his neighbours, which asks him to
  // join; and the one that rivals his neighbours'.
  Ptr<proto::UnionInfo> PlayersUnion();
  Ptr<proto::UnionInfo> RivalUnion();

  // Whether nothing stands on the `size` by `size` tiles from `xy` up, and none is a temple's.
  bool IsFree(int32_t xy, int size);
  // The free place nearest to `xy`, looking no further than `radius` tiles; of those as near, one
  // toward the front of the map, which what stands at `xy` does not hide.
  std::optional<int32_t> FreeNear(int32_t xy, int size, int radius);

  // Whether an element of `size` at `at` stands on the tile `xy`.
  static bool Covers(int32_t at, int size, int32_t xy);

 private:
  std::string ShelfName() const { return "kingdom/" + id_; }
  // Each held resident and his captor, as "uid:captor" entries.
  std::vector<std::pair<int64_t, int64_t>> Prisoners();
  std::vector<int32_t> ForbiddenTiles();

  Player& player_;
  std::string id_;
};

}  // namespace torvane::sandbox
