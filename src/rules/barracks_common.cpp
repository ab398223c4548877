/*
 * Counts soldiers and works out the size, price and time of a training batch. Counts and base
 * limits come from the player's records joined with the config tables, and sums run in 64 bits
 * before they are cut to the range of int. Every buffed value goes through MilitaryBuff, so a
 * change of a buff's formula does not belong here.
 */
#include "rules/barracks_common.h"

#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "data/buffs/military_buff.h"
#include "rules/lists.h"
#include "rules/soldier_costs.h"

namespace torvane::BarracksCommon {
namespace {

// Null, other buildings and a barracks below level 1 give 0, so the total can simply run over all
// buildings. Levels count from 1 and the list from 0: level 3 reads entry 2.
int OriginTrainingLimit(const Ptr<proto::Building>& building) {
  if (!building || building->bid != Config::BuildingIds().BarracksId) return 0;
  return building->level < 1 ? 0 : Config::BarrackUpgradeList()[building->level - 1]->TrainingLimit;
}

}  // namespace

int GetTotalSoldierCount() {
  int64_t total = 0;
  for (const auto& soldier : Data::Soldiers()) total += soldier->count;
  return Saturate<int>(total);
}

int GetSoldierCountByType(std::string_view type) {
  int64_t total = 0;
  for (const auto& soldier : Data::Soldiers()) {
    if (Config::SoldierHash()[soldier->sid]->Type == type) total += soldier->count;
  }
  return Saturate<int>(total);
}

int GetSoldierTypeGrade(std::string_view type) {
  constexpr std::string_view kTypes[] = {"infantry", "cavalry", "master", "siege"};
  // An unknown type is found at -1, which the added 1 turns into grade 0.
  return IndexOf(kTypes, type) + 1;
}

int BarracksTrainingLimit(int64_t buildingId) {
  return MilitaryBuff::TrainingLimit(OriginTrainingLimit(Data::BuildingById(buildingId)));
}

int TotalOriginTrainingLimit() {
  int64_t total = 0;
  for (const auto& building : Data::Buildings()) total += OriginTrainingLimit(building);
  return Saturate<int>(total);
}

// Buffs the sum, not each barracks: with a flat 50 and two barracks of 100 this gives 250, while
// the two single limits add up to 300.
int TotalTrainingLimit() { return MilitaryBuff::TrainingLimit(TotalOriginTrainingLimit()); }

int GetRecruitQueueNum(int64_t buildingId) {
  return Data::SoldierRecruitByBuildingId(buildingId) ? 0 : 1;
}

Ptr<proto::SoldierRecruit> SoldierRecruitByType(int64_t buildingId, std::string_view type) {
  const auto queue = Data::SoldierRecruitByBuildingId(buildingId);
  return queue && Config::SoldierHash()[queue->sid]->Type == type ? queue : nullptr;
}

int DefaultRecruitNum(std::string_view sid) {
  const auto& soldier = *Config::SoldierHash()[sid];
  // The callback applies the cost's buff, so the count follows the price actually paid and not the
  // one in the table.
  return AffordableCount(CityStock(), CostsOf(soldier), [&soldier](int64_t cost) {
    return ResourceRealNum(soldier.CostBuff, cost);
  });
}

int64_t ResourceRealNum(const std::string& buffId, int64_t originalResource) {
  return MilitaryBuff::RecruitSoldierResource(buffId, originalResource);
}

int RecruitRealTime(int64_t time, const std::string& soldierType) {
  return MilitaryBuff::RecruitSoldierTime(time, soldierType);
}

int RecruitRealDiamond(int realTime) { return MilitaryBuff::RecruitTimeDiamond(realTime); }

}  // namespace torvane::BarracksCommon
