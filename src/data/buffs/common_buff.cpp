/*
 * Turns a list of buff ids into one pair of flat amount and factor, and applies that pair to
 * values, speeds and times. For the normal rules Gather does the summing: the player's own amounts
 * first, then the heroes', then the kingdom's, with Gatherer placing each amount by its table row.
 * The arena has a shorter path of its own through the same Gatherer. The functions built on these
 * differ in the heroes they pass and in when the lord's buffs count, which is decided by
 * LeaderCounts, by LeaderIsFree or by the caller's flag.
 */
#include "data/buffs/common_buff.h"

#include <optional>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/buffs/buff_state.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/kingdom_records.h"
#include "proto/user_records.h"

namespace torvane::CommonBuff {
namespace {

constexpr float kPointsPerWhole = 100;

// Adds amounts to a pair. A buff's row, not the rule, says in which half and with which sign.
class Gatherer {
 public:
  // The factor starts at 1 and every 100 points move it by 1, so amounts of 20 and 5 on
  // percentBuff rows give 1.25.
  static Gatherer Factor(const config::Registry& tables) {
    return Gatherer(tables, {0, 1}, kPointsPerWhole);
  }
  // Starts at 0 and leaves the points undivided, so the same two amounts give 25. Such a pair must
  // not go to Apply, which would multiply the base by 25.
  static Gatherer Points(const config::Registry& tables) { return Gatherer(tables, {0, 0}, 1); }

  // The row's type picks the half and the sign: an amount of 10 on a percentDeBuff row takes 0.1
  // off a factor, and on a valueBuff row adds 10 to the flat half. A type other than these four
  // adds nothing.
  void Add(const std::string& buffId, float amount) {
    const auto row = tables_->Get<config::UserBuff>().Find(buffId);
    if (buffId.empty() || !row) return;
    if (row->Type == "percentBuff") {
      pair_.percent += amount / percentUnit_;
    } else if (row->Type == "percentDeBuff") {
      pair_.percent -= amount / percentUnit_;
    } else if (row->Type == "valueBuff") {
      pair_.value += amount;
    } else if (row->Type == "valueDeBuff") {
      pair_.value -= amount;
    }
  }

  // Walks the wanted ids, not the source's amounts, so the additions run in the caller's order and
  // an id listed twice counts twice.
  void AddWanted(const BuffAmounts& amounts, const BuffIdList& buffIds, float scale = 1) {
    for (const std::string& buffId : buffIds) {
      if (const float* amount = amounts.Find(buffId)) Add(buffId, scale * *amount);
    }
  }

  BuffPair Pair() const { return pair_; }

 private:
  Gatherer(const config::Registry& tables, BuffPair start, float percentUnit)
      : tables_(&tables), pair_(start), percentUnit_(percentUnit) {}

  const config::Registry* tables_;
  BuffPair pair_;
  float percentUnit_;
};

// Repeated ids are kept: "7,0,7" gives hero 7 twice, and his buffs then count twice.
std::vector<int64_t> ParseHeroIds(std::string_view heroIds) {
  std::vector<int64_t> ids;
  for (const std::string& piece : CommaList(heroIds)) {
    const std::optional<int64_t> id = ParseLong(piece);
    if (!id) throw std::invalid_argument("not a list of hero ids: " + std::string(heroIds));
    if (*id >= 1) ids.push_back(*id);
  }
  return ids;
}

float PermanentAmount(const BuffState& state, const std::string& buffId) {
  const auto buff = state.Permanent(buffId);
  return buff ? buff->value : 0;
}

// A temporary buff still counts in the very second of its endTime, and several running ones for
// the same id add up on top of the permanent amount.
float OwnAmount(const BuffState& state, const std::string& buffId, bool withLeader) {
  const int now = state.Now();
  float total = PermanentAmount(state, buffId);
  for (const auto& temporary : state.Temporary(buffId)) {
    if (temporary->endTime >= now) total += temporary->value;
  }
  if (withLeader) {
    if (const auto buff = state.Leader(buffId)) total += buff->value;
  }
  return total;
}

// A decree counts through its last second; a title for as long as its record is held.
BuffAmounts KingdomAmounts(const config::Registry& tables, const proto::KingdomBuff& buff,
                           int now) {
  // The decree table is asked first. A hashId found there is not tried as a title, so a decree
  // that has run out yields no amounts.
  BuffAmounts amounts;
  if (const auto decree = tables.Get<config::TempleDecree>().Find(buff.hashId)) {
    if (buff.endTime >= now) amounts[decree->Buff] = decree->BuffValue.value_or(0);
  } else if (const auto title = tables.Get<config::KingdomTitle>().Find(buff.hashId)) {
    // If a title names the same buff twice, the later amount replaces the earlier one instead of
    // adding to it.
    for (const auto& [buffId, amount] : PairLists<float>(title->Buffs, title->BuffValues)) {
      amounts[buffId] = amount;
    }
  }
  return amounts;
}

// The gatherer that comes in decides whether the result is a factor or points. Keep the three
// steps in this order, because single-precision sums can change in their last bits when the
// additions are reordered.
BuffPair Gather(const BuffState& state, Gatherer gatherer, std::string_view heroIds,
                bool withLeader, const BuffIdList& buffIds) {
  for (const std::string& buffId : buffIds) {
    gatherer.Add(buffId, OwnAmount(state, buffId, withLeader));
  }
  for (const int64_t heroId : ParseHeroIds(heroIds)) {
    gatherer.AddWanted(state.HeroBuffs(heroId), buffIds);
  }
  for (const auto& buff : state.Kingdom()) {
    gatherer.AddWanted(KingdomAmounts(state.Tables(), *buff, state.Now()), buffIds);
  }
  return gatherer.Pair();
}

bool LeaderIsFree(const BuffState& state) {
  return state.Role()->leaderState == proto::UserRole::LeaderState::LEADER_STATE_NORMAL;
}

bool LeaderCounts(const BuffState& state) {
  return !state.Role()->leader.empty() && LeaderIsFree(state);
}

// A hero whom the constellation does not list gets 0, which the arena turns into a scale of 1. If
// he is listed twice, the first entry wins.
int ConstellationPercent(const config::Registry& tables, const std::string& constellationsId,
                         const std::string& hid) {
  const auto row = tables.Get<config::ColosseumConstellations>()[constellationsId];
  for (const auto& [hero, percent] : PairLists(row->Heroes, row->HeroBuffPercents)) {
    if (hero == hid) return percent;
  }
  return 0;
}

}  // namespace

BuffPair BuffValue(const BuffState& state, std::string_view heroIds, bool withLeader,
                   const BuffIdList& buffIds) {
  return Gather(state, Gatherer::Factor(state.Tables()), heroIds, withLeader, buffIds);
}

BuffPair BuffValue(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds) {
  return BuffValue(ClientBuffState(), heroIds, withLeader, buffIds);
}

BuffPair BuffValueWhenShow(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds) {
  const BuffState& state = ClientBuffState();
  return Gather(state, Gatherer::Points(state.Tables()), heroIds, withLeader, buffIds);
}

BuffPair BuffValueWithUnionCastle(const BuffState& state, std::string_view heroIds,
                                  const BuffIdList& buffIds, const std::string& castleBuffId) {
  BuffPair pair = BuffValue(state, heroIds, LeaderIsFree(state), buffIds);
  if (state.InUnionCastleTerritory()) {
    pair.percent +=
        state.Tables().Get<config::UnionCastleBuff>()[castleBuffId]->BuffValue / kPointsPerWhole;
  }
  return pair;
}

BuffPair BuffValueWithUnionCastle(std::string_view heroIds, const BuffIdList& buffIds,
                                  const std::string& castleBuffId) {
  return BuffValueWithUnionCastle(ClientBuffState(), heroIds, buffIds, castleBuffId);
}

// A constellation percent of 20 scales a hero's amounts by 1.2, so his 10 points count as 12. A
// hero without a known hid is skipped altogether, his unscaled buffs included.
float BuffValueInColosseumOutBattle(std::string_view heroIds, const std::string& constellationsId,
                                    float originalValue, const BuffIdList& buffIds) {
  const BuffState& state = ClientBuffState();
  Gatherer gatherer = Gatherer::Factor(state.Tables());
  for (const std::string& buffId : buffIds) gatherer.Add(buffId, PermanentAmount(state, buffId));
  for (const int64_t heroId : ParseHeroIds(heroIds)) {
    const std::string hid = state.HeroHid(heroId);
    if (hid.empty()) continue;
    const auto percent =
        static_cast<float>(ConstellationPercent(state.Tables(), constellationsId, hid));
    gatherer.AddWanted(state.HeroBuffs(heroId), buffIds, percent / kPointsPerWhole + 1);
  }
  return gatherer.Pair().Apply(originalValue);
}

float ValueWithBuff(const BuffState& state, float originalValue, const BuffIdList& buffIds) {
  return ValueWithBuffOutBattle(state, "", originalValue, buffIds);
}

float ValueWithBuff(float originalValue, const BuffIdList& buffIds) {
  return ValueWithBuff(ClientBuffState(), originalValue, buffIds);
}

float ValueWithBuffOutBattle(const BuffState& state, std::string_view heroIds, float originalValue,
                             const BuffIdList& buffIds) {
  return BuffValue(state, heroIds, LeaderCounts(state), buffIds).Apply(originalValue);
}

float ValueWithBuffOutBattle(std::string_view heroIds, float originalValue,
                             const BuffIdList& buffIds) {
  return ValueWithBuffOutBattle(ClientBuffState(), heroIds, originalValue, buffIds);
}

float OriginValueWithBuff(float endValue, const BuffIdList& buffIds) {
  return OriginValueWithBuffOutBattle("", endValue, buffIds);
}

// Reverses Apply: it divides by the factor, then takes off the flat amount. With 10 flat and a
// factor of 1.25, an end value of 150 gives 150 / 1.25 - 10 = 110, and (10 + 110) * 1.25 is 150
// again.
float OriginValueWithBuffOutBattle(std::string_view heroIds, float endValue,
                                   const BuffIdList& buffIds) {
  const BuffState& state = ClientBuffState();
  const BuffPair pair = BuffValue(state, heroIds, LeaderCounts(state), buffIds);
  // A factor of 0 (debuffs of 100 points) leaves no base that reaches the value: 0, where the
  // division gave an infinite load that the march screen cannot turn into a count of soldiers.
  return pair.percent == 0 ? 0 : endValue / pair.percent - pair.value;
}

// The seconds become a speed, the buffs act on that speed, and the result goes back to seconds. So
// +100% halves the time instead of bringing it to nothing.
int TimeWithBuff(const BuffState& state, int seconds, const BuffIdList& buffIds) {
  const float speed = GameUtils::time2Speed(seconds);
  return GameUtils::speed2Time(ValueWithBuffOutBattle(state, "", speed, buffIds));
}

int TimeWithBuff(int seconds, const BuffIdList& buffIds) {
  return TimeWithBuffOutBattle("", seconds, buffIds);
}

int TimeWithBuffOutBattle(std::string_view heroIds, int seconds, const BuffIdList& buffIds) {
  const float speed = GameUtils::time2Speed(seconds);
  return GameUtils::speed2Time(ValueWithBuffOutBattle(heroIds, speed, buffIds));
}

// A fresh Gatherer for each id leaves the amount in one half only, so adding the two halves gives
// the amount with its sign. An amount of 5 on a percentBuff row and one of 2 on a valueDeBuff row
// sum to 3.
float HeroBuffSum(int64_t heroId, const BuffIdList& buffIds) {
  const BuffState& state = ClientBuffState();
  const BuffAmounts amounts = state.HeroBuffs(heroId);
  float sum = 0;
  for (const std::string& buffId : buffIds) {
    Gatherer single = Gatherer::Points(state.Tables());
    single.AddWanted(amounts, {buffId});
    sum += single.Pair().value + single.Pair().percent;
  }
  return sum;
}

}  // namespace torvane::CommonBuff
