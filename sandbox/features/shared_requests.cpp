// The requests that many screens send, answered once for all of them: players' cards, the
// kingdom's rankings, an alliance's members, the endless trial's targets, sending back a
// reinforcement and fusing goods. The residents of the kingdom (kingdom.h) are the other players.
#include <algorithm>

#include "base/text.h"

#include "config/tables/items.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/map.h"
#include "proto/rally.h"
#include "proto/rank.h"
#include "proto/shop.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/features/arena.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using RankType = proto::GetRankListReq::RankType;
using Troop = proto::MarchingTroops;

// The rankings of lords and of alliances are cut to this length after sorting, so the cut drops
// the weakest entries.
constexpr size_t kRankLength = 100;

// The player as the other players see them.
proto::UserInfo PlayersCard(Player& player) {
  // The card is put together afresh from several of the player's own records, so it shows changes
  // at the next request without a stored copy to keep in step.
  const auto user = player.One<proto::User>();
  const auto city = player.One<proto::City>();
  proto::UserInfo card{.uid = player.Uid(),
                       .userName = user->name,
                       .leader = player.One<proto::UserRole>()->leader,
                       .level = user->level,
                       .xy = city->xy,
                       .power = player.One<proto::UserPower>()->power,
                       .online = true,
                       .kingdom = city->kingdom,
                       .nobility = user->nobility,
                       .vipLevel = user->vipLevel,
                       .unionId = user->unionId,
                       .userKingdom = user->kingdom,
                       .castleLevel = std::max(1, player.CastleLevel())};
  card.unionPos = static_cast<proto::UserInfo::UnionPos>(user->unionPos);
  card.unionOfficer = static_cast<proto::UserInfo::UnionOfficer>(user->unionOfficer);
  // The alliance is looked up in the home kingdom. If it isn't found there, the card keeps its
  // `unionId` but gets neither tag nor name.
  if (const auto alliance = Kingdom(player).Union(user->unionId)) {
    card.unionTag = alliance->tag;
    card.unionName = alliance->name;
  }
  // What others see of the lord: his worn armour, his kills and his titles.
  for (const auto& piece : player.All<proto::Armor>()) {
    if (piece->using_) card.armors.push_back(piece);
  }
  card.troopsKilled = player.One<proto::UserDataStatistics>()->troopsKilled;
  for (const auto& title : player.All<proto::UserVassalTitle>()) {
    card.vassalTitleIds.push_back(title->tid);
  }
  return card;
}

// Anyone's card: the player's, or a resident's of any kingdom.
std::optional<proto::UserInfo> AnyonesCard(Player& player, int64_t uid) {
  // The player comes first because his card is built from his own records, while the residents'
  // cards come from the kingdoms' lords. An id found in neither gives an empty optional, and the
  // callers decide what that means.
  if (uid == player.Uid()) return PlayersCard(player);
  for (const char* id : kKingdoms) {
    if (const auto lord = Kingdom(player, id).Lord(uid)) return CardOf(*lord);
  }
  return std::nullopt;
}

// A single unknown id fails the whole request here, unlike in LoadUsersInfo, where it just
// shortens the list.
proto::LoadUserInfoResp LoadUserInfo(Player& player, const proto::LoadUserInfoReq& request) {
  const auto card = AnyonesCard(player, request.searchUid);
  Require(card.has_value(), RetCode::USER_NOT_EXIST);
  return {.userInfo = MakePtr(*card)};
}

// Those who are not found are left out.
proto::LoadUsersInfoResp LoadUsersInfo(Player& player, const proto::LoadUsersInfoReq& request) {
  proto::LoadUsersInfoResp reply;
  for (const int64_t uid : request.searchUids) {
    if (auto card = AnyonesCard(player, uid)) {
      // The mark is set only when the request asks for it and the distance to the player's city is
      // above 50: at exactly 50 a lord is still near.
      card->faraway = request.isFaraway && Distance(card->xy, player.One<proto::City>()->xy) > 50;
      reply.userInfos.push_back(MakePtr(*card));
    }
  }
  return reply;
}

// Three independent flags are read from the type: what to sort by, which kingdoms to gather and
// whether to list alliances or lords. KILL_UNION_ALL sets all three; a type that sets none, other
// than the colosseum's, ranks the home kingdom's lords by power.
proto::GetRankListResp GetRankList(Player& player, const proto::GetRankListReq& request) {
  const auto type = request.rankType;
  const bool byKills = type == RankType::KILL_SERVER || type == RankType::KILL_ALL ||
                       type == RankType::KILL_UNION_SERVER || type == RankType::KILL_UNION_ALL;
  const bool everyKingdom = type == RankType::POWER_ALL || type == RankType::KILL_ALL ||
                            type == RankType::POWER_UNION_ALL || type == RankType::KILL_UNION_ALL;
  const bool alliances = type == RankType::POWER_UNION_SERVER ||
                         type == RankType::KILL_UNION_SERVER || type == RankType::POWER_UNION_ALL ||
                         type == RankType::KILL_UNION_ALL;
  // The arena keeps its own ranking, so this type leaves before the kingdoms are read, and its
  // reply carries neither `userInfos` nor `myRank`.
  if (type == RankType::COLOSSEUM_SERVER) return {.colosseumUserInfos = ArenaRanking(player)};

  std::vector<const char*> kingdoms = {kKingdom};
  if (everyKingdom) kingdoms.assign(kKingdoms.begin(), kKingdoms.end());
  proto::GetRankListResp reply;
  if (alliances) {
    for (const char* id : kingdoms) {
      for (const auto& alliance : Kingdom(player, id).Unions())
        reply.unionInfos.push_back(alliance);
    }
    // With std::greater the highest value comes first. The stable sort leaves alliances with equal
    // values in the order in which they were gathered.
    std::ranges::stable_sort(reply.unionInfos, std::greater{}, [&](const auto& alliance) {
      return byKills ? alliance->troopsKilled : alliance->power;
    });
    if (reply.unionInfos.size() > kRankLength) reply.unionInfos.resize(kRankLength);
    return reply;
  }
  // The player is added before the residents, so the stable sort puts him ahead of those who have
  // the same power or kills. He must be in the list for the search for his rank below.
  reply.userInfos.push_back(MakePtr(PlayersCard(player)));
  for (const char* id : kingdoms) {
    for (const auto& lord : Kingdom(player, id).Lords()) {
      reply.userInfos.push_back(MakePtr(CardOf(*lord)));
    }
  }
  std::ranges::stable_sort(reply.userInfos, std::greater{}, [&](const auto& lord) {
    return byKills ? lord->troopsKilled : lord->power;
  });
  // His place is taken after sorting but before the cut, and counted from 1. A player at index 139
  // gets rank 140, although the list sent holds 100 lords and he is not among them.
  const auto mine = std::ranges::find(reply.userInfos, player.Uid(), &proto::UserInfo::uid);
  reply.myRank = static_cast<int32_t>(mine - reply.userInfos.begin()) + 1;
  if (reply.userInfos.size() > kRankLength) reply.userInfos.resize(kRankLength);
  return reply;
}

proto::LoadUnionMembersResp LoadUnionMembers(Player& player,
                                             const proto::LoadUnionMembersReq& request) {
  // An id of 0 or less stands for the player's own alliance. The id is then looked up in the home
  // kingdom, so an alliance from elsewhere ends in UNION_NOT_EXIST.
  const int64_t unionId =
      request.unionId > 0 ? request.unionId : player.One<proto::User>()->unionId;
  Kingdom home(player);
  Require(home.Union(unionId) != nullptr, RetCode::UNION_NOT_EXIST);
  proto::LoadUnionMembersResp reply;
  const int32_t city = player.One<proto::City>()->xy;
  for (const auto& lord : home.Members(unionId)) {
    auto card = MakePtr(CardOf(*lord));
    card->faraway = request.isFaraway && Distance(card->xy, city) > 50;
    reply.userInfos.push_back(card);
  }
  // The members read above are residents, so the player's own card is added separately, at the
  // end, when the list is that of his alliance. It gets no distance mark.
  if (player.One<proto::User>()->unionId == unionId) {
    reply.userInfos.push_back(MakePtr(PlayersCard(player)));
  }
  return reply;
}

// Points are derived from the alliance's power, divided by 1000. The sort compares these points
// and not the power itself, so alliances with equal points stay in the order of the kingdom's
// list.
proto::GetUnionFestGroupRankResp GetUnionFestGroupRank(Player& player) {
  proto::GetUnionFestGroupRankResp reply;
  for (const auto& alliance : Kingdom(player).Unions()) {
    reply.rankUnions.push_back(MakePtr(proto::RankUnion{.unionId = alliance->unionId,
                                                        .kingdom = alliance->kingdom,
                                                        .tag = alliance->tag,
                                                        .name = alliance->name,
                                                        .point = alliance->power / 1000}));
  }
  std::ranges::stable_sort(reply.rankUnions, std::greater{}, &proto::RankUnion::point);
  return reply;
}

proto::GetEndlessTrialInfoResp GetEndlessTrialInfo(Player& player,
                                                   const proto::GetEndlessTrialInfoReq& request) {
  // An empty name means the home kingdom. The name is checked before a Kingdom is made from it, so
  // a request for an unserved one fails first.
  const std::string id = request.kingdom.empty() ? kKingdom : request.kingdom;
  Require(IsServedKingdom(id), RetCode::FAIL);
  proto::GetEndlessTrialInfoResp reply;
  for (const auto& trial : Kingdom(player, id).All<proto::WorldTrial>()) {
    reply.xys.push_back(trial->xy);
  }
  return reply;
}

// A resident's troop that reinforces the player's city, or that joined the player's rally, goes
// home.
void SendBackReinforceTroops(Player& player, const proto::SendBackReinforceTroopsReq& request) {
  // One quartered in the player's embassy.
  if (const auto quartered = player.Find<proto::TargetTroops>(request.troopId)) {
    // The troop is looked for in three places in turn: the embassy, the player's rallies, then the
    // kingdom's marching troops. The first place that has it settles the request.
    return player.Remove(quartered);
  }
  for (const auto& rally : player.All<proto::RallyTask>()) {
    // Each rally's troops are kept on a shelf of their own, named after the rally's id, for
    // example "rally/7".
    auto& members = player.Kept<proto::TroopsData>("rally/" + std::to_string(rally->id));
    const auto troop = members.Find(request.troopId);
    if (!troop) continue;
    // The player's own troop can't be sent home from his rally, and nobody can be sent home once
    // the rally is marching.
    Require(troop->uid != player.Uid() && rally->state != proto::RallyTask::RallyState::STATE_MARCH,
            RetCode::TROOPS_NOT_EXIST);
    int count = 0;
    // The soldiers are a comma-separated text in which every second part is a number: "a,100,b,50"
    // gives 100 + 50 = 150. A part that does not parse counts as 0.
    const auto parts = Split(troop->soldiers, ',');
    for (size_t i = 1; i < parts.size(); i += 2) count += ParseInt(parts[i]).value_or(0);
    // The rally's counters are kept beside its troops, so they must go down together with the
    // removal, or the rally would still count soldiers and a lord who have left.
    rally->usedTroopsNum -= count;
    --rally->respondNumber;
    members.Remove(troop);
    return player.Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                       proto::RallyReinforceTroopsNotify{.rallyId = rally->id});
  }
  Kingdom home(player);
  // Finding the id is not enough: the troop must be on a reinforcement and bound for the player's
  // city. Without these conditions the request could remove some other march of the kingdom.
  const auto troop = home.Kept<Troop>().Find(request.troopId);
  Require(troop && troop->task == Troop::TroopTask::TASK_REINFORCE &&
              troop->targetXy == player.One<proto::City>()->xy,
          RetCode::TROOPS_NOT_EXIST);
  home.Kept<Troop>().Remove(troop);
}

// What stands on some tiles, for the screens that name a target: the rallies, their details.
proto::GetPureMapElementsResp GetPureMapElements(Player& player,
                                                 const proto::GetPureMapElementsReq& request) {
  const std::string kingdom = request.kingdom.empty() ? std::string(kKingdom) : request.kingdom;
  Require(IsServedKingdom(kingdom));
  // The kingdom gathers what stands on the asked tiles in one call; the reply then only sorts it
  // into its lists by kind.
  const MapElements seen = Kingdom(player, kingdom).On(request.xys);
  return {.worldCastles = seen.castles,
          .worldMines = seen.mines,
          .worldMonsters = seen.monsters,
          .worldBarbarians = seen.barbarians,
          .worldTreasures = seen.treasures,
          .worldOccupyTroops = seen.occupyTroops,
          .worldUnionCastles = seen.unionCastles,
          .worldVortexs = seen.vortexes,
          .worldTemples = seen.temples,
          .worldTrials = seen.trials};
}

}  // namespace

// Goods of the use "fuseThing", fused in the bag or, for fear keys, from the jungle's difficulty.
void FuseThing(Player& player, const proto::FuseThingReq& request) {
  // The request names the stack's record id, not the kind of goods; the kind, `gid`, is read from
  // the stack and picks the fusing row.
  const auto stack = player.Find<proto::Goods>(request.goodsId);
  Require(stack != nullptr, RetCode::GOODS_SHORTAGE);
  const auto row = player.Table<config::GoodsFuseThing>().Find(stack->gid);
  // Both numbers must be positive, since a zero or negative one would make the price below zero or
  // nothing.
  Require(row != nullptr && row->NeedNumber > 0 && request.fuseNumber > 0);
  // Widening before the multiplication keeps a large request from overflowing: 100,000 × 30,000 is
  // 3,000,000,000, more than 32 bits hold. With NeedNumber 5, FuseThingNumber 2 and a request for
  // 3, the player pays 15 and gets 6.
  const int64_t need = int64_t{row->NeedNumber} * request.fuseNumber;
  Require(stack->number >= need, RetCode::GOODS_SHORTAGE);
  const std::string made = row->FuseThingId;
  player.Pay(stack->gid, need);
  player.Give(made, int64_t{row->FuseThingNumber} * request.fuseNumber);
}

// Handlers may return a reply or nothing, and may leave out the request when they need no fields
// of it, as GetUnionFestGroupRank does. FuseThing stands outside the unnamed namespace, so other
// source files can call it too.
void RegisterSharedRequests(Feature& feature) {
  feature.On(MsgId::ID_FUSE_THING, FuseThing);
  feature.On(MsgId::ID_LOAD_USER_INFO, LoadUserInfo);
  feature.On(MsgId::ID_LOAD_USERS_INFO, LoadUsersInfo);
  feature.On(MsgId::ID_GET_RANK_LIST, GetRankList);
  feature.On(MsgId::ID_LOAD_UNION_MEMBERS, LoadUnionMembers);
  feature.On(MsgId::ID_GET_UNION_FEST_GROUP_RANK, GetUnionFestGroupRank);
  feature.On(MsgId::ID_GET_ENDLESS_TRIAL_INFO, GetEndlessTrialInfo);
  feature.On(MsgId::ID_SEND_BACK_REINFORCE_TROOPS, SendBackReinforceTroops);
  feature.On(MsgId::ID_GET_PURE_MAP_ELEMENTS, GetPureMapElements);
}

}  // namespace torvane::sandbox
