// The player's dragons and the evil dragon of the cave.
#pragma once

#include "config/config.h"

namespace torvane::config {

// A dragon and what recruiting it takes.
struct Dragon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Dragon>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string Talent = ReadText("talent");
  std::string Auras = ReadText("auras");  // DragonAura ids.
  int UnlockCastleLevel = ReadInt("unlockCastleLevel");
  int UnlockDragonSoul = ReadInt("unlockDragonSoul");
  OptionalText UnlockGoods = ReadOptionalText("unlockGoods");
  OptionalText UnlockGoodsNumber = ReadOptionalText("unlockGoodsNumber");
};

// A dragon's talent.
struct DragonTalent : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<DragonTalent>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  std::string AttackNature = ReadText("attackNature");  // "aoe" strikes an area.
};

// An aura.
struct DragonAura : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<DragonAura>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Type = ReadText("type");  // "active" is switched on by hand.
  OptionalText Buffs = ReadOptionalText("buffs");
  std::optional<int> ActiveLastTime = ReadOptionalInt("activeLastTime");
  std::optional<int> ActiveCoolDown = ReadOptionalInt("activeCoolDown");
  OptionalText Description = ReadOptionalI18n("description");
};

// By aura id. Row i is the cost and the effect of level i + 1.
struct DragonAuraUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<DragonAuraUpgrade>;

  int Obsidian = ReadInt("obsidian");
  float EffectValue = ReadFloat("effectValue");
  int Power = ReadInt("power");
};

// Row i holds the dragon level that opens a dragon's aura i.
struct DragonAuraUnlock : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<DragonAuraUnlock>;

  int UnlockLevel = ReadInt("unlockLevel");
};

// By dragon id. Row i is the cost and the effect of level i + 1.
struct DragonUpgrade : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<DragonUpgrade>;

  int DragonSoul = ReadInt("dragonSoul");
  int Crystal = ReadInt("crystal");
  OptionalText NeedGoodsIds = ReadOptionalText("needGoodsIds");
  OptionalText NeedGoodsNums = ReadOptionalText("needGoodsNums");
  float TalentEffectValue = ReadFloat("talentEffectValue");
  int TalentCastInterval = ReadInt("talentCastInterval");  // Rounds.
  int Power = ReadInt("power");
};

// By dragon id. Row i is the cost and the effect of evolution level i + 1.
struct DragonEvolution : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<DragonEvolution>;

  int DragonMedal = ReadInt("dragonMedal");
  OptionalText NeedGoodsId = ReadOptionalText("needGoodsId");
  int NeedGoodsNumber = ReadInt("needGoodsNumber");
  OptionalText Buffs = ReadOptionalText("buffs");
  OptionalText BuffValues = ReadOptionalText("buffValues");
  int Everywhere = ReadInt("everywhere");
  int Power = ReadInt("power");
};

// What goods yield as tribute, by goods id.
struct DragonTributeGoods : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<DragonTributeGoods>;

  std::string Id = ReadText("id");
  int DragonSoul = ReadInt("dragonSoul");
  int Obsidian = ReadInt("obsidian");
};

// A kind of evil dragon.
struct EvilDragon : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<EvilDragon>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
};

// The `EvilDragon` rows that the client names.
struct EvilDragonIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = EvilDragonIds;

  std::string NormalEvilDragonId = ReadText("normalEvilDragonId");
  std::string NormalDiamondEvilDragonId = ReadText("normalDiamondEvilDragonId");
  std::string AdvancedEvilDragonId = ReadText("advancedEvilDragonId");
  std::string AdvancedDiamondEvilDragonId = ReadText("advancedDiamondEvilDragonId");
};

// The drop preview, by evil dragon id.
struct EvilDragonProbability : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<EvilDragonProbability>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::Dragon> DragonHash;
inline constexpr Getter<config::DragonTalent> DragonTalentHash;
inline constexpr Getter<config::DragonAura> DragonAuraHash;
inline constexpr Getter<config::DragonAuraUpgrade> DragonAuraUpgradeHashList;
inline constexpr Getter<config::DragonAuraUnlock> DragonAuraUnlockList;
inline constexpr Getter<config::DragonUpgrade> DragonUpgradeHashList;
inline constexpr Getter<config::DragonEvolution> DragonEvolutionHashList;
inline constexpr Getter<config::DragonTributeGoods> DragonTributeGoodsHash;
inline constexpr Getter<config::EvilDragon> EvilDragonHash;
inline constexpr Getter<config::EvilDragonIds> EvilDragonIds;
inline constexpr Getter<config::EvilDragonProbability> EvilDragonProbabilityHashList;

}  // namespace torvane::Config
