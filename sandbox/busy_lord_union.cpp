// The busy lord's place in his alliance, beside the jobs of busy_lord.cpp: what he has taken on
// in it by the time he logs in.
#include "proto/union.h"
#include "proto/user_records.h"
#include "sandbox/busy_lord.h"

namespace torvane::sandbox {

// The lead of his alliance, taken from a leader long away as any member may, for diamonds: its
// management then offers him everything a leader runs.
void MakeBusyInAlliance(const BusyLordSteps& steps) {
  bool member = false;
  steps.run([&](Player& player) {
    const auto user = player.One<proto::User>();
    member = user->unionId != 0 && user->unionPos != proto::User::UnionPos::UNION_POS_LEADER;
  });
  if (!member) return;
  steps.ask(MsgId::ID_RECALL_UNION_LEADER, ProtoUtils::ToArray(proto::RecallUnionLeaderReq{}));
}

}  // namespace torvane::sandbox
