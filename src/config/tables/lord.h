// The lord: levels, statistics, talents, nobility and profile frames.
#pragma once

#include "config/config.h"

namespace torvane::config {

// Row i is lord level i + 1.
struct UserUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UserUpgrade>;

  int Exp = ReadInt("exp");                  // In total.
  int TalentPoint = ReadInt("talentPoint");  // In total.
  int Power = ReadInt("power");
  int HeroLevelLimit = ReadInt("heroLevelLimit");
  float AttackValue = ReadFloat("attackValue");  // Percent, for holding such a prisoner.
};

// The lines under a `UserDataStatisticsCategory`, by its id.
struct UserDataStatistics : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UserDataStatistics>;

  std::string Type = ReadText("type");
  std::string StatisticsId = ReadText("statisticsId");
  std::string Title = ReadI18n("title");
};

// A category of the lord's statistics.
struct UserDataStatisticsCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UserDataStatisticsCategory>;

  std::string Id = ReadText("id");
  int IsPersonal = ReadInt("isPersonal");  // Hidden from other players.
  std::string Title = ReadI18n("title");
};

// The values that a statistics line can show.
struct UserDataStatisticsIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UserDataStatisticsIds;

  std::string TroopsKilledId = ReadText("troopsKilledId");
  std::string WinId = ReadText("winId");
  std::string LoseId = ReadText("loseId");
  std::string WinRateId = ReadText("winRateId");
  std::string TroopsLostId = ReadText("troopsLostId");
  std::string EnemyWoundedId = ReadText("enemyWoundedId");
  std::string TroopsHealedId = ReadText("troopsHealedId");
  std::string EnemyRoleCapturedId = ReadText("enemyRoleCapturedId");
  std::string EnemyRoleKilledId = ReadText("enemyRoleKilledId");
  std::string RoleCapturedId = ReadText("roleCapturedId");
  std::string RoleKilledId = ReadText("roleKilledId");
  std::string RewardCollectedId = ReadText("rewardCollectedId");
  std::string FoodSentId = ReadText("foodSentId");
  std::string WoodSentId = ReadText("woodSentId");
  std::string RockSentId = ReadText("rockSentId");
  std::string IronSentId = ReadText("ironSentId");
  std::string CrystalSentId = ReadText("crystalSentId");
  std::string FoodPlunderedId = ReadText("foodPlunderedId");
  std::string WoodPlunderedId = ReadText("woodPlunderedId");
  std::string RockPlunderedId = ReadText("rockPlunderedId");
  std::string IronPlunderedId = ReadText("ironPlunderedId");
  std::string CrystalPlunderedId = ReadText("crystalPlunderedId");
  std::string HelpSentId = ReadText("helpSentId");
  std::string ColosseumBestRankId = ReadText("colosseumBestRankId");
  std::string ColosseumWinId = ReadText("colosseumWinId");
  std::string BuildPowerId = ReadText("buildPowerId");
  std::string TechnologyPowerId = ReadText("technologyPowerId");
  std::string TaskPowerId = ReadText("taskPowerId");
  std::string HeroPowerId = ReadText("heroPowerId");
  std::string SoldierPowerId = ReadText("soldierPowerId");
  std::string DragonPowerId = ReadText("dragonPowerId");
  std::string RolePowerId = ReadText("rolePowerId");
};

// A portrait that can be locked on a prisoner.
struct LockedUserFigure : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<LockedUserFigure>;

  std::string Id = ReadText("id");
  std::string Name = ReadText("name");
};

// A talent of the lord.
struct Talent : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Talent>;

  std::string Id = ReadText("id");
  std::string Type = ReadText("type");  // "develop" or "military".
  std::string Buff = ReadText("buff");
  OptionalText DependTalent = ReadOptionalText("dependTalent");
  std::optional<int> DependTalentLevel = ReadOptionalInt("dependTalentLevel");
  OptionalText Icon = ReadOptionalText("icon");
  OptionalText IconLabel = ReadOptionalText("iconLabel");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
};

// By talent id. Row i holds the total value at level i + 1.
struct TalentUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TalentUpgrade>;

  float EffectValue = ReadFloat("effectValue");
};

// The tiers of a talent tree, by tree id.
struct TalentLine : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TalentLine>;

  std::string TalentIds = ReadText("talentIds");
};

// The `TalentLine` rows that the client names.
struct TalentLineIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TalentLineIds;

  std::string DevelopTalentId = ReadText("developTalentId");
  std::string MilitaryTalentId = ReadText("militaryTalentId");
};

// A rank. Ranks chain from `Constants::InitNobility` through `NextNobility`.
struct Nobility : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Nobility>;

  std::string Id = ReadText("id");
  int Power = ReadInt("power");
  int MarchNumber = ReadInt("marchNumber");
  OptionalText NobilityPack = ReadOptionalText("nobilityPack");
  OptionalText NextNobility = ReadOptionalText("nextNobility");
  std::string Name = ReadI18n("name");
};

// What a rank requires besides power, by the id of the rank to reach.
struct NobilityUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<NobilityUpgrade>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

// The bonuses of a rank, by its id.
struct NobilityBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<NobilityBuff>;

  std::string Buff = ReadText("buff");
  float BuffValue = ReadFloat("buffValue");
};

// A group of profile frames.
struct ProfileFrameGroup : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ProfileFrameGroup>;

  std::string Id = ReadText("id");
  OptionalText UnlockProfileFrames = ReadOptionalText("unlockProfileFrames");
  std::string ProfileFrames = ReadText("profileFrames");
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
  std::string Name = ReadI18n("name");
};

// A frame of the lord's portrait.
struct ProfileFrame : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ProfileFrame>;

  std::string Id = ReadText("id");
  std::string ShowType = ReadText("showType");  // "alone" replaces the portrait.
  std::string Name = ReadI18n("name");
  OptionalText SourceDescription = ReadOptionalI18n("sourceDescription");
};

// The bonus tiers of a frame group, by its id.
struct ProfileFrameGroupBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ProfileFrameGroupBuff>;

  int Number = ReadInt("number");
  std::string BuffId = ReadText("buffId");
  float BuffValue = ReadFloat("buffValue");
};

// The fragments that combine into a frame.
struct ProfileFrameFragment : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ProfileFrameFragment>;

  std::string Id = ReadText("id");
  std::string ProfileFrameId = ReadText("profileFrameId");
  int CombinedNum = ReadInt("combinedNum");
  std::string Name = ReadI18n("name");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::UserUpgrade> UserUpgradeList;
inline constexpr Getter<config::UserDataStatistics> UserDataStatisticsHashList;
inline constexpr Getter<config::UserDataStatisticsCategory> UserDataStatisticsCategoryHash;
inline constexpr Getter<config::UserDataStatisticsIds> UserDataStatisticsIds;
inline constexpr Getter<config::LockedUserFigure> LockedUserFigureHash;
inline constexpr Getter<config::Talent> TalentHash;
inline constexpr Getter<config::TalentUpgrade> TalentUpgradeHashList;
inline constexpr Getter<config::TalentLine> TalentLineHashList;
inline constexpr Getter<config::TalentLineIds> TalentLineIds;
inline constexpr Getter<config::Nobility> NobilityHash;
inline constexpr Getter<config::NobilityUpgrade> NobilityUpgradeHashList;
inline constexpr Getter<config::NobilityBuff> NobilityBuffHashList;
inline constexpr Getter<config::ProfileFrameGroup> ProfileFrameGroupHash;
inline constexpr Getter<config::ProfileFrame> ProfileFrameHash;
inline constexpr Getter<config::ProfileFrameGroupBuff> ProfileFrameGroupBuffHashList;
inline constexpr Getter<config::ProfileFrameFragment> ProfileFrameFragmentHash;

}  // namespace torvane::Config
