// The rules of marches: how many may go, how long they take, and whether they may start.
//
//   const float distance = TroopsCommon::CalcMarchingDistance(MAP_TYPE::MINE, cityXy, mineXy);
//   const int seconds = TroopsCommon::CalcTroopsMarchTime(heroIds, task, distance, soldiers);
//
// `heroIds` has a place for each hero of the march, 0 where it is empty. `soldiers` is the text
// "sid,count,sid,count". The checks here only answer; telling the player is the screens' work.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/record_list.h"
#include "proto/military_records.h"
#include "proto/ret_code.h"
#include "rules/map_type.h"

namespace torvane::TroopsCommon {

using Task = proto::Troops::TroopTask;
using HeroIds = std::vector<int64_t>;

// The kinds and their counts. A last kind without a count is left out.
std::vector<std::pair<std::string, int>> ParseSoldiers(std::string_view soldiers);

// The player's troops that take up a queue, and those of them that are on the move.
Records<proto::Troops> GetOutCityTroops();
Records<proto::Troops> GetOutCityMarchTroops();
// The end of a troop's way that is not the city.
int FindMyTroopsOtherXy(const proto::Troops& troop);

// Limits.

// With a constellation, for the arena whatever the task.
int MaxLeadTroopsNum(const HeroIds& heroIds, Task task, const std::string& constellationsId = "",
                     MAP_TYPE targetMapType = MAP_TYPE::BLANK);
int MaxRallyTroopsNum(const HeroIds& heroIds, MAP_TYPE targetMapType);
int MaxReinforceTroopsNum();
int MaxTroopQueue();
// Heroes in one march, at the castle's level and at its highest.
int CurrentHeroMarchNumber();
int MaxHeroMarchNumber();

// The counts once they are brought within `limit`: each loses its share, rounded up, of what they
// exceed it by together, so that their sum fits (it may fall a little short). Counts that fit are
// kept as they are, and so is each count below 1.
std::vector<int> CutToLimit(const std::vector<int>& counts, int limit);

// Distances, speeds and times.

// In tiles, from the centre of the city at `xy1` to that of the target.
float CalcMarchingDistance(MAP_TYPE targetMapType, int xy1, int xy2);
// A rally with a `rallyTimeId` is being launched; one without is being joined.
int CalcTroopsMarchTime(const HeroIds& heroIds, Task task, float distance,
                        std::string_view soldiers, std::string_view rallyTimeId = "",
                        bool isRally = false, MAP_TYPE targetMapType = MAP_TYPE::BLANK);
// That of the slowest kind; the largest float without soldiers.
float CalcOriginTroopsSpeed(std::string_view soldiers);
float CalcTroopsSpeed(const HeroIds& heroIds, Task task, std::string_view soldiers,
                      bool isRally = false);
float CalcHeroTroopSpeed(int64_t heroId, Task task);
// Resources a second.
int CalcGatherSpeed(const proto::Troops& troop);

// Before a march.

bool HasFreeQueue();
bool IsWithinReach(int targetXy);
bool CanMarchToKingdom(std::string_view targetKingdom);
bool IsReinforcing(int targetXy);

// What the task's own rules have against it.
struct TaskObstacle {
  RetCode code = RetCode::SUCCESS;
  bool isRallyConflict = false;  // An ally already rallies against the target; it has no code.

  explicit operator bool() const { return code != RetCode::SUCCESS || isRallyConflict; }
};
TaskObstacle FindTaskObstacle(Task task, int targetXy);

}  // namespace torvane::TroopsCommon
