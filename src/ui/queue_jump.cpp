/*
 * Picks the building that a free building queue should lead the player to, and takes the city
 * scene there. QueueGotoBuild tries the building asked for, then the best building quest, then
 * SuggestBuilding, which ranks the candidates of AllNormalBuildings.
 */
#include "ui/queue_jump.h"

#include <algorithm>

#include "config/tables/buildings.h"
#include "config/tables/quests.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "rules/building_common.h"
#include "rules/quest_common.h"
#include "ui/ports/city_scene.h"

namespace torvane::MainCommon {
namespace {

// After this many free upgrades in a row, another one is no longer preferred.
constexpr int kMostFreeInARow = 2;

// The order is the ranking: SuggestBuilding takes the lowest value, so moving an entry changes the
// choice.
enum class Preference { Free, CanBuild, Different, SameAsLast };

Preference PreferenceFor(const CustomBuilding& candidate) {
  const BuildingJump& last = Inst<LocalCache>().BuildingJump;
  if (candidate.buildingId == last.buildingId) return Preference::SameAsLast;
  // With a freeCount of 2 a free upgrade is ranked as CanBuild or Different, like one that costs
  // diamonds.
  if (candidate.canFree && last.freeCount < kMostFreeInARow) return Preference::Free;
  return candidate.canBuild ? Preference::CanBuild : Preference::Different;
}

CustomBuilding Candidate(const std::string& bid, int64_t buildingId, int level) {
  const int price = BuildingCommon::BuildNeedDiamond(bid, level);
  // An id of 0 stands for a building not yet built, which counts as buildable without a further
  // check.
  return {.bid = bid,
          .buildingId = buildingId,
          .needDiamond = price,
          .canFree = price == 0,
          .canBuild = buildingId == 0 || BuildingCommon::BuildingCanFastBuild(bid, level)};
}

}  // namespace

std::vector<CustomBuilding> AllNormalBuildings() {
  std::vector<CustomBuilding> candidates;
  for (const std::string& bid : Config::BuildingHash().Keys()) {
    const auto owned = Data::GetBuildingsByBid(bid);
    for (const auto& building : owned) {
      if (building->state == proto::Building::BuildingState::STATE_NORMAL &&
          !BuildingCommon::BuildingIsMaxLevel(building)) {
        candidates.push_back(Candidate(bid, building->id, building->level));
      }
    }
    // Owned buildings count in any state. With 2 owned and 3 allowed, one new building at level 0
    // joins the list; never more than one of a kind.
    if (std::ssize(owned) < BuildingCommon::AllowBuildMaxNumber(bid)) {
      candidates.push_back(Candidate(bid, 0, 0));
    }
  }
  return candidates;
}

std::optional<CustomBuilding> SuggestBuilding() {
  const auto candidates = AllNormalBuildings();
  if (candidates.empty()) return std::nullopt;
  // Among equals the first wins, so the order of the building table decides.
  return *std::ranges::min_element(candidates, {}, PreferenceFor);
}

void QueueGotoBuild(int64_t buildingId) {
  const auto city = Find<CityScene>();
  if (!city) return;
  if (buildingId > 0) {
    if (const auto building = Data::BuildingById(buildingId)) {
      city->GotoBuild(building->level, building->bid, building->id);
    }
    // A building asked for by id ends the search even when it is not found.
    return;
  }
  if (const auto task = Inst<QuestCommon>().GetHighestScoreBuildingTask()) {
    // Here the quest names the building kind in its sub field; otherwise FinishHash is itself the
    // kind, and its highest building is shown, or a new one if there is none.
    if (task->FinishHash == Config::TaskFinishHashIds().BuildingsId) {
      return city->GotoBuild(0, task->FinishHashSubField, 0);
    }
    const auto best = BuildingCommon::GetHighestBuilding(task->FinishHash);
    return best ? city->GotoBuild(best->level, best->bid, best->id)
                : city->GotoBuild(0, task->FinishHash, 0);
  }
  if (const auto next = SuggestBuilding()) {
    // The level only tells a standing building (1) from a new one (0); it is not the real level.
    city->GotoBuild(next->buildingId != 0 ? 1 : 0, next->bid, next->buildingId);
  }
}

}  // namespace torvane::MainCommon
