// What residents do towards the player's alliance, once the player is in it: members ask for help
// on their queues, and lords who go alone apply to join.
#include "config/tables/buildings.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using Help = proto::UnionHelp;

constexpr int kMaxHelps = 10;
constexpr size_t kMostOpenHelps = 20;

bool InPlayersAlliance(Resident& resident) {
  const auto ours = resident.kingdom.PlayersUnion();
  return ours && resident.player.One<proto::User>()->unionId == ours->unionId;
}

// A member's building or research asks the alliance for help; the list comes with the store.
bool AskForHelp(Resident& resident) {
  if (!InPlayersAlliance(resident) || resident.player.All<Help>().size() >= kMostOpenHelps) {
    return false;
  }
  const auto& buildings = resident.player.Table<config::Building>().Keys();
  if (buildings.empty()) return false;
  resident.player.Add(Help{.uid = resident.lord->uid,
                           .queueType = Help::QueueType::QUEUE_TYPE_BUILDING,
                           .queueId = resident.player.NewId(),
                           .hashId = resident.dice.Pick(buildings),
                           .hashDistLevel = resident.dice.Range(2, resident.lord->castleLevel + 2),
                           .maxHelpNumber = kMaxHelps});
  return true;
}

// A lord without an alliance applies to the player's, once.
bool ApplyToJoin(Resident& resident) {
  if (!InPlayersAlliance(resident) ||
      resident.player.Find(&proto::UnionApply::uid, resident.lord->uid)) {
    return false;
  }
  resident.player.Add(proto::UnionApply{.uid = resident.lord->uid, .time = resident.player.Now()});
  return true;
}

}  // namespace

void RegisterResidentAlliance(Feature& feature) {
  AddActs(feature, {
                       {"help", 8 * kMinute, Who::Ally, &AskForHelp},
                       {"apply", 45 * kMinute, Who::Lone, &ApplyToJoin},
                   });
}

}  // namespace torvane::sandbox
