// The few shapes that the named buff rules share. For the .cpp files of this folder only.
#pragma once

#include <string>
#include <string_view>

#include "base/numbers.h"
#include "config/tables/buffs.h"
#include "config/tables/items.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/common_buff.h"

namespace torvane::buff_rules {

// Reads the tables through Config. A rule that takes a state must use the overload below, or it
// would mix that state's records with ids from other tables.
inline const config::BuffIds& Ids() { return Config::BuffIds(); }
inline const config::BuffIds& Ids(const BuffState& state) {
  return state.Tables().Get<config::BuffIds>();
}

// Rounds to the nearest whole number, while Truncated drops the fraction: 10.9 becomes 11 here and
// 10 there.
inline int Nearest(const BuffState& state, float base, const BuffIdList& buffIds) {
  return RoundToInt(CommonBuff::ValueWithBuffOutBattle(state, "", base, buffIds));
}

inline int Nearest(const BuffState& state, std::string_view heroIds, float base,
                   const BuffIdList& buffIds) {
  return RoundToInt(CommonBuff::ValueWithBuffOutBattle(state, heroIds, base, buffIds));
}

// Names no state, so the choice is left to CommonBuff.
inline int Nearest(std::string_view heroIds, float base, const BuffIdList& buffIds) {
  return RoundToInt(CommonBuff::ValueWithBuffOutBattle(heroIds, base, buffIds));
}

inline int Nearest(float base, const BuffIdList& buffIds) { return Nearest("", base, buffIds); }

// The castle's buff is passed apart from the ordinary ids. Both are combined into one buff value
// before it is applied, so the result is rounded once.
inline int NearestWithUnionCastle(std::string_view heroIds, float base, const BuffIdList& buffIds,
                                  const std::string& castleBuffId) {
  return RoundToInt(
      CommonBuff::BuffValueWithUnionCastle(heroIds, buffIds, castleBuffId).Apply(base));
}

inline int NearestWithUnionCastle(const BuffState& state, std::string_view heroIds, float base,
                                  const BuffIdList& buffIds, const std::string& castleBuffId) {
  return RoundToInt(
      CommonBuff::BuffValueWithUnionCastle(state, heroIds, buffIds, castleBuffId).Apply(base));
}

inline int NearestWithUnionCastle(const BuffState& state, float base, const BuffIdList& buffIds,
                                  const std::string& castleBuffId) {
  return NearestWithUnionCastle(state, "", base, buffIds, castleBuffId);
}

// Goes through ValueWithBuff, not the out-of-battle variant that Nearest uses, so the two differ
// in more than rounding.
inline int Truncated(float base, const BuffIdList& buffIds) {
  return TruncToInt(CommonBuff::ValueWithBuff(base, buffIds));
}

// Flat amounts and the lord's buffs have no effect on costs.
inline float CostFactor(const BuffState& state, const std::string& buffId) {
  // A multiplier, not a discount: at 0.75 a cost of 100 becomes 75.
  return CommonBuff::BuffValue(state, "", false, {buffId}).percent;
}
inline float CostFactor(const std::string& buffId) { return CostFactor(ClientBuffState(), buffId); }

// The buff that speeds up gathering this one resource; "" when it has none.
inline std::string GatheringBuffId(const BuffState& state, const std::string& resourceId) {
  // Both id sets come from the same state, so the comparison and the answer belong to one set of
  // tables.
  const auto& resources = state.Tables().Get<config::ResourceIds>();
  const auto& ids = Ids(state);
  if (resourceId == resources.FoodId) return ids.FoodGatheringId;
  if (resourceId == resources.WoodId) return ids.WoodGatheringId;
  if (resourceId == resources.RockId) return ids.RockGatheringId;
  if (resourceId == resources.IronId) return ids.IronGatheringId;
  if (resourceId == resources.DiamondId) return ids.DiamondGatheringId;
  // Crystal has no branch above and ends here too, so callers must expect an empty id.
  return "";
}
inline std::string GatheringBuffId(const std::string& resourceId) {
  return GatheringBuffId(ClientBuffState(), resourceId);
}

}  // namespace torvane::buff_rules
