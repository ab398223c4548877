// Temples, decrees and titles.
#pragma once

#include "config/config.h"

namespace torvane::config {

// The settings of the kingdom clash.
struct KingdomClashSettingIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = KingdomClashSettingIds;

  std::string IntervalDayId = ReadText("intervalDayId");
  std::string PowerWtId = ReadText("powerWtId");
  std::string PurchaseWtId = ReadText("purchaseWtId");
  std::string PurchaseTimeId = ReadText("purchaseTimeId");
  std::string ScoreWtId = ReadText("scoreWtId");
  std::string RankRatesId = ReadText("rankRatesId");
  std::string Level1Id = ReadText("level1Id");
  std::string Level2Id = ReadText("level2Id");
  std::string Level3Id = ReadText("level3Id");
  std::string Level4Id = ReadText("level4Id");
  std::string Level5Id = ReadText("level5Id");
  std::string FightTimeId = ReadText("fightTimeId");
  std::string CustomizeKingdomId = ReadText("customizeKingdomId");
};

// A temple. Its areas are the sides of squares around it, in tiles.
struct Temple : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<Temple>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  int X = ReadInt("x");
  int Y = ReadInt("y");
  int Sx = ReadInt("sx");
  int Sy = ReadInt("sy");
  int ForbidArea = ReadInt("forbidArea");
  int SpecialArea = ReadInt("specialArea");
  OptionalText Buffs = ReadOptionalText("buffs");
  OptionalText BuffValues = ReadOptionalText("buffValues");
  std::string Prefab = ReadText("prefab");
  std::string Type = ReadText("type");  // "kingdom" when empty.
  OptionalText GrantVassalTitle = ReadOptionalText("grantVassalTitle");
  OptionalText EventId = ReadOptionalText("eventId");
};

// The `Temple` rows that the client names.
struct TempleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TempleIds;

  std::string CapitalTempleId = ReadText("capitalTempleId");
  std::string WorldCapitalTempleId = ReadText("worldCapitalTempleId");
};

// A decree of the king.
struct TempleDecree : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<TempleDecree>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Description = ReadI18n("description");
  OptionalText Buff = ReadOptionalText("buff");
  std::optional<float> BuffValue = ReadOptionalFloat("buffValue");
  std::optional<int> LastTime = ReadOptionalInt("lastTime");
  std::optional<int> CoolDown = ReadOptionalInt("coolDown");  // Hours.
  int NeedDiamond = ReadInt("needDiamond");
};

// The `TempleDecree` rows that the client names.
struct TempleDecreeIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = TempleDecreeIds;

  std::string AmnestyId = ReadText("amnestyId");
  std::string KingdomPortalId = ReadText("kingdomPortalId");
  std::string MassResurrectionId = ReadText("massResurrectionId");
};

// The stages of an occupation, by temple id.
struct TempleOccupationTime : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TempleOccupationTime>;

  int BattleDuration = ReadInt("battleDuration");
  int OccupationTime = ReadInt("occupationTime");  // Minutes.
};

// The awards for holding a temple, by its id.
struct TempleOccupationAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TempleOccupationAward>;

  std::string ThingIds = ReadText("thingIds");
  std::string Numbers = ReadText("numbers");
};

// The point shop of a reign event, by event id.
struct TempleEventPointShop : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<TempleEventPointShop>;

  std::string ThingId = ReadText("thingId");
  int Number = ReadInt("number");
  int Point = ReadInt("point");
};

// A title that a temple's holder grants.
struct VassalTitle : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<VassalTitle>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Buffs = ReadText("buffs");
  std::string BuffValues = ReadText("buffValues");
  std::string OwnerTemple = ReadText("ownerTemple");
  int AssistAssign = ReadInt("assistAssign");  // Shares the temple's privilege.
  int OrderNum = ReadInt("orderNum");
};

// The `VassalTitle` rows that the client names.
struct VassalTitleIds : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = VassalTitleIds;

  std::string KingId = ReadText("kingId");
  std::string QueenId = ReadText("queenId");
  std::string EmperorId = ReadText("emperorId");
};

// A title that the king grants.
struct KingdomTitle : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<KingdomTitle>;

  std::string Id = ReadText("id");
  std::string Name = ReadI18n("name");
  std::string Buffs = ReadText("buffs");
  std::string BuffValues = ReadText("buffValues");
};

// Goods that a temple's holder hands out, by goods id.
struct LargessGoods : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<LargessGoods>;

  std::string Id = ReadText("id");
  int Number = ReadInt("number");
  std::string OwnerTemple = ReadText("ownerTemple");  // Every temple when empty.
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::KingdomClashSettingIds> KingdomClashSettingIds;
inline constexpr Getter<config::Temple> TempleHash;
inline constexpr Getter<config::TempleIds> TempleIds;
inline constexpr Getter<config::TempleDecree> TempleDecreeHash;
inline constexpr Getter<config::TempleDecreeIds> TempleDecreeIds;
inline constexpr Getter<config::TempleOccupationTime> TempleOccupationTimeHashList;
inline constexpr Getter<config::TempleOccupationAward> TempleOccupationAwardHashList;
inline constexpr Getter<config::TempleEventPointShop> TempleEventPointShopHashList;
inline constexpr Getter<config::VassalTitle> VassalTitleHash;
inline constexpr Getter<config::VassalTitleIds> VassalTitleIds;
inline constexpr Getter<config::KingdomTitle> KingdomTitleHash;
inline constexpr Getter<config::LargessGoods> LargessGoodsHash;

}  // namespace torvane::Config
