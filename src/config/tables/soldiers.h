// Soldiers, line-ups and the time choices of the shelter and of rallies.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A kind of soldier. Time and costs are for training one, before buffs.
struct Soldier : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Soldier>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
  int Star = ReadInt("star");
  std::string Type = ReadText("type");  // "infantry", "cavalry", "master", "siege".
  OptionalText UnlockTech = ReadOptionalText("unlockTech");
  float Health = ReadFloat("health");
  float Attack = ReadFloat("attack");
  float Defence = ReadFloat("defence");
  float Range = ReadFloat("range");
  float Speed = ReadFloat("speed");
  float BattleSpeed = ReadFloat("battleSpeed");
  float Carry = ReadFloat("carry");
  int Time = ReadInt("time");
  int Wood = ReadInt("wood");
  int Rock = ReadInt("rock");
  int Iron = ReadInt("iron");
  int Food = ReadInt("food");
  int Crystal = ReadInt("crystal");
  int Power = ReadInt("power");
  OptionalText CostBuff = ReadOptionalText("costBuff");
};

// The buffs that apply to one type of soldier, by that type.
struct SoldierBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SoldierBuff>;

  std::string Id = ReadText("id");
  OptionalText RecruitSpeedRate = ReadOptionalText("recruitSpeedRate");
  OptionalText HealResourceReduce = ReadOptionalText("healResourceReduce");
};

// An order of the three squads.
struct Lineup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Lineup>;

  // The words of TeamOrders.
  static constexpr std::string_view TEAMORDERS_INFANTRY = "infantry";
  static constexpr std::string_view TEAMORDERS_CAVALRY = "cavalry";
  static constexpr std::string_view TEAMORDERS_MASTER = "master";
  static constexpr std::string_view TEAMORDERS_SIEGE = "siege";

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string TeamOrders = ReadText("teamOrders");  // Three soldier types.
  OptionalText UnlockTech = ReadOptionalText("unlockTech");
};

// A stay in the shelter.
struct ShelterTime : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ShelterTime>;

  std::string Id = ReadText("id");
  int Hour = ReadInt("hour");
};

// A time for which a rally gathers.
struct RallyTime : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<RallyTime>;

  std::string Id = ReadText("id");
  int Minute = ReadInt("minute");
  std::string Text = ReadI18n("text");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Soldier> SoldierHash;
inline constexpr Getter<config::SoldierBuff> SoldierBuffHash;
inline constexpr Getter<config::Lineup> LineupHash;
inline constexpr Getter<config::ShelterTime> ShelterTimeHash;
inline constexpr Getter<config::RallyTime> RallyTimeHash;

}  // namespace torvane::Config
