/*
 * Charges a player for goods, shop offers and treasure packs on behalf of request handlers.
 * TakeGoods and PayForOffer take the payment first, and the speed-up pair then turns the goods'
 * row into an effect. The shop limits live in one GoodsShopLog record per offer:
 * CountAgainstLimits writes it and LeftToBuy reads it, so the two must count days and totals
 * alike.
 */
#include "sandbox/goods.h"

#include <algorithm>
#include <map>

#include "base/numbers.h"
#include "proto/item_records.h"

namespace torvane::sandbox {
namespace {

// For "buildSpeedup" both "buildSpeedup" and "speedup" goods pass. A type outside the four listed
// here has to match exactly. A row without an EffectValue counts as 0.
int64_t SpeedUpEffect(const config::Goods& goods, std::string_view speedType) {
  const bool takesGeneralGoods = speedType == "buildSpeedup" || speedType == "researchSpeedup" ||
                                 speedType == "trainSpeedup" || speedType == "healSpeedup";
  Require(goods.IndirectUseType == speedType ||
          (takesGeneralGoods && goods.IndirectUseType == "speedup"));
  return goods.EffectValue.value_or(0);
}

void CountAgainstLimits(Player& player, const config::Shop& offer, int number) {
  if (offer.Limit <= 0 && offer.DailyLimit <= 0) return;
  const auto log = player.Ensure(&proto::GoodsShopLog::sid, offer.Id);
  // The first purchase of another day restarts the daily count, while totalNumber runs on across
  // days.
  if (std::exchange(log->buyDay, player.Today()) != player.Today()) log->number = 0;
  log->number = Saturate<int32_t>(int64_t{log->number} + number);
  log->totalNumber = Saturate<int32_t>(int64_t{log->totalNumber} + number);
  // The total limit holds for every limited row: one with a daily limit alone sells nothing.
  Require(log->totalNumber <= offer.Limit);
  Require(offer.DailyLimit <= 0 || log->number <= offer.DailyLimit);
}

// How many more the row sells today, as the client counts it before it lists the row.
int64_t LeftToBuy(Player& player, const config::Shop& offer) {
  // An offer without limits reports 1, which means available and not a stock of one. With Limit
  // 10, DailyLimit 3, 9 bought in all and 1 of them today, the result is min(3 - 1, 10 - 9) = 1.
  if (offer.Limit < 1 && offer.DailyLimit <= 0) return 1;
  int64_t inAll = offer.Limit;
  int64_t today = offer.DailyLimit > 0 ? offer.DailyLimit : offer.Limit;
  if (const auto log = player.Find(&proto::GoodsShopLog::sid, offer.Id)) {
    inAll -= log->totalNumber;
    if (offer.DailyLimit > 0 && log->buyDay == player.Today()) today -= log->number;
  }
  return std::min(today, inAll);
}

}  // namespace

Ptr<const config::Shop> QuotedOffer(Player& player, std::string_view gid) {
  for (const auto& offer : player.Table<config::Shop>()) {
    if (offer->GoodsId != gid || offer->QuickShow != 1) continue;
    if (offer->StartTime > player.Now() || player.Now() > offer->EndTime) continue;
    if (LeftToBuy(player, *offer) >= 1) return offer;
  }
  return nullptr;
}

Ptr<const config::Goods> TakeGoods(Player& player, int64_t goodsId, int number) {
  const auto stack = player.Find<proto::Goods>(goodsId);
  Require(number > 0);
  Require(stack != nullptr, RetCode::GOODS_SHORTAGE);
  player.Pay(stack->gid, number);
  return player.Table<config::Goods>()[stack->gid];
}

Ptr<const config::Shop> PayForOffer(Player& player, const std::string& sid, int number) {
  const auto offer = player.Table<config::Shop>().Find(sid);
  Require(offer && number > 0);
  CountAgainstLimits(player, *offer, number);
  // An offer without a ResourceId is priced in diamonds.
  const std::string& diamond = player.Table<config::ResourceIds>().DiamondId;
  player.Pay(offer->ResourceId.empty() ? diamond : offer->ResourceId,
             int64_t{offer->Price} * number);
  return offer;
}

int64_t UseSpeedUp(Player& player, int64_t goodsId, int number, std::string_view speedType) {
  return SpeedUpEffect(*TakeGoods(player, goodsId, number), speedType) * number;
}

int64_t BuySpeedUp(Player& player, const std::string& sid, std::string_view speedType) {
  const auto offer = PayForOffer(player, sid, 1);
  return SpeedUpEffect(*player.Table<config::Goods>()[offer->GoodsId], speedType) * offer->Number;
}

void OpenPack(Player& player, const std::string& packId) {
  const auto& rows = player.Table<config::TreasurePack>()[packId];
  std::map<int, int> rolls;  // by group: first the sum of its chances, then a number below that
  for (const auto& row : rows) rolls[row->ThingGroup] += row->Probability;
  for (auto& [group, roll] : rolls) roll = roll > 0 ? player.Dice().Range(0, roll) : 0;

  for (const auto& row : rows) {
    int& roll = rolls[row->ThingGroup];
    // Walks down the chances of the group: with rows of 30 and 70 and a roll of 45, the first row
    // loses and leaves 15, the second wins (15 < 70) and leaves the roll negative, so that later
    // chance rows of the group lose.
    const bool won = row->Probability == 0 || (roll >= 0 && roll < row->Probability);
    roll -= row->Probability;
    if (won && !row->ThingId.empty()) player.Give(row->ThingId, row->Number);
  }
}

}  // namespace torvane::sandbox
