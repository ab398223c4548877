// What stands on the world map.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A monster.
struct Monster : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Monster>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Type = ReadText("type");
  std::string Description = ReadI18n("description");
  OptionalText PositionOffset = ReadOptionalText("positionOffset");  // x,y,z of its label.
  OptionalText BattleParams = ReadOptionalText("battleParams");
  std::string Prefab = ReadText("prefab");
  int IsNormal = ReadInt("isNormal");  // 1 has no blood bar.
};

// By monster id. Row i is level i + 1.
struct WorldMonster : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<WorldMonster>;

  float Health = ReadFloat("health");
  int NeedStamina = ReadInt("needStamina");
  int Power = ReadInt("power");
  OptionalText AwardPack = ReadOptionalText("awardPack");
};

// What a monster can give, by `WorldMonster::AwardPack`.
struct WorldMonsterAwardPack : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<WorldMonsterAwardPack>;

  OptionalText ThingId = ReadOptionalText("thingId");
  int Number = ReadInt("number");
  int Probability = ReadInt("probability");
};

// Row i holds the technology needed to attack monsters of level i + 1.
struct WorldMonsterUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<WorldMonsterUnlock>;

  std::string UnlockTech = ReadText("unlockTech");
};

// The monsters whose models the map preloads.
struct MonsterRefresh : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<MonsterRefresh>;

  std::string MonsterId = ReadText("monsterId");
  std::string NormalMonsterId = ReadText("normalMonsterId");
};

// By resource id. Row i is a mine of level i + 1.
struct WorldResource : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<WorldResource>;

  int Number = ReadInt("number");
  int CollectSpeed = ReadInt("collectSpeed");
};

// The jewels that gathering can yield, by resource id.
struct WorldResourceDrop : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<WorldResourceDrop>;

  int Level = ReadInt("level");
  OptionalText Jewelry = ReadOptionalText("jewelry");
};

// The name of a mine, by resource id.
struct WorldResourceName : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<WorldResourceName>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
};

// Row i is zone i + 1, a square around the map's centre. Lengths are tiles.
struct ResourceDistribution : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<ResourceDistribution>;

  int OuterBorderLength = ReadInt("outerBorderLength");
  int InnerBorderLength = ReadInt("innerBorderLength");
  int SOuterBorderLength = ReadInt("sOuterBorderLength");
  int SInnerBorderLength = ReadInt("sInnerBorderLength");
};

// The name of a kind of map element, by its `proto::MapType` number.
struct MapTypeName : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<MapTypeName>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
};

// An entry of the map search.
struct SearchMapType : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<SearchMapType>;

  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string Icon = ReadText("icon");
  int MapType = ReadInt("mapType");
  int MaxLevel = ReadInt("maxLevel");
  OptionalText ResourceId = ReadOptionalText("resourceId");
  int NormalMonster = ReadInt("normalMonster");
};

struct Village : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Village>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Buff = ReadText("buff");
  std::string ActiveSkill = ReadText("activeSkill");
  std::string Icon = ReadText("icon");
  std::string Prefab = ReadText("prefab");
};

// By village id.
struct VillageLevel : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<VillageLevel>;

  int SoldierNumber = ReadInt("soldierNumber");
  OptionalText SoldierBuffs = ReadOptionalText("soldierBuffs");
  OptionalText SoldierBuffValues = ReadOptionalText("soldierBuffValues");
  float BuffValue = ReadFloat("buffValue");
};

struct VillageActiveSkill : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<VillageActiveSkill>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Buff = ReadText("buff");
  float BuffValue = ReadFloat("buffValue");
  int LastTime = ReadInt("lastTime");
  int CoolDown = ReadInt("coolDown");
  int Weight = ReadInt("weight");
  std::string Icon = ReadText("icon");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Monster> MonsterHash;
inline constexpr Getter<config::WorldMonster> WorldMonsterHashList;
inline constexpr Getter<config::WorldMonsterAwardPack> WorldMonsterAwardPackHashList;
inline constexpr Getter<config::WorldMonsterUnlock> WorldMonsterUnlockList;
inline constexpr Getter<config::MonsterRefresh> MonsterRefreshList;
inline constexpr Getter<config::WorldResource> WorldResourceHashList;
inline constexpr Getter<config::WorldResourceDrop> WorldResourceDropHashList;
inline constexpr Getter<config::WorldResourceName> WorldResourceNameHash;
inline constexpr Getter<config::ResourceDistribution> ResourceDistributionList;
inline constexpr Getter<config::MapTypeName> MapTypeNameHash;
inline constexpr Getter<config::SearchMapType> SearchMapTypeList;
inline constexpr Getter<config::Village> VillageHash;
inline constexpr Getter<config::VillageLevel> VillageLevelHashList;
inline constexpr Getter<config::VillageActiveSkill> VillageActiveSkillHash;

}  // namespace torvane::Config
