// The rules of the lord: armour, talents, presets, nobility, profile frames, the blacklist, and how
// a buff's value is written.
//
//   const int points = RoleCommon::TalentPointLeft(Data::User()->currentTalentGroup);
//
// A talent group is a preset from 1 to 6; any other number reads group 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
struct Armor;
struct ProfileFrameFragment;
struct Talent;
}  // namespace config

namespace RoleCommon {

// The two talent trees.
inline constexpr const char* TALENT_MILITORY = "military";
inline constexpr const char* TALENT_DEVELOP = "develop";

inline constexpr int kArmorPositionCount = 6;

// Armour.

// "weapon", "helmet", "clothes", "boots", "trousers", "accessory"; "" for any other index.
std::string GetPosition(int index);
// Every position with the player's armour for it, worn or not.
OrderedMap<std::string, Records<proto::Armor>> ArmorDic();
int64_t GetArmorMemoryIdByPosition(std::string_view position, const proto::ArmorMemory& preset);
// The gold and red pieces of the armour's suit that are worn in other positions.
int GetArmorSuitHaveNumByArmor(const config::Armor& armor);
// How many pieces each suit has: its gold armour rows.
OrderedMap<std::string, int> SuitDic();
// Every buff of the worn armour, in the order first met: the pieces' addons, their gems and red
// gems, and the bonus of each suit of which at least all pieces are worn (a forge chain counts
// once).
OrderedMap<std::string, float> GetUsingBuffDic();
void AddSuitBuff(OrderedMap<std::string, float>& buffs, const std::string& suitId);
// Only the addons of these comma-separated armour rows, for trying a set on.
OrderedMap<std::string, float> TryOnDetailInfo(std::string_view armorIds);

// Talents.

int TalentPointAll();
int TalentPointLeft(int group);
int TalentUsedCatagory(std::string_view type, int group);
Ptr<proto::Talent> GetTalentByTid(std::string_view tid);  // Null if it was never raised.
int GetTalentLevel(std::string_view tid, int group);
OrderedMap<std::string, int> GetTalentLevelDicByTid(int group);
bool IsTalentLevelMax(std::string_view tid, int group);
// The comma-separated prerequisites of a talent, in order.
std::vector<std::string> TalentPrerequisites(const config::Talent& talent);
// Whether every prerequisite has reached the talent's `DependTalentLevel` in the group.
bool IsTalentUnlocked(const config::Talent& talent, int group);
// The talent ids of a tree, tier by tier.
std::vector<std::vector<std::string>> GetTalentTidsByType(std::string_view type);
std::vector<std::vector<std::string>> GetTalentTids(std::string_view lineId);

// How many presets a technology has unlocked.
int PreCount(std::string_view tid);
bool CanShowPreBurron(std::string_view tid);

// A buff's value by its type: "+12.5%", "1,200". Right-to-left, the signs change sides.

std::string ValueFormat(std::string_view valueType, float value, bool addSymbol = true);
// Leaves the plus off a debuff and writes times as durations.
std::string Value(std::string_view valueType, float value, bool isStatistics = false);
// A statistic: "12.50%" for "percent", else the count with thousands separators, whole above what
// a float holds.
std::string StatisticValue(std::string_view valueType, double value);

// Whether `nid` is the next rank and the lord has its power and its price.
bool CanUpgradeNoblity(std::string_view nid);

// Profile frames.

std::string UsingGroupId();
// How many of the group's `total` frames the player owns.
int HaveBorders(std::string_view groupId, int& total);
Ptr<const config::ProfileFrameFragment> GetFragment(std::string_view profileFrameId);

// The record's id, or 0 for a player who is not on the list.
int64_t GetBlackListIdByUid(int64_t uid);

// The hero who stands for the lord: held by an enemy (waiting to escape or to be killed, or
// poisoned), killed, or neither.
enum class LeaderFate { Free, Captured, Killed };
LeaderFate GetLeaderFate(const proto::UserRole& role);

}  // namespace RoleCommon
}  // namespace torvane
