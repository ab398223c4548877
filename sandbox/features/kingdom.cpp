// The kingdom: the capital temple, which the player holds as king while it is protected, the titles
// he hands out to the lords of the kingdom, his decrees and largess, the worship of king and queen,
// the chronicles, the list of kingdoms and their titles; the lord's nobility; and the prison, where
// a lord of the rival alliance sits captured by the player.
#include <algorithm>

#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "proto/account.h"
#include "proto/event_records.h"
#include "proto/kingdom.h"
#include "proto/kingdom_records.h"
#include "proto/lord.h"
#include "proto/map.h"
#include "proto/map_details.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/world_map.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using PrisonerState = proto::Prisoner::PrisonerState;
using TempleState = proto::WorldTemple::TempleState;

// VassalHolders builds its keys with the same "kingdom/titles/" start, so no kingdom may have the
// id "world", or its holders would mix with the world's.
constexpr const char* kWorldTitles = "kingdom/titles/world";
constexpr const char* kKingdomTitles = "kingdom/kingdom-titles";
constexpr const char* kLargess = "kingdom/largess";
constexpr const char* kGarrison = "kingdom/garrison";
// TurnTempleState swaps these two spans for ever: two days of protection, then three hours of war.
constexpr int32_t kProtection = 2 * kDay;
constexpr int32_t kWar = 3 * kHour;
// How long a prisoner may be executed before PrisonerStateEnds lets him go.
constexpr int32_t kHeldAfterWaiting = kDay;
constexpr int32_t kTitleReign = 7 * kDay;
constexpr int kMaxGarrisonPlayers = 10;
// TempleTroops reports this figure to the client; the players' limit above is also enforced, in
// ReinforceTemple.
constexpr int kMaxGarrisonSoldiers = 600'000;
// The world's battlefield, which the list of kingdoms shows beside the two around the player.
constexpr const char* kWorldBattleName = "The Realm Between";

Shelf<proto::KingdomTitlesData>& VassalHolders(Player& player, const std::string& kingdom) {
  return player.Kept<proto::KingdomTitlesData>("kingdom/titles/" + kingdom);
}

Shelf<proto::RankPerson>& Chronicles(Player& player, const std::string& tid) {
  return player.Kept<proto::RankPerson>("kingdom/chronicles/" + tid);
}

const config::TempleIds& Temples(Player& player) { return player.Table<config::TempleIds>(); }
const config::VassalTitleIds& Titles(Player& player) {
  return player.Table<config::VassalTitleIds>();
}

// Looks by the tid of the temple table, not by the id of the map element, and in the player's own
// kingdom alone. Null when the map has no such temple, so callers of this and of Capital must
// check.
Ptr<proto::WorldTemple> TempleOf(Player& player, const std::string& tid) {
  for (const auto& temple : Kingdom(player).All<proto::WorldTemple>()) {
    if (temple->tid == tid) return temple;
  }
  return nullptr;
}

Ptr<proto::WorldTemple> Capital(Player& player) {
  return TempleOf(player, Temples(player).CapitalTempleId);
}

// Asks the player's own title records, not the shelves of holders. CrownThePlayer writes both for
// king and emperor, and the two must agree, or he would be shown with a title he cannot use.
bool HoldsTitle(Player& player, const std::string& tid) {
  return static_cast<bool>(player.Find(&proto::UserVassalTitle::tid, tid));
}

bool IsKing(Player& player) { return HoldsTitle(player, Titles(player).KingId); }

bool CapitalProtected(Player& player) {
  const auto capital = Capital(player);
  return capital && capital->templeState == TempleState::STATE_PROTECTED;
}

// Two conditions guard the king's acts: he must hold the title, and the capital must be protected.
// During the hours of war titles, decrees, largess and announcements are all refused.
void RequireKing(Player& player) {
  Require(IsKing(player), RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
  Require(CapitalProtected(player), RetCode::TEMPLE_PROTECTED);
}

std::string UnionTagOf(Player& player, int64_t unionId) {
  // A player in no alliance, or in one the kingdom does not know, gets an empty tag.
  const auto alliance = Kingdom(player).Union(unionId);
  return alliance ? alliance->tag : "";
}

// A holder's row, from the player or a resident.
proto::KingdomTitlesData HolderRow(Player& player, const std::string& tid, int64_t uid) {
  // The player's row is drawn from his own records, a resident's from his lord's card. A uid that
  // is neither is refused, so callers that must not fail check it first, as AsTheyAreNow does.
  if (uid == player.Uid()) {
    const auto user = player.One<proto::User>();
    const auto role = player.One<proto::UserRole>();
    return {.tid = tid,
            .uid = uid,
            .userName = user->name,
            .unionTag = UnionTagOf(player, user->unionId),
            .userKingdom = user->kingdom,
            .leader = role->leader,
            .profileFrame = role->profileFrame};
  }
  const auto lord = Kingdom(player).Lord(uid);
  Require(lord != nullptr, RetCode::USER_NOT_EXIST);
  return {.tid = tid,
          .uid = uid,
          .userName = lord->userName,
          .unionTag = lord->unionTag,
          .userKingdom = lord->userKingdom.empty() ? kKingdom : lord->userKingdom,
          .leader = lord->leader,
          .lockedFigure = lord->lockedFigure,
          .profileFrame = lord->profileFrame};
}

// The title on the lord's card goes with the holder's row.
void SetTitleOnCard(Player& player, int64_t uid, const std::string& tid, bool held) {
  const auto lord = Kingdom(player).Lord(uid);
  if (!lord) return;
  auto& titles = lord->vassalTitleIds;
  // The title is taken off before it may be added, so awarding it again does not list it twice on
  // the card.
  std::erase(titles, tid);
  if (held) titles.push_back(tid);
}

bool IsWorldTitle(Player& player, const std::string& tid) {
  const auto title = player.Table<config::VassalTitle>().Find(tid);
  // A tid missing from the table counts as no world title. AwardTitle then takes it down the
  // king's path, where its check for a known title refuses it.
  return title && title->OwnerTemple == Temples(player).WorldCapitalTempleId;
}

// The world's titles are one set for every kingdom; the capital's are the kingdom's own.
Shelf<proto::KingdomTitlesData>& HoldersOf(Player& player, const std::string& tid) {
  return IsWorldTitle(player, tid) ? player.Kept<proto::KingdomTitlesData>(kWorldTitles)
                                   : VassalHolders(player, kKingdom);
}

// Makes the award without asking who gives it or whether the title is free; AwardTitle checks that
// beforehand. HolderRow comes first, so an unknown uid is refused before the shelf or the card has
// changed.
void Award(Player& player, const std::string& tid, int64_t uid) {
  HoldersOf(player, tid).Add(HolderRow(player, tid, uid));
  SetTitleOnCard(player, uid, tid, true);
}

Ptr<proto::KingdomTitlesData> HolderOf(Player& player, const std::string& tid) {
  return HoldersOf(player, tid).Find(&proto::KingdomTitlesData::tid, tid);
}

// AwardKingdomTitle relies on an empty name to refuse a kingdom. The battlefield has a name of its
// own here, so it has to be ruled out there by a separate test.
std::string KingdomName(Player& player, const std::string& kingdom) {
  if (kingdom == player.Table<config::Constants>().WorldBattleKingdom) return kWorldBattleName;
  return std::string(ServedKingdomName(kingdom));
}

void PushTemple(Player& player, const Ptr<proto::WorldTemple>& temple) {
  Kingdom home(player);
  // The change is sent to a live player whose kingdom's map is being watched; otherwise nothing is
  // pushed, though the temple itself has already changed.
  if (!IsLive(player) || !home.IsWatched()) return;
  proto::MapElementNotify notify{.kingdom = home.Id()};
  notify.worldTemples.push_back(temple);
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
}

// Seeding, once the kingdom is made: the player is crowned, some residents hold titles, a rival
// lord sits in the prison and former kings fill the chronicles.

void CrownThePlayer(Player& player) {
  const auto capital = Capital(player);
  if (!capital) return;
  const auto user = player.One<proto::User>();
  Kingdom home(player);
  const auto alliance = home.PlayersUnion();
  const int32_t now = player.Now();
  capital->templeState = TempleState::STATE_PROTECTED;
  // The timer started below uses this same moment, so the end shown to the client is when
  // TurnTempleState runs.
  capital->stateEndTime = now + kProtection;
  capital->commanderUid = player.Uid();
  capital->commanderKingdom = user->kingdom;
  capital->commanderName = user->name;
  // His own alliance holds it, if he is in one; the neighbours' titles are handed out below.
  home.HoldPlayersTemples();
  // The crown is written twice: this record gives the player his powers through IsKing, and the
  // row added by Award shows him among the holders.
  player.Ensure(&proto::UserVassalTitle::tid, Titles(player).KingId);
  Award(player, Titles(player).KingId, player.Uid());
  // The player's alliance also holds the Hall of the World, so he is the emperor too: he gives the
  // world's titles and the kingdoms' titles.
  Kingdom battlefield(player, player.Table<config::Constants>().WorldBattleKingdom);
  // All temples of the battlefield get the player as commander.
  for (const auto& temple : battlefield.All<proto::WorldTemple>()) {
    temple->commanderUid = player.Uid();
    temple->commanderKingdom = user->kingdom;
    temple->commanderName = user->name;
  }
  battlefield.HoldPlayersTemples();
  player.Ensure(&proto::UserVassalTitle::tid, Titles(player).EmperorId);
  Award(player, Titles(player).EmperorId, player.Uid());
  // Filed under the temple's element id, which TurnTempleState receives back and looks the temple
  // up by.
  player.StartTimer("temple-state", capital->id, capital->stateEndTime);

  // Titles among the player's allies; the rival leader holds the world's regency.
  if (alliance) {
    const auto allies = home.Members(alliance->unionId);
    const std::array<std::string, 2> given{Titles(player).QueenId, "66000004"};
    // The first member is passed over: the queen's title goes to allies[1] and the other to
    // allies[2]. An alliance of two members therefore gets a queen and nothing more.
    for (size_t i = 0; i < given.size() && i + 1 < allies.size(); ++i) {
      // A title id that the table lacks is skipped, as HoldersOf would otherwise file it with the
      // kingdom's titles.
      if (player.Table<config::VassalTitle>().Contains(given[i])) {
        Award(player, given[i], allies[i + 1]->uid);
      }
    }
  }
  if (const auto rival = home.RivalUnion();
      rival && player.Table<config::VassalTitle>().Contains("66000010")) {
    if (const auto leader = home.Lord(rival->leader)) Award(player, "66000010", leader->uid);
  }
  // The neighbour starts with this title, so AwardKingdomTitle refuses to give it a second one, or
  // to give this one to another kingdom.
  player.Kept<proto::KingdomTitleInfo>(kKingdomTitles)
      .Add({.tid = "67000003",
            .kingdom = kNeighbourKingdom,
            .name = KingdomName(player, kNeighbourKingdom)});

  auto& chronicles = Chronicles(player, Temples(player).CapitalTempleId);
  const auto lords = home.Lords();
  for (size_t i = 0; i < std::min<size_t>(3, lords.size()); ++i) {
    // Taken from the end of the list backwards. The loop's bound keeps the index from going below
    // 0, so with two lords there are two entries and with none there are none.
    const auto& lord = lords[lords.size() - 1 - i];
    // The figures grow with the place in the list: the first has a point of 2 days, 3 hours and 25
    // minutes and a time 9 days ago, the second has 4 days, 3 hours and 25 minutes and 18 days
    // ago.
    chronicles.Add({.uid = lord->uid,
                    .kingdom = kKingdom,
                    .tag = lord->unionTag,
                    .name = lord->userName,
                    .point = static_cast<int64_t>(i + 1) * 2 * kDay + 3 * kHour + 25 * kMinute,
                    .time = now - static_cast<int32_t>(i + 1) * 9 * kDay,
                    .leader = lord->leader});
  }
}

int KillWaitingTime(Player& player) {
  const auto& rows = player.Table<config::PrisonUpgrade>();
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().PrisonId);
  if (rows.empty()) return kDay;
  // Level 1 reads row 0. A level above the last row uses the last, and a player without a prison
  // gets the time of the first, so the index stays inside the table.
  return rows[std::clamp<int>(level - 1, 0, std::ssize(rows) - 1)]->KillWaitingTime;
}

int PrisonerLimit(Player& player) {
  const auto& rows = player.Table<config::PrisonUpgrade>();
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().PrisonId);
  // Unlike the waiting time, a missing prison is not treated as level 1 here: it holds nobody, so
  // Imprison refuses.
  return level < 1 || rows.empty()
             ? 0
             : rows[std::clamp<int>(level - 1, 0, std::ssize(rows) - 1)]->PrisonerLimit;
}

// The lord is led into the prison, and waits there for his execution.
void Imprison(Player& player, int64_t uid) {
  Require(Kingdom(player).Lord(uid) != nullptr, RetCode::USER_NOT_EXIST);
  Require(!player.Find(&proto::Prisoner::prisonerUid, uid));
  // Counted before the new prisoner is added: with a limit of 2, one prisoner leaves room and two
  // do not.
  Require(std::ssize(player.All<proto::Prisoner>()) < PrisonerLimit(player));
  const int32_t now = player.Now();
  // The end of this state is what the "prisoner" rule in RegisterKingdom watches, so setting
  // stateEndTime is enough to have PrisonerStateEnds called; no timer is started here.
  player.Add(proto::Prisoner{.prisonerUid = uid,
                             .prisonerState = PrisonerState::PRISONER_STATE_KILL_WAIT,
                             .stateStartTime = now,
                             .stateEndTime = now + KillWaitingTime(player)});
}

void CaptureARival(Player& player) {
  Kingdom home(player);
  const auto rival = home.RivalUnion();
  if (!rival) return;
  for (const auto& lord : home.Members(rival->unionId)) {
    // The rival's leader stays free, since CrownThePlayer may have given him a title; the first
    // other member is taken. A rival alliance with no one but its leader leaves the prison empty.
    if (lord->uid == rival->leader) continue;
    Imprison(player, lord->uid);
    return;
  }
}

void SeedKingdom(Player& player) {
  // A beginner is turned away before the mark is written, so a later login seeds his kingdom once
  // he is no longer one.
  if (player.IsBeginner() || !player.Note("kingdom/seeded").empty()) return;
  // The mark is set before the work, so seeding is tried once, even where no capital is found.
  player.Note("kingdom/seeded") = "1";
  if (!Capital(player)) return;
  CrownThePlayer(player);
  CaptureARival(player);
}

// The temple.

proto::TempleInfoResp TempleInfo(Player& player, const proto::TempleInfoReq& request) {
  // The temple of any kingdom whose map the player may look at, or else the world's, on its own
  // battlefield; each kingdom's elements have ids of their own.
  std::string id = player.Table<config::Constants>().WorldBattleKingdom;
  for (const char* each : kKingdoms) {
    // The search goes by element id and stops at the first kingdom that has it. If none does, id
    // still names the battlefield, and an id unknown there too is refused below.
    if (Kingdom(player, each).Kept<proto::WorldTemple>().Find(request.tempId)) {
      id = each;
      break;
    }
  }
  Kingdom home(player, id);
  // Remembered because the queen, the portal and the other decrees further down are kept for the
  // player's kingdom alone.
  const bool own = home.Id() == kKingdom;
  home.HoldPlayersTemples();
  const auto temple = home.Kept<proto::WorldTemple>().Find(request.tempId);
  Require(temple != nullptr, RetCode::TEMPLE_IS_NOT_OCCUPIED);
  const auto& row = player.Table<config::Temple>()[temple->tid];
  auto info = MakePtr<proto::TempleInfo>(proto::TempleInfo{
      .tid = temple->tid,
      .kingdom = home.Id(),
      .xy = Xy(row->X, row->Y),
      .templeState = static_cast<proto::TempleInfo::TempleState>(temple->templeState),
      .stateEndTime = temple->stateEndTime,
      .unionId = temple->unionId,
      .unionTag = temple->unionTag,
      .unionKingdom = temple->unionKingdom});
  // The world's battlefield is held by an alliance of a kingdom.
  auto alliance = home.Union(temple->unionId);
  // The holder is sought first in the kingdom of the temple, then in the player's. If both fail,
  // the name and flag stay empty, while the tag has already been copied from the temple.
  if (!alliance) alliance = Kingdom(player).Union(temple->unionId);
  if (alliance) {
    info->unionName = alliance->name;
    info->unionFlag = alliance->flag;
  }
  // Fills in the details of one person for both the occupier and the queen. The player's come from
  // his user, role and city records, a lord's from his card. A uid that is neither leaves the
  // fields as they were.
  const auto fill = [&](int64_t uid, std::string& name, std::string& leader,
                        std::string& userKingdom, std::string& kingdom, int32_t& xy) {
    if (uid == player.Uid()) {
      const auto user = player.One<proto::User>();
      name = user->name;
      leader = player.One<proto::UserRole>()->leader;
      userKingdom = user->kingdom;
      kingdom = player.One<proto::City>()->kingdom;
      xy = player.One<proto::City>()->xy;
    } else if (const auto lord = home.Lord(uid)) {
      name = lord->userName;
      leader = lord->leader;
      // A card without a userKingdom belongs to a lord of the kingdom he stands in.
      userKingdom = lord->userKingdom.empty() ? home.Id() : lord->userKingdom;
      kingdom = home.Id();
      xy = lord->xy;
    }
  };
  if (temple->commanderUid > 0) {
    info->occupierUid = temple->commanderUid;
    fill(temple->commanderUid, info->occupierName, info->occupierLeader, info->occupierUserKingdom,
         info->occupierKingdom, info->occupierXy);
    // The same counter that Worship raises, kept by uid, so a person's worship stays with him
    // whatever title he holds.
    info->occupierWorship = static_cast<int32_t>(
        player.Counter("kingdom/worship/" + std::to_string(temple->commanderUid)));
  }
  // The titles and decrees that the sandbox keeps are those of the player's kingdom.
  if (own && temple->tid == Temples(player).CapitalTempleId) {
    if (const auto queen = HolderOf(player, Titles(player).QueenId)) {
      info->queenUid = queen->uid;
      info->queenTag = queen->unionTag;
      fill(queen->uid, info->queenName, info->queenLeader, info->queenUserKingdom,
           info->queenKingdom, info->queenXy);
      info->queenWorship =
          static_cast<int32_t>(player.Counter("kingdom/worship/" + std::to_string(queen->uid)));
    }
    // These four counters are written by Decree, and 0 stands for closed, not amnestied or never
    // decreed.
    info->portal = player.Counter("kingdom/portal") != 0;
    info->portalStartTime = static_cast<int32_t>(player.Counter("kingdom/portal-start"));
    info->amnestied = player.Counter("kingdom/amnestied") != 0;
    info->resurrectTime = static_cast<int32_t>(player.Counter("kingdom/resurrect"));
  }
  return {.templeInfo = info};
}

// The temple's state turns between protection and war.
void TurnTempleState(Player& player, int64_t templeId) {
  const auto temple = Kingdom(player).Kept<proto::WorldTemple>().Find(templeId);
  // If the temple is gone the timer is not started again, and the cycle ends.
  if (!temple) return;
  // The old state has to be read before the next line overwrites it, as both the new state and its
  // length depend on it. Protection gives way to 3 hours of war, and war to 2 days of protection.
  const bool protectedNow = temple->templeState == TempleState::STATE_PROTECTED;
  temple->templeState = protectedNow ? TempleState::STATE_FIGHT : TempleState::STATE_PROTECTED;
  temple->stateEndTime = player.Now() + (protectedNow ? kWar : kProtection);
  // The timer runs once for each state, so it is started again here to keep the turns going.
  player.StartTimer("temple-state", temple->id, temple->stateEndTime);
  PushTemple(player, temple);
}

// The player's own troops on their way to the temple, standing in it or coming home from it, as
// they are. The row seeded for him stands for the troop of his command only while he commands the
// temple and has sent none there himself, so that the garrison holds the soldiers he sent.
std::vector<Ptr<proto::TroopsData>> GarrisonAt(Player& player, const proto::WorldTemple& temple,
                                               int32_t xy) {
  using TroopState = proto::Troops::TroopState;
  using TroopsState = proto::TroopsData::TroopsState;
  std::vector<Ptr<proto::TroopsData>> own;
  for (const auto& troop : player.All<proto::Troops>()) {
    // Troops sent to reinforce some other place, or sent here with a different task, are no part
    // of this garrison.
    if (troop->task != proto::Troops::TroopTask::TASK_REINFORCE || troop->targetXy != xy) continue;
    // A troop that neither stays nor returns is shown as marching, whatever its state.
    own.push_back(MakePtr(proto::TroopsData{
        .id = troop->id,
        .uid = player.Uid(),
        .name = player.One<proto::User>()->name,
        .state = troop->state == TroopState::STATE_STAY     ? TroopsState::TROOPS_STATE_STAY
                 : troop->state == TroopState::STATE_RETURN ? TroopsState::TROOPS_STATE_RETURN
                                                            : TroopsState::TROOPS_STATE_MARCHING,
        .soldiers = troop->soldiers,
        .startTime = troop->startTime,
        .endTime = troop->endTime,
        .originalEndTime = troop->originalEndTime}));
  }
  std::vector<Ptr<proto::TroopsData>> rows;
  for (const auto& row : player.Kept<proto::TroopsData>(kGarrison).All()) {
    const bool seededCommand = own.empty() && temple.commanderUid == player.Uid();
    // Allies' rows pass in either case. The player's seeded row passes while he commands and has
    // no troop of his own here; otherwise it would stand beside the troop he really sent.
    if (row->uid != player.Uid() || seededCommand) rows.push_back(row);
  }
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

// The garrison: the commander's own troop and the allies who reinforce it.
proto::TempleTroopsResp TempleTroops(Player& player, const proto::TempleTroopsReq& request) {
  Kingdom home(player);
  // Done before the temple is read, because the checks below rest on who holds it.
  home.HoldPlayersTemples();
  const auto temple = home.Kept<proto::WorldTemple>().Find(request.tempId);
  // A king who is in no alliance still commands his garrison.
  Require(temple != nullptr && (temple->unionId > 0 || temple->commanderUid > 0),
          RetCode::TEMPLE_IS_NOT_OCCUPIED);
  // Apart from the check above: a temple held by an alliance but led by nobody gets this code, and
  // one with neither gets TEMPLE_IS_NOT_OCCUPIED.
  Require(temple->commanderUid > 0, RetCode::TEMPLE_NO_COMMANDER);
  const auto& row = player.Table<config::Temple>()[temple->tid];
  proto::TempleTroopsResp reply{.tid = temple->tid,
                                .commanderUid = temple->commanderUid,
                                .kingdom = home.Id(),
                                .xy = Xy(row->X, row->Y),
                                .maxPlayerNum = kMaxGarrisonPlayers,
                                .maxTroopsNum = kMaxGarrisonSoldiers};
  // HolderRow is used for the name, leader and figures alone, so the title is left empty. It
  // refuses a commander who is neither the player nor a lord of the kingdom.
  const auto commander = HolderRow(player, "", temple->commanderUid);
  reply.commanderName = commander.userName;
  reply.commanderLeader = commander.leader;
  reply.commanderLockedFigure = commander.lockedFigure;
  reply.commanderProfileFrame = commander.profileFrame;
  // The temple's position must already be in the reply, since the player's troops are matched to
  // it by their target.
  reply.troopsDatas = GarrisonAt(player, *temple, reply.xy);
  return reply;
}

void FillGarrison(Player& player) {
  auto& garrison = player.Kept<proto::TroopsData>(kGarrison);
  // This runs at each login and does nothing while the garrison has any row, so troops that have
  // joined since are not doubled or replaced.
  if (!garrison.All().empty()) return;
  const auto capital = Capital(player);
  if (!capital || capital->commanderUid < 1) return;
  const int32_t now = player.Now();
  // The times lie in the past, a march that began 6 hours ago and ended 5 hours ago, to agree with
  // the state of a troop that already stands there.
  garrison.Add({.uid = capital->commanderUid,
                .name = HolderRow(player, "", capital->commanderUid).userName,
                .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
                .soldiers = "13000001,1200,13000002,800,",
                .startTime = now - 6 * kHour,
                .endTime = now - 5 * kHour,
                .originalEndTime = now - 5 * kHour});
  if (const auto alliance = Kingdom(player).PlayersUnion()) {
    const auto allies = Kingdom(player).Members(alliance->unionId);
    // The third member is wanted, so the alliance must have at least three.
    if (allies.size() > 2) {
      garrison.Add({.uid = allies[2]->uid,
                    .name = allies[2]->userName,
                    .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
                    .soldiers = "13000001,500,",
                    .startTime = now - 4 * kHour,
                    .endTime = now - 3 * kHour,
                    .originalEndTime = now - 3 * kHour});
    }
  }
}

// An ally's troop comes to stand in the capital's garrison, and the open garrison is told.
bool ReinforceTemple(Resident& resident) {
  const auto capital = Capital(resident.player);
  if (!capital || capital->commanderUid < 1) return false;
  auto& garrison = resident.player.Kept<proto::TroopsData>(kGarrison);
  // One troop for each ally: his uid in the garrison, marching or standing, keeps him from sending
  // another.
  if (garrison.Find(&proto::TroopsData::uid, resident.lord->uid)) return false;
  // With 10 rows the garrison is full. Like the other early returns, false tells the caller that
  // the resident did nothing.
  if (std::ssize(garrison.All()) >= kMaxGarrisonPlayers) return false;
  const int32_t now = resident.player.Now();
  garrison.Add({.uid = resident.lord->uid,
                .name = resident.lord->userName,
                .state = proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
                .soldiers = "13000002,300,",
                .startTime = now,
                .endTime = now + 20 * kMinute,
                .originalEndTime = now + 20 * kMinute});
  // The notice carries the temple's id and not the troop, which the client can get through
  // TempleTroops.
  resident.Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                proto::RallyReinforceTroopsNotify{.tempId = capital->id});
  return true;
}

// Titles.

bool IsEmperor(Player& player) { return HoldsTitle(player, Titles(player).EmperorId); }

// The king gives the capital's titles while it is protected; the emperor gives the world's.
void AwardTitle(Player& player, const proto::AwardTitleReq& request) {
  // This may be null. IsWorldTitle then says no, the king's rights are checked, and the Require
  // that follows refuses it before the pointer is used.
  const auto title = player.Table<config::VassalTitle>().Find(request.tid);
  const bool world = IsWorldTitle(player, request.tid);
  if (world) {
    Require(IsEmperor(player), RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
  } else {
    RequireKing(player);
  }
  // The titles of king and emperor cannot be given away. Of the others, the king may give those of
  // the capital temple and the emperor those of the world's.
  Require(title && (world || title->OwnerTemple == Temples(player).CapitalTempleId) &&
              request.tid != Titles(player).KingId && request.tid != Titles(player).EmperorId,
          RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
  Require(!HolderOf(player, request.tid),
          request.tid == Titles(player).QueenId ? RetCode::QUEEN_AWARDED : RetCode::FAIL);
  // A lord holds one title at most in each set. The shelves are separate, so one from the kingdom
  // does not bar him from one of the world's.
  for (const auto& held : HoldersOf(player, request.tid).All()) {
    Require(held->uid != request.targetUid, RetCode::TARGET_ALREADY_AWARDED);
  }
  Award(player, request.tid, request.targetUid);
}

void CancelAwardTitle(Player& player, const proto::CancelAwardTitleReq& request) {
  bool removed = false;
  // Takes the target's titles from one set but leaves the ruler's own, so a king cannot uncrown
  // himself this way. An empty tid means all the titles that the target holds there.
  const auto withdraw = [&](Shelf<proto::KingdomTitlesData>& holders, const std::string& ruler) {
    for (const auto& held : holders.All()) {
      if (held->uid != request.targetUid || held->tid == ruler) continue;
      if (!request.tid.empty() && held->tid != request.tid) continue;
      // The card and the shelf change together; Award sets the same two.
      SetTitleOnCard(player, held->uid, held->tid, false);
      holders.Remove(held);
      removed = true;
    }
  };
  // A request without a tid goes to the king's branch, so it clears titles of the kingdom and
  // leaves those of the world.
  if (!request.tid.empty() && IsWorldTitle(player, request.tid)) {
    Require(IsEmperor(player), RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
    withdraw(player.Kept<proto::KingdomTitlesData>(kWorldTitles), Titles(player).EmperorId);
  } else {
    RequireKing(player);
    withdraw(VassalHolders(player, kKingdom), Titles(player).KingId);
  }
  // Nothing matched: the target holds no such title, or holds the ruler's alone.
  Require(removed);
}

// A holder is named as he is when asked: he may have joined or left an alliance since his award.
std::vector<Ptr<proto::KingdomTitlesData>> AsTheyAreNow(
    Player& player, std::vector<Ptr<proto::KingdomTitlesData>> holders) {
  for (auto& holder : holders) {
    // A holder who is no longer known keeps the row stored at his award; HolderRow would refuse
    // him, and the whole list with him.
    if (holder->uid != player.Uid() && !Kingdom(player).Lord(holder->uid)) continue;
    // The pointer in this copy of the list is exchanged for a fresh row, so the row on the shelf
    // stays as it was.
    holder = MakePtr(HolderRow(player, holder->tid, holder->uid));
  }
  return holders;
}

proto::GetKingdomTitlesResp GetKingdomTitles(Player& player,
                                             const proto::GetKingdomTitlesReq& request) {
  return {.kingdomTitlesDatas = AsTheyAreNow(player, VassalHolders(player, request.kingdom).All())};
}

proto::GetWorldTitlesResp GetWorldTitles(Player& player, const proto::GetWorldTitlesReq&) {
  return {.kingdomTitlesDatas =
              AsTheyAreNow(player, player.Kept<proto::KingdomTitlesData>(kWorldTitles).All())};
}

proto::GetKingdomTitleResp GetKingdomTitle(Player& player, const proto::GetKingdomTitleReq&) {
  return {.kingdomTitles = player.Kept<proto::KingdomTitleInfo>(kKingdomTitles).All()};
}

// The emperor gives each title to one kingdom, and each kingdom holds one title at the most; the
// world's battlefield holds none.
void AwardKingdomTitle(Player& player, const proto::AwardKingdomTitleReq& request) {
  Require(IsEmperor(player), RetCode::AWARD_INSUFFICIENT_PRIVILEGE);
  Require(player.Table<config::KingdomTitle>().Contains(request.tid));
  const std::string name = KingdomName(player, request.kingdom);
  Require(!name.empty() && request.kingdom != player.Table<config::Constants>().WorldBattleKingdom);
  auto& titles = player.Kept<proto::KingdomTitleInfo>(kKingdomTitles);
  // The two tests keep the list one to one: this one bars a title already given, the next a
  // kingdom already titled. The titleOf lookup in AllKingdoms counts on the second, since it takes
  // the first match.
  Require(!titles.Find(&proto::KingdomTitleInfo::tid, request.tid));
  Require(!titles.Find(&proto::KingdomTitleInfo::kingdom, request.kingdom),
          RetCode::TARGET_ALREADY_AWARDED);
  titles.Add({.tid = request.tid, .kingdom = request.kingdom, .name = name});
  // A title on the player's own kingdom blesses his city, as the kingdom's buff, for a reign.
  if (request.kingdom == kKingdom) {
    const int32_t now = player.Now();
    // Decree looks buffs up by the same hashId, so the ids of kingdom titles and of decrees must
    // not overlap.
    player.Add(proto::KingdomBuff{.kingdom = kKingdom,
                                  .hashId = request.tid,
                                  .startTime = now,
                                  .endTime = now + kTitleReign});
  }
}

void KingdomAnnounce(Player& player, const proto::KingdomAnnounceReq& request) {
  RequireKing(player);
  // The new text replaces the old. Writing it is the king's right, while GetKingdomAnnounce reads
  // it for anyone who asks.
  player.Note("kingdom/announcement") = request.announcement;
}

proto::GetKingdomAnnounceResp GetKingdomAnnounce(Player& player,
                                                 const proto::GetKingdomAnnounceReq&) {
  return {.announcement = player.Note("kingdom/announcement")};
}

// Decrees.

void Decree(Player& player, const proto::DecreeReq& request) {
  RequireKing(player);
  const auto decree = player.Table<config::TempleDecree>().Find(request.did);
  Require(decree != nullptr);
  const auto& ids = player.Table<config::TempleDecreeIds>();
  const int32_t now = player.Now();
  // The table gives the cool-down in hours, so 24 becomes a day, while LastTime below is added as
  // it is, in seconds. Without a CoolDown there is no waiting.
  const int32_t coolDown = decree->CoolDown.value_or(0) * kHour;
  if (request.did == ids.KingdomPortalId) {
    // A reference to the stored counter, so assigning to it opens or closes the portal. The same
    // decree does both in turn, without diamonds.
    auto& open = player.Counter("kingdom/portal");
    if (open != 0) {
      // The wait runs from the opening: with a CoolDown of 2, a portal opened at noon can be
      // closed from two o'clock. Opening it again needs no wait.
      Require(now >= player.Counter("kingdom/portal-start") + coolDown,
              RetCode::DEGREE_COOLING_DOWN);
      open = 0;
    } else {
      open = 1;
      player.Counter("kingdom/portal-start") = now;
    }
    return;
  }
  if (request.did == ids.AmnestyId) {
    // The decree sets this to 1, and no other decree sets it back, so it bars a second amnesty.
    Require(player.Counter("kingdom/amnestied") == 0, RetCode::HAS_AMNESTIED);
    player.PayDiamonds(decree->NeedDiamond);
    player.Counter("kingdom/amnestied") = 1;
    return;
  }
  if (request.did == ids.MassResurrectionId) {
    const int64_t last = player.Counter("kingdom/resurrect");
    // A time of 0 means that it was never decreed, so the first one passes without a wait.
    Require(last == 0 || now >= last + coolDown, RetCode::DEGREE_COOLING_DOWN);
    player.PayDiamonds(decree->NeedDiamond);
    player.Counter("kingdom/resurrect") = now;
    return;
  }
  // The remaining decrees leave a buff, and its startTime serves as the record of the last decree.
  // The cool-down is thus counted from the start of the buff and not from its end.
  const auto running = player.Find(&proto::KingdomBuff::hashId, request.did);
  Require(!running || now >= running->startTime + coolDown, RetCode::DEGREE_COOLING_DOWN);
  player.PayDiamonds(decree->NeedDiamond);
  // The old buff goes before the new one is added, so a decree has one buff and the Find above has
  // one start to judge by.
  if (running) player.Remove(running);
  player.Add(proto::KingdomBuff{.kingdom = kKingdom,
                                .hashId = request.did,
                                .startTime = now,
                                .endTime = now + decree->LastTime.value_or(0)});
}

// Largess.

void GiveLargess(Player& player, const proto::GiveLargessReq& request) {
  RequireKing(player);
  const auto gift = player.Table<config::LargessGoods>().Find(request.gid);
  Require(gift != nullptr);
  auto info =
      player.Kept<proto::LargessInfo>(kLargess).Ensure(&proto::LargessInfo::gid, request.gid);
  // Number is how many of this gift there are in all: with 2, the third is refused. The list of
  // receivers is itself the count.
  Require(std::ssize(info->simpleUserInfos) < gift->Number, RetCode::GIVEN_LARGESS);
  const auto lord = Kingdom(player).Lord(request.targetUid);
  Require(lord != nullptr, RetCode::USER_NOT_EXIST);
  // Name and tag are copied as they are at the giving, so unlike the title holders they do not
  // follow later changes.
  info->simpleUserInfos.push_back(
      MakePtr(proto::SimpleUserInfo{.userName = lord->userName, .unionTag = lord->unionTag}));
}

proto::LoadLargessInfoResp LoadLargessInfo(Player& player, const proto::LoadLargessInfoReq&) {
  return {.largessInfos = player.Kept<proto::LargessInfo>(kLargess).All()};
}

// Worship: once a day, for a reward in diamonds.
void Worship(Player& player, const proto::WorshipReq& request) {
  Require(player.CastleLevel() >= player.Table<config::Constants>().WorshipCastleLimit,
          RetCode::CASTLE_LEVEL_SHORTAGE);
  Require(CapitalProtected(player), RetCode::TEMPLE_PROTECTED);
  const auto log = player.One<proto::DailyLog>();
  const std::string today = player.Today();
  // On a new day the whole log is replaced, with its other daily marks. It must happen before
  // worship is read, or yesterday's mark would refuse today's.
  if (log->recordDay != today) *log = proto::DailyLog{.recordDay = today};
  Require(!log->worship);
  log->worship = true;
  // TempleInfo shows this count for the king and the queen, so the key must be spelled the same
  // there.
  ++player.Counter("kingdom/worship/" + std::to_string(request.targetUid));
  player.One<proto::User>()->diamond += player.Table<config::Constants>().WorshipRewardDiamond;
}

proto::ImperialChroniclesResp ImperialChronicles(Player& player,
                                                 const proto::ImperialChroniclesReq& request) {
  return {.users = Chronicles(player, request.tid).All()};
}

// The kingdoms of the world.

proto::AllKingdomsResp AllKingdoms(Player& player, const proto::AllKingdomsReq&) {
  proto::AllKingdomsResp reply;
  const auto titles = player.Kept<proto::KingdomTitleInfo>(kKingdomTitles).All();
  // A kingdom without a title gets an empty string.
  const auto titleOf = [&](const std::string& id) {
    const auto found = std::ranges::find(titles, id, &proto::KingdomTitleInfo::kingdom);
    return found == titles.end() ? std::string() : (*found)->tid;
  };
  const int32_t now = player.Now();
  // The last value of each entry is a protection in seconds, 0 for none. It is added to the
  // present moment, so the neighbour's three days are counted anew from each request.
  for (const auto& [id, name, port, protection] :
       {std::tuple{std::string(kKingdom), KingdomName(player, kKingdom), player.GamePort(), 0},
        std::tuple{std::string(kNeighbourKingdom), KingdomName(player, kNeighbourKingdom),
                   player.NeighbourPort(), 3 * kDay},
        std::tuple{std::string(kFarKingdom), KingdomName(player, kFarKingdom), player.FarPort(),
                   0}}) {
    // The kingdom has to be made before it is opened below, or there would be no capital to look
    // up.
    Kingdom::MakeIfMissing(player, id);
    Kingdom kingdom(player, id);
    kingdom.HoldPlayersTemples();
    // TempleOf searches the player's own kingdom, so the capital of each listed one is sought
    // here.
    const auto capital = [&]() -> Ptr<proto::WorldTemple> {
      for (const auto& temple : kingdom.All<proto::WorldTemple>()) {
        if (temple->tid == Temples(player).CapitalTempleId) return temple;
      }
      return nullptr;
    }();
    // Without a capital, or with no known alliance holding it, the three ruled fields are left
    // empty.
    const auto ruler = capital ? kingdom.Union(capital->unionId) : nullptr;
    reply.kingdoms.push_back(
        MakePtr(proto::Kingdom{.kingdom = id,
                               .name = name,
                               .protectedEndTime = protection > 0 ? now + protection : 0,
                               .ruledKingdom = ruler ? id : "",
                               .ruledUnionTag = ruler ? ruler->tag : "",
                               .ruledUnionName = ruler ? ruler->name : "",
                               .host = "127.0.0.1",
                               .port = port,
                               .portal = PortalIsOpen(player, id),
                               .kingdomTitleId = titleOf(id)}));
  }
  // The world's battlefield is ruled by the alliance that holds its temple.
  const std::string& world = player.Table<config::Constants>().WorldBattleKingdom;
  Kingdom battlefield(player, world);
  battlefield.HoldPlayersTemples();
  // The alliance is looked up in the player's kingdom. If several temples had known holders, the
  // last one read would stand.
  Ptr<proto::UnionInfo> emperors;
  for (const auto& temple : battlefield.All<proto::WorldTemple>()) {
    if (const auto alliance = Kingdom(player).Union(temple->unionId)) emperors = alliance;
  }
  reply.kingdoms.push_back(MakePtr(proto::Kingdom{.kingdom = world,
                                                  .name = kWorldBattleName,
                                                  .ruledKingdom = emperors ? emperors->kingdom : "",
                                                  .ruledUnionTag = emperors ? emperors->tag : "",
                                                  .ruledUnionName = emperors ? emperors->name : "",
                                                  .host = "127.0.0.1",
                                                  .port = player.GamePort()}));
  return reply;
}

// Nobility.

void UpgradeNobility(Player& player, const proto::UpgradeNobilityReq&) {
  const auto user = player.One<proto::User>();
  const auto& ranks = player.Table<config::Nobility>();
  const auto own = ranks.Find(user->nobility);
  // Ranks form a chain through NextNobility, climbed one step for each request; the top rank has
  // no next one and is refused.
  Require(own && !own->NextNobility.empty());
  const auto next = ranks.Find(own->NextNobility);
  Require(next != nullptr);
  // Power is a threshold and is not spent; what is paid is the list of things below.
  Require(player.One<proto::UserPower>()->power >= next->Power);
  // The costs are filed under the rank to be reached, not the one held.
  for (const auto& cost : player.Table<config::NobilityUpgrade>()[next->Id]) {
    player.Pay(cost->ThingId, cost->Number);
  }
  user->nobility = next->Id;
}

// The prison.

Ptr<proto::Prisoner> Captive(Player& player, int64_t uid) {
  const auto prisoner = player.Find(&proto::Prisoner::prisonerUid, uid);
  // The test is a range over the enum's values, so it depends on their order: a new state counts
  // as captive if its value falls between these two.
  Require(prisoner && prisoner->prisonerState >= PrisonerState::PRISONER_STATE_ESCAPE_WAIT &&
          prisoner->prisonerState <= PrisonerState::PRISONER_STATE_POISONING);
  return prisoner;
}

void KillPrisoner(Player& player, const proto::KillPrisonerReq& request) {
  const auto prisoner = Captive(player, request.prisonerUid);
  // Killing at once costs one item and skips the wait. Otherwise the prisoner must have reached
  // COULD_KILL, to which PrisonerStateEnds brings him.
  if (request.immediately) {
    player.Pay(player.Table<config::GoodsIds>().CompleteKillGoodsId, 1);
  } else {
    Require(prisoner->prisonerState == PrisonerState::PRISONER_STATE_COULD_KILL);
  }
  // The entry is drawn from the lord's card; if there is none, the prisoner is still removed but
  // leaves no entry.
  if (const auto lord = Kingdom(player).Lord(request.prisonerUid)) {
    player.Add(proto::RoleKillLog{.prisonerUid = lord->uid,
                                  .prisonerName = lord->userName,
                                  .prisonerLeader = lord->leader,
                                  .prisonerUnionTag = lord->unionTag,
                                  .prisonerUnionName = lord->unionName,
                                  .prisonerLevel = lord->level,
                                  .killedTime = player.Now()});
  }
  player.Remove(prisoner);
}

void ReleasePrisoner(Player& player, const proto::ReleasePrisonerReq& request) {
  // Captive does the checking, so a uid that is not held is refused before the removal.
  player.Remove(Captive(player, request.prisonerUid));
}

void SetRansom(Player& player, const proto::SetRansomReq& request) {
  // A ransom of 0 asks for none and is allowed below the minimum: with a minimum of 100, both 0
  // and 100 pass and 50 does not.
  Require(request.crystal == 0 || request.crystal >= player.Table<config::Constants>().MinRansom);
  Captive(player, request.prisonerUid)->ransom = request.crystal;
}

void LockPrisonerFigure(Player& player, const proto::LockPrisonerFigureReq& request) {
  // Called for its check alone. Both this and the figure are tested before the item is paid, so a
  // refused request costs nothing.
  Captive(player, request.prisonerUid);
  Require(player.Table<config::LockedUserFigure>().Contains(request.fid));
  player.Pay(player.Table<config::GoodsIds>().LockPrisonerFigureGoodsId, 1);
  // Kept on the lord's card and not on the prisoner's record, so it outlasts his release and shows
  // wherever HolderRow describes him.
  if (const auto lord = Kingdom(player).Lord(request.prisonerUid)) lord->lockedFigure = request.fid;
}

// The developer's capture.
void CatchUserRole(Player& player, const proto::CatchUserRoleReq& request) {
  // The same rules hold as for a seeded prisoner: a known lord, not yet held, and room in the
  // prison.
  Imprison(player, request.prisonerUid);
}

// A waiting execution may be carried out; a lord who may be executed and is not escapes at last.
void PrisonerStateEnds(Player& player, proto::Prisoner& prisoner) {
  const int32_t now = player.Now();
  if (prisoner.prisonerState == PrisonerState::PRISONER_STATE_KILL_WAIT) {
    prisoner.prisonerState = PrisonerState::PRISONER_STATE_COULD_KILL;
    prisoner.stateStartTime = now;
    // A new end is set, so the same rule calls this again a day later, when the prisoner is in
    // COULD_KILL and falls through to the removal.
    prisoner.stateEndTime = now + kHeldAfterWaiting;
    return;
  }
  // Remove wants the stored pointer, while the rule hands over a reference, so the record is
  // fetched again by its id.
  player.Remove(player.Get<proto::Prisoner>(prisoner.id));
}

// The lords held in a castle: the player's own prisoners, or the player's lord in his captor's.
proto::GetImprisonedLordResp GetImprisonedLord(Player& player,
                                               const proto::GetImprisonedLordReq& request) {
  proto::GetImprisonedLordResp reply;
  Kingdom home(player);
  if (request.targetUid == player.Uid()) {
    for (const auto& prisoner : player.All<proto::Prisoner>()) {
      // A prisoner whose lord has no card cannot be named and is left out of the list.
      if (const auto lord = home.Lord(prisoner->prisonerUid)) {
        reply.lords.push_back(MakePtr(proto::ImprisonedLordInfo{.name = lord->userName,
                                                                .unionTag = lord->unionTag,
                                                                .reward = prisoner->reward,
                                                                .kingdom = kKingdom}));
      }
    }
    return reply;
  }
  const auto role = player.One<proto::UserRole>();
  // The captor's uid alone is not enough: the state must also be neither normal nor killed, so a
  // lord who is free again or dead is not shown as held.
  if (role->capturedByUid == request.targetUid &&
      role->leaderState != proto::UserRole::LeaderState::LEADER_STATE_NORMAL &&
      role->leaderState != proto::UserRole::LeaderState::LEADER_STATE_KILLED) {
    const auto user = player.One<proto::User>();
    reply.lords.push_back(
        MakePtr(proto::ImprisonedLordInfo{.name = user->name,
                                          .unionTag = UnionTagOf(player, user->unionId),
                                          .reward = role->reward,
                                          .kingdom = user->kingdom}));
  }
  // Residents held in the same castle follow after the player's lord, without a reward.
  for (const auto& lord : home.HeldBy(request.targetUid)) {
    reply.lords.push_back(MakePtr(proto::ImprisonedLordInfo{
        .name = lord->userName, .unionTag = lord->unionTag, .kingdom = kKingdom}));
  }
  return reply;
}

// The attack that a prison at its top level draws from its highest prisoner.
proto::GetPrisonerATKRateResp GetPrisonerAtkRate(Player& player,
                                                 const proto::GetPrisonerATKRateReq&) {
  int best = 0;
  for (const auto& prisoner : player.All<proto::Prisoner>()) {
    if (const auto lord = Kingdom(player).Lord(prisoner->prisonerUid))
      best = std::max(best, lord->level);
  }
  const auto& levels = player.Table<config::UserUpgrade>();
  const auto& prison = player.Table<config::PrisonUpgrade>();
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().PrisonId);
  // The prison must be at its last row: with 25 rows, level 24 still gives 0. The bounds on best
  // keep the index below inside the table, where level 1 is row 0.
  if (level < std::ssize(prison) || best < 1 || best > std::ssize(levels))
    return {.attackValue = 0};
  return {.attackValue = levels[best - 1]->AttackValue};
}

}  // namespace

void RegisterKingdom(Feature& feature) {
  feature.OnLogin([](Player& player) {
    // The order matters: FillGarrison needs a commander in the capital, and on the first login it
    // is SeedKingdom that puts the player there.
    SeedKingdom(player);
    FillGarrison(player);
  });
  // The name must match the one that CrownThePlayer and TurnTempleState pass to StartTimer, or the
  // temple would stay in its state.
  feature.OnTimer("temple-state", TurnTempleState);
  // Watches the stateEndTime of the prisoners, so changing that field moves the call.
  feature.WhenDue("prisoner", &proto::Prisoner::stateEndTime, PrisonerStateEnds);
  AddActs(feature, {{"temple-reinforce", 3 * kHour, Who::Ally, &ReinforceTemple}});

  feature.On(MsgId::ID_TEMPLE_INFO, TempleInfo);
  feature.On(MsgId::ID_TEMPLE_TROOPS, TempleTroops);
  feature.On(MsgId::ID_GET_ALL_KINGDOMS, AllKingdoms);
  feature.On(MsgId::ID_AWARD_TITLE, AwardTitle);
  feature.On(MsgId::ID_CANCEL_AWARD_TITLE, CancelAwardTitle);
  feature.On(MsgId::ID_GET_KINGDOM_TITLES, GetKingdomTitles);
  feature.On(MsgId::ID_KINGDOM_ANNOUNCE, KingdomAnnounce);
  feature.On(MsgId::ID_DECREE, Decree);
  feature.On(MsgId::ID_GIVE_LARGESS, GiveLargess);
  feature.On(MsgId::ID_LOAD_LARGESS_INFO, LoadLargessInfo);
  feature.On(MsgId::ID_WORSHIP, Worship);
  feature.On(MsgId::ID_GET_KINGDOM_ANNOUNCE, GetKingdomAnnounce);
  feature.On(MsgId::ID_GET_WORLD_TITLES, GetWorldTitles);
  feature.On(MsgId::ID_GET_KINGDOM_TITLE, GetKingdomTitle);
  feature.On(MsgId::ID_AWARD_KINGDOM_TITLE, AwardKingdomTitle);
  feature.On(MsgId::ID_IMPERIAL_CHRONICLES, ImperialChronicles);
  feature.On(MsgId::ID_UPGRADE_NOBILITY, UpgradeNobility);
  feature.On(MsgId::ID_KILL_PRISONER, KillPrisoner);
  feature.On(MsgId::ID_RELEASE_PRISONER, ReleasePrisoner);
  feature.On(MsgId::ID_SET_RANSOM, SetRansom);
  feature.On(MsgId::ID_LOCK_PRISONER_FIGURE, LockPrisonerFigure);
  feature.On(MsgId::ID_CATCH_USER_ROLE, CatchUserRole);
  feature.On(MsgId::ID_GET_IMPRISONED_LORD, GetImprisonedLord);
  feature.On(MsgId::ID_GET_PRISONER_ATK_RATE, GetPrisonerAtkRate);
}

}  // namespace torvane::sandbox
