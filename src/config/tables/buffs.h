// The catalogue of buffs, and the lines of the buff statistics screen.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A buff. A buffed value is (base + the "value" kinds) x (1 + the "percent" kinds / 100).
struct UserBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UserBuff>;

  // BuffIds and HonorBuff refer to a buff by this text and hold no copy of the row. The
  // initialisers here and below run in declaration order when the inherited constructor builds the
  // row, after the base that the Read calls work through. From then on each field is a plain
  // member, and using it does not go back to the source data.
  std::string Id = ReadText("id");
  std::string Category = ReadText("category");
  // Decides which side of the formula a buff's amount joins, so it must be known before amounts
  // are added up. With a base of 1000, a "value" kind of 200 and "percent" kinds of 10 and 15, the
  // result is (1000 + 200) x (1 + 25 / 100) = 1500. The percents are summed first and do not
  // compound.
  std::string Type = ReadText("type");  // "percentBuff", "valueDeBuff" ....
  // Localised text is copied into the string when the row is built. A row that outlives a change
  // of language keeps the old wording until it is built again.
  std::string Title = ReadI18n("title");
  std::string Description = ReadI18n("description");
  std::string DescriptionWithPlaceholder = ReadI18n("descriptionWithPlaceholder");
};

// A category of buffs. Ids are decimal and listed in ascending order.
struct UserBuffCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UserBuffCategory>;

  // The id is text, so a plain string comparison puts "10" before "9". Compare the ids as numbers
  // wherever the ascending order matters.
  std::string Id = ReadText("id");
  // Held as an int and not a bool, like the other flag columns in these tables.
  int IsShowRoleBuff = ReadInt("isShowRoleBuff");
  std::string Title = ReadI18n("title");
};

// The `UserBuffCategory` rows that the client names.
struct UserBuffCategoryIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UserBuffCategoryIds;

  // Table names the struct itself here, not a container, so there is one object with one field for
  // each named row. A field holds an id, which still has to be looked up among the
  // UserBuffCategory rows.
  std::string MilitaryId = ReadText("militaryId");
  std::string HuntMonsterId = ReadText("huntMonsterId");
};

// The `UserBuff` rows that the rules name.
struct BuffIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = BuffIds;

  // Each field is a column key with its first letter raised, and its value is the id of a UserBuff
  // row. The compiler checks neither the key nor the id, so rename a column together with its
  // literal. Whether the buff counts as "value" or "percent" is told by that row's Type, not by
  // the field's name.
  std::string BuildingSpeedRateId = ReadText("buildingSpeedRateId");
  // A different row from BuildingSpeedRateId. A total made from one of the two ids leaves the
  // other out.
  std::string BuildingSpeedReduceRateId = ReadText("buildingSpeedReduceRateId");
  // The five resources run food, wood, rock, iron, crystal here and again in the reduce group
  // below. Other groups use another order or another set, so pick a field by name and never by
  // position.
  std::string FoodProduceRateId = ReadText("foodProduceRateId");
  std::string WoodProduceRateId = ReadText("woodProduceRateId");
  std::string RockProduceRateId = ReadText("rockProduceRateId");
  std::string IronProduceRateId = ReadText("ironProduceRateId");
  std::string CrystalProduceRateId = ReadText("crystalProduceRateId");
  // The reduce ids mirror the five above one for one. Code that handles a resource needs its pair,
  // for example FoodProduceRateId together with FoodProduceReduceRateId.
  std::string FoodProduceReduceRateId = ReadText("foodProduceReduceRateId");
  std::string WoodProduceReduceRateId = ReadText("woodProduceReduceRateId");
  std::string RockProduceReduceRateId = ReadText("rockProduceReduceRateId");
  std::string IronProduceReduceRateId = ReadText("ironProduceReduceRateId");
  std::string CrystalProduceReduceRateId = ReadText("crystalProduceReduceRateId");
  // Easily confused with WallHealthRateId two lines down. The two read different columns, and both
  // are strings, so a swap compiles without complaint.
  std::string WallHealthValueRateId = ReadText("wallHealthValueRateId");
  std::string WallDefenceRateId = ReadText("wallDefenceRateId");
  std::string WallHealthRateId = ReadText("wallHealthRateId");
  std::string WallFireSpeedRateId = ReadText("wallFireSpeedRateId");
  std::string WallFireSpeedWeakRateId = ReadText("wallFireSpeedWeakRateId");
  std::string WallRepairSpeedRateId = ReadText("wallRepairSpeedRateId");
  std::string RecruitSpeedRateId = ReadText("recruitSpeedRateId");
  std::string RecruitSpeedReduceRateId = ReadText("recruitSpeedReduceRateId");
  std::string HealSpeedRateId = ReadText("healSpeedRateId");
  std::string ForgeArmorSpeedRateId = ReadText("forgeArmorSpeedRateId");
  std::string TechnologySpeedRateId = ReadText("technologySpeedRateId");
  std::string TechnologySpeedReduceRateId = ReadText("technologySpeedReduceRateId");
  std::string TalentPointId = ReadText("talentPointId");
  std::string InteriorTaskNumberId = ReadText("interiorTaskNumberId");
  std::string UnionTaskNumberId = ReadText("unionTaskNumberId");
  std::string LordExpRateId = ReadText("lordExpRateId");
  // The army ids come in sets of ATK, DEF and HP, and the same three recur below for enemy, hunt,
  // rally, fury and barbarian attacks. A new rule that covers one of the three usually has to
  // consider its two siblings.
  std::string ArmyATKRateId = ReadText("armyATKRateId");
  std::string ArmyDEFRateId = ReadText("armyDEFRateId");
  std::string ArmyHPRateId = ReadText("armyHPRateId");
  std::string ArmyCritRateId = ReadText("armyCritRateId");
  std::string ArmyDamageRateId = ReadText("armyDamageRateId");
  std::string ArmyCritDamageRateId = ReadText("armyCritDamageRateId");
  std::string ArmyCritDamageReduceRateId = ReadText("armyCritDamageReduceRateId");
  std::string AttackWoundedRateId = ReadText("attackWoundedRateId");
  // The Enemy reduce ids and the Army reduce ids further down differ by a single word but name
  // separate rows. Check which side of a fight a rule is working on before choosing between them.
  std::string EnemyATKReduceRateId = ReadText("enemyATKReduceRateId");
  std::string EnemyDEFReduceRateId = ReadText("enemyDEFReduceRateId");
  std::string EnemyHPReduceRateId = ReadText("enemyHPReduceRateId");
  std::string EnemyCritReduceRateId = ReadText("enemyCritReduceRateId");
  std::string EnemyCastleATKReduceRateId = ReadText("enemyCastleATKReduceRateId");
  // Nine ids follow, ATK, DEF and HP in sets numbered from 1 to 3. The number is part of the
  // column key, so a loop over the sets needs its own list of fields and starts from 1, not 0.
  std::string EnemyATKBuffWeaken1Id = ReadText("enemyATKBuffWeaken1Id");
  std::string EnemyDEFBuffWeaken1Id = ReadText("enemyDEFBuffWeaken1Id");
  std::string EnemyHPBuffWeaken1Id = ReadText("enemyHPBuffWeaken1Id");
  std::string EnemyATKBuffWeaken2Id = ReadText("enemyATKBuffWeaken2Id");
  std::string EnemyDEFBuffWeaken2Id = ReadText("enemyDEFBuffWeaken2Id");
  std::string EnemyHPBuffWeaken2Id = ReadText("enemyHPBuffWeaken2Id");
  std::string EnemyATKBuffWeaken3Id = ReadText("enemyATKBuffWeaken3Id");
  std::string EnemyDEFBuffWeaken3Id = ReadText("enemyDEFBuffWeaken3Id");
  std::string EnemyHPBuffWeaken3Id = ReadText("enemyHPBuffWeaken3Id");
  // Counterpart of ArmyATKRateId, in a column of its own. It is also distinct from
  // EnemyATKReduceRateId above.
  std::string ArmyATKReduceRateId = ReadText("armyATKReduceRateId");
  std::string ArmyDEFReduceRateId = ReadText("armyDEFReduceRateId");
  std::string ArmyHPReduceRateId = ReadText("armyHPReduceRateId");
  std::string MostArmyBoostRateId = ReadText("mostArmyBoostRateId");
  std::string FrontRowDeadATKRateId = ReadText("frontRowDeadATKRateId");
  std::string SkillBoostRateId = ReadText("skillBoostRateId");
  std::string DamageToWallRateId = ReadText("damageToWallRateId");
  std::string ReduceDamageToWallRateId = ReadText("reduceDamageToWallRateId");
  std::string BatteryATKRateId = ReadText("batteryATKRateId");
  std::string BatteryATKReduceRateId = ReadText("batteryATKReduceRateId");
  std::string HuntATKRateId = ReadText("huntATKRateId");
  std::string HuntDEFRateId = ReadText("huntDEFRateId");
  std::string HuntHPRateId = ReadText("huntHPRateId");
  std::string HuntDamageRateId = ReadText("huntDamageRateId");
  std::string HuntBeATKDamageId = ReadText("huntBeATKDamageId");
  std::string AttackBarbarianCritId = ReadText("attackBarbarianCritId");
  std::string RallyATKRateId = ReadText("rallyATKRateId");
  std::string RallyDEFRateId = ReadText("rallyDEFRateId");
  std::string RallyHPRateId = ReadText("rallyHPRateId");
  std::string MarchSpeedRateId = ReadText("marchSpeedRateId");
  std::string MarchSpeedReduceRateId = ReadText("marchSpeedReduceRateId");
  // The march speed ids below are split by the purpose of the march and stand beside the general
  // MarchSpeedRateId. Each is a separate row, so looking up one does not bring in the general one.
  std::string GatherMarchSpeedRateId = ReadText("gatherMarchSpeedRateId");
  std::string TreasureMarchSpeedRateId = ReadText("treasureMarchSpeedRateId");
  std::string HuntMarchSpeedRateId = ReadText("huntMarchSpeedRateId");
  std::string RallyMarchSpeedRateId = ReadText("rallyMarchSpeedRateId");
  std::string JoinRallyMarchSpeedRateId = ReadText("joinRallyMarchSpeedRateId");
  // Separate from JoinRallyMarchSpeedRateId. The barbarian case has its own column and its own id.
  std::string JoinBarbarianRallyMarchSpeedRateId = ReadText("joinBarbarianRallyMarchSpeedRateId");
  std::string ReinforceMarchSpeedRateId = ReadText("reinforceMarchSpeedRateId");
  std::string TransportSpeedRateId = ReadText("transportSpeedRateId");
  std::string BarbarianMarchSpeedRateId = ReadText("barbarianMarchSpeedRateId");
  std::string TempleMarchSpeedRateId = ReadText("templeMarchSpeedRateId");
  // Several capacities have two ids, one plain and one with Rate, as here. Both must be gathered
  // for a full figure, each on the side of the formula that its row's Type gives.
  std::string MaxReinforceSoldiersId = ReadText("maxReinforceSoldiersId");
  std::string MaxReinforceSoldiersRateId = ReadText("maxReinforceSoldiersRateId");
  std::string ReinforceMarchCapacityId = ReadText("reinforceMarchCapacityId");
  std::string UnionHelpId = ReadText("unionHelpId");
  std::string TechnologyUnionHelpId = ReadText("technologyUnionHelpId");
  std::string WarehouseCapacityRateId = ReadText("warehouseCapacityRateId");
  std::string TransportCapacityRateId = ReadText("transportCapacityRateId");
  std::string GatheringCapacityId = ReadText("gatheringCapacityId");
  // UserBuffStatisticsIds has a field with this same name and column key. That one identifies a
  // derived value and this one a buff, so the two ids are not interchangeable.
  std::string HospitalCapacityId = ReadText("hospitalCapacityId");
  std::string HospitalCapacityRateId = ReadText("hospitalCapacityRateId");
  std::string MarchingCapacityId = ReadText("marchingCapacityId");
  std::string MarchingCapacityRateId = ReadText("marchingCapacityRateId");
  std::string StaminaLimitId = ReadText("staminaLimitId");
  std::string StaminaRecoverRateId = ReadText("staminaRecoverRateId");
  std::string StaminaNeedReduceId = ReadText("staminaNeedReduceId");
  std::string ReinforcementsNumberId = ReadText("reinforcementsNumberId");
  std::string HuntBatterTimesId = ReadText("huntBatterTimesId");
  std::string RallyCapacityId = ReadText("rallyCapacityId");
  std::string RallyCapacityRateId = ReadText("rallyCapacityRateId");
  std::string RallyNumberId = ReadText("rallyNumberId");
  // Has no Rate partner, unlike RallyCapacityId, which is followed by RallyCapacityRateId.
  std::string TempleRallyCapacityId = ReadText("templeRallyCapacityId");
  std::string AltarActiveTimeId = ReadText("altarActiveTimeId");
  std::string ArmyWeightRateId = ReadText("armyWeightRateId");
  std::string PlunderWeightRateId = ReadText("plunderWeightRateId");
  std::string GatherSpeedRateId = ReadText("gatherSpeedRateId");
  std::string FakeArmyRateId = ReadText("fakeArmyRateId");
  std::string FuryATKRateId = ReadText("furyATKRateId");
  std::string FuryDEFRateId = ReadText("furyDEFRateId");
  std::string FuryHPRateId = ReadText("furyHPRateId");
  std::string FuryDamageRateId = ReadText("furyDamageRateId");
  std::string FlameRefiningId = ReadText("flameRefiningId");
  std::string UndeadArmyId = ReadText("undeadArmyId");
  std::string TrainingLimitId = ReadText("trainingLimitId");
  // The gathering ids run jewelry, food, wood, iron, rock, diamond. Iron comes before rock, the
  // reverse of the production groups at the top.
  std::string JewelryGatheringId = ReadText("jewelryGatheringId");
  std::string FoodGatheringId = ReadText("foodGatheringId");
  std::string WoodGatheringId = ReadText("woodGatheringId");
  std::string IronGatheringId = ReadText("ironGatheringId");
  std::string RockGatheringId = ReadText("rockGatheringId");
  std::string DiamondGatheringId = ReadText("diamondGatheringId");
  std::string DiggingSpeedId = ReadText("diggingSpeedId");
  std::string ReliefResourceId = ReadText("reliefResourceId");
  std::string PlunderSkillId = ReadText("plunderSkillId");
  std::string AfkHeroSoulId = ReadText("afkHeroSoulId");
  std::string AfkCrystalId = ReadText("afkCrystalId");
  std::string IdentifyRateId = ReadText("identifyRateId");
  std::string HealResourceReduceId = ReadText("healResourceReduceId");
  // Apart from the hunt set above: HuntATKRateId and this field read different columns, as do
  // their DEF and HP siblings.
  std::string AttackBarbarianATKRateId = ReadText("attackBarbarianATKRateId");
  std::string AttackBarbarianDEFRateId = ReadText("attackBarbarianDEFRateId");
  std::string AttackBarbarianHPRateId = ReadText("attackBarbarianHPRateId");
  std::string HuntLordExpRateId = ReadText("huntLordExpRateId");
  std::string ResourceGoodsGatheringId = ReadText("resourceGoodsGatheringId");
  std::string ShelterCapacityId = ReadText("shelterCapacityId");
  std::string MaxDepositId = ReadText("maxDepositId");
  std::string MarchNumberId = ReadText("marchNumberId");
  std::string EnergyLimitId = ReadText("energyLimitId");
  std::string BuildingResourceReduceId = ReadText("buildingResourceReduceId");
  std::string TechnologyResourceReduceId = ReadText("technologyResourceReduceId");
  std::string BarbarianMarchCapacityId = ReadText("barbarianMarchCapacityId");
  std::string HeroWarAttributeId = ReadText("heroWarAttributeId");
};

// The lines under a `UserBuffCategory`, by its id.
struct UserBuffStatistics : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UserBuffStatistics>;

  // Must be tested before Buff is looked up, because it decides which set of ids Buff belongs to.
  // On 0, compare Buff with the fields of UserBuffStatisticsIds. Otherwise it is the id of a
  // UserBuff row.
  int IsBuff = ReadInt("isBuff");  // 0: `Buff` is a derived value.
  std::string Buff = ReadText("buff");
  std::string Title = ReadI18n("title");
};

// The derived values that a statistics line can show.
struct UserBuffStatisticsIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UserBuffStatisticsIds;

  // These ids are matched against UserBuffStatistics::Buff on lines whose IsBuff is 0. They have
  // no rows of their own to look up, so a new derived value needs both a field here and code that
  // computes it.
  std::string WarehouseCapacityId = ReadText("warehouseCapacityId");
  std::string TransportCapacityId = ReadText("transportCapacityId");
  std::string GatheringCapacityId = ReadText("gatheringCapacityId");
  std::string HospitalCapacityId = ReadText("hospitalCapacityId");
  std::string MarchingCapacityId = ReadText("marchingCapacityId");
  std::string StaminaLimitId = ReadText("staminaLimitId");
  std::string WallDurableId = ReadText("wallDurableId");
  std::string ReinforcementsCapacityId = ReadText("reinforcementsCapacityId");
  std::string ReinforcementsNumberId = ReadText("reinforcementsNumberId");
  std::string HuntBatterTimesId = ReadText("huntBatterTimesId");
  std::string RallyCapacityId = ReadText("rallyCapacityId");
  std::string RallyNumberId = ReadText("rallyNumberId");
  std::string AltarActiveTimeId = ReadText("altarActiveTimeId");
  // BuffIds has no field for a transport tax. The tax percent itself is a column of
  // EmbassyUpgrade.
  std::string TransportTaxId = ReadText("transportTaxId");
  std::string GatheringSpeedId = ReadText("gatheringSpeedId");
};

// Bonuses by honour threshold. Every threshold reached applies.
struct HonorBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<HonorBuff>;

  // The honour threshold is the key of the list and not a field, so keep hold of the key when
  // walking the table. With thresholds of 100, 200 and 300, an honour of 250 takes the rows under
  // both 100 and 200, not just the highest.
  std::string BuffId = ReadText("buffId");
  // Means nothing without the Type of the buff it belongs to. On a base of 200, a 5 gives 205 for
  // a "value" kind and 210 for a "percent" kind.
  float BuffValue = ReadFloat("buffValue");
};

// How long fury lasts for a band of castle levels. The first band that fits holds.
struct FuryLastTime : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<FuryLastTime>;

  // Row order matters where bands overlap. With bands 1 to 15 and 10 to 20 in that order, level 12
  // takes the first. Sorting or regrouping the rows can therefore change the result.
  int MinCastleLevel = ReadInt("minCastleLevel");
  int MaxCastleLevel = ReadInt("maxCastleLevel");
  int LastTime = ReadInt("lastTime");
};

}  // namespace torvane::config

namespace torvane::Config {

// The row types live in config and these handles in Config, which differ only in the case of one
// letter. The suffix follows the row type's Table alias: Hash, HashList or List, and none where
// the struct is its own table. Change the alias and the name together.
inline constexpr Getter<config::UserBuff> UserBuffHash;
inline constexpr Getter<config::UserBuffCategory> UserBuffCategoryHash;
inline constexpr Getter<config::UserBuffCategoryIds> UserBuffCategoryIds;
// The handle has the same name as its type, which is legal because the namespaces differ. The
// config:: in the argument is needed, and code that opens both namespaces with using directives
// finds the bare name ambiguous.
inline constexpr Getter<config::BuffIds> BuffIds;
inline constexpr Getter<config::UserBuffStatistics> UserBuffStatisticsHashList;
inline constexpr Getter<config::UserBuffStatisticsIds> UserBuffStatisticsIds;
inline constexpr Getter<config::HonorBuff> HonorBuffHashList;
inline constexpr Getter<config::FuryLastTime> FuryLastTimeList;

}  // namespace torvane::Config
