// The rules of training soldiers.
//
//   const int most = std::min(BarracksCommon::DefaultRecruitNum(sid),
//                             BarracksCommon::BarracksTrainingLimit(buildingId));
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/ptr.h"
#include "proto/fwd.h"

namespace torvane::BarracksCommon {

// Idle soldiers.
int GetTotalSoldierCount();
int GetSoldierCountByType(std::string_view type);
// From 1 for infantry to 4 for siege; 0 for an unknown type.
int GetSoldierTypeGrade(std::string_view type);

// The size of a batch. A flat buff counts for each barracks, but only once in the total.
int BarracksTrainingLimit(int64_t buildingId);
int TotalOriginTrainingLimit();
int TotalTrainingLimit();

// The free queues of a barracks: 1 or 0.
int GetRecruitQueueNum(int64_t buildingId);
// Its queue if that trains this type, else null.
Ptr<proto::SoldierRecruit> SoldierRecruitByType(int64_t buildingId, std::string_view type);

// How many the city's stock pays for, whatever the size of a batch.
int DefaultRecruitNum(std::string_view sid);

// After buffs.
int64_t ResourceRealNum(const std::string& buffId, int64_t originalResource);
int RecruitRealTime(int64_t time, const std::string& soldierType);
int RecruitRealDiamond(int realTime);

}  // namespace torvane::BarracksCommon
