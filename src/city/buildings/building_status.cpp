// The status of the player's own buildings. That of the fixed ones is in static_buildings.cpp.
#include "city/buildings/building_status.h"

#include <algorithm>

#include "city/buildings/jobs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/diamond_bank_common.h"
#include "rules/things.h"
#include "rules/union_common.h"

namespace torvane::city {
namespace {

using Kind = StatusSign::Kind;
using std::ranges::any_of;

// A union id above 0 counts as membership. Without a union no help sign is raised, neither for an
// upgrade nor for a job.
bool IsInUnion() { return Data::User()->unionId > 0; }

// Starts as IDLE and turns to UPGRADING only while at least one second is left. A building whose
// time is up but whose record is not back to normal thus shows as idle, still with its times
// filled in.
BuildingStatus UpgradeStatus(const proto::Building& building) {
  BuildingStatus status{.state = BuildingState::IDLE,
                        .totalTime = int64_t{building.originalEndTime} - building.stateStartTime,
                        .stateEndTime = building.stateEndTime};
  const int left = GameUtils::SecondsUntil(building.stateEndTime);
  if (left < 1) return status;
  status.state = BuildingState::UPGRADING;
  // Free and help exclude each other. If the free time were 300 seconds, 200 seconds left would
  // give free and no help, while 400 would give help, provided the player is in a union and
  // `helpId` is below 1.
  status.isFree = left <= BuildingCommon::GetBuildingFreeTime();
  status.isHelp = !status.isFree && building.helpId < 1 && IsInUnion();
  return status;
}

// Only the hospital and the academy can answer true; a barracks or blacksmith job falls through to
// false. For the academy `jobId` is not looked at: one running research without help is enough,
// even if another one ends first.
bool JobLacksHelp(const std::string& bid, int64_t jobId) {
  if (bid == Config::BuildingIds().HospitalId) {
    return UnionCommon::IsHealHelpOpen() && Data::SoldierHealById(jobId)->helpId < 1;
  }
  return bid == Config::BuildingIds().AcademyId &&
         any_of(AcademyCommon::GetTechnologysInQueue(), [](const auto& technology) {
           return technology->helpId == 0 && technology->stateEndTime > GameUtils::NowUTC();
         });
}

StatusSign FinishedJobSign(const std::string& bid, int64_t jobId) {
  const auto& ids = Config::BuildingIds();
  if (bid == ids.BarracksId) return {Kind::Soldier, Data::SoldierRecruitById(jobId)->sid};
  if (bid == ids.BlacksmithId) return {Kind::Armor, Data::ArmorById(jobId)->aid};
  return {Kind::Status, "healcollectable"};
}

// A job whose time is up becomes collectable and carries its sign already, so StatusOf looks for
// no notice. A running job leaves the sign empty and sets `isHelp`, from which Notice picks the
// sign.
BuildingStatus JobStatus(const std::string& bid, const Job& job) {
  if (GameUtils::SecondsUntil(job.endTime) < 1) {
    return {.state = BuildingState::COLLECTABLE,
            .sign = FinishedJobSign(bid, job.id),
            .queueId = job.id};
  }
  return {.state = BuildingState::QUEUE,
          .queueId = job.id,
          .totalTime = job.totalTime,
          .stateEndTime = job.endTime,
          .isHelp = IsInUnion() && JobLacksHelp(bid, job.id)};
}

bool HasYield(const std::string& resId) {
  const auto production = Data::ResourceProductionByResId(resId);
  // A resource with no production record counts as having a yield. Otherwise the wait must be
  // longer than the minimum: with a minimum of 60 seconds, 60 is not enough and 61 is.
  return !production ||
         int64_t{GameUtils::NowUTC()} - production->startTime > Config::Constants().MinResourceTime;
}

// The order is the priority: an upgrade or construction hides a job, and a job hides the diamonds
// or resources to collect.
BuildingStatus WorkStatus(const proto::Building& building) {
  if (building.state != proto::Building::BuildingState::STATE_NORMAL) {
    return UpgradeStatus(building);
  }
  if (const auto job = JobAt(building)) return JobStatus(building.bid, *job);
  if (building.bid == Config::BuildingIds().TreasureTroveId && DiamondBankCommon::CanClaim()) {
    return {.state = BuildingState::COLLECTABLE, .sign = {Kind::Status, "diamond"}};
  }
  if (const auto resId = UICommon::GetResourceId(building.bid); !resId.empty() && HasYield(resId)) {
    return {.state = BuildingState::COLLECTABLE, .sign = {Kind::Resource, resId}};
  }
  return {.state = BuildingState::IDLE};
}

bool HasGuests() {
  return any_of(Data::TargetTroopss(), [](const auto& troops) {
    return troops->task == proto::TargetTroops::TroopTask::TASK_REINFORCE &&
           troops->state == proto::TargetTroops::TroopState::STATE_STAY;
  });
}

bool CanUpgradeArmor() {
  return any_of(Data::Armors(),
                [](const auto& armor) { return BlacksmithCommon::ArmorIsCanUpgrade(armor->aid); });
}

bool CanExecutePrisoner() {
  return any_of(Data::Prisoners(), [](const auto& prisoner) {
    return prisoner->prisonerState == proto::Prisoner::PrisonerState::PRISONER_STATE_COULD_KILL;
  });
}

bool CanFuseTreasure(const proto::Building& warehouse) {
  // Levels count from 1 and the list from 0, so a warehouse at level 3 reads entry 2. The level
  // must therefore be at least 1.
  const int slots = Config::WarehouseUpgradeList()[int64_t{warehouse.level} - 1]->TreasureQueueNum;
  // Fusing needs a free slot as well as enough fragments of one kind. With 2 slots and 2 treasures
  // the answer is false, however many fragments there are.
  return std::ssize(Data::Treasures()) < slots &&
         any_of(
             Data::TreasureFragments(),
             [](const auto& fragment) {
               return fragment->number >= Config::TreasureHash()[fragment->tid]->FragmentNumber;
             });
}

// The name of what a building with nothing to collect calls attention to, or "".
std::string Notice(const proto::Building& building, const BuildingStatus& status) {
  const auto& ids = Config::BuildingIds();
  const std::string& bid = building.bid;
  // The first match wins, so free and help come before the signs of the single kinds. Only the
  // blacksmith must be idle for its notice; guests, prisoners and fragments show during an upgrade
  // too.
  if (status.isFree) return "free";
  if (status.isHelp) return "help";
  if (bid == ids.EmbassyId && HasGuests()) return "garrison";
  if (bid == ids.BlacksmithId && status.state == BuildingState::IDLE && CanUpgradeArmor()) {
    return "forgable";
  }
  if (bid == ids.PrisonId && !Data::Prisoners().empty()) {
    return CanExecutePrisoner() ? "killable" : "prisoner";
  }
  if (bid == ids.WarehouseId && CanFuseTreasure(building)) return "treasurefuseable";
  return "";
}

}  // namespace

BuildingStatus StatusOf(const proto::Building& building) {
  BuildingStatus status = WorkStatus(building);
  // Something to collect keeps its sign; a notice only fills an empty one.
  if (status.sign) return status;
  if (const auto name = Notice(building, status); !name.empty()) status.sign = {Kind::Status, name};
  return status;
}

}  // namespace torvane::city
