// The rules of line-ups: which kind of soldier stands in the front, middle and back row.
//
//   const int number = FormationCommon::GetCheckIndexFromServer();
//   const auto lineup = FormationCommon::GetLineUpConfig(number - 1);
//
// Line-ups are numbered from 1 in the order of their ids; an `index` counts from 0.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "config/indexes.h"

namespace torvane {

namespace config {
struct Lineup;
}

namespace FormationCommon {

config::Rows<config::Lineup> GetSortedConfig();
// A line-up's number to its kinds from front to back: 0 infantry, 1 cavalry, 2 masters.
std::map<int, std::vector<int>> GetIndexDic();

// The first line-up for an unknown index or id; null only when there are none.
Ptr<const config::Lineup> GetLineUpConfig(int index);
Ptr<const config::Lineup> GetLineUpConfig(std::string_view id);
// Whether its technology is still to be researched.
bool IsLock(int index);

// The number of a line-up, and of the player's; 1 for an unknown id.
int GetCheckIndex(std::string_view lineUpId);
int GetCheckIndexFromServer();

}  // namespace FormationCommon
}  // namespace torvane
