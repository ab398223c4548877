// The city's plots and buildings, and what the castle opens.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A building plot of the city scene.
struct Land : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Land>;

  std::string Id = ReadText("id");
  // Absent is a distinct state from an empty list, so test for it before splitting on commas.
  // Compare whole entries: a substring search for "1" would also match "10".
  OptionalText AllowBuildings = ReadOptionalText("allowBuildings");  // Comma list.
  // With free plots of priority 3, 1 and 2, the one with 1 is offered first. Pick the minimum,
  // since a hash table promises no useful order.
  int Priority = ReadInt("priority");                                // Lowest is offered first.
  float X = ReadFloat("x");
  float Y = ReadFloat("y");
  float Z = ReadFloat("z");
  // Many plots need no model, so the optional must be tested before its text is used.
  OptionalText Assets = ReadOptionalText("assets");  // A decoration model.
};

// A kind of building that can be upgraded.
struct Building : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Building>;

  std::string Id = ReadText("id");
  // Without a value the building has no fixed plot of its own in this row, and a caller needs
  // another way to choose one.
  OptionalText DefaultLand = ReadOptionalText("defaultLand");
  int MaxNumber = ReadInt("maxNumber");
  // Read separately from ExtraBonus. Either can be absent alone as far as these types go, so test
  // both before applying a bonus.
  OptionalText ExtraBonusBuff = ReadOptionalText("extraBonusBuff");
  // No value and 0 are different here. Calling value() on an empty optional throws, and
  // dereferencing one is undefined behaviour.
  std::optional<int> ExtraBonus = ReadOptionalInt("extraBonus");
  OptionalText MenuFunc = ReadOptionalText("menuFunc");      // Menu ids.
  // Names the columns of the level table to show for this building. Each entry is looked up among
  // the BuildingUpgradeKey rows, so a new entry needs a row there as well.
  OptionalText UpgradeKey = ReadOptionalText("upgradeKey");  // BuildingUpgradeKey ids.
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
};

// The `Building` rows that the client names.
struct BuildingIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = BuildingIds;

  // Compare a building's id with these fields instead of writing the id into code. The struct is
  // its own table, a single object whose values are ids from the Building table.
  std::string CastleId = ReadText("castleId");
  std::string AcademyId = ReadText("academyId");
  std::string BarracksId = ReadText("barracksId");
  std::string ResourceFoodId = ReadText("resourceFoodId");
  std::string ResourceWoodId = ReadText("resourceWoodId");
  std::string ResourceRockId = ReadText("resourceRockId");
  std::string ResourceIronId = ReadText("resourceIronId");
  std::string ResourceCrystalId = ReadText("resourceCrystalId");
  std::string HospitalId = ReadText("hospitalId");
  std::string BlacksmithId = ReadText("blacksmithId");
  std::string WallId = ReadText("wallId");
  std::string BatteryId = ReadText("batteryId");
  std::string WatchTowerId = ReadText("watchTowerId");
  std::string WarehouseId = ReadText("warehouseId");
  std::string MassId = ReadText("massId");
  std::string EmbassyId = ReadText("embassyId");
  std::string PrisonId = ReadText("prisonId");
  std::string AltarId = ReadText("altarId");
  std::string TreasureTroveId = ReadText("treasureTroveId");
  std::string WaterMillId = ReadText("waterMillId");
  std::string SummonId = ReadText("summonId");
  std::string MarketId = ReadText("marketId");
  std::string DragonCaveId = ReadText("dragonCaveId");
  std::string EvilCaveId = ReadText("evilCaveId");
  std::string ActivityCenterId = ReadText("activityCenterId");
  std::string GovernCenterId = ReadText("governCenterId");
  std::string RelicId = ReadText("relicId");
  std::string OnlineRewardId = ReadText("onlineRewardId");
  std::string RankId = ReadText("rankId");
  std::string HiddenCaveId = ReadText("hiddenCaveId");
  std::string ArenaId = ReadText("arenaId");
  std::string PowerChestId = ReadText("powerChestId");
};

// The `BuildingUpgradeKey` columns that the building screens treat apart.
struct BuildingDetailFuncIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = BuildingDetailFuncIds;

  // These are ids of BuildingUpgradeKey rows, not of buildings. The produce rate fields below
  // share their names with fields of BuffIds, which hold buff ids, so check which struct a value
  // came from.
  std::string FoodCapacityId = ReadText("foodCapacityId");
  std::string WoodCapacityId = ReadText("woodCapacityId");
  std::string RockCapacityId = ReadText("rockCapacityId");
  std::string IronCapacityId = ReadText("ironCapacityId");
  std::string CrystalCapacityId = ReadText("crystalCapacityId");
  std::string FoodProduceRateId = ReadText("foodProduceRateId");
  std::string WoodProduceRateId = ReadText("woodProduceRateId");
  std::string RockProduceRateId = ReadText("rockProduceRateId");
  std::string IronProduceRateId = ReadText("ironProduceRateId");
  std::string CrystalProduceRateId = ReadText("crystalProduceRateId");
  std::string WoundedTotalCapacityId = ReadText("woundedTotalCapacityId");
  std::string TrainingTotalCapacityId = ReadText("trainingTotalCapacityId");
  std::string ProtectionStorageId = ReadText("protectionStorageId");
};

// A fixed building.
struct StaticBuilding : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<StaticBuilding>;

  std::string Id = ReadText("id");
  // Optional as in Building, but this type has no level, cost or plot columns, so the upgrade code
  // has nothing to work with here.
  OptionalText MenuFunc = ReadOptionalText("menuFunc");
  std::string Name = ReadI18n("name");
};

// By building id. Row i is the step from level i to i + 1, so row 0 is the construction.
struct BuildingUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<BuildingUpgrade>;

  // To go from level n to n + 1, read row n: a level 5 building pays row 5 for level 6. Its
  // current effects are in row 4 of its level table, so the two indexes differ by one. At the top
  // level there is no next step to read.
  int Wood = ReadInt("wood");
  int Rock = ReadInt("rock");
  int Iron = ReadInt("iron");
  int Food = ReadInt("food");
  int Time = ReadInt("time");
  // Read apart from BuildingLevelConds, and each may be absent. Nothing in the row checks one
  // against the other, so code that pairs them must compare their lengths itself.
  OptionalText BuildingConds = ReadOptionalText("buildingConds");
  OptionalText BuildingLevelConds = ReadOptionalText("buildingLevelConds");
  // Forms a pair with GoodsNumConds in the same way as the two building columns above, and needs
  // the same care with absent values.
  OptionalText GoodsConds = ReadOptionalText("goodsConds");
  OptionalText GoodsNumConds = ReadOptionalText("goodsNumConds");
};

// How a column of a building's level table is shown, by the column's key.
struct BuildingUpgradeKey : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<BuildingUpgradeKey>;

  std::string Id = ReadText("id");
  // Chooses how the raw number is written. A 50 is 50% under "percent" but an hourly amount under
  // "perHour", so the format must be read before the figure is shown.
  std::string NumberFormat = ReadText("numberFormat");  // "percent", "time", "perHour" ....
  // Absent for a column that no buff is listed against, which leaves the table's figure to be
  // shown by itself.
  OptionalText Buffs = ReadOptionalText("buffs");
  std::string Name = ReadI18n("name");
};

// A feature that a castle level opens.
struct CastleUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<CastleUnlock>;

  std::string Id = ReadText("id");
  // A castle level, to be compared with the level itself. It is not a row index, so the n - 1
  // shift of the level tables does not apply.
  int UnlockLevel = ReadInt("unlockLevel");
  int Show = ReadInt("show");
  std::string Description = ReadI18n("description");
};

// The `CastleUnlock` rows that the client names.
struct CastleUnlockIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = CastleUnlockIds;

  // Each value is the id of a CastleUnlock row. To test a feature, look up that row and compare
  // its UnlockLevel with the castle's level.
  std::string ChangeAppearanceId = ReadText("changeAppearanceId");
  std::string AppointId = ReadText("appointId");
  std::string OpenSummonId = ReadText("openSummonId");
  std::string OpenMarketId = ReadText("openMarketId");
  std::string OpenAdvanceMarketId = ReadText("openAdvanceMarketId");
  std::string OpenDragonCaveId = ReadText("openDragonCaveId");
  std::string OpenEvilCaveId = ReadText("openEvilCaveId");
  std::string OpenPubId = ReadText("openPubId");
  std::string OpenEventsId = ReadText("openEventsId");
  std::string OpenColosseumId = ReadText("openColosseumId");
  std::string BattlePassId = ReadText("battlePassId");
  std::string OpenJungleRuleId = ReadText("openJungleRuleId");
  std::string OpenPowerChestId = ReadText("openPowerChestId");
  std::string ExtraBuildingQueueId = ReadText("extraBuildingQueueId");
};

// An officer post.
struct CastlePosition : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<CastlePosition>;

  std::string Id = ReadText("id");
  // A closed set of words compared as text, so spelling and case have to match exactly.
  std::string Type = ReadText("type");  // "develop" or "assist".
  float HeroAddOnRate = ReadFloat("heroAddOnRate");
  std::string Buffs = ReadText("buffs");
  // The rows sit in a hash table, so a list of posts has to be sorted by this to have a steady
  // order.
  int OrderNum = ReadInt("orderNum");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
};

// A hero slot of a post. The id is the post's id followed by the slot, 0 or 1.
struct CastlePositionUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<CastlePositionUnlock>;

  // Built by joining text, not by adding numbers: the slots of post "12" are "120" and "121". The
  // last character is the slot and everything before it is the post's id.
  std::string Id = ReadText("id");
  // The slot's requirement is a building and a level of that building, so it need not be the
  // castle that opens it.
  std::string BuildingId = ReadText("buildingId");
  int Level = ReadInt("level");
};

// The rewards for reaching a castle level, by that level.
struct CastleUpgradeAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<CastleUpgradeAward>;

  // One level can hold several rows, one for each reward, so grant the whole list and not just its
  // first entry. The level is the key and is not repeated in the row.
  std::string ThingId = ReadText("thingId");
  int ThingNumber = ReadInt("thingNumber");
};

}  // namespace torvane::config

namespace torvane::Config {

// As with the other tables, the suffix tells how to reach a row: Hash by id, HashList by key and
// then position. The Ids handles give a single object.
inline constexpr Getter<config::Land> LandHash;
inline constexpr Getter<config::Building> BuildingHash;
inline constexpr Getter<config::BuildingIds> BuildingIds;
inline constexpr Getter<config::BuildingDetailFuncIds> BuildingDetailFuncIds;
inline constexpr Getter<config::StaticBuilding> StaticBuildingHash;
inline constexpr Getter<config::BuildingUpgrade> BuildingUpgradeHashList;
inline constexpr Getter<config::BuildingUpgradeKey> BuildingUpgradeKeyHash;
inline constexpr Getter<config::CastleUnlock> CastleUnlockHash;
inline constexpr Getter<config::CastleUnlockIds> CastleUnlockIds;
inline constexpr Getter<config::CastlePosition> CastlePositionHash;
inline constexpr Getter<config::CastlePositionUnlock> CastlePositionUnlockHash;
inline constexpr Getter<config::CastleUpgradeAward> CastleUpgradeAwardHashList;

}  // namespace torvane::Config
