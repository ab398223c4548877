// What the world map's screens ask of it: the bookmarks and the search for the nearest elements of
// a kind and level, from the seeded kingdom.
#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/world.h"
#include "proto/alert.h"
#include "proto/city_records.h"
#include "proto/kingdom.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/report.h"
#include "proto/union_cooperation.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/marches.h"
#include "sandbox/features/world_map.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {

// Also what the scout's march pays (features/marches.cpp).
int32_t ScoutCrystal(Player& player, int32_t targetXy);

namespace {

// As many as the search steps through.
constexpr size_t kFound = 5;
// The price counts whole tiles only: a target 7.8 tiles away costs 100 + 7 * 10 = 170.
constexpr int32_t kScoutBase = 100, kScoutPerTile = 10;
constexpr int32_t kCampPower = 25000;
// The kinds that a search can name in mapType; for another value Search replies with an empty
// list.
constexpr int kMineType = 1, kMonsterType = 2, kBarbarianType = 3;

// Creating and editing a bookmark both pass through here before anything is stored. The length is
// counted in UTF-16 units, so a character above U+FFFF uses up two; a title exactly at the limit
// is accepted.
void CheckTitle(Player& player, const std::string& title) {
  Require(!title.empty(), RetCode::NAME_INVALID);
  Require(Utf16Length(title) <= player.Table<config::Constants>().MaxBookmarkTitleLength,
          RetCode::NAME_INVALID);
}

// Collects the tiles of matching elements around the player's own castle. It searches the city's
// kingdom even while the client shows another one, unlike the info requests below, which go
// through Shown.
proto::SearchNearbyElementResp Search(Player& player,
                                      const proto::SearchNearbyElementReq& request) {
  auto home = Kingdom::OfCity(player);
  const auto castle = home.PlayersCastle();
  Require(castle != nullptr, RetCode::CITY_NOT_EXIST);
  const int32_t from = castle->xy;
  std::vector<int32_t> found;
  const auto take = [&](int32_t xy) { found.push_back(xy); };
  if (request.mapType == kMineType) {
    for (const auto& mine : home.All<proto::WorldMine>()) {
      if (mine->level == request.level && mine->resourceId == request.resourceId &&
          mine->collectingUid == 0) {
        take(mine->xy);
      }
    }
  } else if (request.mapType == kMonsterType) {
    // Whether a monster is a normal one comes from its config row, found by mid. With
    // normalMonster false, only rows whose IsNormal is not 1 match.
    const auto& monsters = player.Table<config::Monster>();
    for (const auto& monster : home.All<proto::WorldMonster>()) {
      const auto& row = monsters[monster->mid];
      if (monster->level == request.level && (row->IsNormal == 1) == request.normalMonster) {
        take(monster->xy);
      }
    }
  } else if (request.mapType == kBarbarianType) {
    for (const auto& camp : home.All<proto::WorldBarbarian>()) {
      if (camp->level == request.level) take(camp->xy);
    }
  }
  // The sort has to come before the cut, or the reply would hold the first five in map order
  // instead of the nearest five. Tiles at the same distance keep the order in which they were
  // found. Of 8 matches the farthest 3 are dropped.
  std::ranges::stable_sort(found, {}, [from](int32_t xy) { return Distance(from, xy); });
  if (found.size() > kFound) found.resize(kFound);
  return {.xys = found};
}

// The kingdom whose map the client shows, where the element it asks about was tapped; the city's
// kingdom while it shows none.
Kingdom Shown(Player& player) {
  const auto& watched = player.Note("kingdom/watched");
  return watched.empty() ? Kingdom::OfCity(player) : Kingdom(player, watched);
}

// Walks the kingdom's elements of one type until the id matches. An id that is no longer on the
// map ends in a refusal, so callers use the result without a check of their own.
template <class T>
Ptr<T> ById(Kingdom& kingdom, int64_t id) {
  for (const auto& one : kingdom.All<T>()) {
    if (one->id == id) return one;
  }
  Refuse(RetCode::FAIL);
}

proto::MineInfoResp MineInfo(Player& player, const proto::MineInfoReq& request) {
  auto home = Shown(player);
  const auto mine = ById<proto::WorldMine>(home, request.mineId);
  proto::MineInfo info{.id = mine->id,
                       .resourceId = mine->resourceId,
                       .level = mine->level,
                       .kingdom = home.Id(),
                       .xy = mine->xy,
                       .collecting = mine->collectingUid != 0,
                       .name = mine->name,
                       .unionTag = mine->tag,
                       .troopsStartTime = mine->startTime,
                       .collectedNumber = mine->collectedNumber,
                       .collectSpeed = mine->collectSpeed,
                       .carry = mine->carry};
  if (mine->collectingUid != 0) {
    // The player's own troops count only when the player is the collector; otherwise a troop
    // merely heading for the same tile would be reported as the collecting one.
    for (const auto& troop : player.All<proto::Troops>()) {
      if (troop->targetXy == mine->xy && mine->collectingUid == player.Uid())
        info.troopsId = troop->id;
    }
    // Troops on the kingdom's map are matched by tile and collector. This loop runs second, so a
    // match here replaces an id found among the player's own troops.
    for (const auto& troop : home.Kept<proto::MarchingTroops>().All()) {
      if (troop->targetXy == mine->xy && troop->uid == mine->collectingUid) {
        info.troopsId = troop->id;
        // A carry already on the mine's record wins; only a zero is filled in, with the troop's
        // number of soldiers.
        if (info.carry == 0) info.carry = troop->soldierNumber;
      }
    }
  }
  return {.mineInfo = MakePtr(info)};
}

// Place, level and lost health belong to the monster on the shown map, while the hunt combo and
// its time are asked for this player and this monster together.
proto::MonsterInfoResp MonsterInfo(Player& player, const proto::MonsterInfoReq& request) {
  auto home = Shown(player);
  const auto monster = ById<proto::WorldMonster>(home, request.monsterId);
  return {.monsterInfo = MakePtr(proto::MonsterInfo{.id = monster->id,
                                                    .xy = monster->xy,
                                                    .kingdom = home.Id(),
                                                    .mid = monster->mid,
                                                    .level = monster->level,
                                                    .loseHealth = monster->loseHealth,
                                                    .huntTimes = HuntCombo(player, monster->id),
                                                    .time = HuntComboTime(player, monster->id)})};
}

// Power follows from the level alone: a camp of level 4 shows 4 * 25000 = 100000.
proto::BarbarianInfoResp BarbarianInfo(Player& player, const proto::BarbarianInfoReq& request) {
  auto home = Shown(player);
  const auto camp = ById<proto::WorldBarbarian>(home, request.barbarianId);
  return {.barbarianInfo = MakePtr(proto::BarbarianInfo{.id = camp->id,
                                                        .level = camp->level,
                                                        .kingdom = home.Id(),
                                                        .xy = camp->xy,
                                                        .power = camp->level * kCampPower})};
}

// What the watchtower learns of a march on the player: all of it, as a tower at its height would.
proto::GetAlertDetailResp AlertDetail(Player& player, const proto::GetAlertDetailReq& request) {
  Kingdom home(player);
  const auto troop = home.Kept<proto::MarchingTroops>().Find(request.troopId);
  Require(static_cast<bool>(troop), RetCode::FAIL);
  using Type = proto::GetAlertDetailResp::AlertType;
  using Task = proto::MarchingTroops::TroopTask;
  // Scouting and transport have alert types of their own; a march with another task is shown as an
  // attack.
  proto::GetAlertDetailResp reply{.type = troop->task == Task::TASK_SCOUT       ? Type::SCOUT
                                          : troop->task == Task::TASK_TRANSPORT ? Type::TRANSPORT
                                                                                : Type::ATTACK,
                                  .targetXY = troop->targetXy,
                                  .XY = troop->xy,
                                  .uid = troop->uid,
                                  .userName = troop->name,
                                  .unionTag = troop->unionTag,
                                  .accurate = true};
  if (const auto lord = home.Lord(troop->uid)) {
    reply.leader = lord->leader;
    reply.unionId = lord->unionId;
  }
  // Ids and numbers take turns in the list, so "13000001,4000,13000002,2000" gives two entries.
  // Testing i + 1 keeps a last id without a number from reading past the end, and a number that
  // does not parse counts as 0.
  const auto parts = Split(troop->soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    reply.soldiers.push_back(MakePtr(proto::GetAlertDetailResp::SoldierInfo{
        .sid = parts[i], .number = static_cast<int32_t>(ParseLong(parts[i + 1]).value_or(0))}));
  }
  reply.showDragon = !troop->gid.empty();
  reply.dragonId = troop->gid;
  return reply;
}

// A scout costs more the farther it goes.
proto::ScoutNeedCrystalResp ScoutCost(Player& player, const proto::ScoutNeedCrystalReq& request) {
  return {.crystal = ScoutCrystal(player, request.targetXy)};
}

}  // namespace

// Both the quote in ScoutCost and the march's payment come from here, so a change to the formula
// moves them together. A tile outside the map is refused before a distance is worked out.
int32_t ScoutCrystal(Player& player, int32_t targetXy) {
  Require(targetXy >= 0 && targetXy < kMapSide * kMapSide);
  const auto castle = Kingdom::OfCity(player).PlayersCastle();
  Require(castle != nullptr, RetCode::CITY_NOT_EXIST);
  const float tiles = Distance(castle->xy, targetXy);
  return kScoutBase + static_cast<int32_t>(tiles) * kScoutPerTile;
}

namespace {

// An alliance castle's garrison: its commander and two more of its alliance's lords, then the
// player's own reinforcements.
constexpr int kResidentsInCastle = 3;
constexpr const char* kResidentGarrison = "13000001,4000,13000002,2000";

// Looks the castle up by its alliance, not by an id of its own, and refuses the request when that
// alliance has none here.
Ptr<proto::WorldUnionCastle> CastleOf(Kingdom& kingdom, int64_t unionId) {
  for (const auto& castle : kingdom.All<proto::WorldUnionCastle>()) {
    if (castle->unionId == unionId) return castle;
  }
  Refuse(RetCode::FAIL);
}

// The castle's screen and the reinforcement count both use this list, so they agree on who stands
// inside. Resident troops are put together anew at each call, from the alliance's lords.
std::vector<Ptr<proto::TroopsData>> Garrison(Player& player, Kingdom& kingdom,
                                             const proto::WorldUnionCastle& castle) {
  std::vector<Ptr<proto::TroopsData>> troops;
  auto lords = kingdom.Members(castle.unionId);
  // Brings the commander to the front, so that the limit on residents cannot leave them out; the
  // other lords keep their order.
  std::ranges::stable_partition(
      lords, [&castle](const auto& lord) { return lord->uid == castle.commanderUid; });
  for (const auto& lord : lords) {
    // The player is passed over because their real troops are added after the loop; a resident
    // troop as well would show them twice. The limit holds for residents alone: three of them and
    // two reinforcements make five troops.
    if (lord->uid == player.Uid() || std::ssize(troops) >= kResidentsInCastle) continue;
    // Start and end are the same moment, as a staying troop has no march to progress through. The
    // lord's uid doubles as the troop's id.
    proto::TroopsData troop{.id = lord->uid,
                            .uid = lord->uid,
                            .name = lord->userName,
                            .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
                            .soldiers = kResidentGarrison,
                            .startTime = castle.stateStartTime,
                            .endTime = castle.stateStartTime,
                            .originalEndTime = castle.stateStartTime};
    // Only the commander's troop gets a hero. While the player commands the castle, no lord in
    // this loop reaches this point and the residents have none.
    if (lord->uid == castle.commanderUid) {
      troop.heros.push_back(MakePtr(proto::BHero{.isLeader = true,
                                                 .hid = lord->leader,
                                                 .quality = proto::BHero::HeroQuality::QUALITY_GOLD,
                                                 .star = 3,
                                                 .level = 30}));
    }
    troops.push_back(MakePtr(troop));
  }
  for (auto& own : OwnReinforcements(player, castle.xy)) troops.push_back(std::move(own));
  return troops;
}

proto::UnionCastleInfoResp UnionCastleInfo(Player& player,
                                           const proto::UnionCastleInfoReq& request) {
  Kingdom home(player);
  const auto castle = CastleOf(home, request.unionId);
  std::string name;
  for (const auto& alliance : home.Unions()) {
    if (alliance->unionId == castle->unionId) name = alliance->name;
  }
  // An example for occupyUnionId, with unionId 7 and commander 55: a stored 0 is sent as 7, and a
  // stored 9 as 9. Without a commander the 0 is sent as it stands.
  return {.unionCastleInfo = MakePtr(proto::UnionCastleInfo{
              .unionId = castle->unionId,
              .level = castle->level,
              .kingdom = home.Id(),
              .xy = castle->xy,
              .unionCastleState =
                  static_cast<proto::UnionCastleInfo::UnionCastleState>(castle->unionCastleState),
              .stateStartTime = castle->stateStartTime,
              .stateEndTime = castle->stateEndTime,
              .originHealth = castle->originHealth,
              .secondRate = castle->secondRate,
              .commanderUid = castle->commanderUid,
              .unionTag = castle->unionTag,
              .unionName = name,
              .troopsDatas = Garrison(player, home, *castle),
              // A commander's garrison is held by the owners unless another alliance holds it.
              .occupyUnionId = castle->occupyUnionId > 0 || castle->commanderUid < 1
                                   ? castle->occupyUnionId
                                   : castle->unionId})};
}

// How many soldiers and troops already stand in the castle, for the reinforcement's march limit.
proto::LoadUnionCastleReinforceResp CastleReinforce(
    Player& player, const proto::LoadUnionCastleReinforceReq& request) {
  Kingdom home(player);
  const auto castle = CastleOf(home, request.unionId);
  int soldiers = 0;
  const auto troops = Garrison(player, home, *castle);
  for (const auto& troop : troops) {
    const auto parts = Split(troop->soldiers, ',');
    // Numbers stand at the odd places of the list. Three residents and no reinforcements come to 3
    // * 6000 = 18000 soldiers in 3 troops.
    for (size_t i = 1; i < parts.size(); i += 2) soldiers += ParseInt(parts[i]).value_or(0);
  }
  return {.reinforce = soldiers, .reinforcePlayers = static_cast<int32_t>(troops.size())};
}

// A member whose troop stays in the castle takes over its command.
void ReplaceCommander(Player& player, const proto::ReplaceUnionCastleCommanderReq& request) {
  Kingdom home(player);
  const auto castle = CastleOf(home, request.unionId);
  Require(castle->commanderUid != player.Uid());
  const auto troops = player.All<proto::Troops>();
  Require(std::ranges::any_of(troops,
                              [&castle](const auto& troop) {
                                // One and the same troop must meet all three conditions; a
                                // reinforcement still on its way to the castle does not qualify.
                                return troop->task == proto::Troops::TroopTask::TASK_REINFORCE &&
                                       troop->targetXy == castle->xy &&
                                       troop->state == proto::Troops::TroopState::STATE_STAY;
                              }),
          RetCode::TROOPS_NOT_EXIST);
  // Garrison and UnionCastleInfo read this uid at the next request, so the player's command shows
  // there without further steps.
  castle->commanderUid = player.Uid();
}

// The alliance's shovel, or diamonds for one, clears a mine off the map.
void RemoveMine(Player& player, const proto::RemoveMineReq& request) {
  Kingdom home(player);
  const auto mine = home.Kept<proto::WorldMine>().Find(request.mineId);
  Require(mine != nullptr);
  // Tested before payment, so a mine under collection costs neither a shovel nor diamonds.
  Require(mine->collectingUid == 0, RetCode::FAIL);
  const auto& shovel = player.Table<config::GoodsIds>().UnionShovelId;
  // A shovel in stock is spent first, even when the client offered to buy one. Diamonds are taken
  // only if the request carries buyAndUse.
  if (player.Owned(shovel) >= 1) {
    player.Pay(shovel, 1);
  } else {
    Require(request.buyAndUse, RetCode::GOODS_SHORTAGE);
    // The first shop row that sells the shovel sets the price; without the break, a second row for
    // the same goods would charge again.
    for (const auto& row : player.Table<config::Shop>()) {
      if (row->GoodsId != shovel) continue;
      player.PayDiamonds(row->Price);
      break;
    }
  }
  const int32_t xy = mine->xy;
  home.Kept<proto::WorldMine>().Remove(mine);
  // The removal itself does not depend on this; only the push to the client does, since it
  // corrects a map being shown.
  if (home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.removeXys = {xy}, .kingdom = home.Id()});
  }
}

}  // namespace

// Ties each message id to its handler. Handlers that store client input check it first, so a
// refused request leaves the records as they were.
void RegisterWorldViews(Feature& feature) {
  feature.On(MsgId::ID_GET_IMMIGRANT_GOODS,
             [](Player& player, const proto::GetImmigrantGoodsReq& request) {
               const Immigration quote = ImmigrationInto(player, request.kingdom);
               return proto::GetImmigrantGoodsResp{
                   .number = quote.goods, .portal = quote.portal, .openPortal = quote.openPortal};
             });
  feature.On(MsgId::ID_UNION_CASTLE_INFO, UnionCastleInfo);
  feature.On(MsgId::ID_LOAD_UNION_CASTLE_REINFORCE, CastleReinforce);
  feature.On(MsgId::ID_REPLACE_UNION_CASTLE_COMMANDER, ReplaceCommander);
  feature.On(MsgId::ID_REMOVE_MINE, RemoveMine);
  feature.On(MsgId::ID_CREATE_BOOKMARK, [](Player& player,
                                           const proto::CreateBookmarkReq& request) {
    // Strictly less, because the new bookmark still has to fit: with a limit of 50, a player with
    // 49 may add one and a player with 50 may not.
    Require(static_cast<int>(player.All<proto::Bookmark>().size()) <
            player.Table<config::Constants>().MaxBookmarkNumber);
    CheckTitle(player, request.title);
    Require(request.xy >= 0 && request.xy < kMapSide * kMapSide);
    player.Add(proto::Bookmark{.id = 0,
                               .title = request.title,
                               .kingdom = request.kingdom,
                               .xy = request.xy,
                               .type = static_cast<proto::Bookmark::BookmarkType>(request.type)});
  });
  // Only the title and the type can change; kingdom and tile stay as they were when the bookmark
  // was created.
  feature.On(MsgId::ID_EDIT_BOOKMARK, [](Player& player, const proto::EditBookmarkReq& request) {
    CheckTitle(player, request.title);
    const auto bookmark = player.Get<proto::Bookmark>(request.bookmarkId);
    bookmark->title = request.title;
    bookmark->type = static_cast<proto::Bookmark::BookmarkType>(request.type);
  });
  feature.On(MsgId::ID_DELETE_BOOKMARK,
             [](Player& player, const proto::DeleteBookmarkReq& request) {
               player.Remove(player.Get<proto::Bookmark>(request.bookmarkId));
             });
  feature.On(MsgId::ID_SEARCH_NEARBY_ELEMENT, Search);
  feature.On(MsgId::ID_MINE_INFO, MineInfo);
  feature.On(MsgId::ID_MONSTER_INFO, MonsterInfo);
  feature.On(MsgId::ID_BARBARIAN_INFO, BarbarianInfo);
  feature.On(MsgId::ID_SCOUT_NEED_CRYSTAL, ScoutCost);
  feature.On(MsgId::ID_GET_ALERT_DETAIL, AlertDetail);
  feature.On(MsgId::ID_SET_ALERT_FILTER,
             [](Player& player, const proto::SetAlertFilterReq& request) {
               Require(request.soldierNumber >= 0);
               const auto filter = player.One<proto::AlertFilter>();
               filter->scout = request.scout;
               filter->soldierNumber = request.soldierNumber;
             });
}

}  // namespace torvane::sandbox
