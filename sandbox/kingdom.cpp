/*
 * Lays out the sandbox's kingdoms from a seed and answers questions about what stands on their
 * maps. PlanKingdom runs a Planner once, which places cities, alliances, mines and the rest on an
 * occupancy grid and returns plain records; KeepPlan moves these to the player's shelves. After
 * that a Kingdom is a light view of those shelves, and On() is the central query, which Around,
 * IsFree and FreeNear build on. The player's own castle is in no plan: it is derived from his
 * records whenever it is asked for.
 */
#include "sandbox/kingdom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

#include "base/random.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/world.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "sandbox/residents_hostile.h"

namespace torvane::sandbox {
namespace {

constexpr int kCentre = kMapSide / 2;
constexpr int32_t kElementLife = 7 * kDay;
constexpr int32_t kVortexLife = kDay;

// Each kingdom counts its residents' uids up from its own start, far enough apart that the ranges
// do not meet: the home one has about sixty residents and 49,999 uids before the neighbour's
// begin.
constexpr int64_t kFirstResidentUid = 900001;
constexpr int64_t kNeighbourFirstUid = 950001;
constexpr int64_t kFarFirstUid = 970001;

struct AllianceDesign {
  const char* name;
  const char* tag;
  const char* flag;
  int members;  // Residents, leader included.
  const char* intro;
  bool full = false;   // Its ceiling is its head count, so the search shows it as full.
  bool castle = true;  // Whether it has built its castle on the map.
};

// The order carries meaning. The first alliance settles around the player and is what PlayersUnion
// falls back on; the second is the rival that holds the capital temple and is the one without
// freeAdd.
constexpr AllianceDesign kHomeAlliances[] = {
    {"Iron Legion", "IRN", "1,3,c0392b", 12, "We hold the river valley. Help asked is help given.",
     true},
    {"Sun Wardens", "SUN", "4,1,f2c14e", 16, "Keepers of the temple. Castle 10+ welcome."},
    {"Night Owls", "OWL", "2,6,2e86de", 6, "Few, quiet, and awake.", false, false},
};
constexpr AllianceDesign kNeighbourAlliances[] = {
    {"Frost Crown", "FRC", "3,2,ecf0f1", 8, "The north remembers."},
    {"Amber Guild", "AMB", "5,4,e67e22", 6, "Traders first, fighters when we must."},
};
// The far kingdom is small: one alliance and a few lone lords.
constexpr AllianceDesign kFarAlliances[] = {
    {"Willow Pact", "WLW", "6,5,27ae60", 5, "Newcomers are met at the gate."},
};
constexpr int kHomeLoneLords = 26;
constexpr int kNeighbourLoneLords = 6;
constexpr int kFarLoneLords = 3;

// The main screen's chat quotes these three, by these ids: Brenna leads the player's alliance,
// Maelis its rivals, and Osric goes alone.
constexpr std::array kAllianceLeaders = {"Brenna", "Maelis"};
// Parallel to kAllianceLeaders: the same index gives a leader's name and uid. 900002 is left out
// because it belongs to the first lone lord.
constexpr std::array kAllianceLeaderUids = {900001, 900003};
constexpr const char* kFirstLoner = "Osric";
constexpr int64_t kFirstLonerUid = 900002;
// Generated uids start this far after kFirstResidentUid, at 900004, so that they do not meet the
// three fixed ones. Naming another resident means raising this.
constexpr int kNamedResidents = 3;

constexpr std::array kFirstNames = {
    "Aedan",  "Bryn",   "Cedric", "Dara",   "Edda",    "Fenn",   "Gwyn",   "Hale",  "Isolde",
    "Jory",   "Kell",   "Lisbet", "Merrin", "Nessa",   "Orla",   "Perrin", "Quill", "Rowan",
    "Sabine", "Tamsin", "Ulric",  "Vesna",  "Wren",    "Yorick", "Zara",   "Alden", "Berit",
    "Corwin", "Delia",  "Emrys",  "Faye",   "Garrick", "Hild",   "Ivo",    "Juno",  "Kestrel",
    "Leoric", "Mira",   "Nolan",  "Odette", "Piers",   "Rhosyn", "Soren",  "Thea",  "Uther",
};
// The repeated empty entries make a bare first name more likely. With 45 first names and 8
// different endings, the empty one included, 360 names are possible, far more than a kingdom has
// residents.
constexpr std::array kEpithets = {"",          "",         "",         "the Bold",    "of Ashford",
                                  "Stormborn", "the Fair", "Ironhand", "of the Vale", "the Elder"};

// Marks which tiles are occupied while a plan is made. Coordinates run from 1 to kMapSide, and a
// square is given by its lowest corner and extends upwards from there.
struct Grid {
  std::vector<uint8_t> taken = std::vector<uint8_t>(kMapSide * kMapSide, 0);

  bool Inside(int x, int y, int size) const {
    return x >= 1 && y >= 1 && x + size - 1 <= kMapSide && y + size - 1 <= kMapSide;
  }
  bool Free(int x, int y, int size) const {
    if (!Inside(x, y, size)) return false;
    for (int dx = 0; dx < size; ++dx) {
      for (int dy = 0; dy < size; ++dy) {
        if (taken[Xy(x + dx, y + dy)]) return false;
      }
    }
    return true;
  }
  // Checks neither the borders nor whether the tiles are free already; callers make sure of what
  // they need through Free or Inside.
  void Take(int x, int y, int size) {
    for (int dx = 0; dx < size; ++dx) {
      for (int dy = 0; dy < size; ++dy) taken[Xy(x + dx, y + dy)] = 1;
    }
  }
};

// Makes one plan and is then spent, because Make moves the plan out. All chance comes from the
// single stream dice_, so the order of the draws is part of the result: a draw added, removed or
// moved changes everything placed after it for the same seed.
class Planner {
 public:
  // The id is mixed into the seed so that kingdoms of one seed differ from each other. A playerXy
  // marks the kingdom where the player's city stands, which gets more of everything. The two first
  // ids are where the counters for residents and map elements start.
  Planner(const config::Registry& tables, std::string_view id, uint64_t seed,
          std::optional<int32_t> playerXy, int32_t now, int64_t firstUid, int64_t firstElementId,
          bool hostileTexts)
      : tables_(tables),
        hostileTexts_(hostileTexts),
        dice_(seed * 0x9E3779B97F4A7C15ULL + std::hash<std::string_view>{}(id)),
        playerXy_(playerXy),
        now_(now),
        nextUid_(firstUid),
        nextElementId_(firstElementId) {
    plan_.id = std::string(id);
  }

  // The order matters. The player's city and the temples have fixed places, so they claim their
  // tiles before anything is placed by chance. HoldCapital needs both temples and finished
  // alliances, the lone lords must follow the alliances' members, and the camps need the full list
  // of lords.
  KingdomPlan Make() {
    const bool home = playerXy_.has_value();
    if (home) grid_.Take(TileX(*playerXy_), TileY(*playerXy_), 2);
    PlaceTemples();
    // Without a player's city, a point a little off the centre stands in as the middle for the
    // first alliance and for the low-level elements that would lie near home.
    const int32_t near = home ? *playerXy_ : Xy(kCentre - 40, kCentre + 30);
    const bool far = plan_.id == kFarKingdom;
    PlaceAlliances(home  ? std::span<const AllianceDesign>(kHomeAlliances)
                   : far ? std::span<const AllianceDesign>(kFarAlliances)
                         : std::span<const AllianceDesign>(kNeighbourAlliances),
                   near, home);
    HoldCapital();
    PlaceLoneLords(home ? kHomeLoneLords : far ? kFarLoneLords : kNeighbourLoneLords);
    PlaceMines(home ? 6 : 2, near);
    PlaceMonsters(home ? 3 : 1, near);
    PlaceBarbarians(home ? 5 : 2, near);
    PlaceTreasures(home ? 20 : 5);
    PlaceTrials(home ? 3 : 1);
    PlaceCamps();
    return std::move(plan_);
  }

 private:
  // A free place within `radius` of (x, y), or none after enough tries.
  std::optional<std::pair<int, int>> PlaceNear(int x, int y, int radius, int size,
                                               int minimum = 0) {
    // Distance here is the larger of the two offsets, so radius 14 with minimum 3 searches a
    // square ring from 3 to 14 tiles out. A hit is marked as taken at once. After 200 misses the
    // caller gets nothing and leaves the element out, so the counts asked for are upper limits.
    for (int tries = 0; tries < 200; ++tries) {
      const int px = x + dice_.Range(-radius, radius + 1);
      const int py = y + dice_.Range(-radius, radius + 1);
      if (std::max(std::abs(px - x), std::abs(py - y)) < minimum) continue;
      if (!grid_.Free(px, py, size)) continue;
      grid_.Take(px, py, size);
      return std::pair{px, py};
    }
    return std::nullopt;
  }
  std::optional<std::pair<int, int>> PlaceNear(int32_t xy, int radius, int size) {
    return PlaceNear(TileX(xy), TileY(xy), radius, size);
  }

  std::string NewName() {
    // The fixed names are reserved in every kingdom, before the first draw, so that no generated
    // lord can take one. Repeating the insertion on later calls changes nothing.
    names_.insert(kAllianceLeaders.begin(), kAllianceLeaders.end());
    names_.insert(kFirstLoner);
    for (;;) {
      std::string name = dice_.Pick(kFirstNames);
      const std::string epithet = dice_.Pick(kEpithets);
      if (!epithet.empty()) name += " " + epithet;
      if (names_.insert(name).second) return name;
    }
  }

  // Gives a random hero's key, or an empty string if the hero table has no rows.
  std::string Leader() {
    const auto& heroes = tables_.Get<config::Hero>().Keys();
    return heroes.empty() ? "" : dice_.Pick(heroes);
  }

  // Rank 1 is the initial title, and each further rank follows one NextNobility link. Rank 6 takes
  // five steps, or fewer when the chain ends earlier.
  std::string Nobility(int rank) {
    std::string id = tables_.Get<config::Constants>().InitNobility;
    for (int step = 1; step < rank; ++step) {
      const auto& next = tables_.Get<config::Nobility>()[id]->NextNobility;
      if (next.empty()) break;
      id = next;
    }
    return id;
  }

  void AddLord(const proto::UnionInfo* alliance, int x, int y, bool leads, bool isHostile = false) {
    // Power grows with the square of the level: level 20 with a draw of 1000 gives 400,000. The
    // highest that chance can give is 25 * 25 * 1599 = 999,375, well below the hostile lord's
    // 9,000,000.
    const int level = leads ? dice_.Range(18, 25) : dice_.Range(6, 23);
    // The hostile lord heads the rankings, so that their first page shows him.
    const int64_t power =
        isHostile ? 9'000'000 : static_cast<int64_t>(level) * level * dice_.Range(800, 1600);
    std::string name;
    int64_t uid = 0;
    if (isHostile) {
      name = hostile::kName;
      uid = hostile::kUid;
    } else if (plan_.id == kKingdom) {
      // An alliance joins plan_.unions only after all its members have been added, so during that
      // time the size of the list is the index of the alliance being filled. Leaders beyond the
      // two fixed ones get generated names.
      if (leads && plan_.unions.size() < kAllianceLeaders.size()) {
        name = kAllianceLeaders[plan_.unions.size()];
        uid = kAllianceLeaderUids[plan_.unions.size()];
      } else if (!alliance && plan_.lords.size() == firstLoner_) {
        name = kFirstLoner;
        uid = kFirstLonerUid;
      }
    }
    if (name.empty()) name = NewName();
    if (uid == 0) uid = nextUid_++;
    // Needed for names that did not come from NewName, such as the hostile lord's, so that nobody
    // later is given the same one.
    names_.insert(name);
    // The title follows the level: level 18 gives rank 1 + 18 / 5 = 4. The last login of an
    // ordinary lord follows from his uid and costs no draw: 900004 % 12 = 4, so he was last seen 5
    // hours ago.
    proto::UserInfo lord{.uid = uid,
                         .userName = name,
                         .leader = isHostile ? hostile::kPicture : Leader(),
                         .level = level,
                         .xy = Xy(x, y),
                         .power = power,
                         .troopsKilled = power / 20,
                         .kingdom = plan_.id,
                         .nobility = Nobility(1 + level / 5),
                         .vipLevel = dice_.Range(0, 9),
                         .userKingdom = plan_.id,
                         .castleLevel = level};
    // The lords come and go every few hours; the alliances' leaders have been away longer than a
    // member must wait before taking the lead.
    lord.lastLoginTime =
        leads ? now_ - tables_.Get<config::Constants>().TransferUnionLeaderAFKTime - kDay
              : now_ - static_cast<int32_t>(1 + uid % 12) * kHour;
    if (alliance) {
      lord.unionTag = alliance->tag;
      lord.unionName = alliance->name;
      lord.unionId = alliance->unionId;
      using Pos = proto::UserInfo::UnionPos;
      // A rank from R1 to R4: the officer's place comes only with a post.
      lord.unionPos =
          leads ? Pos::UNION_POS_LEADER
                : static_cast<Pos>(dice_.Range(0, static_cast<int>(Pos::UNION_POS_R4) + 1));
    }
    // The castle repeats the lord's uid, name and alliance, and has to be added before the lord is
    // moved from below. If the lord's alliance changes later, Kingdom::On brings the castle's tag
    // and unionId up to date. About one city in five starts under a day's protection.
    plan_.castles.push_back({.uid = lord.uid,
                             .xy = lord.xy,
                             .name = lord.userName,
                             .tag = lord.unionTag,
                             .level = lord.castleLevel,
                             .unionId = lord.unionId,
                             .protectEndTime = dice_.Chance(0.2f) ? now_ + kDay : 0,
                             .leader = lord.leader,
                             .userKingdom = plan_.id});
    plan_.lords.push_back(std::move(lord));
  }

  void PlaceAlliances(std::span<const AllianceDesign> designs, int32_t near, bool home) {
    int64_t unionId = home ? 70001 : 75001;
    for (size_t a = 0; a < designs.size(); ++a) {
      const auto& design = designs[a];
      // The player's alliance lives around the player, the others a day's march away.
      const int angle = dice_.Range(0, 360);
      // The first alliance has distance 0, the second 60 + 40 = 100 tiles and the third 140, each
      // in a random direction; 0.01745 turns degrees into radians. The clamp keeps the centre 40
      // tiles from the borders, which leaves room for members up to 14 tiles out and a castle up
      // to 20.
      const float far = a == 0 ? 0.f : 60.f + 40.f * static_cast<float>(a);
      const int cx = std::clamp(TileX(near) + static_cast<int>(far * std::cos(angle * 0.01745f)),
                                40, kMapSide - 40);
      const int cy = std::clamp(TileY(near) + static_cast<int>(far * std::sin(angle * 0.01745f)),
                                40, kMapSide - 40);
      // The castle levels fall along the list: of three alliances the first has 1 + 3 = 4 and the
      // second 3, while the third, whose castle is not built, stays at 1. The head count, leader
      // and power are filled in below, once the members exist.
      proto::UnionInfo alliance{
          .unionId = unionId++,
          .name = design.name,
          .tag = design.tag,
          .flag = design.flag,
          .intro = design.intro,
          .leastPowerLimit = 50'000,
          .freeAdd = a != 1,
          .maxMember = 50,
          .giftLevel = dice_.Range(3, 9),
          .language = "en",
          // A castle not built yet rises at the first level.
          .unionCastleLevel = design.castle ? 1 + static_cast<int>(designs.size() - a) : 1,
          .kingdom = plan_.id};
      // Only the first alliance is affected, and PlanKingdom passes hostileTexts on for kKingdom
      // alone.
      const bool hostileAlliance = a == 0 && hostileTexts_;
      if (hostileAlliance) {
        alliance.name = hostile::kAllianceName;
        alliance.tag = hostile::kTag;
        alliance.flag = hostile::kFlag;
        alliance.intro = hostile::Notice();
      }
      // The alliance's lords lie next to each other in the list from here on, so the totals below
      // can be taken over that range. The leader has to be the first one added, since the lord at
      // this index is recorded as the leader.
      const size_t first = plan_.lords.size();
      for (int m = 0; m < design.members; ++m) {
        // The minimum of 3 tiles around the first alliance's centre leaves some space about the
        // player's city. The other centres are empty ground and need none.
        if (const auto place = PlaceNear(cx, cy, 14, 2, a == 0 ? 3 : 0)) {
          AddLord(&alliance, place->first, place->second, m == 0);
        }
        // Second in the list, after the leader, so that the first page of any list has him.
        if (hostileAlliance && m == 0) {
          if (const auto place = HostilePlace(cx, cy)) {
            AddLord(&alliance, place->first, place->second, false, true);
          }
        }
      }
      // Counts the lords that found a place, which can be fewer than the design asks for, and
      // includes the hostile one. A full alliance takes this number as its ceiling.
      alliance.member = static_cast<int32_t>(plan_.lords.size() - first);
      if (design.full) alliance.maxMember = alliance.member;
      alliance.leader = plan_.lords[first].uid;
      alliance.leaderName = plan_.lords[first].userName;
      for (size_t l = first; l < plan_.lords.size(); ++l) alliance.power += plan_.lords[l].power;
      alliance.troopsKilled = alliance.power / 20;
      PlaceUnionCastle(alliance, cx, cy, design.castle);
      plan_.unions.push_back(std::move(alliance));
    }
  }

  // Four tiles east of the player's city, or the next free of a few places as near: in sight of
  // the city on the world map.
  std::optional<std::pair<int, int>> HostilePlace(int cx, int cy) {
    constexpr std::pair<int, int> kOffsets[] = {{4, 0}, {0, 4}, {-4, 0}, {0, -4}, {4, 4}};
    for (const auto& [dx, dy] : kOffsets) {
      if (!grid_.Free(cx + dx, cy + dy, 2)) continue;
      grid_.Take(cx + dx, cy + dy, 2);
      return std::pair{cx + dx, cy + dy};
    }
    // With all the near places occupied, any free one in the ring of the alliance's ordinary
    // members will do.
    return PlaceNear(cx, cy, 14, 2, 3);
  }

  // An alliance that has not built its castle keeps the ground where it would stand, so that the
  // rest of the kingdom lies where it does beside one that has.
  void PlaceUnionCastle(const proto::UnionInfo& alliance, int cx, int cy, bool built) {
    // The ring from 15 to 20 tiles starts just outside the 14 within which the members live. The
    // place is drawn and taken before `built` is looked at, which is what keeps the ground
    // reserved.
    const auto place = PlaceNear(cx, cy, 20, 2, 15);
    if (!place || !built) return;
    const int32_t xy = Xy(place->first, place->second);
    plan_.unionCastles.push_back(
        {.unionId = alliance.unionId,
         .level = alliance.unionCastleLevel,
         .xy = xy,
         // The leader's troops hold it for the alliance.
         .occupyUnionId = alliance.unionId,
         .unionTag = alliance.tag,
         .commanderUid = alliance.leader,
         .stateStartTime = now_ - kDay,
         .originHealth = tables_.Get<config::Constants>().UnionCastleHeatlh});
    // The territory is the square of tiles around the castle.
    constexpr int kReach = 4;
    // The castle covers two tiles each way, so the range runs from -4 to +5: four tiles on every
    // side of it, 10 by 10 in all. Tiles beyond the border are left out. The territory is not
    // marked in the grid, so other elements may stand on it.
    for (int dx = -kReach; dx <= kReach + 1; ++dx) {
      for (int dy = -kReach; dy <= kReach + 1; ++dy) {
        if (!grid_.Inside(place->first + dx, place->second + dy, 1)) continue;
        plan_.territories.push_back(
            {.unionId = alliance.unionId, .xy = Xy(place->first + dx, place->second + dy)});
      }
    }
    // A kingdom gets one vortex at most, beside the first castle built. If no spot is free there,
    // the next alliance with a castle tries again.
    if (plan_.vortexes.empty()) {
      if (const auto spot = PlaceNear(place->first, place->second, 8, 1)) {
        plan_.vortexes.push_back({.unionId = alliance.unionId,
                                  .xy = Xy(spot->first, spot->second),
                                  .disappearTime = now_ + kVortexLife,
                                  .unionTag = alliance.tag});
      }
    }
  }

  void PlaceLoneLords(int count) {
    // AddLord recognises the first lone lord by this index. An attempt that finds no place adds
    // nobody, so the fixed name and uid wait for the first one that succeeds.
    firstLoner_ = plan_.lords.size();
    for (int l = 0; l < count; ++l) {
      if (const auto place = PlaceNear(kCentre, kCentre, 320, 2, 40)) {
        AddLord(nullptr, place->first, place->second, false);
      }
    }
  }

  // A place whose zone suits a level of `levels`: the higher the level, the nearer the centre.
  std::optional<std::pair<int, int>> PlaceForLevel(int level, int levels, int size) {
    // Levels are spread evenly over the zones, whose rows run from the outermost inwards: with 10
    // levels and 5 zones, level 1 falls in zone 1 and level 10 in 1 + 9 * 5 / 10 = 5. Border
    // lengths are full sides, hence the halving: an outer side of 600 and an inner one of 400 give
    // a ring from 200 to 298 tiles. An empty table makes the whole map one zone.
    const auto& zones = tables_.Get<config::ResourceDistribution>();
    const int zoneCount = std::max(1, zones.size());
    const int zone = std::clamp(1 + (level - 1) * zoneCount / std::max(1, levels), 1, zoneCount);
    const int outer = zones.empty() ? kMapSide : zones[zone - 1]->OuterBorderLength;
    const int inner = zone < zoneCount ? zones[zone]->OuterBorderLength : 0;
    return PlaceNear(kCentre, kCentre, std::max(outer / 2 - 2, 4), size, inner / 2);
  }

  void PlaceMines(int eachKindAndLevel, int32_t near) {
    const auto& kinds = tables_.Get<config::WorldResource>();
    for (const auto& resourceId : kinds.Keys()) {
      // The table holds one row for each level of a resource, so the number of rows is the highest
      // level. AddMine relies on this when it reads row level - 1.
      const int levels = kinds[resourceId].size();
      for (int level = 1; level <= levels; ++level) {
        for (int n = 0; n < eachKindAndLevel; ++n) {
          if (const auto place = PlaceForLevel(level, levels, 1))
            AddMine(resourceId, level, *place);
        }
      }
      // Low mines of every kind within a short march of home.
      for (int level = 1; level <= std::min(levels, 3); ++level) {
        if (const auto place = PlaceNear(near, 18, 1)) AddMine(resourceId, level, *place);
      }
    }
  }

  void AddMine(const std::string& resourceId, int level, std::pair<int, int> place) {
    const auto& row = tables_.Get<config::WorldResource>()[resourceId][level - 1];
    proto::WorldMine mine{.id = NewElementId(),
                          .xy = Xy(place.first, place.second),
                          .resourceId = resourceId,
                          .level = level,
                          .userKingdom = plan_.id};
    // Some are half gathered already.
    if (dice_.Chance(0.3f)) mine.collectedNumber = row->Number / dice_.Range(2, 5);
    plan_.mines.push_back(std::move(mine));
  }

  void PlaceMonsters(int eachKindAndLevel, int32_t near) {
    const auto& levels = tables_.Get<config::WorldMonster>();
    for (const auto& monster : tables_.Get<config::Monster>()) {
      const int count = levels[monster->Id].size();
      for (int level = 1; level <= count; ++level) {
        for (int n = 0; n < eachKindAndLevel; ++n) {
          if (const auto place = PlaceForLevel(level, count, 2)) {
            AddMonster(monster->Id, level, *place);
          }
        }
      }
      // Besides those spread over the zones, one of the first level stands within 20 tiles of the
      // player's city, or of the point that stands in for it.
      if (const auto place = PlaceNear(near, 20, 2)) AddMonster(monster->Id, 1, *place);
    }
  }

  void AddMonster(const std::string& mid, int level, std::pair<int, int> place) {
    // The end falls between six and seven days ahead, so the monsters do not all disappear at the
    // same moment.
    plan_.monsters.push_back({.id = NewElementId(),
                              .xy = Xy(place.first, place.second),
                              .mid = mid,
                              .level = level,
                              .endTime = now_ + kElementLife - dice_.Range(0, kDay)});
  }

  void PlaceBarbarians(int levels, int32_t near) {
    const auto add = [&](int level, std::pair<int, int> place) {
      plan_.barbarians.push_back({.id = NewElementId(),
                                  .xy = Xy(place.first, place.second),
                                  .level = level,
                                  .endTime = now_ + kElementLife});
    };
    // Four camps for each level: a home kingdom with 5 levels gets up to 20 here, and the loop
    // below adds one each of levels 1 and 2 close by.
    for (int level = 1; level <= levels; ++level) {
      for (int n = 0; n < 4; ++n) {
        if (const auto place = PlaceForLevel(level, levels, 1)) add(level, *place);
      }
    }
    // Low camps within sight of home, for a first rally.
    for (int level = 1; level <= std::min(levels, 2); ++level) {
      if (const auto place = PlaceNear(near, 10, 1)) add(level, *place);
    }
  }

  void PlaceTreasures(int count) {
    const auto& sites = tables_.Get<config::Treasure>().Keys();
    // There is nothing to pick a site from, so the kingdom goes without treasures.
    if (sites.empty()) return;
    for (int n = 0; n < count; ++n) {
      if (const auto place = PlaceNear(kCentre, kCentre, 420, 1)) {
        plan_.treasures.push_back({.id = NewElementId(),
                                   .xy = Xy(place->first, place->second),
                                   .tid = dice_.Pick(sites),
                                   .endTime = now_ + kElementLife});
      }
    }
  }

  void PlaceTrials(int count) {
    for (int n = 0; n < count; ++n) {
      if (const auto place = PlaceNear(kCentre, kCentre, 300, 2, 60)) {
        plan_.trials.push_back({.id = NewElementId(), .xy = Xy(place->first, place->second)});
      }
    }
  }

  // A few residents camp on open tiles.
  void PlaceCamps() {
    // The lords are asked in list order, alliance members before lone lords, each with a chance of
    // 15 in 100, until four camps stand. A lord who finds no free tile within 10 of his city does
    // not count towards the four.
    int camps = 0;
    for (const auto& lord : plan_.lords) {
      if (camps == 4) break;
      if (!dice_.Chance(0.15f)) continue;
      if (const auto place = PlaceNear(lord.xy, 10, 1)) {
        plan_.occupyTroops.push_back({.id = NewElementId(),
                                      .xy = Xy(place->first, place->second),
                                      .uid = lord.uid,
                                      .name = lord.userName,
                                      .tag = lord.unionTag,
                                      .level = lord.level,
                                      .unionId = lord.unionId});
        ++camps;
      }
    }
  }

  // Kingdom temples stand on every ordinary kingdom; the rival alliance holds the capital.
  void PlaceTemples() {
    // An empty Type counts as "kingdom". Temples of type "world" are left to Kingdom::Seed, which
    // puts them on the battlefield.
    for (const auto& temple : tables_.Get<config::Temple>()) {
      if (!temple->Type.empty() && temple->Type != "kingdom") continue;
      // ForbidArea is the side of a square around the temple's centre: 5 gives half = 2 and the
      // offsets -2 to 2, and anything below 2 gives the centre tile alone. The whole square is
      // taken so that nothing is placed on it.
      const int half = std::max(temple->ForbidArea, 1) / 2;
      for (int dx = -half; dx <= half; ++dx) {
        for (int dy = -half; dy <= half; ++dy) {
          if (grid_.Inside(temple->X + dx, temple->Y + dy, 1)) {
            grid_.Take(temple->X + dx, temple->Y + dy, 1);
          }
        }
      }
      // The record carries no coordinates. Whoever needs the place looks up the row of the temple
      // table by tid.
      plan_.temples.push_back({.id = NewElementId(),
                               .tid = temple->Id,
                               .templeState = proto::WorldTemple::TempleState::STATE_PROTECTED,
                               .unionKingdom = plan_.id,
                               .stateEndTime = now_ + kDay});
    }
  }

  // The second alliance holds the capital temple, and its leader commands there.
  void HoldCapital() {
    const auto& capital = tables_.Get<config::TempleIds>().CapitalTempleId;
    // A kingdom with a single alliance, such as the far one, leaves its capital temple without a
    // holder.
    if (plan_.unions.size() < 2) return;
    const auto& holder = plan_.unions[1];
    for (auto& temple : plan_.temples) {
      if (temple.tid != capital) continue;
      temple.unionId = holder.unionId;
      temple.unionTag = holder.tag;
      temple.commanderUid = holder.leader;
      temple.commanderKingdom = plan_.id;
      temple.commanderName = holder.leaderName;
    }
  }

  int64_t NewElementId() { return nextElementId_++; }

  const config::Registry& tables_;
  bool hostileTexts_;
  Random dice_;
  std::optional<int32_t> playerXy_;
  int32_t now_;
  KingdomPlan plan_;
  Grid grid_;
  // Names are unique within one plan only; two kingdoms may have residents of the same name.
  std::unordered_set<std::string> names_;
  size_t firstLoner_ = 0;
  int64_t nextUid_;
  int64_t nextElementId_;
};

}  // namespace

// The straight line between two tiles, in tiles: offsets of 3 and 4 give 5.
float Distance(int32_t from, int32_t to) {
  const float dx = static_cast<float>(TileX(from) - TileX(to));
  const float dy = static_cast<float>(TileY(from) - TileY(to));
  return std::sqrt(dx * dx + dy * dy);
}

// Compares the encoded records in list order, so the same elements in another order make the plans
// unequal. A list added to KingdomPlan has to be added here and in KeepPlan as well.
bool KingdomPlan::operator==(const KingdomPlan& other) const {
  const auto same = [](const auto& left, const auto& right) {
    return std::ranges::equal(left, right, [](const auto& a, const auto& b) {
      return ProtoUtils::ToArray(a) == ProtoUtils::ToArray(b);
    });
  };
  return id == other.id && same(unions, other.unions) && same(lords, other.lords) &&
         same(castles, other.castles) && same(mines, other.mines) &&
         same(monsters, other.monsters) && same(barbarians, other.barbarians) &&
         same(treasures, other.treasures) && same(occupyTroops, other.occupyTroops) &&
         same(unionCastles, other.unionCastles) && same(territories, other.territories) &&
         same(vortexes, other.vortexes) && same(temples, other.temples) &&
         same(trials, other.trials);
}

KingdomPlan PlanKingdom(const config::Registry& tables, std::string_view id, uint64_t seed,
                        std::optional<int32_t> playerXy, int32_t now, bool hostileTexts) {
  // The id ranges go by the kingdom's own id, whereas the Planner calls home the kingdom that was
  // given a playerXy. The residents of kKingdom therefore keep their uids even when the player's
  // city stands elsewhere.
  const bool home = id == kKingdom, far = id == kFarKingdom;
  // Element ids stay clear of the player's own records' ids, which count up from 1000.
  return Planner(tables, id, seed, playerXy, now,
                 home  ? kFirstResidentUid + kNamedResidents
                 : far ? kFarFirstUid
                       : kNeighbourFirstUid,
                 home  ? 10'000'000
                 : far ? 25'000'000
                       : 20'000'000,
                 home && hostileTexts)
      .Make();
}

}  // namespace torvane::sandbox

namespace torvane::sandbox {
namespace {

// Replaces whatever the shelf held. The records are moved out, so the vector is of no use
// afterwards.
template <class T>
void Keep(Shelf<T>& shelf, std::vector<T>& records) {
  shelf.Clear();
  for (auto& record : records) shelf.Add(std::move(record));
}

// Whether the square of `size` tiles from `at` up meets any of the wanted tiles.
bool Meets(int32_t at, int size, const std::unordered_set<int32_t>& tiles) {
  // Relies on the numbering of tiles: one step in x adds kMapSide, one in y adds 1. The square
  // must lie within the map, or its top row would run over into the next column; Grid::Inside sees
  // to that for planned elements.
  for (int dx = 0; dx < size; ++dx) {
    for (int dy = 0; dy < size; ++dy) {
      if (tiles.contains(at + dx * kMapSide + dy)) return true;
    }
  }
  return false;
}

template <class T>
void Collect(Kingdom& kingdom, const std::unordered_set<int32_t>& tiles,
             std::vector<Ptr<T>>& into) {
  // Goes through every element of the kind and tests its full size, so an element is found even
  // when just one of its tiles was asked for.
  for (const auto& element : kingdom.All<T>()) {
    if (Meets(element->xy, SizeOf<T>(), tiles)) into.push_back(element);
  }
}

}  // namespace

// Creates no records, so a Kingdom can be made whenever one is needed. It keeps a reference to the
// player, who has to outlive it.
Kingdom::Kingdom(Player& player, std::string id) : player_(player), id_(std::move(id)) {}

namespace {

void KeepPlan(Player& player, const std::string& id, std::optional<int32_t> playerXy) {
  // The plan depends on the player's tables, seed and clock, so the same three give the same
  // kingdom again. The shelves are overwritten, and with them any changes made since the last
  // plan.
  KingdomPlan plan = PlanKingdom(player.Tables(), id, player.Seed(), playerXy, player.Now(),
                                 player.HostileTexts());
  Kingdom kingdom(player, id);
  Keep(kingdom.Kept<proto::UnionInfo>(), plan.unions);
  Keep(kingdom.Kept<proto::UserInfo>(), plan.lords);
  Keep(kingdom.Kept<proto::WorldCastle>(), plan.castles);
  Keep(kingdom.Kept<proto::WorldMine>(), plan.mines);
  Keep(kingdom.Kept<proto::WorldMonster>(), plan.monsters);
  Keep(kingdom.Kept<proto::WorldBarbarian>(), plan.barbarians);
  Keep(kingdom.Kept<proto::WorldTreasure>(), plan.treasures);
  Keep(kingdom.Kept<proto::WorldOccupyTroop>(), plan.occupyTroops);
  Keep(kingdom.Kept<proto::WorldUnionCastle>(), plan.unionCastles);
  Keep(kingdom.Kept<proto::WorldUnionTerritory>(), plan.territories);
  Keep(kingdom.Kept<proto::WorldVortex>(), plan.vortexes);
  Keep(kingdom.Kept<proto::WorldTemple>(), plan.temples);
  Keep(kingdom.Kept<proto::WorldTrial>(), plan.trials);
}

}  // namespace

bool IsServedKingdom(std::string_view id) {
  return std::ranges::find(kKingdoms, id) != kKingdoms.end();
}

std::string_view ServedKingdomName(std::string_view id) {
  if (id == kKingdom) return "Stormhold";
  if (id == kNeighbourKingdom) return "Ashmark";
  if (id == kFarKingdom) return "Frostfen";
  return "";
}

void Kingdom::Seed(Player& player) {
  const auto city = player.One<proto::City>();
  for (const char* id : kKingdoms) {
    // A city without a kingdom belongs to kKingdom. The home kingdom alone is given the city's
    // place, so the city must have its coordinates before Seed runs.
    const bool home =
        std::string_view(id) == city->kingdom || (city->kingdom.empty() && id == kKingdom);
    KeepPlan(player, id, home ? std::optional(city->xy) : std::nullopt);
  }
  // The world's battlefield holds only its temple, which the emperor is chosen by.
  const std::string& world = player.Table<config::Constants>().WorldBattleKingdom;
  std::vector<proto::WorldTemple> temples;
  // Above the starts of the other kingdoms' element ids, which are 10, 20 and 25 million.
  int64_t elementId = 30'000'000;
  for (const auto& temple : player.Tables().Get<config::Temple>()) {
    if (temple->Type != "world") continue;
    temples.push_back({.id = elementId++,
                       .tid = temple->Id,
                       .templeState = proto::WorldTemple::TempleState::STATE_PROTECTED,
                       .unionKingdom = world,
                       .stateEndTime = player.Now() + kDay});
  }
  Kingdom battlefield(player, world);
  Keep(battlefield.Kept<proto::WorldTemple>(), temples);
}

void Kingdom::MakeIfMissing(Player& player, std::string_view id) {
  Kingdom kingdom(player, std::string(id));
  // The home kingdom is left alone, since planning it here would ignore where the player's city
  // stands. For the others, having any lords is the sign that they were planned already, and they
  // stay as they are.
  if (kingdom.IsHome() || !kingdom.Lords().empty()) return;
  KeepPlan(player, kingdom.Id(), std::nullopt);
}

Kingdom Kingdom::OfCity(Player& player) {
  const auto& city = player.One<proto::City>()->kingdom;
  return Kingdom(player, city.empty() ? std::string(kKingdom) : city);
}

bool Kingdom::IsHome() const {
  const auto& city = player_.One<proto::City>()->kingdom;
  return city.empty() ? id_ == kKingdom : id_ == city;
}

// One note serves all of the player's kingdoms, so at most one of them is watched at a time.
bool Kingdom::IsWatched() { return player_.Note("kingdom/watched") == id_; }

void Kingdom::SetWatched(bool watched) {
  auto& note = player_.Note("kingdom/watched");
  if (watched) {
    note = id_;
  } else if (note == id_) {
    note.clear();
  }
}

// `at` is the lowest corner: an element of size 2 at (10, 10) covers x and y from 10 to 11, and
// not (9, 10).
bool Kingdom::Covers(int32_t at, int size, int32_t xy) {
  const int dx = TileX(xy) - TileX(at);
  const int dy = TileY(xy) - TileY(at);
  return dx >= 0 && dy >= 0 && dx < size && dy < size;
}

// Put together anew from the player's records on each call, so a change to the result is not kept.
// Gives null outside the home kingdom, and level 1 when the castle building has no record.
Ptr<proto::WorldCastle> Kingdom::PlayersCastle() {
  if (!IsHome()) return nullptr;
  const auto user = player_.One<proto::User>();
  const auto city = player_.One<proto::City>();
  const auto& castleId = player_.Table<config::BuildingIds>().CastleId;
  const auto castle = player_.Find(&proto::Building::bid, castleId);
  const auto alliance = Union(user->unionId);
  return MakePtr(proto::WorldCastle{.uid = player_.Uid(),
                                    .xy = city->xy,
                                    .name = user->name,
                                    .tag = alliance ? alliance->tag : "",
                                    .level = castle ? castle->level : 1,
                                    .unionId = user->unionId,
                                    .protectEndTime = city->protectEndTime,
                                    .leader = player_.One<proto::UserRole>()->leader,
                                    .userKingdom = user->kingdom});
}

std::vector<Ptr<proto::WorldTemple>> Kingdom::HoldPlayersTemples() {
  // His alliance is of the home kingdom, wherever the temple stands.
  const auto alliance = Kingdom(player_).Union(player_.One<proto::User>()->unionId);
  std::vector<Ptr<proto::WorldTemple>> held;
  // Brings the temples that the player commands in line with his present alliance, and clears the
  // alliance fields if he has none. On() calls this first, so that the map does not show an
  // alliance he has left.
  for (const auto& temple : All<proto::WorldTemple>()) {
    if (temple->commanderUid != player_.Uid()) continue;
    temple->unionId = alliance ? alliance->unionId : 0;
    temple->unionTag = alliance ? alliance->tag : "";
    temple->unionKingdom = alliance ? alliance->kingdom : "";
    held.push_back(temple);
  }
  return held;
}

std::vector<int32_t> Kingdom::ForbiddenTiles() {
  std::vector<int32_t> tiles;
  for (const auto& temple : All<proto::WorldTemple>()) {
    const auto& row = player_.Table<config::Temple>()[temple->tid];
    // The same square as Planner::PlaceTemples takes. The two must change together, or planned
    // elements would stand on forbidden tiles.
    const int half = std::max(row->ForbidArea, 1) / 2;
    for (int dx = -half; dx <= half; ++dx) {
      for (int dy = -half; dy <= half; ++dy) tiles.push_back(Xy(row->X + dx, row->Y + dy));
    }
  }
  return tiles;
}

// Collects everything that touches the given tiles. Elements are matched by their whole size,
// temples by their centre tile alone, and the forbidden tiles around a temple are reported
// separately.
MapElements Kingdom::On(std::span<const int32_t> xys) {
  const std::unordered_set<int32_t> tiles(xys.begin(), xys.end());
  HoldPlayersTemples();
  MapElements found;
  Collect(*this, tiles, found.castles);
  // A city shows its lord's alliance as it is now.
  for (const auto& castle : found.castles) {
    if (const auto lord = Lord(castle->uid)) {
      castle->tag = lord->unionTag;
      castle->unionId = lord->unionId;
    }
  }
  // The player is not among the planned lords, so his castle is added apart from theirs.
  if (const auto own = PlayersCastle(); own && Meets(own->xy, 2, tiles)) {
    found.castles.push_back(own);
  }
  Collect(*this, tiles, found.mines);
  Collect(*this, tiles, found.monsters);
  Collect(*this, tiles, found.barbarians);
  Collect(*this, tiles, found.treasures);
  Collect(*this, tiles, found.occupyTroops);
  Collect(*this, tiles, found.unionCastles);
  Collect(*this, tiles, found.territories);
  Collect(*this, tiles, found.vortexes);
  Collect(*this, tiles, found.trials);
  // A troop shows where either end of its leg is.
  for (const auto& troop : All<proto::MarchingTroops>()) {
    // A troop whose path merely crosses the tiles is not included.
    if (tiles.contains(troop->xy) || tiles.contains(troop->targetXy)) found.troops.push_back(troop);
  }
  for (const auto& temple : All<proto::WorldTemple>()) {
    const auto& row = player_.Table<config::Temple>()[temple->tid];
    if (tiles.contains(Xy(row->X, row->Y))) found.temples.push_back(temple);
  }
  for (const int32_t xy : ForbiddenTiles()) {
    if (tiles.contains(xy)) found.forbidXys.push_back(xy);
  }
  return found;
}

// Asks for the square of tiles within `radius`, cut off at the borders: radius 2 gives up to 25
// tiles.
MapElements Kingdom::Around(int32_t centre, int radius) {
  std::vector<int32_t> tiles;
  for (int x = TileX(centre) - radius; x <= TileX(centre) + radius; ++x) {
    for (int y = TileY(centre) - radius; y <= TileY(centre) + radius; ++y) {
      if (x >= 1 && y >= 1 && x <= kMapSide && y <= kMapSide) tiles.push_back(Xy(x, y));
    }
  }
  return On(tiles);
}

Ptr<proto::UserInfo> Kingdom::Lord(int64_t uid) {
  return Kept<proto::UserInfo>().Find(&proto::UserInfo::uid, uid);
}

Ptr<proto::UserInfo> Kingdom::Lord(std::string_view name) {
  for (const auto& lord : Lords()) {
    if (lord->userName == name) return lord;
  }
  return nullptr;
}

std::vector<Ptr<proto::UserInfo>> Kingdom::Members(int64_t unionId) {
  std::vector<Ptr<proto::UserInfo>> members;
  for (const auto& lord : Lords()) {
    // Lone lords carry unionId 0. Without the first test, asking for 0 would return them all as if
    // they were one alliance.
    if (unionId > 0 && lord->unionId == unionId) members.push_back(lord);
  }
  return members;
}

std::vector<std::pair<int64_t, int64_t>> Kingdom::Prisoners() {
  std::vector<std::pair<int64_t, int64_t>> held;
  // The note lists pairs of prisoner and captor, such as "900004:900001,900007:900003". Entries
  // without exactly two numbers are skipped.
  for (const auto& entry : CommaList(player_.Note(ShelfName() + "/prisoners"))) {
    const auto parts = Split(entry, ':');
    const auto uid = parts.size() == 2 ? ParseLong(parts[0]) : std::nullopt;
    const auto captor = parts.size() == 2 ? ParseLong(parts[1]) : std::nullopt;
    if (uid && captor) held.emplace_back(*uid, *captor);
  }
  return held;
}

std::vector<Ptr<proto::UserInfo>> Kingdom::HeldBy(int64_t captor) {
  std::vector<Ptr<proto::UserInfo>> held;
  for (const auto& [uid, by] : Prisoners()) {
    if (by != captor) continue;
    // A prisoner without a record in this kingdom is left out.
    if (const auto lord = Lord(uid)) held.push_back(lord);
  }
  return held;
}

// 0 means that nobody holds him.
int64_t Kingdom::CaptorOf(int64_t uid) {
  for (const auto& [held, by] : Prisoners()) {
    if (held == uid) return by;
  }
  return 0;
}

void Kingdom::Hold(int64_t uid, int64_t captor) {
  // Nobody can hold himself, and a prisoner stays with his first captor: a second Hold for the
  // same uid changes nothing.
  if (uid == captor || CaptorOf(uid) != 0) return;
  auto& note = player_.Note(ShelfName() + "/prisoners");
  // Must keep to the form that Prisoners() reads, with a comma before every entry but the first.
  note += (note.empty() ? "" : ",") + std::to_string(uid) + ":" + std::to_string(captor);
}

Side Kingdom::SideOf(const proto::UserInfo& lord) {
  if (lord.unionId <= 0) return Side::Lone;
  const auto ours = PlayersUnion();
  // Outside the home kingdom PlayersUnion gives null, so every lord there with an alliance counts
  // as a rival.
  return ours && lord.unionId == ours->unionId ? Side::Ally : Side::Rival;
}

Ptr<proto::UnionInfo> Kingdom::Union(int64_t unionId) {
  if (unionId <= 0) return nullptr;
  return Kept<proto::UnionInfo>().Find(&proto::UnionInfo::unionId, unionId);
}

Ptr<proto::UnionInfo> Kingdom::PlayersUnion() {
  if (!IsHome()) return nullptr;
  // One that he joined in place of his neighbours' is his.
  if (const auto his = Union(player_.One<proto::User>()->unionId)) return his;
  const auto unions = Unions();
  // Until the player has joined an alliance of this kingdom, the first of the list stands for his:
  // the one planned around his city.
  return unions.empty() ? nullptr : unions[0];
}

Ptr<proto::UnionInfo> Kingdom::RivalUnion() {
  const auto unions = Unions();
  return IsHome() && unions.size() > 1 ? unions[1] : nullptr;
}

// The square is free if it lies within the map and no castle, mine, monster, camp or other
// standing element covers a tile of it. Marching troops and alliance territory do not block it.
bool Kingdom::IsFree(int32_t xy, int size) {
  if (TileX(xy) < 1 || TileY(xy) < 1 || TileX(xy) + size - 1 > kMapSide ||
      TileY(xy) + size - 1 > kMapSide) {
    return false;
  }
  std::vector<int32_t> tiles;
  for (int dx = 0; dx < size; ++dx) {
    for (int dy = 0; dy < size; ++dy) tiles.push_back(xy + dx * kMapSide + dy);
  }
  // An element of 2 by 2 tiles that starts one tile lower or further left also covers these.
  std::vector<int32_t> reach = tiles;
  for (const int32_t tile : tiles) {
    reach.push_back(tile - kMapSide);
    reach.push_back(tile - 1);
    reach.push_back(tile - kMapSide - 1);
  }
  const auto found = On(reach);
  // The widened search also finds neighbours that do not reach the square, so each hit is checked
  // again. For one tile at (10, 10), a monster at (9, 9) spans 2 tiles and blocks it, while a mine
  // at (9, 10) does not. The sizes passed below must match the elements' real ones.
  const auto covers = [&](int32_t at, int elementSize) {
    return std::ranges::any_of(tiles, [&](int32_t tile) { return Covers(at, elementSize, tile); });
  };
  const auto anyCovers = [&](const auto& list, int elementSize) {
    return std::ranges::any_of(
        list, [&](const auto& element) { return covers(element->xy, elementSize); });
  };
  return !anyCovers(found.castles, 2) && !anyCovers(found.mines, 1) &&
         !anyCovers(found.monsters, 2) && !anyCovers(found.barbarians, 1) &&
         !anyCovers(found.treasures, 1) && !anyCovers(found.occupyTroops, 1) &&
         !anyCovers(found.unionCastles, 2) && !anyCovers(found.vortexes, 1) &&
         !anyCovers(found.trials, 2) && found.temples.empty() &&
         std::ranges::none_of(found.forbidXys,
                              [&](int32_t xy) { return std::ranges::count(tiles, xy) > 0; });
}

std::optional<int32_t> Kingdom::FreeNear(int32_t xy, int size, int radius) {
  // Searches outwards ring by ring, starting with xy itself, so the result is among the nearest
  // places. Within a ring higher x and then higher y come first, with no chance involved. Each
  // candidate costs a full IsFree, so a large radius on crowded ground is slow.
  for (int ring = 0; ring <= radius; ++ring) {
    for (int dx = ring; dx >= -ring; --dx) {
      for (int dy = ring; dy >= -ring; --dy) {
        // Tiles inside the ring were tried in earlier rounds.
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const int x = TileX(xy) + dx;
        const int y = TileY(xy) + dy;
        if (x < 1 || y < 1 || x > kMapSide || y > kMapSide) continue;
        if (IsFree(Xy(x, y), size)) return Xy(x, y);
      }
    }
  }
  return std::nullopt;
}

}  // namespace torvane::sandbox
