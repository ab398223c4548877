/*
 * Builds the watchtower's warnings from other players' marches and from rallies. GetAlertInfos
 * first collects the player's own targets, then passes each relevant march through AlertFor, which
 * picks the alert type by what the march is heading for, and finally adds the rallies aimed at a
 * tile that the player holds. The player's filter only sets a flag on an alert, while
 * GetAlertNotIgInfos takes out the silenced ones.
 */
#include "rules/alerts.h"

#include <optional>
#include <unordered_set>

#include "base/numbers.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "proto/map_elements.h"
#include "rules/lists.h"

namespace torvane::UICommon {
namespace {

using OwnTask = proto::Troops::TroopTask;
using OwnState = proto::Troops::TroopState;
using MarchTask = proto::MarchingTroops::TroopTask;
using MarchState = proto::MarchingTroops::TroopState;

constexpr int kMillisecondsPerSecond = 1000;

struct OwnTargets {
  std::unordered_set<int> stay;  // Where the player's troops are stationed.
  std::unordered_set<int> race;  // Free tiles that they are heading for.
};

OwnTargets FindOwnTargets() {
  OwnTargets targets;
  for (const auto& troop : Data::Troopss()) {
    const bool takesTile = troop->task == OwnTask::TASK_COLLECT ||
                           troop->task == OwnTask::TASK_DIGG ||
                           troop->task == OwnTask::TASK_OCCUPY_BLANK;
    // The player's own rally troops are left out, so a march on the place where they wait raises
    // no alert by way of `stay`.
    if (troop->state == OwnState::STATE_STAY && troop->task != OwnTask::TASK_RALLY) {
      targets.stay.insert(troop->targetXy);
    } else if (troop->state == OwnState::STATE_MARCH && takesTile &&
               !Inst<LocalCache>().OccupiedXy.contains(troop->targetXy)) {
      targets.race.insert(troop->targetXy);
    }
  }
  return targets;
}

AlertType TypeAtCity(const proto::MarchingTroops& march) {
  switch (march.task) {
    case MarchTask::TASK_TRANSPORT:
      return AlertType::TRANSPORT;
    case MarchTask::TASK_SCOUT:
      return AlertType::SCOUT;
    case MarchTask::TASK_REINFORCE:
      return AlertType::REINFORCE;
    case MarchTask::TASK_RALLY:
      return AlertType::RALLY;
    case MarchTask::TASK_RALLY_MARCH:
      return AlertType::RALLY_MARCH;
    // Every task not named above counts as an attack, so a newly added task warns too loudly
    // instead of staying silent.
    default:
      return AlertType::ATTACK;
  }
}

std::optional<AlertType> TypeAtStation(const proto::MarchingTroops& march) {
  switch (march.task) {
    case MarchTask::TASK_SCOUT:
      return AlertType::SCOUT;
    case MarchTask::TASK_TRANSPORT:
    case MarchTask::TASK_REINFORCE:
    case MarchTask::TASK_RALLY:
      return std::nullopt;
    default:
      // The test for 1 or more keeps two players without an alliance, both with id 0, from passing
      // as allies.
      return march.unionId >= 1 && march.unionId == Data::Union()->unionId ? AlertType::REINFORCE
                                                                           : AlertType::ATTACK;
  }
}

// The values are given by position and must follow the field order of AlertInfo. `totalTime` and
// `rallyId` keep their 0.
template <class Troop>
AlertInfo Alert(AlertType type, const Troop& troop) {
  return {troop.id, type, troop.xy, troop.targetXy, troop.speed, troop.endTime};
}

// A tile leaves the race with its first rival, so that it gives at most one conflict.
std::optional<AlertInfo> AlertFor(const proto::MarchingTroops& march, OwnTargets& own) {
  // A rival who already stands on the tile has ended the race for it, so later marches there give
  // no conflict.
  if (march.state == MarchState::STATE_STAY) own.race.erase(march.targetXy);
  if (march.state != MarchState::STATE_MARCH) return std::nullopt;
  // The order of the tests decides: the city comes before stationed troops, and these before a
  // race.
  if (march.targetXy == Data::City()->xy) return Alert(TypeAtCity(march), march);
  if (own.stay.contains(march.targetXy)) {
    const auto type = TypeAtStation(march);
    return type ? std::optional(Alert(*type, march)) : std::nullopt;
  }
  if (!own.race.erase(march.targetXy)) return std::nullopt;
  // The search finds a troop, because `race` was filled from the targets of these same troops.
  return Alert(AlertType::CONFLICT, *FirstWhere(Data::Troopss(), [&march](const auto& troop) {
                 return troop->targetXy == march.targetXy;
               }));
}

bool IsFiltered(const proto::MarchingTroops& march) {
  const auto filter = Data::AlertFilter();
  // A march with exactly the filter's number of soldiers is kept; only smaller ones are filtered.
  return (filter->scout && march.task == MarchTask::TASK_SCOUT) ||
         march.soldierNumber < filter->soldierNumber;
}

// Stricter than `OwnTargets::stay`: troops that stand somewhere to transport or reinforce do not
// hold the tile either.
bool HoldsTile(int xy) {
  return xy == Data::City()->xy || std::ranges::any_of(Data::Troopss(), [xy](const auto& troop) {
           return troop->targetXy == xy && troop->state == OwnState::STATE_STAY &&
                  troop->task != OwnTask::TASK_TRANSPORT &&
                  troop->task != OwnTask::TASK_REINFORCE && troop->task != OwnTask::TASK_RALLY;
         });
}

}  // namespace

std::vector<AlertInfo> GetAlertInfos() {
  std::vector<AlertInfo> alerts;
  // Made afresh for each call, because AlertFor removes tiles from it as the loop goes on.
  OwnTargets own = FindOwnTargets();
  for (const auto& march : Inst<LocalCache>().RelatedTroops()) {
    if (march->kingdom != Data::City()->kingdom || march->uid == Data::User()->uid ||
        GameUtils::NowUTC() >= march->endTime) {
      continue;
    }
    if (auto alert = AlertFor(*march, own)) {
      // Judged by the other player's march even for a conflict, where the alert itself describes
      // the player's own troop.
      alert->filter = IsFiltered(*march);
      alerts.push_back(*alert);
    }
  }
  for (const auto& rally : Data::ReinforceTasks()) {
    if (rally->state == proto::ReinforceTask::RallyState::STATE_MARCH) continue;
    if (!HoldsTile(rally->targetXy)) continue;
    const int length = Saturate<int>(int64_t{rally->stateEndTime} - rally->stateStartTime);
    // `troopId` stays 0, by which GetAlertNotIgInfos tells a rally from a march.
    alerts.push_back({.alertType = AlertType::RALLY_MARCH,
                      .targetXy = rally->targetXy,
                      .endTime = rally->stateEndTime,
                      .totalTime = length,
                      .rallyId = rally->id});
  }
  return alerts;
}

std::vector<AlertInfo> GetAlertNotIgInfos() {
  const auto& cache = Inst<LocalCache>();
  return Where(GetAlertInfos(), [&cache](const AlertInfo& alert) {
    // For a conflict `troopId` is that of the player's own march, so silencing it is tied to that
    // march and not to the rival.
    return alert.troopId >= 1 ? !HasItem(cache.ignoreAlertList, alert.troopId)
                              : !HasItem(cache.ignoredRallies, alert.rallyId);
  });
}

int CalTroopsPercent(int xy, int targetXy, float speed, int endTime) {
  // Widened first, since the end time in milliseconds does not fit in 32 bits.
  const int64_t remaining = int64_t{endTime} * kMillisecondsPerSecond - GameUtils::NowMillUTC();
  const float distance = GameUtils::CalcLineLength(xy, targetXy);
  // An arrived march counts as complete, and so does one without a way to go, which would
  // otherwise divide by 0.
  if (remaining < 1 || distance == 0) return 100;
  // The way still ahead follows from the time left. Over 10 tiles at speed 0.5, 8 seconds left
  // mean 4 tiles ahead and 60 percent; 30 seconds left mean 15 tiles and -50 percent.
  const float ahead = static_cast<float>(remaining) * speed / kMillisecondsPerSecond;
  return TruncToInt((distance - ahead) * 100 / distance);
}

}  // namespace torvane::UICommon
