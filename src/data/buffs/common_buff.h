// Gathers the player's buffs and applies them to a base value from the tables, and prices in
// diamonds whatever the player lacks. The named rules (BuildingBuff, MilitaryBuff, OtherBuff ...)
// fix the ids and the rounding; prefer them.
//
//   const float load = CommonBuff::ValueWithBuff(base, {Config::BuffIds().ArmyWeightRateId});
//   const int price = CommonBuff::TimeDiamondExchange(secondsLeft);
//
// The server computes the same numbers, so every step is single precision and in its order.
// Results beyond 32 bits saturate. Nothing is cached. The forms without a BuffState read the
// client's (main thread only); those with one read that state, on its owner's thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ptr.h"
#include "data/buffs/buff_sources.h"

namespace torvane {

class BuffState;

namespace config {
struct Goods;
}

// Ids of config::UserBuff rows. Empty and unknown ids count for nothing.
using BuffIdList = std::vector<std::string>;

struct BuffPair {
  float value = 0;    // The sum of the flat amounts.
  float percent = 1;  // The factor: 1.25 for +25%. From BuffValueWhenShow, points: 25.

  float Apply(float base) const { return (value + base) * percent; }
};

// `heroIds` are hero record ids joined by ","; ids below 1 are skipped, and a piece that is no
// integer throws std::invalid_argument. "OutBattle" operations count those heroes' buffs too.
namespace CommonBuff {

// Sums the permanent, running temporary, lord's, heroes' and kingdom's buffs of the given ids.
BuffPair BuffValue(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds);
BuffPair BuffValue(const BuffState& state, std::string_view heroIds, bool withLeader,
                   const BuffIdList& buffIds);
BuffPair BuffValueWhenShow(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds);

// BuffValue, plus the percent that a finished alliance castle gives for `castleBuffId` to a city in
// its territory. Here the lord's buffs depend on his state alone, not on a figure being set.
BuffPair BuffValueWithUnionCastle(std::string_view heroIds, const BuffIdList& buffIds,
                                  const std::string& castleBuffId);
BuffPair BuffValueWithUnionCastle(const BuffState& state, std::string_view heroIds,
                                  const BuffIdList& buffIds, const std::string& castleBuffId);

// The arena counts only permanent buffs and the heroes', the latter raised by the constellation.
float BuffValueInColosseumOutBattle(std::string_view heroIds, const std::string& constellationsId,
                                    float originalValue, const BuffIdList& buffIds);

float ValueWithBuff(float originalValue, const BuffIdList& buffIds);
float ValueWithBuff(const BuffState& state, float originalValue, const BuffIdList& buffIds);
float ValueWithBuffOutBattle(std::string_view heroIds, float originalValue,
                             const BuffIdList& buffIds);
float ValueWithBuffOutBattle(const BuffState& state, std::string_view heroIds, float originalValue,
                             const BuffIdList& buffIds);

// The base value that the buffs turn into `endValue`; 0 when they cancel every value.
float OriginValueWithBuff(float endValue, const BuffIdList& buffIds);
float OriginValueWithBuffOutBattle(std::string_view heroIds, float endValue,
                                   const BuffIdList& buffIds);

// Buffs the speed rather than the time: +25% turns 100 seconds into 80. At least 1.
int TimeWithBuff(int seconds, const BuffIdList& buffIds);
int TimeWithBuff(const BuffState& state, int seconds, const BuffIdList& buffIds);
int TimeWithBuffOutBattle(std::string_view heroIds, int seconds, const BuffIdList& buffIds);

// One hero's buffs summed with their signs, flat and percent amounts alike.
float HeroBuffSum(int64_t heroId, const BuffIdList& buffIds);

// Diamond prices.

int TimeDiamondExchange(int time);
int TimeDiamondExchange(const BuffState& state, int time);
// Interpolates between the goods whose effects lie around `value`; 0 when no goods has an effect.
int GoodsDiamondExchange(const std::vector<Ptr<const config::Goods>>& goodsList, int64_t value);
int wallHealthDiamondExchange(int repairHealth);
// A resource with neither goods nor an exchange rate cannot be bought: its price saturates.
int _lackRes2Diamod(const std::string& resId, int64_t lackRes);
int _lackRes2Diamod(const BuffState& state, const std::string& resId, int64_t lackRes);
// The price of what a cost needs beyond the city's stock, or beyond the goods in the bag.
int CheckResourceToDiamond(int64_t food, int64_t wood, int64_t rock, int64_t iron, int64_t crystal);
int CheckResourceToDiamond(const BuffState& state, int64_t food, int64_t wood, int64_t rock,
                           int64_t iron, int64_t crystal);
int CheckGoodsToDiamond(const std::string& gid, int number);
int CheckGoodsToDiamond(const BuffState& state, const std::string& gid, int number);

}  // namespace CommonBuff
}  // namespace torvane
