/*
 * Turns strengths into text, parses a monster's parameter string and holds the fixed tables for
 * soldiers and their shadows. The two tables link by model name: a kind's DefaultName in
 * TypeLocalConfigs is a key of ShadowConfigs. Both are built on the first call and handed out by
 * reference, so callers share one read-only copy.
 */
#include "war/war_types.h"

#include <cstdlib>

#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"

namespace torvane::war {

std::string PercentText(int hundredths) {
  std::string number = std::to_string(hundredths / 100);
  // The remainder needs its leading zero kept and its trailing zero dropped: 5405 leaves 5 and
  // gives "54.05", 5430 leaves 30 and gives "54.3", and 5400 gives plain "54".
  if (const int rest = std::abs(hundredths % 100); rest != 0) {
    number += rest % 10 == 0 ? "." + std::to_string(rest / 10)
                             : (rest < 10 ? ".0" : ".") + std::to_string(rest);
  }
  return GameUtils::FormatPercent(number);
}

MonsterConfig::MonsterConfig(std::string_view battleParams) {
  const auto parts = Split(battleParams, ',');
  // With any other number of fields, all members keep their zero defaults. A field that doesn't
  // parse counts as 0 and the rest are still read.
  if (parts.size() != 4 && parts.size() != 7) return;
  const auto number = [&](size_t i) { return ParseFloat(Trim(parts[i])).value_or(0.f); };
  GridNum = static_cast<int>(ParseLong(Trim(parts[0])).value_or(0));
  Range = number(1);
  BeRange = number(2);
  Speed = number(3);
  BloodPosition =
      parts.size() == 7 ? Vector3{number(4), number(5), number(6)} : Vector3{0.3f, 0.84f, 0};
}

MilitaryDict NewMilitaryDict() {
  MilitaryDict dict;
  // Each kind gets an entry up front, with zero troops and teamNum 3. The map sorts by key, so
  // iteration runs cavalry, infantry, master, siege, not in this order.
  for (const auto kind : {kSiege, kMaster, kCavalry, kInfantry}) dict[std::string(kind)] = {};
  return dict;
}

const std::map<std::string, TypeLocalConfig, std::less<>>& TypeLocalConfigs() {
  // Columns follow the struct: DefaultName, GridNum, Range, BeRange, Speed. Siege, for instance,
  // has Range 40 but BeRange 5.
  static const std::map<std::string, TypeLocalConfig, std::less<>> configs{
      {"infantry", {"Swordman", 9, 2, 2, 10}},
      {"cavalry", {"CompanionCavalry", 9, 4, 4, 15}},
      {"master", {"Sorcerer", 6, 25, 2, 15}},
      {"siege", {"Ballista", 1, 40, 5, 15}},
  };
  return configs;
}

const std::map<std::string, ShadowConfig, std::less<>>& ShadowConfigs() {
  // Each row is Scale, then Position.
  static const std::map<std::string, ShadowConfig, std::less<>> configs{
      {"Swordman", {{0.04f, 0.04f}, {0.01f, -0.02f}}},
      {"CompanionCavalry", {{0.04f, 0.09f}, {0.02f, -0.08f}}},
      {"Sorcerer", {{0.04f, 0.04f}, {0.01f, -0.02f}}},
      {"Ballista", {{0.08f, 0.09f}, {0.01f, 0.06f}}},
      {"Gladiator", {{0.05f, 0.05f}, {0.01f, -0.02f}}},
      {"GoldenCavalry", {{0.05f, 0.08f}, {0.01f, -0.06f}}},
      {"Mage", {{0.04f, 0.04f}, {0.01f, 0.04f}}},
      {"AdvBallista", {{0.08f, 0.09f}, {0.01f, 0.06f}}},
      {"BarbaricGiant", {{0.07f, 0.10f}, {0.01f, -0.02f}}},
      {"GryphonRider", {{0.09f, 0.08f}, {0.01f, 0.13f}}},
      {"Diviner", {{0.04f, 0.05f}, {0.01f, 0.04f}}},
      {"Cannon", {{0.07f, 0.10f}, {0.01f, -0.17f}}},
      {"ArmorGiant", {{0.07f, 0.10f}, {0.01f, -0.08f}}},
      {"RoyalRider", {{0.09f, 0.10f}, {0.01f, -0.01f}}},
      {"AdvDiviner", {{0.04f, 0.05f}, {0.01f, 0.04f}}},
      {"AdvCannon", {{0.07f, 0.10f}, {0.01f, -0.17f}}},
      {"TwoHeader", {{0.12f, 0.09f}, {-0.04f, 0.10f}}},
      {"DragonRider", {{0.15f, 0.20f}, {0.01f, 0.03f}}},
      {"Summoner", {{0.04f, 0.04f}, {0.01f, -0.02f}}},
      {"Catapult", {{0.09f, 0.14f}, {0.01f, 0.05f}}},
      {"BuriedSnake", {{0.03f, 0.09f}, {0.01f, -0.01f}}},
      {"Treebread", {{0.08f, 0.08f}, {0.01f, -0.02f}}},
  };
  return configs;
}

}  // namespace torvane::war
