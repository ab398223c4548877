// What each building gives at each level. Row i is level i + 1; production rates are per hour.
#pragma once

#include "config/config.h"

namespace torvane::config {

// Level n is at index n - 1, so level 5 is row 4. Level 0, a building not yet constructed, has no
// row, and n - 1 would give -1. Check for it before indexing this or the other level tables below.
struct CastleUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<CastleUpgrade>;

  // The building tables in this file all carry a power column. MercenaryCampLevel at the end does
  // not, so code shared between the tables cannot count on it there.
  int Power = ReadInt("power");
  int MarchingTroops = ReadInt("marchingTroops");  // Soldiers in one march.
  int MaxMarchHeroNumber = ReadInt("maxMarchHeroNumber");
  int BarrackLimit = ReadInt("barrackLimit");
  int HospitalLimit = ReadInt("hospitalLimit");
  // The limit applies to each resource separately: a 4 allows four wood buildings and also four
  // rock buildings, not four in all.
  int ResourceLimit = ReadInt("resourceLimit");  // Buildings of each resource.
  int UnionHelpNum = ReadInt("unionHelpNum");
};

// The five resource tables have the same shape but name their rate column after the resource.
// There is no common rate field, so generic code must choose the table and the member together.
struct ResourceWoodUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<ResourceWoodUpgrade>;

  int Power = ReadInt("power");
  // An hourly whole number. Multiply by the elapsed time before dividing: 100 an hour over 1800
  // seconds is 100 x 1800 / 3600 = 50, while 100 / 3600 in ints is already 0.
  int WoodProduceRate = ReadInt("woodProduceRate");
};

// Same layout and hourly unit as the wood table, with the rate read from rockProduceRate.
struct ResourceRockUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<ResourceRockUpgrade>;

  int Power = ReadInt("power");
  int RockProduceRate = ReadInt("rockProduceRate");
};

// Indexed by level like its siblings. The iron rate is per hour.
struct ResourceIronUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<ResourceIronUpgrade>;

  int Power = ReadInt("power");
  int IronProduceRate = ReadInt("ironProduceRate");
};

// The food rate is per hour and is the figure before any buff from the UserBuff catalogue.
struct ResourceFoodUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<ResourceFoodUpgrade>;

  int Power = ReadInt("power");
  int FoodProduceRate = ReadInt("foodProduceRate");
};

// Crystal is the fifth produced resource, but BuildingUpgrade has no crystal cost column to match
// it.
struct ResourceCrystalUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<ResourceCrystalUpgrade>;

  int Power = ReadInt("power");
  int CrystalProduceRate = ReadInt("crystalProduceRate");
};

// The bonus is a float, so a level may give a fraction. Do not pass it through an int on the way
// to a formula.
struct AcademyUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<AcademyUpgrade>;

  int Power = ReadInt("power");
  float TechnologySpeedAddon = ReadFloat("technologySpeedAddon");
};

// The limit and the speed bonus come from the same row, so both change at the same level step.
struct BarrackUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<BarrackUpgrade>;

  int Power = ReadInt("power");
  int TrainingLimit = ReadInt("trainingLimit");
  float TrainingSpeedAddon = ReadFloat("trainingSpeedAddon");
};

// One float bonus for each level, in the same form as the academy's.
struct BlacksmithUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<BlacksmithUpgrade>;

  int Power = ReadInt("power");
  float ForgingSpeedAddon = ReadFloat("forgingSpeedAddon");
};

struct HospitalUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<HospitalUpgrade>;

  int Power = ReadInt("power");
  int WoundedCapacity = ReadInt("woundedCapacity");
  // Read as an int, while the speed bonuses of the academy, barracks and blacksmith are floats. A
  // fractional step in the data would need both the member type and the Read call changed.
  int HealingSpeedAddon = ReadInt("healingSpeedAddon");
};

// Its two effects are unrelated: an amount of storage and a number of queues. Each is the figure
// for the level, not a gain over the level before.
struct WarehouseUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<WarehouseUpgrade>;

  int Power = ReadInt("power");
  int ProtectionStorage = ReadInt("protectionStorage");
  int TreasureQueueNum = ReadInt("treasureQueueNum");
};

struct WallUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<WallUpgrade>;

  int Power = ReadInt("power");
  int WallHealth = ReadInt("wallHealth");
  // A float beside the int WallHealth, so arithmetic that mixes the two is done in floating point.
  float WallDefence = ReadFloat("wallDefence");
};

// Battery attack is a whole number. The buffs that alter it are separate rows, named in BuffIds.
struct BatteryUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<BatteryUpgrade>;

  int Power = ReadInt("power");
  int BatteryAttack = ReadInt("batteryAttack");
};

// Four independent float bonuses share each row. None is derived from another, so a new level has
// to fill in all of them.
struct AltarUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<AltarUpgrade>;

  int Power = ReadInt("power");
  float AttackAddon = ReadFloat("attackAddon");
  float DefenceAddon = ReadFloat("defenceAddon");
  float HealthAddon = ReadFloat("healthAddon");
  float SpeedAddon = ReadFloat("speedAddon");
};

struct EmbassyUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<EmbassyUpgrade>;

  int Power = ReadInt("power");
  int ReinforceLimit = ReadInt("reinforceLimit");
  int TransportLimit = ReadInt("transportLimit");
  // Divide by 100 before use: a tax of 10 on a load of 500 takes 50 and leaves 450.
  float TransportTax = ReadFloat("transportTax");  // Percent.
};

// Gives the rally capacity of the level, which is a different column from the single march size in
// CastleUpgrade.
struct MassUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<MassUpgrade>;

  int Power = ReadInt("power");
  int RallyCapacity = ReadInt("rallyCapacity");
};

// Holds a time and a head count side by side as plain ints, so the type does not stop one being
// used for the other.
struct PrisonUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<PrisonUpgrade>;

  int Power = ReadInt("power");
  int KillWaitingTime = ReadInt("killWaitingTime");
  int PrisonerLimit = ReadInt("prisonerLimit");
};

// The one building table here whose effect is text. It can be shown but not calculated with.
struct WatchTowerUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<WatchTowerUpgrade>;

  int Power = ReadInt("power");
  std::string EffectDesc = ReadI18n("effectDesc");
};

struct TreasureTroveUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<TreasureTroveUpgrade>;

  int Power = ReadInt("power");
  int MaxDeposit = ReadInt("maxDeposit");
  // A rate of 5 on a deposit of 1000 yields 1000 x 5 / 100 = 50. Multiplying by the raw number
  // would give 5000.
  float InterestRate = ReadFloat("interestRate");  // Percent.
};

struct WaterMillUpgrade : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<WaterMillUpgrade>;

  int Power = ReadInt("power");
  // The column has the same name in BarrackUpgrade and MercenaryCampLevel, but each table holds
  // its own figures.
  float TrainingSpeedAddon = ReadFloat("trainingSpeedAddon");
};

// Has no building of its own.
struct MercenaryCampLevel : LevelRow {
  using LevelRow::LevelRow;
  using Table = ConfigList<MercenaryCampLevel>;

  // The first two columns match those of BarrackUpgrade, yet the types are unrelated, so code
  // written for one row type does not accept the other without a template.
  int TrainingLimit = ReadInt("trainingLimit");
  float TrainingSpeedAddon = ReadFloat("trainingSpeedAddon");
  // Kept as unsplit text. Code that needs the single entries has to split it.
  std::string Soldiers = ReadText("soldiers");
};

}  // namespace torvane::config

namespace torvane::Config {

// Every handle here is a List, reached by index and not by id, so the n - 1 rule for levels
// applies to all of them.
inline constexpr Getter<config::CastleUpgrade> CastleUpgradeList;
inline constexpr Getter<config::ResourceWoodUpgrade> ResourceWoodUpgradeList;
inline constexpr Getter<config::ResourceRockUpgrade> ResourceRockUpgradeList;
inline constexpr Getter<config::ResourceIronUpgrade> ResourceIronUpgradeList;
inline constexpr Getter<config::ResourceFoodUpgrade> ResourceFoodUpgradeList;
inline constexpr Getter<config::ResourceCrystalUpgrade> ResourceCrystalUpgradeList;
inline constexpr Getter<config::AcademyUpgrade> AcademyUpgradeList;
inline constexpr Getter<config::BarrackUpgrade> BarrackUpgradeList;
inline constexpr Getter<config::BlacksmithUpgrade> BlacksmithUpgradeList;
inline constexpr Getter<config::HospitalUpgrade> HospitalUpgradeList;
inline constexpr Getter<config::WarehouseUpgrade> WarehouseUpgradeList;
inline constexpr Getter<config::WallUpgrade> WallUpgradeList;
inline constexpr Getter<config::BatteryUpgrade> BatteryUpgradeList;
inline constexpr Getter<config::AltarUpgrade> AltarUpgradeList;
inline constexpr Getter<config::EmbassyUpgrade> EmbassyUpgradeList;
inline constexpr Getter<config::MassUpgrade> MassUpgradeList;
inline constexpr Getter<config::PrisonUpgrade> PrisonUpgradeList;
inline constexpr Getter<config::WatchTowerUpgrade> WatchTowerUpgradeList;
inline constexpr Getter<config::TreasureTroveUpgrade> TreasureTroveUpgradeList;
inline constexpr Getter<config::WaterMillUpgrade> WaterMillUpgradeList;
inline constexpr Getter<config::MercenaryCampLevel> MercenaryCampLevelList;

}  // namespace torvane::Config
