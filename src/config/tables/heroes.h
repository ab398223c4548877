// Heroes, their skills and magics, the summon pools and the hero lane battle.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "base/numbers.h"
#include "config/config.h"

namespace torvane::config {

// The grade of a hero's `Quality`, as `proto::Hero::HeroQuality` numbers it: 1 for "white" to 5 for
// "gold", and 1 for a word it does not know. No hero is "red", so unlike the grade of gear this one
// ends at gold.
inline int HeroQualityGrade(std::string_view quality) {
  constexpr std::array<std::string_view, 5> kQualities{"white", "green", "blue", "purple", "gold"};
  const auto found = std::ranges::find(kQualities, quality);
  return found == kQualities.end() ? 1 : static_cast<int>(found - kQualities.begin()) + 1;
}

// A hero. As a thing id, a hero's id stands for its fragments.
struct Hero : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Hero>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
  OptionalText SkillDescription = ReadOptionalI18n("skillDescription");
  std::string Quality = ReadText("quality");
  OptionalText SoliderTrait = ReadOptionalText("soliderTrait");  // The server spells it so.
  int QualityUpgradeNum = ReadInt("qualityUpgradeNum");
  std::string Speciality = ReadText("speciality");  // "develop", "assist" or "military".
  std::string SkillId = ReadText("skillId");
  std::string UnlockSkillIds = ReadText("unlockSkillIds");
  std::string WarNormalSkillId = ReadText("warNormalSkillId");
  std::string WarSkillIds = ReadText("warSkillIds");
  std::string FragmentName = ReadI18n("fragmentName");
  OptionalText RecommendCastlePosition = ReadOptionalText("recommendCastlePosition");
  OptionalText UniversalHeroFragment = ReadOptionalText("universalHeroFragment");
};

// By hero id. Row i is level i + 1.
struct HeroUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<HeroUpgrade>;

  int HeroSoul = ReadInt("heroSoul");  // The cost of reaching it.
  float Develop = ReadFloat("develop");
  float Assist = ReadFloat("assist");
  float Military = ReadFloat("military");
  int LeadershipAddon = ReadInt("leadershipAddon");
  float Hp = ReadFloat("hp");
  float Ap = ReadFloat("ap");
  float Def = ReadFloat("def");
  float Mov = ReadFloat("mov");
  int Power = ReadInt("power");
};

// By hero id. Row i is star i + 1.
struct HeroUpStar : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<HeroUpStar>;

  int FragmentNum = ReadInt("fragmentNum");
  int DevelopAddon = ReadInt("developAddon");
  int AssistAddon = ReadInt("assistAddon");
  int MilitaryAddon = ReadInt("militaryAddon");
  int LeadershipAddon = ReadInt("leadershipAddon");
  int Power = ReadInt("power");
  float AddOnRate = ReadFloat("addOnRate");
  float WarAddOnRate = ReadFloat("warAddOnRate");
};

// A hero's power: its level's power times the rate of its quality, and its star's power; sub-stars
// add none. Levels and stars count from 1, and their lists clamp the index.
inline int HeroPower(const Registry& tables, std::string_view hid, float rate, int level,
                     int star) {
  const auto& levelRow = *tables.Get<HeroUpgrade>()[hid][level - 1];
  const auto& starRow = *tables.Get<HeroUpStar>()[hid][star - 1];
  return TruncToInt(rate * static_cast<float>(levelRow.Power) + static_cast<float>(starRow.Power));
}

// By hero id. The rows of one `Star` are its steps, in order.
struct HeroUpSubStar : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<HeroUpSubStar>;

  int FragmentNum = ReadInt("fragmentNum");
  int Star = ReadInt("star");
  int DevelopAddon = ReadInt("developAddon");
  int AssistAddon = ReadInt("assistAddon");
  int MilitaryAddon = ReadInt("militaryAddon");
  int LeadershipAddon = ReadInt("leadershipAddon");
};

// The bonus for a number of heroes of one march that share a trait.
struct HeroSoldierTrait : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<HeroSoldierTrait>;

  int Number = ReadInt("number");
  int DamageBonus = ReadInt("damageBonus");
};

// What the normal summon can yield.
struct NormalHeroProbability : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<NormalHeroProbability>;

  std::string NormalId = ReadText("normalId");
  int Number = ReadInt("number");
  int Group = ReadInt("group");
};

// What the advanced summon can yield.
struct AdvanceHeroProbability : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<AdvanceHeroProbability>;

  std::string AdvanceId = ReadText("advanceId");
  int Number = ReadInt("number");
  int Group = ReadInt("group");
};

// A hero's city skill.
struct Skill : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Skill>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Type = ReadText("type");  // The attribute that scales it.
  std::string Buffs = ReadText("buffs");
  float EffectValue = ReadFloat("effectValue");  // Per 100 of the attribute.
  OptionalText CastlePosition = ReadOptionalText("castlePosition");
  OptionalText Description = ReadOptionalI18n("description");
  OptionalText Icon = ReadOptionalText("icon");
};

struct SkillUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<SkillUnlock>;

  int UnlockStar = ReadInt("unlockStar");
};

// A magic.
struct Magic : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Magic>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Type = ReadText("type");
  std::string Buffs = ReadText("buffs");
  float EffectValue = ReadFloat("effectValue");  // Percent per insight point.
  OptionalText CastlePosition = ReadOptionalText("castlePosition");
  OptionalText Description = ReadOptionalI18n("description");
  int OrderNum = ReadInt("orderNum");
};

// The limit and the price of insight, by the hero's quality grade.
struct MagicInsight : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<MagicInsight>;

  std::string Id = ReadText("id");
  int MaxPoint = ReadInt("maxPoint");
  int NeedFragment = ReadInt("needFragment");
};

// The price of each magic slot, by the hero's quality grade.
struct MagicUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<MagicUnlock>;

  int NeedDiamond = ReadInt("needDiamond");
};

// A skill of the hero lane battle. Times are seconds.
struct WarSkill : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<WarSkill>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  OptionalText Description = ReadOptionalI18n("description");
  float HitPercent = ReadFloat("hitPercent");
  float Range = ReadFloat("range");
  float CastInitTime = ReadFloat("castInitTime");
  float CastCoolDown = ReadFloat("castCoolDown");
  float CastPreTime = ReadFloat("castPreTime");
  float CastTotalTime = ReadFloat("castTotalTime");
  std::string ActionType = ReadText("actionType");  // "3" is random damage.
  std::string ActionParams = ReadText("actionParams");
  OptionalText CastAction = ReadOptionalText("castAction");
  OptionalText CastEffect = ReadOptionalText("castEffect");
  OptionalText CastEffectParams = ReadOptionalText("castEffectParams");  // Delay,x,y,z.
  OptionalText CastTargetEffect = ReadOptionalText("castTargetEffect");
  OptionalText CastTargetEffectParams = ReadOptionalText("castTargetEffectParams");
  OptionalText OverTimeEffect = ReadOptionalText("overTimeEffect");
  OptionalText OverTimeEffectParams = ReadOptionalText("overTimeEffectParams");
  OptionalText OverTimeEffectIcon = ReadOptionalText("overTimeEffectIcon");
  OptionalText Icon = ReadOptionalText("icon");
};

// An attribute of the hero lane battle.
struct HeroWarAttribute : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<HeroWarAttribute>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string Type = ReadText("type");
};

// The `HeroWarAttribute` rows that the client names.
struct HeroWarAttributeIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = HeroWarAttributeIds;

  std::string HpId = ReadText("hpId");
  std::string ApId = ReadText("apId");
  std::string DefId = ReadText("defId");
  std::string AtkSpdId = ReadText("atkSpdId");
  std::string MovId = ReadText("movId");
  std::string HitId = ReadText("hitId");
  std::string HitReduceId = ReadText("hitReduceId");
  std::string AvdId = ReadText("avdId");
  std::string CriId = ReadText("criId");
  std::string CriDmgId = ReadText("criDmgId");
  std::string SpdId = ReadText("spdId");
  std::string SpdReduceId = ReadText("spdReduceId");
  std::string HpRateId = ReadText("hpRateId");
  std::string ApRateId = ReadText("apRateId");
  std::string DefRateId = ReadText("defRateId");
  std::string HealRateId = ReadText("healRateId");
  std::string DmgRateId = ReadText("dmgRateId");
  std::string DmgReduceId = ReadText("dmgReduceId");
  std::string DmgReduceRateId = ReadText("dmgReduceRateId");
  std::string DmgVulId = ReadText("dmgVulId");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Hero> HeroHash;
inline constexpr Getter<config::HeroUpgrade> HeroUpgradeHashList;
inline constexpr Getter<config::HeroUpStar> HeroUpStarHashList;
inline constexpr Getter<config::HeroUpSubStar> HeroUpSubStarHashList;
inline constexpr Getter<config::HeroSoldierTrait> HeroSoldierTraitList;
inline constexpr Getter<config::NormalHeroProbability> NormalHeroProbabilityList;
inline constexpr Getter<config::AdvanceHeroProbability> AdvanceHeroProbabilityList;
inline constexpr Getter<config::Skill> SkillHash;
inline constexpr Getter<config::SkillUnlock> SkillUnlockList;
inline constexpr Getter<config::Magic> MagicHash;
inline constexpr Getter<config::MagicInsight> MagicInsightHash;
inline constexpr Getter<config::MagicUnlock> MagicUnlockHashList;
inline constexpr Getter<config::WarSkill> WarSkillHash;
inline constexpr Getter<config::HeroWarAttribute> HeroWarAttributeHash;
inline constexpr Getter<config::HeroWarAttributeIds> HeroWarAttributeIds;

}  // namespace torvane::Config
