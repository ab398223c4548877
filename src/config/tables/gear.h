// The lord's armour, the blacksmith's materials and gems, and the heroes' souls.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A piece of armour.
struct Armor : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Armor>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
  std::string Quality = ReadText("quality");
  std::string Position = ReadText("position");
  int UserLevelLimit = ReadInt("userLevelLimit");
  OptionalText ForgeArmor = ReadOptionalText("forgeArmor");  // Consumed by forging this one.
  OptionalText SuitId = ReadOptionalText("suitId");
  int GemPosition = ReadInt("gemPosition");  // The number of holes.
  int Time = ReadInt("time");
  int ExpiredTime = ReadInt("expiredTime");  // Below 1 it lasts.
  OptionalText Icon = ReadOptionalText("icon");
};

// The buffs of an armour, by its id.
struct ArmorAddon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ArmorAddon>;

  std::string Buff = ReadText("buff");
  float EffectValue = ReadFloat("effectValue");
};

// The buffs by which the forge list can be filtered.
struct ArmorAddonFilter : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<ArmorAddonFilter>;

  std::string Buff = ReadText("buff");
};

// The materials that an armour needs, by its id.
struct ArmorForge : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ArmorForge>;

  std::string Material = ReadText("material");
  int Number = ReadInt("number");
};

// A suit of armour.
struct ArmorSuit : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ArmorSuit>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText MaterialChestIds = ReadOptionalText("materialChestIds");
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
  int OrderNum = ReadInt("orderNum");
};

// The bonus of a complete suit, by its id.
struct ArmorSuitAddon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ArmorSuitAddon>;

  std::string Buff = ReadText("buff");
  float EffectValue = ReadFloat("effectValue");
};

// A recommended set.
struct ArmorRecommend : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<ArmorRecommend>;

  std::string Name = ReadI18n("name");
  std::string Armors = ReadText("armors");
  std::string BuffIds = ReadText("buffIds");
  std::string BuffValues = ReadText("buffValues");
};

// A forging material. `CombineNum` of it fuse into one `NextMaterial`.
struct Material : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Material>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string Quality = ReadText("quality");
  OptionalText NextMaterial = ReadOptionalText("nextMaterial");
  std::optional<int> CombineNum = ReadOptionalInt("combineNum");
  OptionalText Icon = ReadOptionalText("icon");
};

// A gem. `CombinedNum` of it fuse into one `NextGemId`.
struct Gem : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Gem>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Quality = ReadText("quality");
  std::string Buffs = ReadText("buffs");
  std::string EffectValues = ReadText("effectValues");
  OptionalText NextGemId = ReadOptionalText("nextGemId");
  std::optional<int> CombinedNum = ReadOptionalInt("combinedNum");
  int Level = ReadInt("level");
  int Energy = ReadInt("energy");
  int NeedEnergy = ReadInt("needEnergy");
};

// The buffs that polishing can give, by the red gem's id.
struct RedGemAttributeProbability : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<RedGemAttributeProbability>;

  std::string BuffId = ReadText("buffId");
  float MinBuffValue = ReadFloat("minBuffValue");
  float MinBuffValue2 = ReadFloat("minBuffValue2");
  float MaxBuffValue = ReadFloat("maxBuffValue");
  int Probability = ReadInt("probability");
};

// A soul that a hero wears.
struct Soul : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Soul>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  int Star = ReadInt("star");
  int Position = ReadInt("position");  // Its seat, from 1.
  int Exp = ReadInt("exp");
  std::string Icon = ReadText("icon");
  OptionalText SuitId = ReadOptionalText("suitId");
};

// An attribute of souls, by the buff under which it counts.
struct SoulAttribute : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SoulAttribute>;

  std::string Id = ReadText("id");
  float BaseMain = ReadFloat("baseMain");
  float MainGrowth = ReadFloat("mainGrowth");
  float MinSubGrowth = ReadFloat("minSubGrowth");
  float MaxSubGrowth = ReadFloat("maxSubGrowth");
  int OrderNum = ReadInt("orderNum");
};

// A suit of souls.
struct SoulSuit : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<SoulSuit>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText MaterialChestIds = ReadOptionalText("materialChestIds");
  OptionalText MaterialMoneyShopIds = ReadOptionalText("materialMoneyShopIds");
  int OrderNum = ReadInt("orderNum");
};

// The bonus steps of a soul suit, by its id.
struct SoulSuitAddon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<SoulSuitAddon>;

  std::string WarAttribute = ReadText("warAttribute");  // A buff id.
  float EffectValue = ReadFloat("effectValue");
  int SuitNum = ReadInt("suitNum");
};

// By soul suit id. Row i is seat i + 1.
struct SoulPositionMainAttribute : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<SoulPositionMainAttribute>;

  std::string Description = ReadI18n("description");
  std::string MainAttributes = ReadText("mainAttributes");
  std::string RareMainAttributes = ReadText("rareMainAttributes");
  int RarePercent = ReadInt("rarePercent");
};

// By soul star. Row i is the experience that feeding a soul of level i + 1 adds.
struct SoulStarFeedBackExp : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<SoulStarFeedBackExp>;

  int Exp = ReadInt("exp");
};

// Row i is soul star i + 1.
struct SoulStar : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<SoulStar>;

  int MinSubAttributeNumber = ReadInt("minSubAttributeNumber");
  int MaxSubAttributeNumber = ReadInt("maxSubAttributeNumber");
  float MainGrowthRatio = ReadFloat("mainGrowthRatio");
  float SubGrowthRatio = ReadFloat("subGrowthRatio");
  float TrueMainGrowthRatio = ReadFloat("trueMainGrowthRatio");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Armor> ArmorHash;
inline constexpr Getter<config::ArmorAddon> ArmorAddonHashList;
inline constexpr Getter<config::ArmorAddonFilter> ArmorAddonFilterList;
inline constexpr Getter<config::ArmorForge> ArmorForgeHashList;
inline constexpr Getter<config::ArmorSuit> ArmorSuitHash;
inline constexpr Getter<config::ArmorSuitAddon> ArmorSuitAddonHashList;
inline constexpr Getter<config::ArmorRecommend> ArmorRecommendList;
inline constexpr Getter<config::Material> MaterialHash;
inline constexpr Getter<config::Gem> GemHash;
inline constexpr Getter<config::RedGemAttributeProbability> RedGemAttributeProbabilityHashList;
inline constexpr Getter<config::Soul> SoulHash;
inline constexpr Getter<config::SoulAttribute> SoulAttributeHash;
inline constexpr Getter<config::SoulSuit> SoulSuitHash;
inline constexpr Getter<config::SoulSuitAddon> SoulSuitAddonHashList;
inline constexpr Getter<config::SoulPositionMainAttribute> SoulPositionMainAttributeHashList;
inline constexpr Getter<config::SoulStarFeedBackExp> SoulStarFeedBackExpHashList;
inline constexpr Getter<config::SoulStar> SoulStarList;

}  // namespace torvane::Config
