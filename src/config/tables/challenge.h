// The campaign and the endless trial.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A chapter of the campaign.
struct ChallengeChapter : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ChallengeChapter>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  // A condition on the castle's level, separate from progress along the chain of stages.
  int UnlockCastleLevel = ReadInt("unlockCastleLevel");
  std::string Map = ReadText("map");
};

// A stage. Stages chain from `Constants::ChallengeInitialStageId`; idle rates are per hour.
struct ChallengeStage : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ChallengeStage>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Chapter = ReadText("chapter");
  // Absent on a stage that leads nowhere further, so a walk along the chain must stop there. A
  // value that pointed back to an earlier stage would make the walk endless.
  OptionalText NextStage = ReadOptionalText("nextStage");
  // The ids are optional but CompleteNumbers is plain text, so absence can be seen only here. Test
  // this field before pairing the two.
  OptionalText CompleteThingIds = ReadOptionalText("completeThingIds");
  std::string CompleteNumbers = ReadText("completeNumbers");
  // An hourly rate: 60 an hour over 90 minutes is 60 x 90 / 60 = 90. Multiply first, or the int
  // division drops the remainder.
  int AfkExp = ReadInt("afkExp");
  int AfkHeroSoul = ReadInt("afkHeroSoul");
  int AfkCrystal = ReadInt("afkCrystal");
  int AfkThingInterval = ReadInt("afkThingInterval");
  int CanSweep = ReadInt("canSweep");
  OptionalText SweepAwardPack = ReadOptionalText("sweepAwardPack");
  // Absent is not the same as a cost of 0, so a default must be chosen on purpose.
  std::optional<int> SweepEnergy = ReadOptionalInt("sweepEnergy");
  int OrderNum = ReadInt("orderNum");
};

// The enemy's waves, by stage id.
struct ChallengeStageTroops : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ChallengeStageTroops>;

  // Each row is one wave, and a stage may have several under its id. Ids and numbers are separate
  // texts, and their lengths are not compared here.
  std::string SoldierIds = ReadText("soldierIds");
  std::string SoldierNumbers = ReadText("soldierNumbers");
  std::string Lineup = ReadText("lineup");
  int WallLevel = ReadInt("wallLevel");
  int BatteryLevel = ReadInt("batteryLevel");
  // The four hero columns are optional one by one, so a wave may have no heroes at all. Test each
  // before splitting it.
  OptionalText Heroes = ReadOptionalText("heroes");
  OptionalText HeroQualities = ReadOptionalText("heroQualities");
  OptionalText HeroStars = ReadOptionalText("heroStars");
  OptionalText HeroLevels = ReadOptionalText("heroLevels");
  OptionalText DragonId = ReadOptionalText("dragonId");
  std::optional<int> DragonLevel = ReadOptionalInt("dragonLevel");
  OptionalText BuffIds = ReadOptionalText("buffIds");
  OptionalText BuffValues = ReadOptionalText("buffValues");
};

// Row i is level i of the endless trial.
struct Trial : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<Trial>;

  // The index is the level itself: level 12 is row 12, while in the building level tables it would
  // be row 11.
  std::string SoldierIds = ReadText("soldierIds");
  std::string SoldierNumbers = ReadText("soldierNumbers");
  // Required here, unlike in ChallengeStageTroops, so the two types cannot share hero code without
  // handling the optional.
  std::string Heroes = ReadText("heroes");
  std::string HeroQualities = ReadText("heroQualities");
  std::string HeroStars = ReadText("heroStars");
  std::string HeroLevels = ReadText("heroLevels");
  OptionalText BuffIds = ReadOptionalText("buffIds");
  OptionalText BuffValues = ReadOptionalText("buffValues");
  std::string Lineup = ReadText("lineup");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
  int OpenDay = ReadInt("openDay");
  int TrialCoinNumber = ReadInt("trialCoinNumber");
};

}  // namespace torvane::config

namespace torvane::Config {

// Stage and troops share the stage id as key, but the first gives one row and the second a list of
// waves.
inline constexpr Getter<config::ChallengeChapter> ChallengeChapterHash;
inline constexpr Getter<config::ChallengeStage> ChallengeStageHash;
inline constexpr Getter<config::ChallengeStageTroops> ChallengeStageTroopsHashList;
inline constexpr Getter<config::Trial> TrialList;

}  // namespace torvane::Config
