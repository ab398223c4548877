// The player's own alliance: founding one, joining one of the kingdom's, leaving and disbanding.
// The other alliances and their members are the kingdom's residents (kingdom.h).
#include <string>

#include "base/text.h"
#include "config/tables/constants.h"
#include "proto/union.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/world_map.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

using Pos = proto::User::UnionPos;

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

bool HasLength(std::string_view text, int min, int max) {
  const int length = Utf16Length(text);
  return min <= length && length <= max;
}

// The player's alliance as both replies carry it.
template <class Reply>
Reply Joined(Player& player) {
  Reply reply;
  reply.unionData = MakePtr<proto::UnionData>();
  reply.unionData->union_ = player.One<proto::Union>();
  reply.unionListData = MakePtr<proto::UnionListData>();
  return reply;
}

void Enter(Player& player, const proto::UnionInfo& info, Pos pos) {
  const auto user = player.One<proto::User>();
  user->unionId = info.unionId;
  user->unionPos = pos;
  user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
  *player.One<proto::Union>() = RecordOf(info);
}

void Leave(Player& player) {
  const auto user = player.One<proto::User>();
  user->unionId = 0;
  user->unionPos = Pos::UNION_POS_R1;
  user->unionOfficer = proto::User::UnionOfficer::UNION_OFFICER_NONE;
  player.Clear<proto::Union>();
  player.Clear<proto::UnionApply>();
}

proto::CreateUnionResp Create(Player& player, const proto::CreateUnionReq& request) {
  Require(player.One<proto::User>()->unionId == 0);
  const auto& rules = player.Table<config::Constants>();
  const std::string name = Trim(request.unionName);
  const std::string tag = Trim(request.unionTag);
  Require(HasLength(name, rules.MinUnionNameLength, rules.MaxUnionNameLength) &&
          HasLength(tag, rules.MinUnionTagLength, rules.MaxUnionTagLength));
  Kingdom kingdom(player);
  for (const auto& other : kingdom.Unions()) {
    Require(ToLower(other->name) != ToLower(name) && ToLower(other->tag) != ToLower(tag),
            RetCode::NAME_INVALID);
  }
  player.PayDiamonds(rules.CreateUnionDiamond);
  const auto user = player.One<proto::User>();
  const auto info =
      kingdom.Kept<proto::UnionInfo>().Add(proto::UnionInfo{.unionId = player.NewId(),
                                                            .name = name,
                                                            .tag = tag,
                                                            .flag = request.unionFlag,
                                                            .member = 1,
                                                            .maxMember = 50,
                                                            .giftLevel = 1,
                                                            .language = request.language,
                                                            .leader = player.Uid(),
                                                            .leaderName = user->name,
                                                            .unionCastleLevel = 1,
                                                            .kingdom = user->kingdom});
  Enter(player, *info, Pos::UNION_POS_LEADER);
  return Joined<proto::CreateUnionResp>(player);
}

proto::ApplyJoinResp Apply(Player& player, const proto::ApplyJoinReq& request) {
  Require(player.One<proto::User>()->unionId == 0);
  Kingdom kingdom(player);
  const auto info = kingdom.Union(request.unionId);
  Require(info != nullptr);
  Require(info->member < info->maxMember, RetCode::FAIL);
  if (!info->freeAdd) {
    info->applied = true;
    return {};
  }
  ++info->member;
  Enter(player, *info, Pos::UNION_POS_R1);
  return Joined<proto::ApplyJoinResp>(player);
}

void Quit(Player& player, const proto::LeaveUnionReq&) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0 && user->unionPos != Pos::UNION_POS_LEADER);
  if (const auto info = Kingdom(player).Union(user->unionId)) --info->member;
  Leave(player);
}

void Disband(Player& player, const proto::DisbandUnionReq&) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0 && user->unionPos == Pos::UNION_POS_LEADER);
  Kingdom kingdom(player);
  if (const auto info = kingdom.Union(user->unionId)) kingdom.Kept<proto::UnionInfo>().Remove(info);
  TakeAllianceOffTheMap(player, user->unionId);
  Leave(player);
  player.Push(MsgId::ID_KICKED_FROM_UNION_NOTIFY);
}

}  // namespace

void RegisterAlliance(Feature& feature) {
  feature.On(MsgId::ID_CREATE_UNION, Create);
  feature.On(MsgId::ID_APPLY_JOIN, Apply);
  feature.On(MsgId::ID_LEAVE_UNION, Quit);
  feature.On(MsgId::ID_DISBAND_UNION, Disband);
}

}  // namespace torvane::sandbox
