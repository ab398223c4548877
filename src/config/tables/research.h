// The academy's technologies.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A technology. Its buff's value at a level is in `TechnologyUpgrade`.
struct Technology : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Technology>;

  std::string Id = ReadText("id");
  OptionalText Buff = ReadOptionalText("buff");
  OptionalText Icon = ReadOptionalText("icon");
  OptionalText IconLabel = ReadOptionalText("iconLabel");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
};

// A tab of the research screen.
struct TechnologyType : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<TechnologyType>;

  std::string Id = ReadText("id");
  int UnlockLevel = ReadInt("unlockLevel");  // Of the castle.
  int OrderNum = ReadInt("orderNum");
  std::string Name = ReadI18n("name");
};

// The rows of a research tree, by `TechnologyType` id.
struct TechnologyLine : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TechnologyLine>;

  std::string TechIds = ReadText("techIds");  // "0" is an empty cell.
};

// By technology id. Row i is the cost and the effect of level i + 1.
struct TechnologyUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TechnologyUpgrade>;

  int Wood = ReadInt("wood");
  int Rock = ReadInt("rock");
  int Iron = ReadInt("iron");
  int Food = ReadInt("food");
  int Crystal = ReadInt("crystal");
  int Time = ReadInt("time");
  std::optional<float> EffectValue = ReadOptionalFloat("effectValue");
  int Power = ReadInt("power");
  OptionalText BuildingConds = ReadOptionalText("buildingConds");
  OptionalText BuildingLevelConds = ReadOptionalText("buildingLevelConds");
  OptionalText TechConds = ReadOptionalText("techConds");
  OptionalText TechLevelConds = ReadOptionalText("techLevelConds");
  OptionalText GoodsConds = ReadOptionalText("goodsConds");
  OptionalText GoodsNumConds = ReadOptionalText("goodsNumConds");
};

// The recommended research steps, in order.
struct TechnologyRecommend : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<TechnologyRecommend>;

  std::string TechId = ReadText("techId");
  int Level = ReadInt("level");
};

// The `Technology` rows that the client names.
struct TechnologyIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TechnologyIds;

  std::string TalentMemoryId = ReadText("talentMemoryId");
  std::string TalentMemory2Id = ReadText("talentMemory2Id");
  std::string FreeChangeTalentId = ReadText("freeChangeTalentId");
  std::string EquipmentMemoryId = ReadText("equipmentMemoryId");
  std::string AltarActiveTimeId = ReadText("altarActiveTimeId");
  std::string AltarActiveTimeIIId = ReadText("altarActiveTimeIIId");
  std::string BattalionSaverId = ReadText("battalionSaverId");
  std::string GatheringPriorityId = ReadText("gatheringPriorityId");
  std::string BattlePriorityId = ReadText("battlePriorityId");
  std::string RallyPriorityId = ReadText("rallyPriorityId");
  std::string BreakthroughId = ReadText("breakthroughId");
};

// The `TechnologyType` rows that the client names.
struct TechnologyTypeIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TechnologyTypeIds;

  std::string BattleLineupId = ReadText("battleLineupId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Technology> TechnologyHash;
inline constexpr Getter<config::TechnologyType> TechnologyTypeHash;
inline constexpr Getter<config::TechnologyLine> TechnologyLineHashList;
inline constexpr Getter<config::TechnologyUpgrade> TechnologyUpgradeHashList;
inline constexpr Getter<config::TechnologyRecommend> TechnologyRecommendList;
inline constexpr Getter<config::TechnologyIds> TechnologyIds;
inline constexpr Getter<config::TechnologyTypeIds> TechnologyTypeIds;

}  // namespace torvane::Config
