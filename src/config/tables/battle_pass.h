// The battle pass.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A season. The current one is the first whose period holds now.
struct BattlePass : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<BattlePass>;

  // Ties the tables together: the awards and quests of this season are the lists stored under this
  // id.
  std::string Id = ReadText("id");
  // Localised, so it can differ between languages and is no use as a key.
  std::string Name = ReadI18n("name");
  // Where two periods overlap, the season that stands earlier in the table is the current one, so
  // the order of the rows matters.
  int StartTime = ReadInt("startTime");
  int EndTime = ReadInt("endTime");
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
};

// By pass id. Rows of one `Point` are one level, on the free and the bought track.
struct BattlePassAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<BattlePassAward>;

  // Not the row's index: points 100, 100, 200 are three rows but two levels, so index 1 is still
  // the first level. Group by this value to walk the levels.
  int Point = ReadInt("point");
  // Optional, so that a row without a ratio can be told from one whose ratio is 0. The same holds
  // for the other optional numbers here.
  std::optional<int> DiamondReturnRatio = ReadOptionalInt("diamondReturnRatio");
  std::optional<int> DiamondStoreLimit = ReadOptionalInt("diamondStoreLimit");
  OptionalText BuffId = ReadOptionalText("buffId");
  // Read apart from BuffId, and nothing here ties the two together, so a reader has to allow for
  // one without the other.
  std::optional<float> BuffValue = ReadOptionalFloat("buffValue");
  OptionalText ThingId = ReadOptionalText("thingId");
  std::optional<int> ThingNumber = ReadOptionalInt("thingNumber");
  // Tells the two tracks of one Point apart, so a level that rewards both takes at least two rows.
  int IsNeedPurchase = ReadInt("isNeedPurchase");
};

// By pass id.
struct BattlePassQuest : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<BattlePassQuest>;

  std::string QuestRule = ReadText("questRule");
  int Number = ReadInt("number");
  int Point = ReadInt("point");
  // With 86400 the quest opens one day into the pass.
  int UnlockTime = ReadInt("unlockTime");  // Seconds after the start.
  int IsDailyReset = ReadInt("isDailyReset");
  OptionalText DailyRefresh = ReadOptionalText("dailyRefresh");  // Pass days; all when empty.
};

// A kind of quest.
struct BattlePassQuestRule : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<BattlePassQuestRule>;

  // The texts that NumberFormat is compared with. They are plain character pointers, so put a
  // std::string or a string_view on one side; == between two pointers compares addresses.
  static constexpr const char* NUMBERFORMAT_NORMAL = "normal";
  static constexpr const char* NUMBERFORMAT_TIME = "time";
  static constexpr const char* NUMBERFORMAT_PERCENT = "percent";
  static constexpr const char* NUMBERFORMAT_PERHOUR = "perHour";
  static constexpr const char* NUMBERFORMAT_PERDAY = "perDay";
  static constexpr const char* NUMBERFORMAT_TEXT = "text";

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  // Kept as the table gives it, without a check against the constants above, so code that branches
  // on it needs a case for other texts, including the "" of a default row.
  std::string NumberFormat = ReadText("numberFormat");
  OptionalText Icon = ReadOptionalText("icon");
};

// The `BattlePassQuestRule` rows that the client names.
struct BattlePassQuestRuleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = BattlePassQuestRuleIds;

  // The table is this one row, not a container of rows. The quoted keys are the contract with the
  // JSON: a member can be renamed freely, but its key cannot.
  std::string HitMonsterId = ReadText("hitMonsterId");
  std::string UseSpeedUpId = ReadText("useSpeedUpId");
  std::string SendHelpDailyId = ReadText("sendHelpDailyId");
  std::string CollectFoodAndWoodId = ReadText("collectFoodAndWoodId");
  std::string CollectRockAndIronId = ReadText("collectRockAndIronId");
  std::string GetFoodAndWoodId = ReadText("getFoodAndWoodId");
  std::string GetRockAndIronId = ReadText("getRockAndIronId");
  std::string UpgradeBuildingAndTechnologyId = ReadText("upgradeBuildingAndTechnologyId");
  std::string ForgeArmorId = ReadText("forgeArmorId");
  std::string TributeDragonId = ReadText("tributeDragonId");
  std::string IncreaseBuildingPowerId = ReadText("increaseBuildingPowerId");
  std::string IncreaseResearchPowerId = ReadText("increaseResearchPowerId");
  std::string IncreaseSoldierPowerId = ReadText("increaseSoldierPowerId");
  std::string UseDiamondId = ReadText("useDiamondId");
  std::string WinRallyId = ReadText("winRallyId");
  // A separate rule from SendHelpDailyId, read from its own key. HealSoldierId and
  // HealSoldierPowerId are likewise two rules.
  std::string SendHelpId = ReadText("sendHelpId");
  std::string DonateUnionTechnologyId = ReadText("donateUnionTechnologyId");
  std::string CrystalPlunderedId = ReadText("crystalPlunderedId");
  std::string ExecutePrisonerId = ReadText("executePrisonerId");
  // The kill ids, like the recruit ids further down, cover infantry, cavalry and master; siege has
  // none here.
  std::string KillInfantryPowerId = ReadText("killInfantryPowerId");
  std::string KillCavalryPowerId = ReadText("killCavalryPowerId");
  std::string KillMasterPowerId = ReadText("killMasterPowerId");
  std::string AdvanceMarketBuyId = ReadText("advanceMarketBuyId");
  std::string ColosseumBattleId = ReadText("colosseumBattleId");
  std::string SoloEventId = ReadText("soloEventId");
  std::string HellEventId = ReadText("hellEventId");
  std::string HealSoldierPowerId = ReadText("healSoldierPowerId");
  std::string DigTreasureId = ReadText("digTreasureId");
  std::string RecruitInfantryId = ReadText("recruitInfantryId");
  std::string RecruitCavalryId = ReadText("recruitCavalryId");
  std::string RecruitMasterId = ReadText("recruitMasterId");
  std::string OnlineAwardId = ReadText("onlineAwardId");
  std::string HealSoldierId = ReadText("healSoldierId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::BattlePass> BattlePassHash;
// Takes two lookups, the pass id and then an index. An unknown pass gives an empty list, and
// indexing that gives the default row. In a list of 30 rows, index 30 is clamped to the last row,
// so loop by size() and not until a miss.
inline constexpr Getter<config::BattlePassAward> BattlePassAwardHashList;
inline constexpr Getter<config::BattlePassQuest> BattlePassQuestHashList;
inline constexpr Getter<config::BattlePassQuestRule> BattlePassQuestRuleHash;
// Shares its name with the row type and differs only in the namespace, Config against config, so
// qualify it where both are visible.
inline constexpr Getter<config::BattlePassQuestRuleIds> BattlePassQuestRuleIds;

}  // namespace torvane::Config
