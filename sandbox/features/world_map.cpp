// The world map's elements around the player: a few neighbours, mines, monsters, a barbarian camp,
// a camp and the temple near the city, elements scattered over the rest of the kingdom by rule,
// the hunts of a neighbour that march across the view, and the moves of the city.
#include <cmath>

#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "proto/city_records.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

constexpr int kMax = 1000;
constexpr const char* kShelf = "worldMap";
// The neighbour who hunts, and what the hunt takes.
constexpr int64_t kHunterUid = 900002;
constexpr int32_t kHuntMarch = 12, kBattle = 8;
constexpr const char* kHuntTimer = "worldMap/hunt";
constexpr const char* kSoldiers = "13000017,1200,13000018,400,13000019,150,13000020,20";
// Elite and normal monsters; a normal one's id is its model's and 1000.
constexpr const char* kEliteMonster = "62010001";
constexpr const char* kNormalMonster = "62011001";

struct Tile {
  int x, y;
};

int Encode(int x, int y) { return (x - 1) * 1000 + (y - 1); }
Tile Decode(int xy) { return {xy / 1000 + 1, xy % 1000 + 1}; }

uint32_t Hash(int xy) {
  uint32_t h = static_cast<uint32_t>(xy) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

// Where the city stood when the map was first asked for: its neighbours stay there.
Tile Home(Player& player) {
  int64_t& origin = player.Counter("worldMap/origin");
  if (origin == 0) origin = player.One<proto::City>()->xy + 1;
  return Decode(static_cast<int>(origin - 1));
}

bool NearHome(Player& player, int xy) {
  const Tile home = Home(player), tile = Decode(xy);
  return std::abs(tile.x - home.x) <= 16 && std::abs(tile.y - home.y) <= 16;
}

struct Neighbour {
  int64_t uid;
  const char* name;
  const char* tag;
  int level;
  int dx, dy;
};

constexpr Neighbour kNeighbours[] = {{900001, "Brenna", "IRN", 18, -6, -4},
                                     {kHunterUid, "Osric", "", 12, 6, 3},
                                     {900003, "Maelis", "SUN", 25, 9, -7},
                                     {900004, "Tamsin", "SUN", 4, -9, 7}};

Tile Offset(Tile home, int dx, int dy) {
  return {std::clamp(home.x + dx, 2, kMax), std::clamp(home.y + dy, 2, kMax)};
}

// The monster that the neighbour hunts.
int HuntedMonsterXy(Player& player) {
  const Tile t = Offset(Home(player), 3, -2);
  return Encode(t.x, t.y);
}

int HunterCityXy(Player& player) {
  const Tile t = Offset(Home(player), kNeighbours[1].dx, kNeighbours[1].dy);
  return Encode(t.x, t.y);
}

int CastleLevel(Player& player) {
  int level = 1;
  const std::string& castle = player.Table<config::BuildingIds>().CastleId;
  for (const auto& building : player.All<proto::Building>()) {
    if (building->bid == castle) level = std::max(level, building->level);
  }
  return level;
}

// What stands by the city is kept, so that a hunt can wound its monster.
void SeedNearHome(Player& player) {
  if (!player.Kept<proto::WorldMine>(kShelf).All().empty()) return;
  const Tile home = Home(player);
  const auto& ids = player.Table<config::ResourceIds>();
  const auto at = [&](int dx, int dy) {
    const Tile t = Offset(home, dx, dy);
    return Encode(t.x, t.y);
  };
  int64_t id = 1;
  for (const auto& [resource, dx, dy, level] : {std::tuple{ids.WoodId, -3, 4, 3},
                                                {ids.RockId, 3, 4, 2},
                                                {ids.IronId, -5, 1, 4},
                                                {ids.FoodId, 1, 6, 1},
                                                {ids.DiamondId, 6, 7, 5},
                                                {ids.FoodId, -4, -6, 2}}) {
    player.Kept<proto::WorldMine>(kShelf).Add(
        {.id = id++, .xy = at(dx, dy), .resourceId = resource, .level = level});
  }
  auto crystal = player.Kept<proto::WorldMine>(kShelf).All()[4];
  crystal->collectingUid = 900003;
  crystal->name = "Maelis";
  crystal->tag = "SUN";
  crystal->userKingdom = kKingdom;
  player.Kept<proto::WorldMonster>(kShelf).Add({.id = 1001,
                                                .xy = HuntedMonsterXy(player),
                                                .mid = kEliteMonster,
                                                .level = 3,
                                                .endTime = player.Now() + 6 * kHour});
  player.Kept<proto::WorldMonster>(kShelf).Add({.id = 1002,
                                                .xy = at(-2, -2),
                                                .mid = kNormalMonster,
                                                .level = 1,
                                                .endTime = player.Now() + 6 * kHour});
  player.Kept<proto::WorldBarbarian>(kShelf).Add(
      {.id = 2001, .xy = at(-8, 3), .level = 2, .endTime = player.Now() + 6 * kHour});
  player.Kept<proto::WorldOccupyTroop>(kShelf).Add(
      {.id = 3001, .xy = at(4, -6), .uid = 900004, .name = "Tamsin", .tag = "SUN", .level = 4});
  player.Kept<proto::WorldTreasure>(kShelf).Add(
      {.id = 4001, .xy = at(-1, -8), .endTime = player.Now() + 3 * kHour});
}

// Beyond the city, one element at most in each 4 by 4 block, by a hash of its corner.
void AddScattered(Player& player, int xy, proto::GetMapElementsResp& reply) {
  const Tile t = Decode(xy);
  if (t.x % 4 != 0 || t.y % 4 != 0 || NearHome(player, xy)) return;
  const uint32_t h = Hash(xy);
  const int level = 1 + static_cast<int>((h >> 8) % 6);
  const auto& ids = player.Table<config::ResourceIds>();
  switch (h % 9) {
    case 0:
    case 1:
    case 2: {
      const std::string kinds[] = {ids.WoodId, ids.RockId, ids.IronId, ids.FoodId, ids.DiamondId};
      reply.worldMines.push_back(MakePtr(proto::WorldMine{
          .id = 10000 + xy, .xy = xy, .resourceId = kinds[(h >> 4) % 5], .level = level}));
      break;
    }
    case 3:
      reply.worldMonsters.push_back(
          MakePtr(proto::WorldMonster{.id = 20000 + xy,
                                      .xy = xy,
                                      .mid = (h >> 3) % 2 ? kEliteMonster : kNormalMonster,
                                      .level = level,
                                      .endTime = player.Now() + 4 * kHour}));
      break;
    case 4:
      reply.worldBarbarians.push_back(MakePtr(proto::WorldBarbarian{
          .id = 30000 + xy, .xy = xy, .level = level, .endTime = player.Now() + 4 * kHour}));
      break;
    case 5:
      reply.worldCastles.push_back(
          MakePtr(proto::WorldCastle{.uid = 800000 + xy,
                                     .xy = xy,
                                     .name = Format("Lord {0}", 100 + xy % 900),
                                     .tag = (h >> 5) % 3 == 0 ? "OAK" : "",
                                     .level = 1 + static_cast<int>((h >> 6) % 30),
                                     .userKingdom = kKingdom}));
      break;
    default:
      break;
  }
}

void AddNearHome(Player& player, const std::set<int>& wanted, proto::GetMapElementsResp& reply) {
  SeedNearHome(player);
  const auto city = player.One<proto::City>();
  const auto user = player.One<proto::User>();
  if (wanted.contains(city->xy)) {
    reply.worldCastles.push_back(MakePtr(proto::WorldCastle{.uid = player.Uid(),
                                                            .xy = city->xy,
                                                            .name = user->name,
                                                            .level = CastleLevel(player),
                                                            .appearanceId = city->castleAppearance,
                                                            .protectEndTime = city->protectEndTime,
                                                            .userKingdom = kKingdom}));
  }
  const Tile home = Home(player);
  for (const auto& neighbour : kNeighbours) {
    const Tile t = Offset(home, neighbour.dx, neighbour.dy);
    const int xy = Encode(t.x, t.y);
    if (!wanted.contains(xy)) continue;
    reply.worldCastles.push_back(MakePtr(proto::WorldCastle{.uid = neighbour.uid,
                                                            .xy = xy,
                                                            .name = neighbour.name,
                                                            .tag = neighbour.tag,
                                                            .level = neighbour.level,
                                                            .userKingdom = kKingdom}));
  }
  const auto keep = [&](auto& into, const auto& shelf) {
    for (const auto& record : shelf) {
      if (wanted.contains(record->xy)) into.push_back(record);
    }
  };
  keep(reply.worldMines, player.Kept<proto::WorldMine>(kShelf).All());
  keep(reply.worldMonsters, player.Kept<proto::WorldMonster>(kShelf).All());
  keep(reply.worldBarbarians, player.Kept<proto::WorldBarbarian>(kShelf).All());
  keep(reply.worldOccupyTroops, player.Kept<proto::WorldOccupyTroop>(kShelf).All());
  keep(reply.worldTreasures, player.Kept<proto::WorldTreasure>(kShelf).All());
}

bool Crosses(const proto::MarchingTroops& march, int centerXy) {
  const Tile a = Decode(march.xy), b = Decode(march.targetXy), c = Decode(centerXy);
  const auto near = [&](Tile t) { return std::abs(t.x - c.x) <= 24 && std::abs(t.y - c.y) <= 24; };
  return near(a) || near(b);
}

proto::GetMapElementsResp GetMapElements(Player& player, const proto::GetMapElementsReq& request) {
  proto::GetMapElementsResp reply{.centerXy = request.centerXy};
  const std::set<int> wanted(request.xys.begin(), request.xys.end());
  if (request.kingdom != kKingdom) return reply;
  AddNearHome(player, wanted, reply);
  for (const int xy : request.xys) AddScattered(player, xy, reply);
  for (const auto& march : player.Kept<proto::MarchingTroops>(kShelf).All()) {
    if (Crosses(*march, request.centerXy)) reply.marchingTroopss.push_back(march);
  }
  for (const auto& battle : player.Kept<proto::WorldBattle>(kShelf).All()) {
    if (wanted.contains(battle->targetXy) || wanted.contains(battle->xy)) {
      reply.worldBattles.push_back(battle);
    }
  }
  // The first look at the map brings a neighbour out on a hunt, if none is under way.
  if (request.enterMap && player.Kept<proto::MarchingTroops>(kShelf).All().empty() &&
      player.Kept<proto::WorldBattle>(kShelf).All().empty()) {
    player.StartTimer(kHuntTimer, 0, player.Now() + 2);
  }
  return reply;
}

proto::MapElementNotify Notice() { return proto::MapElementNotify{.kingdom = kKingdom}; }

// The hunt: out along its line, eight seconds of battle, then home.
void HuntStep(Player& player, int64_t step) {
  auto& marches = player.Kept<proto::MarchingTroops>(kShelf);
  auto& battles = player.Kept<proto::WorldBattle>(kShelf);
  const int from = HunterCityXy(player), to = HuntedMonsterXy(player);
  const Tile a = Decode(from), b = Decode(to);
  const float distance =
      std::hypot(static_cast<float>(a.x - b.x) + 0.f, static_cast<float>(a.y - b.y));
  auto notice = Notice();
  const auto monster = player.Kept<proto::WorldMonster>(kShelf).Find(1001);
  for (const auto& march : marches.All()) {
    notice.removeTroopsIds.push_back(march->id);
    marches.Remove(march);
  }
  using Task = proto::MarchingTroops::TroopTask;
  using State = proto::MarchingTroops::TroopState;
  const auto march = [&](int64_t id, int32_t start, State state, int src, int dst, bool src4,
                         bool dst4) {
    proto::MarchingTroops record{.id = id,
                                 .uid = kHunterUid,
                                 .xy = src,
                                 .targetXy = dst,
                                 .soldiers = kSoldiers,
                                 .endTime = start + kHuntMarch,
                                 .speed = distance / kHuntMarch,
                                 .task = Task::TASK_OTHER,
                                 .state = state,
                                 .soldierNumber = 1770,
                                 .source4Grid = src4,
                                 .target4Grid = dst4,
                                 .name = "Osric",
                                 .userKingdom = kKingdom,
                                 .kingdom = kKingdom};
    if (state == State::STATE_RETURN) record.battleStartTime = start - kBattle;
    const auto added = marches.Add(record);
    notice.marchingTroopss.push_back(added);
  };
  switch (step) {
    case 0:
      march(5001, player.Now(), State::STATE_MARCH, from, to, true, true);
      player.StartTimer(kHuntTimer, 1, player.Now() + kHuntMarch);
      break;
    case 1: {
      const auto battle = battles.Add({.id = 6001,
                                       .xy = from,
                                       .targetXy = to,
                                       .soldiers = kSoldiers,
                                       .source4Grid = true,
                                       .target4Grid = true,
                                       .battleStartTime = player.Now(),
                                       .uid = kHunterUid,
                                       .element = Format("2,{0}", kEliteMonster)});
      notice.worldBattles.push_back(battle);
      if (monster) {
        monster->loseHealth = 0;
        notice.worldMonsters.push_back(monster);
      }
      player.StartTimer(kHuntTimer, 2, player.Now() + kBattle / 2);
      break;
    }
    case 2:
      // Halfway through, the monster's wound is told; the labels show what it lost.
      if (monster) {
        monster->loseHealth += 6000;
        notice.worldMonsters.push_back(monster);
      }
      player.StartTimer(kHuntTimer, 3, player.Now() + kBattle / 2);
      break;
    case 3:
      for (const auto& battle : battles.All()) battles.Remove(battle);
      if (monster) {
        monster->loseHealth += 6000;
        notice.worldMonsters.push_back(monster);
      }
      march(5002, player.Now(), State::STATE_RETURN, to, from, true, true);
      player.Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
                  proto::LazyDataUpdateNotify{
                      .unreadMail = MakePtr(proto::UnreadMail{
                          .type = proto::UnreadMail::MailType::TYPE_REPORT,
                          .number = 1,
                          .troopId = 5001,
                          .mapType = static_cast<int32_t>(proto::MapType::MAP_TYPE_MONSTER),
                          .happenXy = to,
                          .targetName = "Osric",
                          .win = true})});
      player.StartTimer(kHuntTimer, 4, player.Now() + kHuntMarch);
      break;
    default:
      break;
  }
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notice);
}

// The city moves: its old place empties, and it stands at the new one.
void Transfer(Player& player, const proto::TransferReq& request) {
  Require(request.kingdom == kKingdom, RetCode::TROOPS_TARGET_KINGDOM_DIFF);
  const Tile t = Decode(request.targetXy);
  Require(t.x >= 2 && t.y >= 2 && t.x <= kMax && t.y <= kMax);
  if (!request.gid.empty()) {
    if (player.Owned(request.gid) > 0) {
      player.Pay(request.gid, 1);
    } else if (request.buyAndUse) {
      const auto& shop = player.Table<config::Shop>();
      for (const auto& row : shop) {
        if (row->GoodsId == request.gid) {
          player.PayDiamonds(row->Price);
          break;
        }
      }
    }
  }
  auto city = player.One<proto::City>();
  auto notice = Notice();
  notice.removeXys.push_back(city->xy);
  // What stood by the old place stays there.
  city->xy = request.targetXy;
  notice.worldCastles.push_back(MakePtr(proto::WorldCastle{.uid = player.Uid(),
                                                           .xy = city->xy,
                                                           .name = player.One<proto::User>()->name,
                                                           .level = CastleLevel(player),
                                                           .appearanceId = city->castleAppearance,
                                                           .userKingdom = kKingdom}));
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notice);
}

}  // namespace

void RegisterWorldMap(Feature& feature) {
  feature.On(MsgId::ID_GET_MAP_ELEMENTS, GetMapElements);
  feature.On(MsgId::ID_LEAVE_MAP, [](Player&, const proto::LeaveMapReq&) {});
  feature.On(MsgId::ID_POSITION_USER, [](Player& player, const proto::PositionUserReq&) {
    auto city = player.One<proto::City>();
    if (city->xy == 0) city->xy = Encode(480, 520);
    if (city->kingdom.empty()) city->kingdom = kKingdom;
  });
  feature.On(MsgId::ID_TRANSFER, Transfer);
  feature.OnTimer(kHuntTimer, HuntStep);
}

}  // namespace torvane::sandbox
