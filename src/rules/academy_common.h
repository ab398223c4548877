// The rules of research: the academy's queues, and what a technology's next level needs.
//
//   for (const auto& condition : AcademyCommon::GetConditionParamsList(tid)) ...
//
// `tid` names a technology. One that the player has no record of is at level 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

// One condition of a research.
//
//   type               key                    value
//   "queue"            the queue-full text    the id of a record being researched
//   "preBuildings"     a kind of building     the level it must have
//   "preTechnologys"   a technology           the level it must have
//   "preGoods"         a goods id             the number needed
//   "resources"        a resource id          the amount after buffs
struct ResearchCondition {
  std::string type;
  std::string key;
  int64_t value = 0;

  bool operator==(const ResearchCondition&) const = default;
};

namespace AcademyCommon {

bool IsTecSecondQueueOpen();
// More researches than queues does not count as full: the server decides then.
bool IsTecQueueFull();
Records<proto::Technology> GetTechnologysInQueue();
// The research that finishes next, of those not yet due; or null.
Ptr<proto::Technology> GetMinTimeInTecQueue();

int GetTechnologyLevel(std::string_view tid);
int GetTechnologyMaxLevel(std::string_view tid);
bool IsResearching(std::string_view tid);
int64_t GetTechnologyId(std::string_view tid);  // The record's id, or -1.
std::string FindTechnologyType(std::string_view tid);
bool IsTotalTechMaxLevel();

// For the next level, or at the top for the last one. Technologies are listed only while unmet.
std::vector<ResearchCondition> GetConditionParamsList(std::string_view tid);

// For the research from `level`. At the top only TechIsCanUpgrade says no.
bool TechIsCanUpgrade(std::string_view tid, int level);
bool BuildingIsCanUpgrade(std::string_view tid, int level);
bool ResourceIsCanUpgrade(std::string_view tid, int level);

// After buffs.
float ResourceRealNum(int num);
int ResearchRealTime(int time);
int ResearchRealDiamond(int time);

}  // namespace AcademyCommon
}  // namespace torvane
