// The rules of the city's buildings: what may be built, what it costs and what it gives.
//
//   if (BuildingCommon::BuildingCanBuild(building->bid, building->level).empty()) ...
//
// `bid` names a kind of building. A building's level is also the index of the step that takes it to
// the next one, so step 0 is its construction. An unknown kind gives neutral answers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
class LevelRow;
}

// One requirement of a step.
//
//   type             key                        value
//   "queue"          what is being built there  the busy building's id
//   "preBuildings"   a kind of building         the level it must have
//   "preGoods"       a goods id                 the number needed
//   "resources"      a resource id              the amount after buffs
struct BuildingUpgradeData {
  std::string type;
  std::string key;
  int64_t value = 0;

  bool operator==(const BuildingUpgradeData&) const = default;
};

// One thing that a level gives.
struct BuildingBenifitData {
  std::string field;  // The id of its config::BuildingUpgradeKey.
  std::string name;
  double value = 0;
  std::optional<double> nextValue;
  std::string numberFormat;  // For FormatUpgradeValue.
  std::string buffs;         // The ids of the buffs that raise it, joined by ",".
};

namespace BuildingCommon {

inline constexpr int RANK_OPEN_CASTLE_LEVEL = 6;

// The levels at which a building changes its model. The castle does so where it unlocks the higher
// stars of infantry.
inline constexpr std::array<int, 3> buildingChangeLevels{0, 7, 25};
std::array<int, 5> castleChangeLevels();

// Counts and levels.

int GetBuildingNumber(std::string_view bid);
// The highest level among the player's buildings of the kind, and the first building that has it.
int GetBuildingMaxLevel(std::string_view bid);
Ptr<proto::Building> GetMaxLevelBuilding(std::string_view bid);  // Null while none is above 0.
// The same, counting a plot at level 0 too: null only when the player has none of the kind.
Ptr<proto::Building> GetHighestBuilding(std::string_view bid);
int CastleLevel();
// The highest level that the tables allow.
int GetBuildingUpgradeMaxLevel(std::string_view bid);
bool BuildingIsMaxLevel(const Ptr<proto::Building>& building);
bool IsTotalBuildingMaxLevel();
// The kinds of which the city has as many as it ever can.
std::set<std::string> MaxNumberBuildings();
// How many the castle's level allows.
int AllowBuildMaxNumber(std::string_view bid);
// The castle level needed for one more; 0 for a kind that the castle does not limit.
int CastleLevelLimitBuild(std::string_view bid);

// Checks.

// The unmet prerequisites as "bid,level,bid,level"; "" when all are met.
std::string PreBuildingLimitBuild(std::string_view bid, int levelIdx);
// Whether diamonds can finish the step at once: that needs no queue and buys what is lacking.
bool BuildingCanFastBuild(std::string_view bid, int levelIdx);
// The queues in the way, then every prerequisite building, goods and resource, met or not.
std::vector<BuildingUpgradeData> GetBuildingUpgradeList(std::string_view bid, int level);
// "" when the step can be queued, else the first obstacle: "queue", "preBuildings", "preGoods" or
// "resources,<resource id>". The castle's limit on numbers is not checked.
std::string BuildingCanBuild(std::string_view bid, int levelIdx);

// The buildings that are being upgraded or removed; each takes up a queue.
Records<proto::Building> GetBuildingQueues();
int GetBuildingQueueUsingNum();

// Times and costs after buffs.

int BuildingRealTime(int time);
float ResourceRealNum(int num);
int BuildingRealDiamond(int realTime);
int GetBuildingFreeTime();
// The price of the step at once: its time and whatever resources and goods are lacking.
int BuildNeedDiamond(std::string_view bid, int level);
int WallHealth(int health);

// Production and protection.

float GetResourceProduceRate(int64_t buildingId);  // Per hour, before buffs.
int TotalResourceProductionRate(const std::string& resId);
int TotalResourceProduction(std::string_view bid);  // Waiting to be collected.
int TotalResourceProtection();

// Benefits and their texts.

// The kind's level table, from level 1; its columns are read by name.
std::vector<Ptr<const config::LevelRow>> GetBuildingConfigDictList(std::string_view bid);
// Nothing for a kind that shows no benefits; an empty list for a level outside its table.
std::optional<std::vector<BuildingBenifitData>> GetBenefitsList(std::string_view bid, int level);
// What a level of the watchtower reveals, or what one of the castle unlocks.
std::string GetWordBenefit(std::string_view bid, int level);
std::string FormatUpgradeValue(std::string_view numberFormat, double value);
std::string FirstLetterUpper(std::string_view name);

// The player's power in the category of a power chest.
int64_t FindPowerChest(std::string_view pid);

}  // namespace BuildingCommon
}  // namespace torvane
