// The arena.
#pragma once

#include "config/config.h"

namespace torvane::config {

// The soldiers and heroes that a constellation favours.
struct ColosseumConstellations : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ColosseumConstellations>;

  std::string Id = ReadText("id");
  std::string Types = ReadText("types");
  std::string BuffIds = ReadText("buffIds");
  std::string BuffValues = ReadText("buffValues");
  OptionalText Heroes = ReadOptionalText("heroes");
  std::string HeroBuffPercents = ReadText("heroBuffPercents");
  std::string Description = ReadI18n("description");
};

// An offer for arena coins. With a `ModDivisor` it is on sale only on days that leave `ModValue`.
struct ColosseumShop : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ColosseumShop>;

  std::string Id = ReadText("id");
  std::string GoodsId = ReadText("goodsId");
  int Price = ReadInt("price");
  int StartTime = ReadInt("startTime");
  int EndTime = ReadInt("endTime");
  int DailyLimit = ReadInt("dailyLimit");
  int OrderNum = ReadInt("orderNum");
  int ModDivisor = ReadInt("modDivisor");
  int ModValue = ReadInt("modValue");
};

// A boost.
struct ColosseumBoost : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHash<ColosseumBoost>;

  std::string Id = ReadText("id");
  std::string Title = ReadI18n("title");
  std::string Description = ReadI18n("description");
  std::string Buffs = ReadText("buffs");
};

// The offers of a boost, by its id.
struct ColosseumBoostBuff : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigHashList<ColosseumBoostBuff>;

  std::string Description = ReadI18n("description");
  float EffectValue = ReadFloat("effectValue");
  int EffectTime = ReadInt("effectTime");
  int NeedDiamond = ReadInt("needDiamond");
  OptionalText IconLabel = ReadOptionalText("iconLabel");
};

// A band of ranks, in ascending order.
struct ColosseumRankAward : BaseConfig {
  using BaseConfig::BaseConfig;
  using Table = ConfigList<ColosseumRankAward>;

  int MaxRank = ReadInt("maxRank");
  int Number = ReadInt("number");
};

}  // namespace torvane::config

namespace torvane::Config {

inline constexpr Getter<config::ColosseumConstellations> ColosseumConstellationsHash;
inline constexpr Getter<config::ColosseumShop> ColosseumShopHash;
inline constexpr Getter<config::ColosseumBoost> ColosseumBoostHash;
inline constexpr Getter<config::ColosseumBoostBuff> ColosseumBoostBuffHashList;
inline constexpr Getter<config::ColosseumRankAward> ColosseumRankAwardList;

}  // namespace torvane::Config
