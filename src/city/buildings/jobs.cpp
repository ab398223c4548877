/*
 * Finds the job that occupies a building and tells how that kind of job is finished, sped up or
 * helped. JobAt picks a record from the store by the building's kind, and JobOf turns it into a
 * common Job, so callers need not know the record types. JobKindOf gives the matching command, id
 * key, speed-up view and diamond price, and AskUnionHelp sends the help request for a job or an
 * upgrade.
 */
#include "city/buildings/jobs.h"

#include "config/tables/buildings.h"
#include "core/controller_manager.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/military_buff.h"
#include "data/data.h"
#include "proto/union_cooperation.h"
#include "rules/academy_common.h"
#include "rules/lists.h"
#include "ui/param_keys.h"

namespace torvane::city {
namespace {

// Read by the alliance's help command, with kQueueId.
inline constexpr ParamKey<proto::AskUnionHelpReq::QueueType> kQueueType{"queueType"};

template <class Record>
std::optional<Job> JobOf(const Ptr<Record>& record) {
  // A missing record or an end time below 1 means no job. An end time in the past still gives one,
  // since a finished job stays until it is collected.
  if (!record || record->stateEndTime < 1) return std::nullopt;
  return Job{.id = record->id,
             .totalTime = int64_t{record->originalEndTime} - record->stateStartTime,
             .endTime = record->stateEndTime};
}

}  // namespace

std::optional<Job> JobAt(const proto::Building& building) {
  const auto& ids = Config::BuildingIds();
  if (building.bid == ids.BarracksId) return JobOf(Data::SoldierRecruitByBuildingId(building.id));
  if (building.bid == ids.AcademyId) return JobOf(AcademyCommon::GetMinTimeInTecQueue());
  // The empty check guards `front()`. Only the first healing record is looked at.
  if (building.bid == ids.HospitalId && !Data::SoldierHeals().empty()) {
    return JobOf(Data::SoldierHeals().front());
  }
  if (building.bid == ids.BlacksmithId) {
    // Forging is found by the armor's state, not by the building's id, so the first armor being
    // forged stands for the job.
    return JobOf(FirstWhere(Data::Armors(), [](const auto& armor) {
      return armor->state == proto::Armor::ArmorState::STATE_FORGING;
    }));
  }
  return std::nullopt;
}

std::optional<JobKind> JobKindOf(std::string_view bid) {
  const auto& ids = Config::BuildingIds();
  if (bid == ids.AcademyId) {
    return JobKind{CommandType::COMPLETE_TECHNOLOGY, kTechnologyId, ViewId::ResearchSpeedView,
                   TechnologyBuff::TechnologyTimeDiamond};
  }
  if (bid == ids.HospitalId) {
    return JobKind{CommandType::COMPLETE_HEAL_SOLDIER, kHealId, ViewId::HealSpeedView,
                   MilitaryBuff::HealTimeDiamond};
  }
  if (bid == ids.BlacksmithId) {
    return JobKind{CommandType::COMPLETE_FORGE_ARMOR, kArmorId, ViewId::ForgeSpeedView,
                   MilitaryBuff::ForgeTimeDiamond};
  }
  if (bid == ids.BarracksId) {
    return JobKind{CommandType::COMPLETE_RECRUIT, kRecruitId, ViewId::TrainSpeedView,
                   MilitaryBuff::RecruitTimeDiamond};
  }
  return std::nullopt;
}

void AskUnionHelp(int64_t buildingId, std::string_view bid, int64_t jobId) {
  using enum proto::AskUnionHelpReq::QueueType;
  const bool isResearch = bid == Config::BuildingIds().AcademyId;
  // Any kind but the academy is sent as healing, so a job id should be passed for the academy or
  // the hospital only.
  const auto jobType = isResearch ? QUEUE_TYPE_TECHNOLOGY : QUEUE_TYPE_HEAL;
  // Type and id switch together on `jobId`: with 0 the request names the building and its upgrade,
  // otherwise the job, because the id is read according to the type.
  SendCommand(CommandType::ASK_UNION_HELP,
              {{kQueueType, jobId != 0 ? jobType : QUEUE_TYPE_BUILDING},
               {kQueueId, jobId != 0 ? jobId : buildingId}});
}

}  // namespace torvane::city
