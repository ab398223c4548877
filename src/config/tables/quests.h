// Lord quests, timed tasks and tavern tasks.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A lord quest.
struct Task : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Task>;

  std::string Id = ReadText("id");
  // Look this id up in `TaskCategoryHash` to get the title, the icon and the fallback text.
  std::string Type = ReadText("type");  // Its TaskCategory.
  int OrderNum = ReadInt("orderNum");
  // Compare it with the members of `TaskFinishHashIds`. It can be absent, so check before
  // comparing.
  OptionalText FinishHash = ReadOptionalText("finishHash");  // What it counts.
  // Optional separately from `FinishHash`, so the presence of one does not prove the presence of
  // the other.
  OptionalText FinishHashSubField = ReadOptionalText("finishHashSubField");
  int FinishValue = ReadInt("finishValue");
  // The power reward is here and not among the `TaskAward` rows, so a full list of rewards has to
  // join both sources.
  int Power = ReadInt("power");
  int IsGradual = ReadInt("isGradual");
  // When it is absent, the title comes from `TaskCategory::Text` of the category that `Type`
  // names.
  OptionalText Name = ReadOptionalI18n("name");
};

// A category of quests.
struct TaskCategory : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<TaskCategory>;

  std::string Id = ReadText("id");
  OptionalText Icon = ReadOptionalText("icon");
  std::string Title = ReadI18n("title");
  // This fallback can be absent too, so code that titles an unnamed quest still has to handle
  // having neither text.
  OptionalText Text = ReadOptionalI18n("text");  // Title of its unnamed quests.
};

// The rewards of a quest besides power, by quest id.
struct TaskAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TaskAward>;

  // The quest id is the key of the list and is not stored in the row, so keep it at hand when
  // passing a row on. A quest that gives three kinds of things has three rows.
  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

// The `Task` rows that the client names.
struct TaskIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TaskIds;

  // Ids of single quests, for code that treats one quest specially. They are keys into `TaskHash`,
  // unlike the ids in `TaskFinishHashIds`, which name what is counted.
  std::string RenameId = ReadText("renameId");
  std::string GoToMapId = ReadText("goToMapId");
  std::string BeUnionMemberId = ReadText("beUnionMemberId");
  std::string ChangePositionId = ReadText("changePositionId");
};

// The statistics that a quest can count.
struct TaskFinishHashIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TaskFinishHashIds;

  // Many quests can share one of these ids, each with its own `FinishValue`, so finding a
  // statistic does not single out a quest.
  std::string HuntTimesId = ReadText("huntTimesId");
  std::string KilledMonsterId = ReadText("killedMonsterId");
  std::string ScoutPlayerId = ReadText("scoutPlayerId");
  std::string AttackPlayerId = ReadText("attackPlayerId");
  std::string AttackBarbarianId = ReadText("attackBarbarianId");
  std::string OpenBarbarianGoodsId = ReadText("openBarbarianGoodsId");
  std::string HealSoldierId = ReadText("healSoldierId");
  std::string AfkHeroSoulId = ReadText("afkHeroSoulId");
  std::string UserLevelId = ReadText("userLevelId");
  std::string HeroNumberId = ReadText("heroNumberId");
  std::string HeroStarId = ReadText("heroStarId");
  std::string HeroQualityId = ReadText("heroQualityId");
  std::string HeroLevelId = ReadText("heroLevelId");
  std::string ForgeQualityId = ReadText("forgeQualityId");
  std::string ForgeLevelId = ReadText("forgeLevelId");
  std::string DragonNumberId = ReadText("dragonNumberId");
  std::string GetResourceId = ReadText("getResourceId");
  std::string CollectResourceId = ReadText("collectResourceId");
  std::string TransportResourceId = ReadText("transportResourceId");
  std::string CallHeroId = ReadText("callHeroId");
  // `MenuIds` has a member of the same name for a menu entry. The two ids belong to different
  // tables and must not be mixed.
  std::string HelpId = ReadText("helpId");
  std::string FuseGemId = ReadText("fuseGemId");
  // Interior and union timed tasks have separate statistics, so code that reports a finished timed
  // task must first look at its type.
  std::string InteriorTimeTaskId = ReadText("interiorTimeTaskId");
  std::string UnionTimeTaskId = ReadText("unionTimeTaskId");
  std::string FuseTreasureId = ReadText("fuseTreasureId");
  std::string DigTreasureId = ReadText("digTreasureId");
  std::string DonationId = ReadText("donationId");
  std::string BuildingsId = ReadText("buildingsId");
  std::string AppointPositionId = ReadText("appointPositionId");
  std::string ScoutBarbarianId = ReadText("scoutBarbarianId");
  std::string AttackVortexId = ReadText("attackVortexId");
  std::string ColosseumChallengeId = ReadText("colosseumChallengeId");
  std::string ColosseumRankId = ReadText("colosseumRankId");
  std::string WheelId = ReadText("wheelId");
  std::string TalentPointId = ReadText("talentPointId");
};

// A timed task.
struct TimeTask : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<TimeTask>;

  std::string Id = ReadText("id");
  // A plain string, so a comparison must match the spelling and case exactly.
  std::string Type = ReadText("type");  // "interior" or "union".
  // The key into `TimeTaskResourceAwardHashList`. It gives a list of rows and not one reward, so
  // the task's record is needed as well to choose among them.
  std::string Quality = ReadText("quality");
  int Time = ReadInt("time");
  std::string Name = ReadI18n("name");
};

// Rewards before scaling, by task quality. The task's record names the row.
struct TimeTaskResourceAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TimeTaskResourceAward>;

  // Base amounts, not what the player gets: the rates of `TimeTaskCastleLevelRate` still have to
  // be applied. Showing them unscaled would give the wrong figure wherever the rate is not 1.
  int Exp = ReadInt("exp");
  int Wood = ReadInt("wood");
  int Rock = ReadInt("rock");
  int Iron = ReadInt("iron");
  int Food = ReadInt("food");
  int Crystal = ReadInt("crystal");
  int UnionCoins = ReadInt("unionCoins");
};

// A thing given by a timed task. Several rows can share one key. The thing id can be absent, so
// check it before a lookup, while the type is required. The row holds no amount.
struct TimeTaskThingAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TimeTaskThingAward>;

  OptionalText ThingId = ReadOptionalText("thingId");
  std::string Type = ReadText("type");
};

// Row i scales the rewards of timed tasks at castle level i + 1.
struct TimeTaskCastleLevelRate : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<TimeTaskCastleLevelRate>;

  // Subtract 1 from the castle level to get the row: level 1 reads row 0 and level 5 reads row 4.
  // Using the level itself would take the rate of the next level and run past the end at the last
  // one.
  float ExpRate = ReadFloat("expRate");
  // For example, a base of 200 wood at a rate of 1.5 gives 300. The base is an int and the rate a
  // float, so the caller has to round when the product is not whole.
  float ResourceRate = ReadFloat("resourceRate");
};

// A tavern task.
struct PubTask : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<PubTask>;

  std::string Id = ReadText("id");
  int Star = ReadInt("star");
  int HeroNumber = ReadInt("heroNumber");
  int HeroStar = ReadInt("heroStar");
  // This and `Specialities` can be absent, unlike the hero number and star, so check each before
  // using it as a condition.
  OptionalText HeroQuality = ReadOptionalText("heroQuality");
  OptionalText Specialities = ReadOptionalText("specialities");
  int Time = ReadInt("time");
  int CompleteDiamond = ReadInt("completeDiamond");
  // Things and amounts are two separate strings that the row neither splits nor checks against
  // each other. Change them together in the data.
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  std::string Name = ReadI18n("name");
};

// The conditions of a tavern level, by the level to reach.
struct PubUpgradeConds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<PubUpgradeConds>;

  // The key is the level to reach: going from level 2 to 3 reads the rows under 3, not 2. A level
  // can have several rows, and each is a condition of its own.
  int Star = ReadInt("star");
  int FinishNumber = ReadInt("finishNumber");
};

// The tasks on offer, by tavern level.
struct PubTaskProbability : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<PubTaskProbability>;

  // Inside this struct the name hides the type `PubTask`, so the type needs its `config::` prefix
  // here.
  std::string PubTask = ReadText("pubTask");
  // Nothing in the struct makes the rows of a level add up to a fixed total.
  int Probability = ReadInt("probability");
};

// The daily targets of the activeness event, a row a day in rotation.
struct DailyQuestTargetAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<DailyQuestTargetAward>;

  // With seven rows, the eighth day of a rotation comes back to the first row. Adding or removing
  // a row therefore shifts which targets fall on later days.
  std::string RuleId = ReadText("ruleId");
  int Number = ReadInt("number");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  // Can be absent, so a target may have no screen to go to.
  OptionalText GotoUI = ReadOptionalText("gotoUI");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Task> TaskHash;
inline constexpr Getter<config::TaskCategory> TaskCategoryHash;
// Rows are reached by quest id, the same id that finds the quest in `TaskHash`.
inline constexpr Getter<config::TaskAward> TaskAwardHashList;
inline constexpr Getter<config::TaskIds> TaskIds;
inline constexpr Getter<config::TaskFinishHashIds> TaskFinishHashIds;
inline constexpr Getter<config::TimeTask> TimeTaskHash;
inline constexpr Getter<config::TimeTaskResourceAward> TimeTaskResourceAwardHashList;
inline constexpr Getter<config::TimeTaskThingAward> TimeTaskThingAwardHashList;
// A plain list, reached by position, so the order of its rows in the data matters.
inline constexpr Getter<config::TimeTaskCastleLevelRate> TimeTaskCastleLevelRateList;
inline constexpr Getter<config::PubTask> PubTaskHash;
inline constexpr Getter<config::PubUpgradeConds> PubUpgradeCondsHashList;
inline constexpr Getter<config::PubTaskProbability> PubTaskProbabilityHashList;
inline constexpr Getter<config::DailyQuestTargetAward> DailyQuestTargetAwardList;

}  // namespace torvane::Config
