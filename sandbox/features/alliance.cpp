// The player's own alliance: founding one, joining one of the kingdom's, leaving and disbanding;
// searching the alliances, running one's own (ranks, posts, privileges, texts, applications).
// The other alliances and their members are the kingdom's residents (kingdom.h).
#include <algorithm>
#include <string>
#include <vector>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "config/tables/unions.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/map_elements.h"
#include "proto/union.h"
#include "proto/union_cooperation.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance.h"
#include "sandbox/features/world_map.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "sandbox/residents_hostile.h"

namespace torvane::sandbox {
namespace {

using Pos = proto::User::UnionPos;
using LordPos = proto::UserInfo::UnionPos;
using LordPost = proto::UserInfo::UnionOfficer;

// The lord who applies to an alliance that the player founds.
constexpr const char* kApplicant = "Osric";

// Builds the player's record afresh from the kingdom's card. Fields that the card lacks, such as
// the announcement, the share time and the gift experience, come out at their defaults, so Enter
// and Edit fill them in afterwards.
proto::Union RecordOf(const proto::UnionInfo& info) {
  return proto::Union{.unionId = info.unionId,
                      .name = info.name,
                      .tag = info.tag,
                      .flag = info.flag,
                      .intro = info.intro,
                      .power = info.power,
                      .leastPowerLimit = info.leastPowerLimit,
                      .freeAdd = info.freeAdd,
                      .member = info.member,
                      .maxMember = info.maxMember,
                      .giftLevel = info.giftLevel,
                      .language = info.language,
                      .leader = info.leader,
                      .kingdom = info.kingdom,
                      .troopsKilled = info.troopsKilled};
}

// An alliance that has stood a while is some way into its gift level: a third of the way to the
// next, and nothing yet for one that is founded at the first level.
int GiftExpWithin(Player& player, int level) {
  // Row level - 1 holds the experience where a level starts. With 600 for level 3 and 900 for
  // level 4, an alliance at level 3 gets 600 + 300 / 3 = 700. At the last level or beyond there is
  // no next row, so `to` equals `from` and the result is the last row's own figure.
  const auto& levels = player.Table<config::UnionGiftLevel>();
  const int count = static_cast<int>(levels.size());
  if (level <= 1 || count == 0) return 0;
  const int from = levels[std::min(level, count) - 1]->Exp;
  const int to = level < count ? levels[level]->Exp : from;
  return from + (to - from) / 3;
}

// Both ends are included. Length is counted in UTF-16 units, so a character outside the basic
// plane, such as most emoji, counts as two.
bool HasLength(std::string_view text, int min, int max) {
  const int length = Utf16Length(text);
  return min <= length && length <= max;
}

// The player's alliance as both replies carry it.
template <class Reply>
Reply Joined(Player& player) {
  // Reads the records as they stand, so it has to come after Enter has filled them. A founder's
  // reply thereby already lists the application that Create may have added.
  Reply reply;
  reply.unionData = MakePtr<proto::UnionData>();
  reply.unionData->union_ = player.One<proto::Union>();
  reply.unionData->unionCastle = player.One<proto::UnionCastle>();
  reply.unionListData = MakePtr<proto::UnionListData>();
  reply.unionListData->unionPrivileges = player.All<proto::UnionPrivilege>();
  reply.unionListData->unionApplys = player.All<proto::UnionApply>();
  return reply;
}

// A temple that the player commands is held by his alliance, and goes with him when he joins or
// leaves one. A map that looks on shows the new tag at once, over those temples and over his city.
void ShowTheAllianceOnTheMap(Player& player) {
  Kingdom home(player);
  // HoldPlayersTemples is called while the notice is built, ahead of the checks below, so it runs
  // even when no one is watching and nothing is pushed.
  proto::MapElementNotify notify{.worldTemples = home.HoldPlayersTemples(), .kingdom = home.Id()};
  if (const auto city = home.PlayersCastle()) notify.worldCastles.push_back(city);
  // A player with neither a castle nor a temple in this kingdom has nothing to show.
  if (notify.worldCastles.empty() && notify.worldTemples.empty()) return;
  if (IsLive(player) && home.IsWatched()) player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
}

// Makes the player a member on his own side: his user record, his copy of the alliance and its
// castle. The card's member count and power are the caller's job and must be right beforehand,
// since the record is copied from the card here.
void Enter(Player& player, const proto::UnionInfo& info, Pos pos) {
  const auto user = player.One<proto::User>();
  user->unionId = info.unionId;
  user->unionPos = pos;
  // A post from an earlier alliance would otherwise outweigh the new rank, as Holds and PlayersPos
  // look at the post first.
  user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
  *player.One<proto::Union>() = RecordOf(info);
  // Has to follow the copy above, which resets the gift experience. The announcement below depends
  // on the same order.
  player.One<proto::Union>()->giftExp = GiftExpWithin(player, info.giftLevel);
  if (player.HostileTexts() && info.tag == hostile::kTag) {
    player.One<proto::Union>()->announcement = hostile::Announcement();
  }
  // The alliance's castle, where it stands on the map.
  for (const auto& castle : Kingdom(player).All<proto::WorldUnionCastle>()) {
    // An alliance with no castle on this kingdom's map leaves the player's castle record as it
    // was.
    if (castle->unionId != info.unionId) continue;
    *player.One<proto::UnionCastle>() = proto::UnionCastle{
        .level = castle->level,
        .xy = castle->xy,
        .kingdom = info.kingdom,
        .state = static_cast<proto::UnionCastle::UnionCastleState>(castle->unionCastleState),
        .stateStartTime = castle->stateStartTime,
        .stateEndTime = castle->stateEndTime,
        .originHealth = castle->originHealth,
        .commanderUid = castle->commanderUid};
  }
  // Comes last, when the user record already names the new alliance.
  ShowTheAllianceOnTheMap(player);
}

// A lord's power counts in his alliance's from the day he joins to the day he leaves.
void AddMember(Player& player, proto::UnionInfo& info) {
  // Changes the kingdom's card alone. Callers run this before Enter, so the record that Enter
  // copies already counts the newcomer: 20 members on the card become 21 in both places.
  ++info.member;
  info.power += player.One<proto::UserPower>()->power;
}

// The first alliance that the lord joins welcomes him with diamonds, in a notice to claim them
// from.
void WelcomeToFirstAlliance(Player& player, const proto::UnionInfo& info) {
  // The counter belongs to the player and outlasts the alliance, so leaving and joining again
  // brings no second notice. Create does not come through here, so founding an alliance does not
  // use up the welcome.
  auto& welcomed = player.Counter("alliance/first-joined");
  if (welcomed != 0) return;
  welcomed = 1;
  const int diamonds = player.Table<config::Constants>().FirstEnterUnionDiamond;
  std::vector<Ptr<proto::ThingInfo>> awards;
  // With no diamonds in the table the notice still goes out, without an award, and the welcome
  // counts as given.
  if (diamonds > 0) {
    awards.push_back(MakePtr(proto::ThingInfo{.tid = player.Table<config::ResourceIds>().DiamondId,
                                              .number = diamonds}));
  }
  FileSystemMail(player, player.Table<config::SystemMailIds>().JoinUnionId, info.name,
                 std::move(awards));
}

// Clears the player's side alone. Quit and Disband settle the kingdom's side first, because they
// need the alliance id that is wiped here.
void Leave(Player& player) {
  const auto user = player.One<proto::User>();
  // Set to 0 before the map is brought up to date, so that the temples and the city are handled
  // for a lord who has no alliance.
  user->unionId = 0;
  ShowTheAllianceOnTheMap(player);
  user->unionPos = Pos::UNION_POS_R1;
  user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
  // The alliance's own records go as well, or its applications and edited privileges would still
  // be there in the next alliance the player enters.
  player.Clear<proto::Union>();
  player.Clear<proto::UnionCastle>();
  player.Clear<proto::UnionApply>();
  player.Clear<proto::UnionPrivilege>();
}

// The checks come first, then the payment, then the new card in the kingdom and last the player's
// own records.
proto::CreateUnionResp Create(Player& player, const proto::CreateUnionReq& request) {
  Require(player.One<proto::User>()->unionId == 0);
  const auto& rules = player.Table<config::Constants>();
  // Trimmed before measuring and storing, so spaces at either end neither help to reach the least
  // length nor make a name look different.
  const std::string name = Trim(request.unionName);
  const std::string tag = Trim(request.unionTag);
  Require(HasLength(name, rules.MinUnionNameLength, rules.MaxUnionNameLength) &&
          HasLength(tag, rules.MinUnionTagLength, rules.MaxUnionTagLength));
  Kingdom kingdom(player);
  for (const auto& other : kingdom.Unions()) {
    // Compared without regard to case, so "Wolves" is taken once "WOLVES" exists. Names and tags
    // each have their own reply code.
    Require(ToLower(other->name) != ToLower(name), RetCode::UNION_NAME_EXIST);
    Require(ToLower(other->tag) != ToLower(tag), RetCode::UNION_TAG_EXIST);
  }
  player.PayDiamonds(rules.CreateUnionDiamond);
  const auto user = player.One<proto::User>();
  // The founder is written into the card directly, with one member and his own power, so AddMember
  // must not run for him as well or he would count twice.
  const auto info = kingdom.Kept<proto::UnionInfo>().Add(
      proto::UnionInfo{.unionId = player.NewId(),
                       .name = name,
                       .tag = tag,
                       .flag = request.unionFlag,
                       .power = player.One<proto::UserPower>()->power,
                       .member = 1,
                       .maxMember = 50,
                       .giftLevel = 1,
                       .language = request.language,
                       .leader = player.Uid(),
                       .leaderName = user->name,
                       .unionCastleLevel = 1,
                       .kingdom = user->kingdom});
  Enter(player, *info, Pos::UNION_POS_LEADER);
  // The first lord who goes alone asks to join at once.
  if (const auto loner = kingdom.Lord(kApplicant); loner && loner->unionId == 0) {
    player.Add(proto::UnionApply{.uid = loner->uid, .time = player.Now()});
  }
  return Joined<proto::CreateUnionResp>(player);
}

// Ends in one of two ways: a full member with the alliance's data in the reply, or a mark on the
// card and an empty reply.
proto::ApplyJoinResp Apply(Player& player, const proto::ApplyJoinReq& request) {
  Require(player.One<proto::User>()->unionId == 0);
  Kingdom kingdom(player);
  const auto info = kingdom.Union(request.unionId);
  Require(info != nullptr);
  Require(info->member < info->maxMember, RetCode::USER_UNION_MEMBER_FULL);
  if (!info->freeAdd) {
    // An alliance that reads its applications takes them only from lords of its least power.
    Require(player.One<proto::UserPower>()->power >= info->leastPowerLimit);
    // The application leaves the member count, the power and the player's own records alone.
    info->applied = true;
    return {};
  }
  // The order matters: the card counts the player, Enter copies the card, and the reply is put
  // together from the copy.
  AddMember(player, *info);
  Enter(player, *info, Pos::UNION_POS_R1);
  WelcomeToFirstAlliance(player, *info);
  return Joined<proto::ApplyJoinResp>(player);
}

void Quit(Player& player, const proto::LeaveUnionReq&) {
  const auto user = player.One<proto::User>();
  // A leader cannot walk out; he has to hand over the lead or disband.
  Require(user->unionId > 0 && user->unionPos != Pos::UNION_POS_LEADER);
  if (const auto info = Kingdom(player).Union(user->unionId)) {
    --info->member;
    // Takes off what AddMember and the power watcher have put in for this player. The floor of 0
    // keeps the total from turning negative should the two have drifted apart.
    info->power = std::max<int64_t>(0, info->power - player.One<proto::UserPower>()->power);
  }
  // Wipes the user's alliance id, so it has to follow the lookup of the card.
  Leave(player);
}

// Works from the outside in: the residents, the kingdom's card, the map and last the player. Each
// step before Leave still needs the id in the user record, which Leave sets to 0.
void Disband(Player& player, const proto::DisbandUnionReq&) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0 && user->unionPos == Pos::UNION_POS_LEADER);
  Kingdom kingdom(player);
  // Its members go alone again.
  for (const auto& lord : kingdom.Members(user->unionId)) {
    // A resident carries the alliance's tag and name in his own card, so those are cleared along
    // with the id, the rank and the post.
    lord->unionId = 0;
    lord->unionTag.clear();
    lord->unionName.clear();
    lord->unionPos = LordPos::UNION_POS_R1;
    lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
  }
  if (const auto info = kingdom.Union(user->unionId)) kingdom.Kept<proto::UnionInfo>().Remove(info);
  TakeAllianceOffTheMap(player, user->unionId);
  Leave(player);
  player.Push(MsgId::ID_KICKED_FROM_UNION_NOTIFY);
}

// The player's alliance as the kingdom keeps it; the player must be in one.
Ptr<proto::UnionInfo> Mine(Kingdom& kingdom, Player& player) {
  // The card is the kingdom's live one, so what a caller changes in it stays changed. A player
  // without an alliance ends at the check with UNION_NOT_EXIST.
  const auto info = kingdom.Union(player.One<proto::User>()->unionId);
  Require(info != nullptr, RetCode::UNION_NOT_EXIST);
  return info;
}

bool IsLeader(Player& player) {
  return player.One<proto::User>()->unionPos == Pos::UNION_POS_LEADER;
}

// What the player may do in his alliance: the alliance's own record of the privilege, or else the
// table's defaults. An officer counts as position 4 alone.
bool Holds(Player& player, const std::string& pid) {
  // The post is looked at before the rank: an officer is tested as position 4 whatever rank he
  // also has.
  const auto user = player.One<proto::User>();
  const int pos = user->unionOfficer != proto::User::UnionOfficer::UNION_OFFICER_NONE
                      ? 4
                      : static_cast<int>(user->unionPos);
  // The alliance's own record replaces the defaults and is not merged with them. With "2,4" in it,
  // position 3 is refused even if the table grants it, and an empty list refuses everyone.
  if (const auto own = player.Find(&proto::UnionPrivilege::pid, pid)) {
    return std::ranges::count(CommaList(own->positions), std::to_string(pos)) > 0;
  }
  return std::ranges::any_of(player.Table<config::UnionPrivilegePos>()[pid],
                             [pos](const auto& row) { return row->UnionPos == pos; });
}

const config::UnionPrivilegeIds& Privileges(Player& player) {
  return player.Table<config::UnionPrivilegeIds>();
}

// A member of the player's alliance, not the player.
Ptr<proto::UserInfo> Member(Kingdom& kingdom, Player& player, int64_t uid) {
  const auto lord = kingdom.Lord(uid);
  Require(lord && lord->unionId == player.One<proto::User>()->unionId, RetCode::USER_NOT_EXIST);
  return lord;
}

// The same scale as PlayersPos, for a resident, so that the two numbers can be compared directly.
int EffectivePos(const proto::UserInfo& lord) {
  return lord.unionOfficer != LordPost::UNION_OFFICER_NONE ? 4 : static_cast<int>(lord.unionPos);
}

// Repeats EffectivePos for the player's own record, whose enums are different types.
int PlayersPos(Player& player) {
  const auto user = player.One<proto::User>();
  return user->unionOfficer != proto::User::UnionOfficer::UNION_OFFICER_NONE
             ? 4
             : static_cast<int>(user->unionPos);
}

void Promote(Player& player, const proto::PromoteMembersReq& request) {
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  const int pos = EffectivePos(*lord);
  // The new position must stay below 4, which is kept for officers, and below the player's own. A
  // player at 3 may raise a lord from 1 to 2, but not from 2 to 3, which would make him an equal.
  // An officer, at 4 already, fails the first limit.
  Require(Holds(player, Privileges(player).PromoteMembersId) && pos + 1 < 4 &&
              pos + 1 < PlayersPos(player),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  lord->unionPos = static_cast<LordPos>(pos + 1);
}

void Demote(Player& player, const proto::DemoteMembersReq& request) {
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  const int pos = EffectivePos(*lord);
  // Position 0 has nothing beneath it, and a lord at the player's own position or above is out of
  // reach.
  Require(Holds(player, Privileges(player).DemoteMembersId) && pos >= 1 && pos < PlayersPos(player),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // For an officer the post is the step down: he loses it and falls back to the rank he kept
  // beneath it. The rank itself drops with a second demotion.
  if (lord->unionOfficer != LordPost::UNION_OFFICER_NONE) {
    lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
  } else {
    lord->unionPos = static_cast<LordPos>(pos - 1);
  }
}

void Kick(Player& player, const proto::KickMembersReq& request) {
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  // Strictly lower, so equals cannot throw each other out.
  Require(
      Holds(player, Privileges(player).KickMembersId) && EffectivePos(*lord) < PlayersPos(player),
      RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const auto info = Mine(kingdom, player);
  lord->unionId = 0;
  lord->unionTag.clear();
  lord->unionName.clear();
  lord->unionPos = LordPos::UNION_POS_R1;
  lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
  // The alliance is kept twice, as the kingdom's card and as the player's record, and both must
  // move together. The lord's power leaves the card first, and the record then takes over the
  // result.
  --info->member;
  info->power = std::max<int64_t>(0, info->power - lord->power);
  --player.One<proto::Union>()->member;
  player.One<proto::Union>()->power = info->power;
}

void Appoint(Player& player, const proto::AppointOfficerReq& request) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  const auto post = static_cast<LordPost>(request.unionOfficer);
  // One post a lord: he must give up the one he has before he gets another.
  Require(post != LordPost::UNION_OFFICER_NONE &&
          lord->unionOfficer == LordPost::UNION_OFFICER_NONE);
  // One lord a post as well. The loop also passes the candidate himself, who cannot block it,
  // since he has just been found without a post.
  for (const auto& other : kingdom.Members(lord->unionId)) {
    Require(other->unionOfficer != post, RetCode::FAIL);
  }
  lord->unionOfficer = post;
}

void CancelAppoint(Player& player, const proto::CancelAppointOfficerReq& request) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  Require(lord->unionOfficer != LordPost::UNION_OFFICER_NONE);
  // The rank in unionPos is left alone, so he goes back to what he was before the appointment.
  lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
}

// The alliance's own record of a privilege starts from the table's defaults.
void EditPrivilege(Player& player, const proto::EditUnionPrivilegeReq& request) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const int pos = static_cast<int>(request.unionPos);
  const auto defaults = player.Table<config::UnionPrivilegePos>()[request.pid];
  const auto row =
      std::ranges::find_if(defaults, [pos](const auto& r) { return r->UnionPos == pos; });
  // The position has to be among the privilege's defaults and be marked editable, so a leader can
  // withdraw a default and restore it, but cannot hand the privilege to a position outside the
  // table.
  Require(row != defaults.end() && (*row)->Editable > 0, RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  auto own = player.Find(&proto::UnionPrivilege::pid, request.pid);
  // The first edit copies all the defaults. A record that held just the edited position would take
  // the privilege from the others, since Holds then stops looking at the table.
  if (!own) {
    std::vector<std::string> positions;
    for (const auto& r : defaults) positions.push_back(std::to_string(r->UnionPos));
    own = player.Add(proto::UnionPrivilege{
        .id = player.NewId(), .pid = request.pid, .positions = Join(positions, ",")});
  }
  std::vector<std::string> positions = CommaList(own->positions);
  // Removed first in either case, so selecting a position twice does not list it twice. From
  // "2,3,4", clearing 3 leaves "2,4", and selecting it again gives "2,3,4". The sort compares
  // text, not numbers.
  std::erase(positions, std::to_string(pos));
  if (request.selected) positions.push_back(std::to_string(pos));
  std::ranges::sort(positions);
  own->positions = Join(positions, ",");
}

proto::SearchUnionsResp Search(Player& player, const proto::SearchUnionsReq& request) {
  std::vector<Ptr<proto::UnionInfo>> found;
  // Matches any part of the name or the tag, without regard to case. An empty word lets each
  // alliance through, which gives the plain list.
  const std::string word = ToLower(Trim(request.keyWord));
  for (const auto& info : Kingdom(player).Unions()) {
    if (word.empty() || ToLower(info->name).find(word) != std::string::npos ||
        ToLower(info->tag).find(word) != std::string::npos) {
      found.push_back(info);
    }
  }
  // As the servers recommend: first the alliances a lord can join at once, then those that take
  // applications, and the full ones last.
  const auto rank = [](const Ptr<proto::UnionInfo>& info) {
    if (info->member >= info->maxMember) return 2;
    return info->freeAdd ? 0 : 1;
  };
  // Stable, so alliances of one rank keep the kingdom's order and the pages fit together from one
  // request to the next.
  std::ranges::stable_sort(found, std::less(), rank);
  // The number of all matches, not of those on this page.
  proto::SearchUnionsResp reply{.unionNumber = static_cast<int32_t>(found.size())};
  // At least 1, so that a zero in the table does not give empty pages.
  const int page = std::max(1, player.Table<config::Constants>().SearchUnionPageNumber);
  // With 45 matches and pages of 20, a start of 40 yields the last 5, and a start past the end
  // yields none. The sum is made in 64 bits because a huge start index plus the page would
  // overflow an int.
  for (int i = std::max(0, request.startIndex);
       i < static_cast<int>(found.size()) && i < int64_t{request.startIndex} + page; ++i) {
    // Replies carry a copy of the card, not the kingdom's own.
    reply.unionInfos.push_back(MakePtr(*found[i]));
  }
  return reply;
}

// Looks through the kingdoms in the order of kKingdoms and takes the first match, so LoadInfo can
// show an alliance from outside the player's own kingdom. Null when none has the id.
Ptr<proto::UnionInfo> AnyUnion(Player& player, int64_t unionId) {
  for (const char* id : kKingdoms) {
    if (const auto info = Kingdom(player, id).Union(unionId)) return info;
  }
  return nullptr;
}

proto::LoadUnionInfoResp LoadInfo(Player& player, const proto::LoadUnionInfoReq& request) {
  const auto info = AnyUnion(player, request.unionId);
  Require(info != nullptr, RetCode::UNION_NOT_EXIST);
  return {.unionInfo = MakePtr(*info)};
}

// What the player's alliance shows changes in the kingdom's card and in the player's record.
template <class Change>
void Edit(Player& player, Change change) {
  // The change is made on the card, and the record is then built anew from it, so a caller names
  // each field once. A check inside `change`, as MoveUnion has, comes before the record is
  // touched.
  Kingdom kingdom(player);
  const auto info = Mine(kingdom, player);
  change(*info);
  const auto record = player.One<proto::Union>();
  // A copy, not a second pointer: the next line overwrites what `record` points to.
  const auto kept = *record;
  *record = RecordOf(*info);
  // What only the record holds outlasts an edit of the card: gifts have grown the level.
  record->announcement = kept.announcement;
  record->shareTime = kept.shareTime;
  record->giftLevel = kept.giftLevel;
  record->giftExp = kept.giftExp;
}

// Handles one kind of edit a request, by the first field that is filled: the flag, then the name
// and tag, then the language. A request with both a flag and a name changes the flag alone.
void EditInfo(Player& player, const proto::EditUnionInfoReq& request) {
  const auto& ids = Privileges(player);
  const auto& rules = player.Table<config::Constants>();
  if (!request.unionFlag.empty()) {
    Require(Holds(player, ids.ChangeUnionFlagId), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
    // A flag is three parts separated by commas.
    Require(Split(request.unionFlag, ',').size() == 3);
    player.PayDiamonds(rules.ChangeUnionFlagDiamond);
    return Edit(player, [&](proto::UnionInfo& info) { info.flag = request.unionFlag; });
  }
  if (!request.unionName.empty() || !request.unionTag.empty()) {
    Require(Holds(player, ids.EditUnionNameAndTagId), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
    const std::string name = Trim(request.unionName);
    const std::string tag = Trim(request.unionTag);
    // An empty name or tag means that this one stays, so either can be changed without the other,
    // for the same price.
    Require(name.empty() || HasLength(name, rules.MinUnionNameLength, rules.MaxUnionNameLength));
    Require(tag.empty() || HasLength(tag, rules.MinUnionTagLength, rules.MaxUnionTagLength));
    player.PayDiamonds(rules.EditUnionNameAndTagDiamond);
    Edit(player, [&](proto::UnionInfo& info) {
      if (!name.empty()) info.name = name;
      if (!tag.empty()) info.tag = tag;
    });
    // The tag is drawn on the map, so a new one has to be shown there; the flag and the language
    // skip this step.
    return ShowTheAllianceOnTheMap(player);
  }
  // Reached when neither flag, name nor tag was sent. The language costs nothing but must be in
  // the table.
  Require(Holds(player, ids.ChooseUnionLanguageId), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Require(player.Table<config::UnionLanguage>().Contains(request.language));
  Edit(player, [&](proto::UnionInfo& info) { info.language = request.language; });
}

void EditIntro(Player& player, const proto::EditUnionIntroReq& request) {
  Require(Holds(player, Privileges(player).EditUnionIntroId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // There is no least length, so an empty text clears the introduction.
  Require(Utf16Length(request.intro) <= player.Table<config::Constants>().MaxUnionIntroLength);
  Edit(player, [&](proto::UnionInfo& info) { info.intro = request.intro; });
}

void EditAnnouncement(Player& player, const proto::EditUnionAnnouncementReq& request) {
  Require(Holds(player, Privileges(player).EditUnionAnnouncementId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Require(Utf16Length(request.announcement) <=
          player.Table<config::Constants>().MaxUnionAnnouncementLength);
  Kingdom kingdom(player);
  // Called for its check that the alliance exists. The announcement lives in the player's record
  // and not on the card, so Edit has nothing to do here.
  Mine(kingdom, player);
  player.One<proto::Union>()->announcement = request.announcement;
}

// Free joining comes without a least power; the client sends -1 for it.
void EditRecruitment(Player& player, const proto::EditUnionRecruitmentLimitReq& request) {
  Require(Holds(player, Privileges(player).OpenRecruitmentAndApplicationsId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // A least power of -1 passes with free joining and is stored as 0; without free joining a
  // negative one is refused.
  Require(request.freeAdd || request.leastPowerLimit >= 0);
  Edit(player, [&](proto::UnionInfo& info) {
    info.leastPowerLimit = request.freeAdd ? 0 : request.leastPowerLimit;
    info.freeAdd = request.freeAdd;
  });
}

// The privilege check shared by accepting and refusing. It comes before the lookup, so a member
// without the privilege does not learn whether the application exists.
Ptr<proto::UnionApply> Application(Player& player, int64_t applyId) {
  Require(Holds(player, Privileges(player).ManageApplicationsId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const auto application = player.Find<proto::UnionApply>(applyId);
  Require(application != nullptr);
  return application;
}

void Accept(Player& player, const proto::AcceptApplicationReq& request) {
  const auto application = Application(player, request.applyId);
  Kingdom kingdom(player);
  const auto info = Mine(kingdom, player);
  const auto lord = kingdom.Lord(application->uid);
  // Checked before the application is removed, so a full alliance keeps it for later.
  Require(info->member < info->maxMember, RetCode::USER_UNION_MEMBER_FULL);
  player.Remove(application);
  // One who has found another alliance since leaves the list all the same.
  if (!lord || lord->unionId != 0) return;
  // His card gets the alliance's id, tag and name together, the same fields that Kick and Disband
  // clear.
  lord->unionId = info->unionId;
  lord->unionTag = info->tag;
  lord->unionName = info->name;
  lord->unionPos = LordPos::UNION_POS_R1;
  lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
  ++info->member;
  // The card and the player's record are kept in step by hand, as in Kick: the count goes up in
  // each, and the power is copied over.
  info->power += lord->power;
  ++player.One<proto::Union>()->member;
  player.One<proto::Union>()->power = info->power;
}

void RefuseApplication(Player& player, const proto::RefuseApplicationReq& request) {
  player.Remove(Application(player, request.applyId));
}

// The lead is noted in several places that have to agree: the lord's rank, the card's leader and
// leader name, the record's leader and the player's own rank. Leaving one out would show two
// leaders or none.
void Transfer(Player& player, const proto::TransferLeaderReq& request) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  Kingdom kingdom(player);
  const auto lord = Member(kingdom, player, request.memberUid);
  const auto info = Mine(kingdom, player);
  lord->unionPos = LordPos::UNION_POS_LEADER;
  // A post would make him count as position 4 instead of as leader.
  lord->unionOfficer = LordPost::UNION_OFFICER_NONE;
  info->leader = lord->uid;
  info->leaderName = lord->userName;
  player.One<proto::Union>()->leader = lord->uid;
  player.One<proto::User>()->unionPos = Pos::UNION_POS_R4;
}

void ApplyOfficer(Player& player, const proto::ApplyOfficerReq& request) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0 && user->unionPos != Pos::UNION_POS_LEADER &&
          user->unionOfficer == proto::User::UnionOfficer::UNION_OFFICER_NONE);
  const auto post = static_cast<proto::UserOfficerApply::UnionOfficer>(request.unionOfficer);
  // One open application a post; the player may still ask for a different one.
  Require(player.Find(&proto::UserOfficerApply::unionOfficer, post) == nullptr);
  player.Add(proto::UserOfficerApply{.id = player.NewId(), .unionOfficer = post});
}

// Nobody of the residents asks for a post.
proto::GetApplyOfficerMembersResp ApplyOfficerMembers(Player& player,
                                                      const proto::GetApplyOfficerMembersReq&) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  return {};
}

// Each alliance's board. A board seen for the first time has a greeting from a lord of another
// alliance.
Shelf<proto::UnionDiplomacy>& Boards(Kingdom& kingdom) {
  return kingdom.Kept<proto::UnionDiplomacy>();
}

proto::UnionDiplomacy Note(Player& player, const proto::UserInfo& writer, int64_t unionId,
                           std::string message, int32_t time) {
  // The writer's name, leader and tag are copied into the note, so later changes to him leave old
  // notes as they were. The note is not on a board until the caller adds it.
  return {.id = player.NewId(),
          .unionId = unionId,
          .uid = writer.uid,
          .userName = writer.userName,
          .leader = writer.leader,
          .unionTag = writer.unionTag,
          .message = std::move(message),
          .time = time,
          .lockedFigure = writer.lockedFigure};
}

proto::LoadUnionDiplomacyResp LoadDiplomacy(Player& player,
                                            const proto::LoadUnionDiplomacyReq& request) {
  Kingdom kingdom(player);
  Require(kingdom.Union(request.unionId) != nullptr, RetCode::UNION_NOT_EXIST);
  auto& boards = Boards(kingdom);
  proto::LoadUnionDiplomacyResp reply;
  for (const auto& note : boards.All()) {
    if (note->unionId == request.unionId) reply.unionDiplomacys.push_back(note);
  }
  // The counter is read and raised just when the board is empty. On the first visit it is 0, so
  // the greeting follows; on a later visit to a board that is still empty it is 1 and the empty
  // reply goes back. A board with notes skips the counter.
  if (!reply.unionDiplomacys.empty() ||
      player.Counter("diplomacy/" + std::to_string(request.unionId))++) {
    return reply;
  }
  for (const auto& other : kingdom.Unions()) {
    if (other->unionId == request.unionId) continue;
    // An alliance whose leader is not among the kingdom's lords is passed over, and the first that
    // has one writes the single greeting, dated three hours back.
    if (const auto writer = kingdom.Lord(other->leader)) {
      reply.unionDiplomacys.push_back(
          boards.Add(Note(player, *writer, request.unionId,
                          "Greetings from " + other->name + ". Our borders are open to friends.",
                          player.Now() - 3 * kHour)));
      break;
    }
  }
  return reply;
}

proto::WriteUnionDiplomacyResp WriteDiplomacy(Player& player,
                                              const proto::WriteUnionDiplomacyReq& request) {
  Kingdom kingdom(player);
  Require(kingdom.Union(request.unionId) != nullptr, RetCode::UNION_NOT_EXIST);
  // A message of nothing but spaces is refused, yet an accepted one is stored as it was typed. Its
  // length is taken with the spaces included.
  Require(
      !Trim(request.message).empty() &&
          Utf16Length(request.message) <= player.Table<config::Constants>().MaxUnionDiplomacyLength,
      RetCode::NAME_INVALID);
  // A passing card for the player, since Note takes its writer as a lord. Without an alliance the
  // tag stays empty.
  proto::UserInfo me{.uid = player.Uid(),
                     .userName = player.One<proto::User>()->name,
                     .leader = player.One<proto::UserRole>()->leader};
  if (const auto mine = kingdom.Union(player.One<proto::User>()->unionId)) me.unionTag = mine->tag;
  return {.unionDiplomacy = Boards(kingdom).Add(
              Note(player, me, request.unionId, request.message, player.Now()))};
}

proto::DeleteUnionDiplomacyResp DeleteDiplomacy(Player& player,
                                                const proto::DeleteUnionDiplomacyReq& request) {
  Kingdom kingdom(player);
  const auto note = Boards(kingdom).Find(request.diplomacyId);
  // The board must be that of the player's own alliance: he may clear notes others left there, but
  // not the ones he wrote elsewhere. A note that does not exist gets the same answer as a missing
  // privilege.
  Require(note && note->unionId == player.One<proto::User>()->unionId &&
              Holds(player, Privileges(player).DeleteDiplomacyMessagesId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  // Marked and not removed, so LoadDiplomacy still sends it with its flag, and the board does not
  // count as empty again.
  note->deleteFlag = true;
  return {.diplomacyId = note->id};
}

// The leader moves the alliance to the kingdom where he stands now.
void MoveUnion(Player& player, const proto::TransferUnionReq&) {
  Require(IsLeader(player), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const std::string here = player.One<proto::User>()->kingdom;
  Edit(player, [&](proto::UnionInfo& info) {
    // Stands inside the change because it needs the card: moving to the kingdom where the alliance
    // already is, or to none, is refused.
    Require(!here.empty() && info.kingdom != here);
    info.kingdom = here;
  });
}

// A member takes the lead of a leader long away; the residents' last logins are long past.
void RecallLeader(Player& player, const proto::RecallUnionLeaderReq&) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0 && user->unionPos != Pos::UNION_POS_LEADER);
  Kingdom kingdom(player);
  const auto info = Mine(kingdom, player);
  const auto leader = kingdom.Lord(info->leader);
  Require(leader != nullptr, RetCode::USER_NOT_EXIST);
  // The sum is made in 64 bits, so a late login time plus a long absence cannot overflow. The
  // limit itself is enough: with a last login at 1,000 and 500 seconds required, the lead can be
  // taken from 1,500 on.
  Require(int64_t{leader->lastLoginTime} +
                  player.Table<config::Constants>().TransferUnionLeaderAFKTime <=
              player.Now(),
          RetCode::FAIL);
  player.PayDiamonds(player.Table<config::Constants>().RecallUnionLeaderDiamond);
  // The old leader stays a member at R4. As in Transfer, both ranks, the card and the record
  // change together.
  leader->unionPos = LordPos::UNION_POS_R4;
  user->unionPos = Pos::UNION_POS_LEADER;
  // An officer who takes the lead must drop his post, or Holds and PlayersPos would still count
  // him as position 4.
  user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
  info->leader = player.Uid();
  info->leaderName = user->name;
  player.One<proto::Union>()->leader = player.Uid();
}

// The invitation of the player's neighbours, the one alliance that asks the player to join.
proto::AcceptInviteResp AcceptInvite(Player& player, const proto::AcceptInviteReq& request) {
  // The group id has to be positive but does not choose the alliance: that is the kingdom's
  // PlayersUnion.
  Require(request.groupId > 0 && player.One<proto::User>()->unionId == 0);
  Kingdom kingdom(player);
  const auto info = kingdom.PlayersUnion();
  Require(info != nullptr, RetCode::UNION_NOT_EXIST);
  Require(info->member < info->maxMember, RetCode::USER_UNION_MEMBER_FULL);
  // Neither free joining nor the least power is asked about, unlike in Apply, since the alliance
  // itself invites. A full one still refuses.
  AddMember(player, *info);
  Enter(player, *info, Pos::UNION_POS_R1);
  WelcomeToFirstAlliance(player, *info);
  return Joined<proto::AcceptInviteResp>(player);
}

void Invite(Player& player, const proto::InviteToUnionReq& request) {
  Require(Holds(player, Privileges(player).InviteToUnionId), RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  const auto lord = Kingdom(player).Lord(request.targetUid);
  Require(lord != nullptr, RetCode::USER_NOT_EXIST);
  Require(lord->unionId == 0, RetCode::FAIL);
}

}  // namespace

bool HoldsAlliancePrivilege(Player& player, const std::string& pid) { return Holds(player, pid); }

void JoinHostileAlliance(Player& player) {
  // Nothing happens unless the player's neighbours carry the hostile tag.
  if (const auto ours = Kingdom(player).PlayersUnion(); ours && ours->tag == hostile::kTag) {
    AddMember(player, *ours);
    // The limit is raised to fit, so a full alliance of 50 takes him as its member 51 and its card
    // still shows no more members than places. This precedes Enter, which copies the limit into
    // the record.
    ours->maxMember = std::max(ours->maxMember, ours->member);
    Enter(player, *ours, Pos::UNION_POS_R4);
  }
}

void RegisterAlliance(Feature& feature) {
  // What the lord gains or loses, his alliance gains or loses with him.
  feature.OnChange<proto::UserPower>([](Player& player, const auto* before, const auto* after) {
    // A new or removed record has no difference to pass on. For the rest the alliance moves by the
    // difference alone: at 1,000, a lord who falls from 300 to 250 brings it to 950. AddMember has
    // put in his full power once, so adding the whole again would count him twice.
    if (!before || !after || before->power == after->power) return;
    const auto info = Kingdom(player).Union(player.One<proto::User>()->unionId);
    if (!info) return;
    info->power = std::max<int64_t>(0, info->power + after->power - before->power);
    player.One<proto::Union>()->power = info->power;
  });
  // Handlers that return nothing, such as Quit or Kick, are answered with a successful CommonResp;
  // the others send their own reply.
  feature.On(MsgId::ID_CREATE_UNION, Create);
  feature.On(MsgId::ID_APPLY_JOIN, Apply);
  feature.On(MsgId::ID_LEAVE_UNION, Quit);
  feature.On(MsgId::ID_DISBAND_UNION, Disband);
  feature.On(MsgId::ID_PROMOTE_MEMBERS, Promote);
  feature.On(MsgId::ID_DEMOTE_MEMBERS, Demote);
  feature.On(MsgId::ID_KICK_MEMBERS, Kick);
  feature.On(MsgId::ID_APPOINT_OFFICER, Appoint);
  feature.On(MsgId::ID_CANCEL_APPOINT_OFFICER, CancelAppoint);
  feature.On(MsgId::ID_EDIT_UNION_PRIVILEGE, EditPrivilege);
  feature.On(MsgId::ID_SEARCH_UNIONS, Search);
  feature.On(MsgId::ID_LOAD_UNION_INFO, LoadInfo);
  feature.On(MsgId::ID_EDIT_UNION_INFO, EditInfo);
  feature.On(MsgId::ID_EDIT_UNION_INTRO, EditIntro);
  feature.On(MsgId::ID_EDIT_UNION_ANNOUNCEMENT, EditAnnouncement);
  feature.On(MsgId::ID_EDIT_UNION_RECRUITMENT_LIMIT, EditRecruitment);
  feature.On(MsgId::ID_ACCEPT_APPLICATION, Accept);
  feature.On(MsgId::ID_REFUSE_APPLICATION, RefuseApplication);
  feature.On(MsgId::ID_INVITE_TO_UNION, Invite);
  feature.On(MsgId::ID_RECALL_UNION_LEADER, RecallLeader);
  feature.On(MsgId::ID_TRANSFER_UNION, MoveUnion);
  feature.On(MsgId::ID_LOAD_UNION_DIPLOMACY, LoadDiplomacy);
  feature.On(MsgId::ID_WRITE_UNION_DIPLOMACY, WriteDiplomacy);
  feature.On(MsgId::ID_DELETE_UNION_DIPLOMACY, DeleteDiplomacy);
  feature.On(MsgId::ID_ACCEPT_INVITE, AcceptInvite);
  feature.On(MsgId::ID_TRANSFER_LEADER, Transfer);
  feature.On(MsgId::ID_APPLY_OFFICER, ApplyOfficer);
  feature.On(MsgId::ID_GET_APPLY_OFFICER_MEMBERS, ApplyOfficerMembers);
}

}  // namespace torvane::sandbox
