// The alliance festival.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A league.
struct UnionFestGauntlet : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionFestGauntlet>;

  // The words that Quality can be compared with. Quality is a std::string, so == between it and
  // one of these compares the text; == between two of these pointers would compare addresses
  // instead.
  static constexpr const char* QUALITY_WHITE = "white";
  static constexpr const char* QUALITY_GREEN = "green";
  static constexpr const char* QUALITY_BLUE = "blue";
  static constexpr const char* QUALITY_PURPLE = "purple";
  static constexpr const char* QUALITY_GOLD = "gold";

  // The inherited constructor builds BaseConfig first, then these initializers run in the order of
  // declaration, so the Read calls can rely on the base. The quoted key selects the value in the
  // data; a member can be renamed freely, but its key must stay as the data has it.
  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Quality = ReadText("quality");
  int QuestAttempt = ReadInt("questAttempt");
  // A count of stages, not an index. With 5 here, the stages are 1 to 5: their points are in rows
  // 0 to 4 of UnionFestPoint and their award pools under the keys "1" to "5" of
  // UnionFestTierAward.
  int AwardTier = ReadInt("awardTier");  // Its number of stages.
  int AdvanceNumber = ReadInt("advanceNumber");
  int DropNumber = ReadInt("dropNumber");
  // May have no value, so test it before using it as a key.
  OptionalText NextGauntlet = ReadOptionalText("nextGauntlet");
};

// A kind of quest.
struct UnionFestQuestRule : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionFestQuestRule>;

  // The words that NumberFormat is compared with. They belong to the rule, so quests that share a
  // rule share its format.
  static constexpr const char* NUMBERFORMAT_NORMAL = "normal";
  static constexpr const char* NUMBERFORMAT_TIME = "time";
  static constexpr const char* NUMBERFORMAT_PERCENT = "percent";
  static constexpr const char* NUMBERFORMAT_PERHOUR = "perHour";
  static constexpr const char* NUMBERFORMAT_PERDAY = "perDay";
  static constexpr const char* NUMBERFORMAT_TEXT = "text";

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  // Kept as the word that was read. The struct does not check it against the constants above, so
  // code that chooses by it needs a branch for an unknown word.
  std::string NumberFormat = ReadText("numberFormat");
  OptionalText Icon = ReadOptionalText("icon");
};

// The `UnionFestQuestRule` rows that the client names.
struct UnionFestQuestRuleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionFestQuestRuleIds;

  // Each member holds the id of a row, as the data gives it, and not the row itself. To recognise
  // a quest's kind, compare its QuestRule with a member here rather than with a literal, so that
  // the ids can change in the data alone.
  std::string MarketExchangeId = ReadText("marketExchangeId");
  std::string ColosseumBattleId = ReadText("colosseumBattleId");
  std::string ColosseumRankUpId = ReadText("colosseumRankUpId");
  std::string InteriorTaskId = ReadText("interiorTaskId");
  std::string UnionTaskId = ReadText("unionTaskId");
  std::string SoloEventId = ReadText("soloEventId");
  std::string HellEventId = ReadText("hellEventId");
  std::string OneDayEventId = ReadText("oneDayEventId");
  std::string ForgeArmorId = ReadText("forgeArmorId");
  // Food, wood, rock and iron have a rule each, and CollectResourceId stands beside them. Crystal
  // has no collecting rule here, though the sending and production rules below do include it, so
  // one list of resources does not fit all three groups.
  std::string CollectFoodId = ReadText("collectFoodId");
  std::string CollectWoodId = ReadText("collectWoodId");
  std::string CollectRockId = ReadText("collectRockId");
  std::string CollectIronId = ReadText("collectIronId");
  std::string CollectResourceId = ReadText("collectResourceId");
  std::string BarbarianGoodsId = ReadText("barbarianGoodsId");
  std::string HealWoundedSoldierId = ReadText("healWoundedSoldierId");
  std::string HitMonsterId = ReadText("hitMonsterId");
  std::string IncreaseBuildingPowerId = ReadText("increaseBuildingPowerId");
  std::string IncreaseHeroPowerId = ReadText("increaseHeroPowerId");
  std::string IncreaseTaskPowerId = ReadText("increaseTaskPowerId");
  std::string IncreaseResearchPowerId = ReadText("increaseResearchPowerId");
  std::string IncreaseSoldierPowerId = ReadText("increaseSoldierPowerId");
  std::string IncreasePowerId = ReadText("increasePowerId");
  std::string OnlineAwardId = ReadText("onlineAwardId");
  std::string PurchaseId = ReadText("purchaseId");
  std::string ResearchId = ReadText("researchId");
  std::string SendHelpId = ReadText("sendHelpId");
  std::string UseDiamondId = ReadText("useDiamondId");
  std::string UseUnionCoinId = ReadText("useUnionCoinId");
  std::string SendFoodId = ReadText("sendFoodId");
  std::string SendWoodId = ReadText("sendWoodId");
  std::string SendRockId = ReadText("sendRockId");
  std::string SendIronId = ReadText("sendIronId");
  std::string SendCrystalId = ReadText("sendCrystalId");
  std::string SendResourceId = ReadText("sendResourceId");
  std::string UseSpeedUpId = ReadText("useSpeedUpId");
  std::string TrainSoldierId = ReadText("trainSoldierId");
  std::string UseElvenArrowId = ReadText("useElvenArrowId");
  std::string CrystalProductionBoostId = ReadText("crystalProductionBoostId");
  std::string FoodProductionBoostId = ReadText("foodProductionBoostId");
  std::string WoodProductionBoostId = ReadText("woodProductionBoostId");
  std::string RockProductionBoostId = ReadText("rockProductionBoostId");
  std::string IronProductionBoostId = ReadText("ironProductionBoostId");
  std::string ResearchBoostId = ReadText("researchBoostId");
  std::string RallyWinBarbarianId = ReadText("rallyWinBarbarianId");
  std::string ClearFullLv6ResourceId = ReadText("clearFullLv6ResourceId");
  std::string EncounterDiamondDragonId = ReadText("encounterDiamondDragonId");
  std::string GetLv19BarbarianGoodsId = ReadText("getLv19BarbarianGoodsId");
  std::string RankInTop70HellEventId = ReadText("rankInTop70HellEventId");
  std::string RankInTop70SoloEventId = ReadText("rankInTop70SoloEventId");
  std::string ExecutePrisonerId = ReadText("executePrisonerId");
  // The doubled ending is part of the key too. Shortening the string would ask for a different
  // value.
  std::string EncounterAdvanceDiamondDragonIdId = ReadText("encounterAdvanceDiamondDragonIdId");
  std::string LostT5SoldierId = ReadText("lostT5SoldierId");
  std::string KillT5SoldierId = ReadText("killT5SoldierId");
  std::string ObtainLegendaryLootId = ReadText("obtainLegendaryLootId");
  std::string RankInTop10HellEventId = ReadText("rankInTop10HellEventId");
  std::string RankInTop10SoloEventId = ReadText("rankInTop10SoloEventId");
  std::string UseRallySpeedUpId = ReadText("useRallySpeedUpId");
  std::string MagicExtractId = ReadText("magicExtractId");
  std::string AdvanceCallId = ReadText("advanceCallId");
  std::string DigTreasureId = ReadText("digTreasureId");
};

// A quest that a member can take.
struct UnionFestQuest : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionFestQuest>;

  std::string Id = ReadText("id");
  // The link to UnionFestQuestRule. A quest has no name, icon or number format of its own, so
  // showing one takes a second lookup by this id.
  std::string QuestRule = ReadText("questRule");
  int Number = ReadInt("number");
  int Point = ReadInt("point");
  int Time = ReadInt("time");
  // An int rather than a bool, so a test for 1 and a test for non-zero differ if a row holds
  // another value.
  int IsRandom = ReadInt("isRandom");
};

// A bonus quest.
struct UnionFestBonusQuest : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<UnionFestBonusQuest>;

  std::string Id = ReadText("id");
  // Unlike UnionFestQuest, a bonus quest carries its own name and icon and refers to no rule.
  std::string Name = ReadI18n("name");
  int Number = ReadInt("number");
  int Position = ReadInt("position");
  OptionalText Icon = ReadOptionalText("icon");
};

// The `UnionFestBonusQuest` rows that the client names.
struct UnionFestBonusQuestIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = UnionFestBonusQuestIds;

  std::string Complete24hQuestId = ReadText("complete24hQuestId");
  std::string MarketExchangeQuestpId = ReadText("marketExchangeQuestpId");
  std::string BarbarianRelatedQuestId = ReadText("barbarianRelatedQuestId");
  std::string GatherQuestId = ReadText("gatherQuestId");
  std::string EvilRelatedQuestId = ReadText("evilRelatedQuestId");
  std::string FirstDayTaskId = ReadText("firstDayTaskId");
  std::string LastDayQuestId = ReadText("lastDayQuestId");
  std::string Point150QuestId = ReadText("point150QuestId");
  std::string HellEventQuestId = ReadText("hellEventQuestId");
  std::string MonsterHuntingRelatedQuestId = ReadText("monsterHuntingRelatedQuestId");
  std::string RandomQuestId = ReadText("randomQuestId");
  std::string PurchaseQuestId = ReadText("purchaseQuestId");
  std::string GatherResourceId = ReadText("gatherResourceId");
  // This member and the five after it have namesakes in UnionFestQuestRuleIds, but these are ids
  // of bonus quests. Both are plain strings, so the compiler will not notice if one is used to
  // search the other table.
  std::string IncreaseResearchPowerId = ReadText("increaseResearchPowerId");
  std::string IncreaseSoldierPowerId = ReadText("increaseSoldierPowerId");
  std::string IncreasePowerId = ReadText("increasePowerId");
  std::string OnlineAwardId = ReadText("onlineAwardId");
  std::string UseUnionCoinId = ReadText("useUnionCoinId");
  std::string UseElvenArrowId = ReadText("useElvenArrowId");
};

// The award pool of a stage, by its number from "1".
struct UnionFestTierAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<UnionFestTierAward>;

  // One thing per row, so a pool is the whole list under its key. The key is the stage number as
  // text and counts from 1: stage 3 is under "3", while its points are in row 2 of UnionFestPoint.
  std::string ThingId = ReadText("thingId");
  int ThingNumber = ReadInt("thingNumber");
};

// A band of ranks with its `Ui` word. The list has no league key, so the bands here are common to
// all leagues; what a band awards in a given league is in `GauntletRankAward`.
struct UnionFestRankAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UnionFestRankAward>;

  // Only the last rank of the band is stored. With rows of 1, 3 and 10, the third band is ranks 4
  // to 10, so the order of the rows matters.
  int MaxRank = ReadInt("maxRank");
  std::string Ui = ReadText("ui");
};

// Row i holds the points that reach stage i + 1.
struct UnionFestPoint : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<UnionFestPoint>;

  // The list has no league key, so leagues share these points. With rows of 100, 250 and 500, a
  // score of 260 has passed two rows and is at stage 2; a score below the first row has reached
  // none.
  int Point = ReadInt("point");
};

// The rank bands of a league, by its id.
struct GauntletRankAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<GauntletRankAward>;

  int MaxRank = ReadInt("maxRank");
  // Several ids in one string, left unsplit. The entries pair by position with those of Numbers,
  // so both must be split the same way and edited together.
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

}  // namespace torvane::config

namespace torvane::Config {

// A constexpr object is fixed at compile time, so it cannot itself hold rows that are loaded
// later. The ending of a name tells the shape of the Table: Hash for one row per id, HashList for
// a list per key, List for rows by index.
inline constexpr Getter<config::UnionFestGauntlet> UnionFestGauntletHash;
inline constexpr Getter<config::UnionFestQuestRule> UnionFestQuestRuleHash;
// The object has the same name as its type and differs only in the namespace, Config against
// config. Its Table is the struct itself, so there is no key to look up.
inline constexpr Getter<config::UnionFestQuestRuleIds> UnionFestQuestRuleIds;
inline constexpr Getter<config::UnionFestQuest> UnionFestQuestHash;
inline constexpr Getter<config::UnionFestBonusQuest> UnionFestBonusQuestHash;
inline constexpr Getter<config::UnionFestBonusQuestIds> UnionFestBonusQuestIds;
inline constexpr Getter<config::UnionFestTierAward> UnionFestTierAwardHashList;
inline constexpr Getter<config::UnionFestRankAward> UnionFestRankAwardList;
inline constexpr Getter<config::UnionFestPoint> UnionFestPointList;
inline constexpr Getter<config::GauntletRankAward> GauntletRankAwardHashList;

}  // namespace torvane::Config
