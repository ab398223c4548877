// The jungle dungeon.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A difficulty.
struct JungleRule : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<JungleRule>;

  // `JungleRuleFloor` is keyed by this id, not by `DifficultyLevel`, so use this one to find the
  // floors.
  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  int DifficultyLevel = ReadInt("difficultyLevel");
  // This is only a number; the id of the key goods is `GoodsIds::FearKeyId`.
  int NeedFearKey = ReadInt("needFearKey");
  int SoldierCapacity = ReadInt("soldierCapacity");
  int MaxFloor = ReadInt("maxFloor");
};

// By difficulty id. Several rows may share a floor.
struct JungleRuleFloor : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<JungleRuleFloor>;

  // A row's index does not give its floor, unlike the level lists of heroes. With rows for floors
  // 1, 1 and 2, index 1 is still floor 1, so select rows by comparing this field and expect more
  // than one match.
  int Floor = ReadInt("floor");
  std::string Elements = ReadText("elements");
  // Optional, as is `ThingNumbers`, while `Elements` and `Positions` are read as required text. A
  // floor's row may therefore come without either list of numbers.
  OptionalText GuardNumbers = ReadOptionalText("guardNumbers");
  OptionalText ThingNumbers = ReadOptionalText("thingNumbers");
  std::string Positions = ReadText("positions");
  int FloorNumber = ReadInt("floorNumber");
  int RandPercent = ReadInt("randPercent");
};

// Something that stands on a cell.
struct JungleRuleElement : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<JungleRuleElement>;

  // These are the values to compare with `Type`. As `Type` is a `std::string`, `==` compares the
  // characters, case included; comparing two of these constants with each other would compare
  // pointers.
  static constexpr const char* TYPE_SOLDIER = "soldier";
  static constexpr const char* TYPE_BUFFCHEST = "buffChest";
  static constexpr const char* TYPE_THING = "thing";
  static constexpr const char* TYPE_RESOURCEMINE = "resourceMine";
  // `boss` and `bigBoss` are distinct texts, so a check meant for both has to name both.
  static constexpr const char* TYPE_BOSS = "boss";
  static constexpr const char* TYPE_BIGBOSS = "bigBoss";
  static constexpr const char* TYPE_HERO = "hero";
  static constexpr const char* TYPE_TEMPLE = "temple";
  static constexpr const char* TYPE_WINTERLESS = "winterless";
  static constexpr const char* TYPE_DRAGON = "dragon";
  static constexpr const char* TYPE_BATTERY = "battery";
  static constexpr const char* TYPE_MAGICTOWER = "magicTower";
  static constexpr const char* TYPE_CHEST = "chest";
  static constexpr const char* TYPE_PRISON = "prison";
  static constexpr const char* TYPE_VORTEX = "vortex";
  static constexpr const char* TYPE_MAZE = "maze";
  static constexpr const char* TYPE_HOSPITAL = "hospital";
  static constexpr const char* TYPE_EXIT = "exit";
  static constexpr const char* TYPE_ENTER = "enter";

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  OptionalText Description = ReadOptionalI18n("description");
  OptionalText TipText = ReadOptionalI18n("tipText");
  std::string Type = ReadText("type");
  std::string Icon = ReadText("icon");
  // One struct serves all the element types, so this and the other optional fields can be missing
  // on a given row. Test each before using it.
  OptionalText ChooseBuffs = ReadOptionalText("chooseBuffs");
  // Inside this struct the name `Hero` means this field and hides the row type `config::Hero`;
  // write the qualified name if the type is needed here.
  OptionalText Hero = ReadOptionalText("hero");
  OptionalText Dragon = ReadOptionalText("dragon");
  OptionalText ThingIds = ReadOptionalText("thingIds");
  OptionalText AwardPack = ReadOptionalText("awardPack");
  std::optional<int> HealRatio = ReadOptionalInt("healRatio");
  OptionalText RandomGames = ReadOptionalText("randomGames");
  int IsForbidStone = ReadInt("isForbidStone");  // Guards the cells around it.
};

// The defenders of an element, by its id.
struct JungleRuleElementGarrison : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<JungleRuleElementGarrison>;

  // Soldiers and monsters are both optional, so handle a garrison that has one, both or neither.
  OptionalText SoldierIds = ReadOptionalText("soldierIds");
  std::string Lineup = ReadText("lineup");
  int WallLevel = ReadInt("wallLevel");
  OptionalText MonsterIds = ReadOptionalText("monsterIds");
  OptionalText MonsterLevels = ReadOptionalText("monsterLevels");
  // Split at ";" first and then at ",": "a,b;c,d" gives the lists a, b and c, d. Splitting at the
  // commas first would leave "b;c" as one entry.
  std::string Heroes = ReadText("heroes");           // Comma lists joined by ";".
  // For example, "7,3" is the dragon with id 7 at level 3.
  OptionalText Dragon = ReadOptionalText("dragon");  // Id,level.
};

// A buff card.
struct JungleRuleBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<JungleRuleBuff>;

  // Cards use three of the words that `HeroQualityGrade` knows, which gives them the grades 3, 4
  // and 5.
  static constexpr const char* QUALITY_BLUE = "blue";
  static constexpr const char* QUALITY_PURPLE = "purple";
  static constexpr const char* QUALITY_GOLD = "gold";

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  std::string Description = ReadI18n("description");
  std::string Supplement = ReadI18n("supplement");
  std::string Quality = ReadText("quality");
  OptionalText BuffIds = ReadOptionalText("buffIds");
  OptionalText BuffValues = ReadOptionalText("buffValues");
  int IsOnly = ReadInt("isOnly");
  OptionalText Icon = ReadOptionalText("icon");
};

// A side game.
struct JungleRuleGames : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<JungleRuleGames>;

  // An element type is also spelled "maze", so the text alone does not tell a game from an
  // element.
  static constexpr const char* TYPE_MAZE = "maze";
  static constexpr const char* TYPE_PASSWORD = "password";
  static constexpr const char* TYPE_FARM = "farm";
  static constexpr const char* TYPE_CAVE = "cave";
  static constexpr const char* TYPE_SLOT = "slot";

  std::string Id = ReadText("id");
  std::string Type = ReadText("type");
  // A single text field holds the parameters for all five game types, so look at `Type` before
  // parsing it.
  std::string Params = ReadText("params");
  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// The texts of the run's record, by element type.
struct JungleRuleLog : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<JungleRuleLog>;

  // Holds an element's type, such as "boss", so look a record up with `JungleRuleElement::Type`
  // and not with the element's `Id`.
  std::string Id = ReadText("id");
  std::string SuccessMessage = ReadI18n("successMessage");
  // Optional, unlike the success text, so a failed attempt may have no message to show.
  OptionalText FailMessage = ReadOptionalI18n("failMessage");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::JungleRule> JungleRuleHash;
// An id leads to a list here and in the garrison getter, so choosing a row takes a second step
// after the lookup.
inline constexpr Getter<config::JungleRuleFloor> JungleRuleFloorHashList;
inline constexpr Getter<config::JungleRuleElement> JungleRuleElementHash;
inline constexpr Getter<config::JungleRuleElementGarrison> JungleRuleElementGarrisonHashList;
inline constexpr Getter<config::JungleRuleBuff> JungleRuleBuffHash;
inline constexpr Getter<config::JungleRuleGames> JungleRuleGamesHash;
inline constexpr Getter<config::JungleRuleLog> JungleRuleLogHash;

}  // namespace torvane::Config
