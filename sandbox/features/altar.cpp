// The altar's boost, and the epitaph's records of executions.
#include "config/tables/buffs.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using BuffType = proto::UserBuffTemporary::BuffType;
// In seconds, as the times in the records are.
constexpr int32_t kHour = 60 * 60;

// The lord prayed at the altar two hours ago, for eight.
void SeedLord(Player& player) {
  // Four boosts from one prayer. They share one start, so they end together: begun 2 hours ago for
  // 8, they have 6 hours left.
  const auto& ids = player.Table<config::BuffIds>();
  const int32_t start = player.Now() - 2 * kHour;
  // The first pair is written with its type so that the type of the list can be deduced; the bare
  // braces after it follow that type.
  for (const auto& [buffId, value] : {std::pair{ids.ArmyATKRateId, 12.f},
                                      {ids.ArmyDEFRateId, 12.f},
                                      {ids.ArmyHPRateId, 12.f},
                                      {ids.MarchSpeedRateId, 10.5f}}) {
    player.Add(proto::UserBuffTemporary{.buffType = BuffType::BUFF_TYPE_ALTAR,
                                        .buffId = buffId,
                                        .value = value,
                                        .startTime = start,
                                        .endTime = start + 8 * kHour});
  }
  // An execution by the player's lord, 30 hours ago. This prisoner belonged to an alliance.
  player.Add(proto::RoleKillLog{.prisonerUid = 9001,
                                .prisonerName = "Grimwald",
                                .prisonerLeader = "40000012",
                                .prisonerUnionTag = "WLF",
                                .prisonerUnionName = "Wolves",
                                .prisonerLevel = 23,
                                .killedTime = player.Now() - 30 * kHour});
  // This prisoner has no alliance, so its tag and name stay empty and the epitaph has both cases
  // to show.
  player.Add(proto::RoleKillLog{.prisonerUid = 9002,
                                .prisonerName = "Lady Morwen",
                                .prisonerLeader = "40000013",
                                .prisonerLevel = 17,
                                .killedTime = player.Now() - 5 * kHour});
  // The other direction: here the named lord is the killer and the player's lord the one who was
  // executed, 70 hours ago.
  player.Add(proto::RoleKilledByLog{.userName = "Baron Voss",
                                    .userLeader = "40000011",
                                    .unionTag = "IRN",
                                    .unionName = "Iron Pact",
                                    .userLevel = 31,
                                    .killedTime = player.Now() - 70 * kHour});
}

}  // namespace

// The feature is starting data alone: no requests are handled and nothing changes it here later.
void RegisterAltar(Feature& feature) { feature.SeedLord(SeedLord); }

}  // namespace torvane::sandbox
