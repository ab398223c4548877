// The small records of the battle scene: what each kind of soldier does, the shadows under the
// models, a monster's battle parameters and one side's troops of one kind.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace torvane::war {

inline float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
inline float Length(Vector3 v) { return glm::length(v); }
inline Vector3 Normalize(Vector3 v) { return engine::Normalized(v); }

inline constexpr std::string_view kInfantry = "infantry";
inline constexpr std::string_view kCavalry = "cavalry";
inline constexpr std::string_view kMaster = "master";
inline constexpr std::string_view kSiege = "siege";

// Effects that an animation state shows under a part of its model, named after the part.
inline constexpr std::string_view kSpellFlare = "Prefabs/War/Effects/warSpellFlare_armR";
inline constexpr std::string_view kDragonBreath = "Prefabs/War/Effects/warDragonBreath_head";

// The squads of a side, by team id: 1 to 3 infantry, 4 to 6 cavalry, 7 to 9 masters, 10 to 12
// siege; 13 is the wall.
inline constexpr int kTeamWall = 13;

// A strength counted in hundredths of a percent as the bars show it: 5432 as "54.32%", 10000 as
// "100%", with the sign first in Arabic.
std::string PercentText(int hundredths);

struct TypeLocalConfig {
  std::string DefaultName;
  int GridNum = 0;
  float Range = 0;
  float BeRange = 0;
  float Speed = 0;
};

struct ShadowConfig {
  Vector2 Scale{0};
  Vector2 Position{0};
};

// A monster's battle parameters: "grid,range,beRange,speed" and, after them, where its bar floats.
struct MonsterConfig {
  explicit MonsterConfig(std::string_view battleParams);

  int GridNum = 0;
  float Range = 0;
  float BeRange = 0;
  float Speed = 0;
  Vector3 BloodPosition{0};
};

// One side's troops of one kind in a round.
struct MilitaryData {
  std::string sid;  // a soldier id, a monster id, or for barbarians a list of monster ids
  int star = 0;
  int original = 0;
  int survive = 0;
  int showNum = 0;
  float numberRate = 0;  // troops that one model stands for
  int teamNum = 3;
};

using MilitaryDict = std::map<std::string, MilitaryData, std::less<>>;
MilitaryDict NewMilitaryDict();

const std::map<std::string, TypeLocalConfig, std::less<>>& TypeLocalConfigs();
const std::map<std::string, ShadowConfig, std::less<>>& ShadowConfigs();

}  // namespace torvane::war
