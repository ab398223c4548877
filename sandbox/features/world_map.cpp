// The world map's elements, read from the kingdoms (kingdom.h): what covers the tiles that the
// client asks for, the hunt of the resident nearest to the city, which marches across the view,
// and the moves of the city. While the client looks at a kingdom's map, its changes are pushed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "data/buffs/building_buff.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance.h"
#include "sandbox/features/world_map.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

constexpr int kMax = kMapSide;
// The hunt, and what it takes.
constexpr int32_t kHuntMarch = 12, kBattle = 8;
constexpr int64_t kHuntOut = 5001, kHuntBack = 5002, kHuntBattle = 6001;
constexpr const char* kHuntTimer = "worldMap/hunt";
constexpr const char* kSoldiers = "13000017,1200,13000018,400,13000019,150,13000020,20";

bool IsKnown(Player& player, const std::string& kingdom) {
  return IsServedKingdom(kingdom) ||
         kingdom == player.Table<config::Constants>().WorldBattleKingdom;
}

template <class T>
Ptr<T> NearestTo(std::vector<Ptr<T>> all, int32_t xy) {
  Ptr<T> nearest;
  for (const auto& one : all) {
    if (!nearest || Distance(one->xy, xy) < Distance(nearest->xy, xy)) nearest = one;
  }
  return nearest;
}

// The hunter is the resident who lives nearest to the player's city, and the prey the monster
// nearest to it; both of the seeded kingdom, so the same seed gives the same hunt. A city that has
// moved to another kingdom has no hunt at home.
Ptr<proto::UserInfo> Hunter(Kingdom& home) {
  const auto castle = home.PlayersCastle();
  return castle ? NearestTo(home.Lords(), castle->xy) : nullptr;
}
Ptr<proto::WorldMonster> Prey(Kingdom& home) {
  const auto castle = home.PlayersCastle();
  return castle ? NearestTo(home.All<proto::WorldMonster>(), castle->xy) : nullptr;
}

// As the server does: only to a client that looks at the kingdom's map, and only while it is news.
void Tell(Player& player, Kingdom& kingdom, proto::MapElementNotify notify) {
  if (!IsLive(player) || !kingdom.IsWatched()) return;
  notify.kingdom = kingdom.Id();
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
}

proto::GetMapElementsResp GetMapElements(Player& player, const proto::GetMapElementsReq& request) {
  proto::GetMapElementsResp reply{.centerXy = request.centerXy};
  if (!IsKnown(player, request.kingdom)) return reply;
  if (IsServedKingdom(request.kingdom)) Kingdom::MakeIfMissing(player, request.kingdom);
  Kingdom kingdom(player, request.kingdom);
  kingdom.SetWatched(true);
  const MapElements seen = kingdom.On(request.xys);
  reply.worldCastles = seen.castles;
  reply.worldMines = seen.mines;
  reply.worldMonsters = seen.monsters;
  reply.worldBarbarians = seen.barbarians;
  reply.worldTreasures = seen.treasures;
  reply.worldOccupyTroops = seen.occupyTroops;
  reply.worldUnionCastles = seen.unionCastles;
  reply.worldUnionTerritorys = seen.territories;
  reply.marchingTroopss = seen.troops;
  reply.worldVortexs = seen.vortexes;
  reply.worldTemples = seen.temples;
  reply.worldTrials = seen.trials;
  reply.forbidXys = seen.forbidXys;
  const std::set<int32_t> wanted(request.xys.begin(), request.xys.end());
  for (const auto& battle : kingdom.All<proto::WorldBattle>()) {
    if (wanted.contains(battle->targetXy) || wanted.contains(battle->xy)) {
      reply.worldBattles.push_back(battle);
    }
  }
  // The first look at the home map brings the nearest resident out on a hunt, if none is under
  // way.
  if (request.enterMap && kingdom.IsHome() &&
      !kingdom.Kept<proto::MarchingTroops>().Find(kHuntOut) &&
      !kingdom.Kept<proto::MarchingTroops>().Find(kHuntBack) &&
      kingdom.All<proto::WorldBattle>().empty() && Hunter(kingdom) && Prey(kingdom)) {
    player.StartTimer(kHuntTimer, 0, player.Now() + 2);
  }
  return reply;
}

// The hunt: out along its line, eight seconds of battle, then home.
void HuntStep(Player& player, int64_t step) {
  Kingdom home(player);
  const auto hunter = Hunter(home);
  const auto monster = Prey(home);
  if (!hunter || !monster) return;
  auto& marches = home.Kept<proto::MarchingTroops>();
  auto& battles = home.Kept<proto::WorldBattle>();
  const int32_t from = hunter->xy, to = monster->xy;
  const float distance = Distance(from, to);
  proto::MapElementNotify notice;
  for (const int64_t id : {kHuntOut, kHuntBack}) {
    if (const auto march = marches.Find(id)) {
      notice.removeTroopsIds.push_back(id);
      marches.Remove(march);
    }
  }
  using Task = proto::MarchingTroops::TroopTask;
  using State = proto::MarchingTroops::TroopState;
  const auto march = [&](int64_t id, int32_t start, State state, int32_t src, int32_t dst) {
    proto::MarchingTroops record{.id = id,
                                 .uid = hunter->uid,
                                 .xy = src,
                                 .targetXy = dst,
                                 .soldiers = kSoldiers,
                                 .endTime = start + kHuntMarch,
                                 .speed = distance / kHuntMarch,
                                 .task = Task::TASK_OTHER,
                                 .state = state,
                                 .unionId = hunter->unionId,
                                 .soldierNumber = 1770,
                                 .source4Grid = true,
                                 .target4Grid = true,
                                 .name = hunter->userName,
                                 .unionTag = hunter->unionTag,
                                 .userKingdom = hunter->kingdom,
                                 .kingdom = home.Id()};
    if (state == State::STATE_RETURN) record.battleStartTime = start - kBattle;
    notice.marchingTroopss.push_back(marches.Add(record));
  };
  switch (step) {
    case 0:
      march(kHuntOut, player.Now(), State::STATE_MARCH, from, to);
      player.StartTimer(kHuntTimer, 1, player.Now() + kHuntMarch);
      break;
    case 1: {
      const auto battle = battles.Add({.id = kHuntBattle,
                                       .xy = from,
                                       .targetXy = to,
                                       .soldiers = kSoldiers,
                                       .source4Grid = true,
                                       .target4Grid = true,
                                       .battleStartTime = player.Now(),
                                       .uid = hunter->uid,
                                       .element = Format("2,{0}", monster->mid)});
      notice.worldBattles.push_back(battle);
      monster->loseHealth = 0;
      notice.worldMonsters.push_back(monster);
      player.StartTimer(kHuntTimer, 2, player.Now() + kBattle / 2);
      break;
    }
    case 2:
      // Halfway through, the monster's wound is told; the labels show what it lost.
      monster->loseHealth += 6000;
      notice.worldMonsters.push_back(monster);
      player.StartTimer(kHuntTimer, 3, player.Now() + kBattle / 2);
      break;
    case 3:
      for (const auto& battle : battles.All()) {
        if (battle->id == kHuntBattle) battles.Remove(battle);
      }
      monster->loseHealth += 6000;
      notice.worldMonsters.push_back(monster);
      march(kHuntBack, player.Now(), State::STATE_RETURN, to, from);
      player.StartTimer(kHuntTimer, 4, player.Now() + kHuntMarch);
      break;
    default:
      break;
  }
  Tell(player, home, notice);
}

// A random teleport names no tile: the city lands on a free place of the kingdom, drawn at random.
int32_t RandomPlace(Player& player, const std::string& kingdom) {
  Kingdom there(player, kingdom);
  for (int tries = 0; tries < 100; ++tries) {
    const int32_t xy = Xy(player.Dice().Range(2, kMax), player.Dice().Range(2, kMax));
    if (const auto free = there.FreeNear(xy, 2, 8)) return *free;
  }
  return 0;
}

// What the warehouse keeps of each resource: its protected storage at the highest warehouse's
// level, after the player's buffs, as the client's buildings compute it.
int64_t ResourceProtection(Player& player) {
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().WarehouseId);
  const auto& levels = player.Table<config::WarehouseUpgrade>();
  const int storage = level >= 1 && level <= static_cast<int>(levels.size())
                          ? levels[level - 1]->ProtectionStorage
                          : 0;
  return BuildingBuff::WarehouseCapacity(PlayerBuffs(player), storage);
}

// An immigration takes only what the warehouse protects: the rest stays behind.
void LeaveTheUnprotectedBehind(Player& player) {
  const int64_t kept = ResourceProtection(player);
  const auto city = player.One<proto::City>();
  for (int64_t* stock : {&city->food, &city->wood, &city->rock, &city->iron, &city->crystal}) {
    *stock = std::min(*stock, kept);
  }
}

// The city moves: its old place empties, and it stands at the new one. While a kingdom clash is
// open, a city moves into no kingdom outside it; a move into another kingdom that is not in an open
// clash is an immigration, which takes the kingdom teleports that it asks for, held and not bought.
void Transfer(Player& player, const proto::TransferReq& asked) {
  Require(IsServedKingdom(asked.kingdom), RetCode::TROOPS_TARGET_KINGDOM_DIFF);
  proto::TransferReq request = asked;
  Kingdom::MakeIfMissing(player, request.kingdom);
  if (request.targetXy == 0) request.targetXy = RandomPlace(player, request.kingdom);
  Require(TileX(request.targetXy) >= 2 && TileY(request.targetXy) >= 2 &&
          TileX(request.targetXy) <= kMax && TileY(request.targetXy) <= kMax);
  const std::string& kingdomTeleport = player.Table<config::GoodsIds>().KingdomTeleportId;
  const bool immigration = request.gid == kingdomTeleport;
  if (request.kingdom != Kingdom::OfCity(player).Id() && !AttendsClash(player, request.kingdom)) {
    Require(!ClashIsOpen(player) && immigration, RetCode::KINGDOM_TRANSFER_NOT_OPEN);
  }
  if (immigration) {
    const Immigration quote = ImmigrationInto(player, request.kingdom);
    Require(player.Owned(kingdomTeleport) >= quote.goods, RetCode::GOODS_SHORTAGE);
    player.Pay(kingdomTeleport, quote.goods);
    if (quote.portal) {
      // The portal is not his again until its cool-down is over.
      const auto personal = player.One<proto::UserPersonalData>();
      personal->usePortal = false;
      personal->portalCoolDownEndTime =
          player.Now() + player.Table<config::Constants>().KingdomPortalCoolDown;
    }
  } else if (!request.gid.empty()) {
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
  const std::string from = city->kingdom.empty() ? std::string(kKingdom) : city->kingdom;
  // A move between kingdoms takes the troops home first; the client checks that too.
  Require(request.kingdom == from || player.All<proto::Troops>().empty(),
          RetCode::TRANSFER_TROOPS_NOT);
  if (immigration && request.kingdom != from) LeaveTheUnprotectedBehind(player);
  proto::MapElementNotify notice;
  notice.removeXys.push_back(city->xy);
  // What stood by the old place stays there.
  city->xy = request.targetXy;
  city->kingdom = request.kingdom;
  notice.worldCastles.push_back(
      MakePtr(proto::WorldCastle{.uid = player.Uid(),
                                 .xy = city->xy,
                                 .name = player.One<proto::User>()->name,
                                 .level = std::max(1, player.CastleLevel()),
                                 .appearanceId = city->castleAppearance,
                                 .userKingdom = kKingdom}));
  notice.kingdom = request.kingdom;
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notice);
}

// The alliance's castle and territory go. A client that looks at the map is told of the castle's
// tiles and of the territory as a whole.
void RemoveAllianceCastle(Player& player, Kingdom& home, int64_t unionId) {
  proto::MapElementNotify notice;
  auto& castles = home.Kept<proto::WorldUnionCastle>();
  for (const auto& castle : castles.All()) {
    if (castle->unionId != unionId) continue;
    notice.removeXys.push_back(castle->xy);
    castles.Remove(castle);
  }
  auto& territories = home.Kept<proto::WorldUnionTerritory>();
  bool hadTerritory = false;
  for (const auto& tile : territories.All()) {
    if (tile->unionId != unionId) continue;
    hadTerritory = true;
    territories.Remove(tile);
  }
  if (!notice.removeXys.empty()) Tell(player, home, notice);
  if (hadTerritory && IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_REMOVE_TERRITORY_NOTIFY,
                proto::RemoveTerritoryNotify{.unionId = unionId});
  }
}

// The leader puts the alliance's castle where the map's grid stood: an older castle moves there
// with its territory, the square of tiles around it. So much changes that a client looking at the
// map is asked to take its whole window again.
void PutUnionCastle(Player& player, const proto::PutUnionCastleOnMapReq& request) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0);
  Require(request.kingdom == kKingdom, RetCode::TROOPS_TARGET_KINGDOM_DIFF);
  Kingdom home(player);
  const auto alliance = home.Union(user->unionId);
  Require(alliance != nullptr);
  Require(
      HoldsAlliancePrivilege(player, player.Table<config::UnionPrivilegeIds>().CreateUnionCastleId),
      RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // The old castle's own tiles may be taken again.
  auto& castles = home.Kept<proto::WorldUnionCastle>();
  std::optional<proto::WorldUnionCastle> old;
  for (const auto& castle : castles.All()) {
    if (castle->unionId == user->unionId) old = *castle;
  }
  // A first castle needs an alliance grown enough; one that stands may move.
  if (!old) {
    const auto& rules = player.Table<config::Constants>();
    Require(alliance->power >= rules.CreateUnionCastleNeedPower, RetCode::UNION_POWER_SHORTAGE);
    Require(alliance->member >= rules.CreateUnionCastleNeedMember, RetCode::UNION_MEMBER_SHORTAGE);
  }
  for (const auto& castle : castles.All()) {
    if (castle->unionId == user->unionId) castles.Remove(castle);
  }
  const bool free = home.IsFree(request.xy, 2);
  if (old) castles.Add(*old);
  Require(free, RetCode::XY_UNAVAILABLE_FOR_UNION_CASTLE);
  RemoveAllianceCastle(player, home, user->unionId);
  const auto placed = home.Kept<proto::WorldUnionCastle>().Add(
      {.unionId = user->unionId,
       .level = std::max(1, alliance->unionCastleLevel),
       .xy = request.xy,
       .unionTag = alliance->tag,
       // A new castle has no commander until a member's troop in it takes the command.
       .commanderUid = old ? old->commanderUid : 0,
       .stateStartTime = player.Now(),
       .originHealth = player.Table<config::Constants>().UnionCastleHeatlh});
  // The player's own record of it, which the alliance's page follows to the castle.
  *player.One<proto::UnionCastle>() = proto::UnionCastle{.level = placed->level,
                                                         .xy = placed->xy,
                                                         .kingdom = request.kingdom,
                                                         .stateStartTime = placed->stateStartTime,
                                                         .originHealth = placed->originHealth,
                                                         .commanderUid = placed->commanderUid};
  constexpr int kReach = 4;
  const int x = TileX(request.xy), y = TileY(request.xy);
  for (int nx = x - kReach; nx <= x + kReach + 1; ++nx) {
    for (int ny = y - kReach; ny <= y + kReach + 1; ++ny) {
      if (nx < 1 || ny < 1 || nx > kMax || ny > kMax) continue;
      home.Kept<proto::WorldUnionTerritory>().Add({.unionId = user->unionId, .xy = Xy(nx, ny)});
    }
  }
  if (IsLive(player) && home.IsWatched()) player.Push(MsgId::ID_REFRESH_MAP_ELEMENTS_NOTIFY);
}

// The alliance takes its castle down: the castle and its territory leave the map, and the members
// are told.
void DestroyUnionCastle(Player& player, const proto::DestroyUnionCastleReq&) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0);
  Require(
      HoldsAlliancePrivilege(player, player.Table<config::UnionPrivilegeIds>().CreateUnionCastleId),
      RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Kingdom home(player);
  const auto castles = home.All<proto::WorldUnionCastle>();
  Require(std::ranges::any_of(
      castles, [&](const auto& castle) { return castle->unionId == user->unionId; }));
  RemoveAllianceCastle(player, home, user->unionId);
  player.One<proto::UnionCastle>()->xy = 0;
  if (IsLive(player)) player.Push(MsgId::ID_DESTROY_UNION_CASTLE_NOTIFY);
}

}  // namespace

bool ClashIsOpen(Player& player) {
  const auto& ids = player.Table<config::EventIds>();
  return std::ranges::any_of(player.All<proto::CommonEvent>(), [&ids](const auto& event) {
    return event->state == proto::CommonEvent::EventState::STATE_START &&
           (event->eid == ids.OneOnOneClashId || event->eid == ids.ThreeKingdomClashId ||
            event->eid == ids.FourKingdomClashId);
  });
}

bool AttendsClash(Player& player, const std::string& kingdom) {
  return ClashIsOpen(player) && (kingdom == kKingdom || kingdom == kNeighbourKingdom);
}

bool PortalIsOpen(Player& player, const std::string& kingdom) {
  if (kingdom == kKingdom) return player.Counter("kingdom/portal") != 0;
  // While a clash is open no city moves into a kingdom outside it, so its portal lets none through.
  if (ClashIsOpen(player) && !AttendsClash(player, kingdom)) return false;
  const bool evenDay = player.Now() / kDay % 2 == 0;
  if (kingdom == kNeighbourKingdom) return evenDay;
  if (kingdom == kFarKingdom) return !evenDay;
  return false;
}

// One kingdom teleport for a castle up to level 15 and one more for each five levels above, into
// any kingdom of the sandbox but the one the city stands in. A kingdom whose portal is open lets
// such a lord through for one, as long as he has not gone through a portal in its cool-down; for a
// lord who needs one anyway the portal makes no difference.
Immigration ImmigrationInto(Player& player, const std::string& kingdom) {
  Require(IsServedKingdom(kingdom) && kingdom != Kingdom::OfCity(player).Id(),
          RetCode::TROOPS_TARGET_KINGDOM_DIFF);
  const int usual = 1 + std::max(0, player.CastleLevel() - 11) / 5;
  const bool open = PortalIsOpen(player, kingdom);
  const bool cooling = player.Now() < player.One<proto::UserPersonalData>()->portalCoolDownEndTime;
  const bool through = open && usual > 1 && !cooling;
  return {.goods = through ? 1 : usual, .portal = through, .openPortal = open};
}

int ImmigrantGoods(Player& player, const std::string& kingdom) {
  return ImmigrationInto(player, kingdom).goods;
}

void TakeAllianceOffTheMap(Player& player, int64_t unionId) {
  Kingdom home(player);
  RemoveAllianceCastle(player, home, unionId);
}

void RegisterWorldMap(Feature& feature) {
  feature.On(MsgId::ID_GET_MAP_ELEMENTS, GetMapElements);
  feature.On(MsgId::ID_LEAVE_MAP, [](Player& player, const proto::LeaveMapReq& request) {
    if (IsKnown(player, request.kingdom)) Kingdom(player, request.kingdom).SetWatched(false);
  });
  feature.On(MsgId::ID_POSITION_USER, [](Player& player, const proto::PositionUserReq&) {
    auto city = player.One<proto::City>();
    if (city->xy == 0) city->xy = Xy(480, 520);
    if (city->kingdom.empty()) city->kingdom = kKingdom;
  });
  feature.On(MsgId::ID_TRANSFER, Transfer);
  feature.On(MsgId::ID_PUT_UNION_CASTLE_ON_MAP, PutUnionCastle);
  feature.On(MsgId::ID_DESTROY_UNION_CASTLE, DestroyUnionCastle);
  feature.OnTimer(kHuntTimer, HuntStep);
}

}  // namespace torvane::sandbox
