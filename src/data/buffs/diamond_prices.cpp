/*
 * Prices in diamonds what the player lacks: time, resources, wall health and goods. Time and
 * resources go through PriceByGoods, which reads a price off the goods that give the same thing.
 * When it finds no usable goods it returns an empty result, not 0, and that is what sends the
 * caller to a fixed rate instead. Fractions of a diamond round up.
 */
#include <algorithm>
#include <optional>

#include "base/numbers.h"
#include "config/indexes.h"
#include "config/tables/items.h"
#include "data/buffs/buff_state.h"
#include "data/buffs/common_buff.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/kingdom_records.h"
#include "proto/user_records.h"

namespace torvane::CommonBuff {
namespace {

constexpr float kSecondsPerDiamond = 12;  // Where the tables have no speed-up goods.
constexpr float kWallHealthPerDiamond = 100;

struct Offer {
  int64_t worth;
  int64_t effect;
};

// Dearest first. Its effect divides, so dear goods that give nothing are left out.
std::vector<Offer> OffersByWorth(const std::vector<Ptr<const config::Goods>>& goodsList) {
  std::vector<Offer> offers;
  for (const auto& goods : goodsList) {
    offers.push_back({goods->Worth, goods->EffectValue.value_or(0)});
  }
  std::ranges::stable_sort(offers,
                           [](const Offer& a, const Offer& b) { return a.worth > b.worth; });
  // Only the leading offers without an effect are dropped. If no offer has one, the whole list
  // goes and PriceByGoods returns nothing.
  offers.erase(offers.begin(),
               std::ranges::find_if(offers, [](const Offer& offer) { return offer.effect > 0; }));
  return offers;
}

// At 10 diamonds for an effect of 60, a value of 45 comes to 7.5 and costs 8.
int ProRata(int64_t worth, int64_t effect, int64_t value) {
  return CeilToInt(static_cast<float>(worth) / static_cast<float>(effect) *
                   static_cast<float>(value));
}

std::optional<int> PriceByGoods(const std::vector<Ptr<const config::Goods>>& goodsList,
                                int64_t value) {
  const std::vector<Offer> offers = OffersByWorth(goodsList);
  if (offers.empty()) return std::nullopt;

  const Offer& cheapest = offers.back();
  // Less than the cheapest goods gives costs a share of its worth. The test for an effect matters
  // when the value is negative: an offer with an effect of 0 also lands here and must not become a
  // divisor.
  if (cheapest.effect > value) {
    return cheapest.effect > 0 ? ProRata(cheapest.worth, cheapest.effect, value) : 0;
  }
  // The search finds an offer in any case, since the last one's effect is known here not to exceed
  // the value.
  const auto below =
      std::ranges::find_if(offers, [value](const Offer& offer) { return offer.effect <= value; });
  // At or beyond the dearest offer's effect there is nothing to interpolate to, so that offer's
  // own rate is carried on upwards.
  if (below == offers.begin()) return ProRata(below->worth, below->effect, value);

  // The effect of `above` exceeds the value and that of `below` does not, so the difference used
  // as divisor is above 0. With offers of 10 for 60 and 60 for 260, a value of 160 costs 10 + 50 /
  // 200 * 100 = 35.
  const auto above = below - 1;
  return Saturate<int>(below->worth + ProRata(above->worth - below->worth,
                                              above->effect - below->effect,
                                              value - below->effect));
}

int64_t PriceOfShortfall(const BuffState& state, const std::string& resId, int64_t needed,
                         int64_t stock) {
  if (stock >= needed) return 0;
  int64_t lack = 0;
  // The subtraction can overflow only when a negative stock meets a huge need; the lack then stops
  // at the largest value.
  if (__builtin_sub_overflow(needed, stock, &lack)) lack = INT64_MAX;
  return _lackRes2Diamod(state, resId, lack);
}

}  // namespace

int TimeDiamondExchange(const BuffState& state, int time) {
  if (time < 1) return 0;
  return PriceByGoods(state.Tables().GetIndexes().speedUpGoodsDict["speedup"], time)
      .value_or(CeilToInt(static_cast<float>(time) / kSecondsPerDiamond));
}

int TimeDiamondExchange(int time) { return TimeDiamondExchange(ClientBuffState(), time); }

int GoodsDiamondExchange(const std::vector<Ptr<const config::Goods>>& goodsList, int64_t value) {
  return PriceByGoods(goodsList, value).value_or(0);
}

int wallHealthDiamondExchange(int repairHealth) {
  return CeilToInt(static_cast<float>(repairHealth) / kWallHealthPerDiamond);
}

int _lackRes2Diamod(const BuffState& state, const std::string& resId, int64_t lackRes) {
  if (lackRes < 1) return 0;
  const auto& tables = state.Tables();
  if (const auto price = PriceByGoods(tables.GetIndexes().resourceGoodsDict[resId], lackRes)) {
    return *price;
  }
  // At an exchange of 50, a lack of 120 comes to 2.4 and costs 3.
  const float exchange = tables.Get<config::Resource>()[resId]->Exchange;
  return exchange > 0 ? CeilToInt(static_cast<float>(lackRes) / exchange) : INT32_MAX;
}

int _lackRes2Diamod(const std::string& resId, int64_t lackRes) {
  return _lackRes2Diamod(ClientBuffState(), resId, lackRes);
}

// Each resource is priced and rounded up on its own, so a surplus of one does not pay for another.
// The five prices are added in 64 bits and clamped only at the end.
int CheckResourceToDiamond(const BuffState& state, int64_t food, int64_t wood, int64_t rock,
                           int64_t iron, int64_t crystal) {
  const auto& ids = state.Tables().Get<config::ResourceIds>();
  const auto city = state.City();
  return Saturate<int>(PriceOfShortfall(state, ids.WoodId, wood, city->wood) +
                       PriceOfShortfall(state, ids.RockId, rock, city->rock) +
                       PriceOfShortfall(state, ids.IronId, iron, city->iron) +
                       PriceOfShortfall(state, ids.FoodId, food, city->food) +
                       PriceOfShortfall(state, ids.CrystalId, crystal, city->crystal));
}

int CheckResourceToDiamond(int64_t food, int64_t wood, int64_t rock, int64_t iron,
                           int64_t crystal) {
  return CheckResourceToDiamond(ClientBuffState(), food, wood, rock, iron, crystal);
}

int CheckGoodsToDiamond(const BuffState& state, const std::string& gid, int number) {
  const int64_t lack = int64_t{number} - state.GoodsNumber(gid);
  return lack > 0 ? Saturate<int>(state.Tables().Get<config::Goods>()[gid]->Worth * lack) : 0;
}

int CheckGoodsToDiamond(const std::string& gid, int number) {
  return CheckGoodsToDiamond(ClientBuffState(), gid, number);
}

}  // namespace torvane::CommonBuff
