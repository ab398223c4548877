// City boosts, castle and march appearances, and power chests.
#pragma once

#include "config/config.h"

namespace torvane::config {

// The boosts of a `CityBoostCategory`, by its id.
struct CityBoost : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CityBoost>;

  int IsBuff = ReadInt("isBuff");  // 0: `Buff` is a city state.
  std::string Buff = ReadText("buff");
  OptionalText Icon = ReadOptionalText("icon");
  OptionalText Title = ReadOptionalI18n("title");
  OptionalText Description = ReadOptionalI18n("description");
};

// A group of the city buff screen.
struct CityBoostCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<CityBoostCategory>;

  std::string Id = ReadText("id");
  int IsNormalCategory = ReadInt("isNormalCategory");
  int IsOnly = ReadInt("isOnly");  // One boost works at a time.
  std::string Title = ReadI18n("title");
};

// The city states among the `CityBoost` rows.
struct CityBoostIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = CityBoostIds;

  std::string FuryId = ReadText("furyId");
  std::string ProtectId = ReadText("protectId");
  std::string MaintainProtectId = ReadText("maintainProtectId");
  std::string AntiScoutId = ReadText("antiScoutId");
  std::string VassalBuffId = ReadText("vassalBuffId");
  std::string ResourceProtectId = ReadText("resourceProtectId");
  std::string KingdomClashId = ReadText("kingdomClashId");
  std::string KingdomTitleId = ReadText("kingdomTitleId");
};

// A look of the castle or of marches. The id also names its model.
struct Appearance : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Appearance>;

  std::string Id = ReadText("id");
  std::string UseType = ReadText("useType");  // "castle" or "marching".
  std::string Type = ReadText("type");
  int Honor = ReadInt("honor");
  OptionalText UseBuffIds = ReadOptionalText("useBuffIds");  // While in use.
  OptionalText UseBuffValues = ReadOptionalText("useBuffValues");
  std::string BuffIds = ReadText("buffIds");  // While owned.
  std::string BuffValues = ReadText("buffValues");
  OptionalText GotoUI = ReadOptionalText("gotoUI");
  int IsGiftAppearance = ReadInt("isGiftAppearance");
  std::string Name = ReadI18n("name");
  std::string SourceDescription = ReadI18n("sourceDescription");
};

// The rewards for owning a number of permanent appearances, by that number.
struct PermanentAppearanceAwards : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<PermanentAppearanceAwards>;

  std::string ThingId = ReadText("thingId");
  int ThingNumber = ReadInt("thingNumber");
};

// A chest that rewards one kind of power.
struct PowerChest : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PowerChest>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
};

// The tiers of a power chest, by its id. Their buff values add up.
struct PowerChestAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<PowerChestAward>;

  int TargetPower = ReadInt("targetPower");
  std::string BuffId = ReadText("buffId");
  float BuffValue = ReadFloat("buffValue");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// The `PowerChest` rows that the client names.
struct PowerChestIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = PowerChestIds;

  std::string PowerId = ReadText("powerId");
  std::string BuildingPowerId = ReadText("buildingPowerId");
  std::string TechnicPowerId = ReadText("technicPowerId");
  std::string SoldierPowerId = ReadText("soldierPowerId");
  std::string RolePowerId = ReadText("rolePowerId");
  std::string HeroPowerId = ReadText("heroPowerId");
  std::string DragonPowerId = ReadText("dragonPowerId");
  std::string TaskPowerId = ReadText("taskPowerId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::CityBoost> CityBoostHashList;
inline constexpr Getter<config::CityBoostCategory> CityBoostCategoryHash;
inline constexpr Getter<config::CityBoostIds> CityBoostIds;
inline constexpr Getter<config::Appearance> AppearanceHash;
inline constexpr Getter<config::PermanentAppearanceAwards> PermanentAppearanceAwardsHashList;
inline constexpr Getter<config::PowerChest> PowerChestHash;
inline constexpr Getter<config::PowerChestAward> PowerChestAwardHashList;
inline constexpr Getter<config::PowerChestIds> PowerChestIds;

}  // namespace torvane::Config
