#include "data/buffs/common_buff.h"

#include <optional>
#include <stdexcept>

#include "base/registry.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/kingdom.h"
#include "config/tables/unions.h"
#include "core/game_utils.h"
#include "data/data.h"

namespace torvane::CommonBuff {
namespace {

constexpr float kPointsPerWhole = 100;

// Adds amounts to a pair. A buff's row, not the rule, says in which half and with which sign.
class Gatherer {
 public:
  static Gatherer Factor() { return Gatherer({0, 1}, kPointsPerWhole); }
  static Gatherer Points() { return Gatherer({0, 0}, 1); }

  void Add(const std::string& buffId, float amount) {
    const auto row = Config::UserBuffHash().Find(buffId);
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

  void AddWanted(const BuffAmounts& amounts, const BuffIdList& buffIds, float scale = 1) {
    for (const std::string& buffId : buffIds) {
      if (const float* amount = amounts.Find(buffId)) Add(buffId, scale * *amount);
    }
  }

  BuffPair Pair() const { return pair_; }

 private:
  Gatherer(BuffPair start, float percentUnit) : pair_(start), percentUnit_(percentUnit) {}

  BuffPair pair_;
  float percentUnit_;
};

std::vector<int64_t> ParseHeroIds(std::string_view heroIds) {
  std::vector<int64_t> ids;
  for (const std::string& piece : CommaList(heroIds)) {
    const std::optional<int64_t> id = ParseLong(piece);
    if (!id) throw std::invalid_argument("not a list of hero ids: " + std::string(heroIds));
    if (*id >= 1) ids.push_back(*id);
  }
  return ids;
}

BuffAmounts HeroBuffs(int64_t heroId) {
  const auto sources = Find<BuffSources>();
  return sources ? sources->HeroTotalValidBuffs(heroId) : BuffAmounts{};
}

float PermanentAmount(const std::string& buffId) {
  const auto buff = Data::UserBuffByBuffId(buffId);
  return buff ? buff->value : 0;
}

float OwnAmount(const std::string& buffId, bool withLeader, int now) {
  float total = PermanentAmount(buffId);
  for (const auto& temporary : Data::UserBuffTemporaryListByBuffId(buffId)) {
    if (temporary->endTime >= now) total += temporary->value;
  }
  if (withLeader) {
    if (const auto buff = Data::UserLeaderBuffByBuffId(buffId)) total += buff->value;
  }
  return total;
}

// A decree counts through its last second; a title for as long as its record is held.
BuffAmounts KingdomAmounts(const proto::KingdomBuff& buff, int now) {
  BuffAmounts amounts;
  if (const auto decree = Config::TempleDecreeHash().Find(buff.hashId)) {
    if (buff.endTime >= now) amounts[decree->Buff] = decree->BuffValue.value_or(0);
  } else if (const auto title = Config::KingdomTitleHash().Find(buff.hashId)) {
    for (const auto& [buffId, amount] : PairLists<float>(title->Buffs, title->BuffValues)) {
      amounts[buffId] = amount;
    }
  }
  return amounts;
}

BuffPair Gather(Gatherer gatherer, std::string_view heroIds, bool withLeader,
                const BuffIdList& buffIds) {
  const int now = GameUtils::NowUTC();
  for (const std::string& buffId : buffIds) {
    gatherer.Add(buffId, OwnAmount(buffId, withLeader, now));
  }
  for (const int64_t heroId : ParseHeroIds(heroIds)) gatherer.AddWanted(HeroBuffs(heroId), buffIds);
  for (const auto& buff : Data::KingdomBuffs()) {
    gatherer.AddWanted(KingdomAmounts(*buff, now), buffIds);
  }
  return gatherer.Pair();
}

bool LeaderIsFree() {
  return Data::UserRole()->leaderState == proto::UserRole::LeaderState::LEADER_STATE_NORMAL;
}

bool LeaderCounts() { return !Data::UserRole()->leader.empty() && LeaderIsFree(); }

bool UnionCastleCounts() {
  const auto sources = Find<BuffSources>();
  return sources && sources->GetCityInTerritoryUnionId() > 0 && Data::UnionCastle()->finished;
}

int ConstellationPercent(const std::string& constellationsId, const std::string& hid) {
  const auto row = Config::ColosseumConstellationsHash()[constellationsId];
  for (const auto& [hero, percent] : PairLists(row->Heroes, row->HeroBuffPercents)) {
    if (hero == hid) return percent;
  }
  return 0;
}

}  // namespace

BuffPair BuffValue(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds) {
  return Gather(Gatherer::Factor(), heroIds, withLeader, buffIds);
}

BuffPair BuffValueWhenShow(std::string_view heroIds, bool withLeader, const BuffIdList& buffIds) {
  return Gather(Gatherer::Points(), heroIds, withLeader, buffIds);
}

BuffPair BuffValueWithUnionCastle(std::string_view heroIds, const BuffIdList& buffIds,
                                  const std::string& castleBuffId) {
  BuffPair pair = BuffValue(heroIds, LeaderIsFree(), buffIds);
  if (UnionCastleCounts()) {
    pair.percent += Config::UnionCastleBuffHash()[castleBuffId]->BuffValue / kPointsPerWhole;
  }
  return pair;
}

float BuffValueInColosseumOutBattle(std::string_view heroIds, const std::string& constellationsId,
                                    float originalValue, const BuffIdList& buffIds) {
  Gatherer gatherer = Gatherer::Factor();
  for (const std::string& buffId : buffIds) gatherer.Add(buffId, PermanentAmount(buffId));
  for (const int64_t heroId : ParseHeroIds(heroIds)) {
    const auto hero = Data::HeroById(heroId);
    if (!hero) continue;
    const auto percent = static_cast<float>(ConstellationPercent(constellationsId, hero->hid));
    gatherer.AddWanted(HeroBuffs(heroId), buffIds, percent / kPointsPerWhole + 1);
  }
  return gatherer.Pair().Apply(originalValue);
}

float ValueWithBuff(float originalValue, const BuffIdList& buffIds) {
  return ValueWithBuffOutBattle("", originalValue, buffIds);
}

float ValueWithBuffOutBattle(std::string_view heroIds, float originalValue,
                             const BuffIdList& buffIds) {
  return BuffValue(heroIds, LeaderCounts(), buffIds).Apply(originalValue);
}

float OriginValueWithBuff(float endValue, const BuffIdList& buffIds) {
  return OriginValueWithBuffOutBattle("", endValue, buffIds);
}

float OriginValueWithBuffOutBattle(std::string_view heroIds, float endValue,
                                   const BuffIdList& buffIds) {
  const BuffPair pair = BuffValue(heroIds, LeaderCounts(), buffIds);
  return pair.percent == 0 ? 0 : endValue / pair.percent - pair.value;
}

int TimeWithBuff(int seconds, const BuffIdList& buffIds) {
  return TimeWithBuffOutBattle("", seconds, buffIds);
}

int TimeWithBuffOutBattle(std::string_view heroIds, int seconds, const BuffIdList& buffIds) {
  const float speed = GameUtils::time2Speed(seconds);
  return GameUtils::speed2Time(ValueWithBuffOutBattle(heroIds, speed, buffIds));
}

float HeroBuffSum(int64_t heroId, const BuffIdList& buffIds) {
  const BuffAmounts amounts = HeroBuffs(heroId);
  float sum = 0;
  for (const std::string& buffId : buffIds) {
    Gatherer single = Gatherer::Points();
    single.AddWanted(amounts, {buffId});
    sum += single.Pair().value + single.Pair().percent;
  }
  return sum;
}

}  // namespace torvane::CommonBuff
