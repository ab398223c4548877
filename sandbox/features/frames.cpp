// The lord's profile frames: which he owns, the one he wears, and fragments fused into a frame.
#include "config/tables/lord.h"
#include "proto/item_records.h"
#include "proto/lord.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

// The established lord owns the first two Knight's frames and holds the shards of the third, enough
// to fuse it, and a few of the crown's.
constexpr std::array<const char*, 2> kOwned{"53100001", "53100002"};
constexpr std::array<std::pair<const char*, int>, 2> kShards{{{"53200003", 20}, {"53200004", 12}}};

void ChangeProfileFrame(Player& player, const proto::ChangeProfileFrameReq& request) {
  std::string worn;
  if (request.profileFrameId != 0)
    worn = player.Get<proto::ProfileFrame>(request.profileFrameId)->pid;
  player.One<proto::UserRole>()->profileFrame = worn;
}

void FuseProfileFrame(Player& player, const proto::FuseProfileFrameReq& request) {
  const auto shards = player.Get<proto::ProfileFrameFragment>(request.profileFrameFragmentId);
  const auto row = player.Table<config::ProfileFrameFragment>().Find(shards->pid);
  Require(row != nullptr);
  Require(!player.Find(&proto::ProfileFrame::pid, row->ProfileFrameId));
  player.Pay(row->Id, row->CombinedNum);
  player.Add(proto::ProfileFrame{.pid = row->ProfileFrameId});
}

}  // namespace

void RegisterFrames(Feature& feature) {
  feature.SeedLord([](Player& player) {
    for (const char* pid : kOwned) player.Add(proto::ProfileFrame{.pid = pid});
    for (const auto& [pid, number] : kShards) player.Give(pid, number);
    player.One<proto::UserRole>()->profileFrame = kOwned.front();
  });
  feature.On(MsgId::ID_CHANGE_PROFILE_FRAME, ChangeProfileFrame);
  feature.On(MsgId::ID_FUSE_PROFILE_FRAME, FuseProfileFrame);
}

}  // namespace torvane::sandbox
