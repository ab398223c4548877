// The player as a member of Iron Legion, the alliance of the lords around the player's city, with
// the alliance's record as the kingdom knows it. Header-only, for a set-up at login:
//
//   game.server->EditAtLogin(&test::JoinIronLegion);
//
// LeadIronLegion makes the player its leader as well.
#pragma once

#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/kingdom.h"

namespace torvane::test {

inline void JoinIronLegion(sandbox::Player& player) {
  const auto ours = sandbox::Kingdom(player).PlayersUnion();
  const auto user = player.One<proto::User>();
  user->unionId = ours->unionId;
  user->unionPos = proto::User::UnionPos::UNION_POS_R4;
  *player.One<proto::Union>() = proto::Union{.unionId = ours->unionId,
                                             .name = ours->name,
                                             .tag = ours->tag,
                                             .flag = ours->flag,
                                             .power = ours->power,
                                             .member = ours->member,
                                             .maxMember = ours->maxMember,
                                             .giftLevel = ours->giftLevel,
                                             .language = ours->language,
                                             .leader = ours->leader,
                                             .kingdom = ours->kingdom};
}

inline void LeadIronLegion(sandbox::Player& player) {
  JoinIronLegion(player);
  const auto user = player.One<proto::User>();
  user->unionPos = proto::User::UnionPos::UNION_POS_LEADER;
  player.One<proto::Union>()->leader = user->uid;
}

}  // namespace torvane::test
