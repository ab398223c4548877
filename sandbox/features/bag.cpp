// Using goods from the bag, buying them in the shops, and opening chests.
#include <algorithm>

#include "base/numbers.h"
#include "config/tables/city.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

// Finds or makes the buff record of these goods, restarts it if it has run out, then adds the time
// of all the goods used to its end.
void Lengthen(Player& player, const config::Goods& goods, int number) {
  using BuffType = proto::UserBuffTemporary::BuffType;
  // The altar and fury give buffs of the same ids, which goods leave alone.
  Ptr<proto::UserBuffTemporary> buff;
  for (const auto& held : player.All<proto::UserBuffTemporary>()) {
    if (held->buffId == goods.EffectHash && held->buffType == BuffType::BUFF_TYPE_GOODS)
      buff = held;
  }
  // A buff that has run out keeps its record and is started again, so a second record is added
  // only when none was held.
  if (!buff || buff->endTime <= player.Now()) {
    if (!buff) {
      buff = player.Add(proto::UserBuffTemporary{.buffType = BuffType::BUFF_TYPE_GOODS,
                                                 .buffId = goods.EffectHash});
    }
    // Both times are set to now so that the sum below counts from the present and not from an end
    // long past.
    buff->startTime = buff->endTime = player.Now();
  }
  // The strength is replaced, not added up: using three at once lengthens the buff but makes it no
  // stronger.
  buff->value = static_cast<float>(goods.EffectValue.value_or(0));
  // With an end at 1000, an EffectTime of 3600 and two goods, the new end is 8200. The sum is made
  // in 64 bits and then held to what the field can take.
  buff->endTime =
      Saturate<int32_t>(int64_t{buff->endTime} + int64_t{goods.EffectTime.value_or(0)} * number);
}

// A look for the castle, for a while or for ever.
void Dress(Player& player, const config::Goods& goods, int number) {
  Require(player.Table<config::Appearance>().Contains(goods.EffectHash));
  auto look = player.Find(&proto::CityAppearance::appearance, goods.EffectHash);
  if (!look) look = player.Add(proto::CityAppearance{.appearance = goods.EffectHash});
  const int64_t seconds = int64_t{goods.EffectTime.value_or(0)} * number;
  // Goods without an effect time give the look for good, and its end time is then 0.
  if (seconds <= 0) {
    look->permanent = true;
    look->endTime = 0;
  } else if (!look->permanent) {
    // Time left over is kept: the new time counts from the later of the old end and now. A look
    // already owned for good never gets here, so timed goods can't turn it into a passing one.
    look->endTime = Saturate<int32_t>(std::max<int64_t>(look->endTime, player.Now()) + seconds);
  }
}

// What `number` of the goods do when they are used straight from the bag.
void Apply(Player& player, const config::Goods& goods, int number) {
  if (goods.DirectUseType == "thing") {
    Require(!goods.EffectHash.empty());
    return player.Give(goods.EffectHash, int64_t{goods.EffectValue.value_or(0)} * number);
  }
  if (goods.DirectUseType == "chest") {
    for (int i = 0; i < number; ++i) OpenPack(player, goods.Id);
    return;
  }
  if (goods.DirectUseType == "buff") return Lengthen(player, goods, number);
  if (goods.DirectUseType == "appearance") return Dress(player, goods, number);
  // Kinds not handled above are offered to UseElsewhere, and the request is refused if that
  // returns false.
  if (!player.UseElsewhere(goods.Id, number)) Refuse();
}

proto::ThingsResp Use(Player& player, const proto::DirectUseGoodsReq& request) {
  // TakeGoods is an argument of Apply, so the goods are taken before their effect is given.
  Apply(player, *TakeGoods(player, request.goodsId, request.number), request.number);
  return player.Things();
}

void Buy(Player& player, const proto::BuyGoodsReq& request) {
  const auto offer = PayForOffer(player, request.sid, request.number);
  // The request counts offers, not goods: three of an offer with a Number of 5 give 15.
  player.Give(offer->GoodsId, int64_t{offer->Number} * request.number);
}

proto::ThingsResp BuyAndUse(Player& player, const proto::BuyAndDirectUseGoodsReq& request) {
  const auto offer = PayForOffer(player, request.sid, request.number);
  const auto& goods = *player.Table<config::Goods>()[offer->GoodsId];
  // The goods bought go straight to Apply without a Give, so the count must be offers times the
  // goods in each.
  Apply(player, goods, Saturate<int>(int64_t{offer->Number} * request.number));
  return player.Things();
}

void BuyFromUnion(Player& player, const proto::BuyGoodsFromUnionReq& request) {
  const auto offer = player.Table<config::UnionShop>().Find(request.sid);
  // A sid that the union shop doesn't list is refused, as is a count of zero or less, which would
  // otherwise make the price zero or negative.
  Require(offer && request.number > 0);
  player.Pay(player.Table<config::ResourceIds>().UnionCoinsId,
             int64_t{offer->Price} * request.number);
  player.Give(offer->GoodsId, request.number);
}

void OpenOptionalChest(Player& player, const proto::OpenOptionalChestReq& request) {
  const auto chest = TakeGoods(player, request.goodsId, request.number);
  // The hero's token gives the fragments of a hero that the player already has.
  const bool heroes = chest->Id == player.Table<config::GoodsIds>().HeroTreasureId;
  Require(chest->IndirectUseType == "optionalChest" || heroes);
  // For the hero's token, thingId is matched against the hid of the player's heroes.
  Require(!heroes || player.Find(&proto::Hero::hid, request.thingId) != nullptr);
  for (const auto& row : player.Table<config::TreasurePack>()[chest->Id]) {
    // The choice must be a row of this chest's own pack, and rows that give nothing are passed
    // over. If no row fits, the loop ends in the refusal below.
    if (row->ThingId != request.thingId || row->Number < 1) continue;
    return player.Give(row->ThingId, int64_t{row->Number} * request.number);
  }
  Refuse();
}

void SmartUse(Player& player, const proto::SmartUseResourceGoodsReq& request) {
  Require(!request.goodsInfos.empty());
  for (const auto& info : request.goodsInfos) {
    const auto goods = TakeGoods(player, info->goodsId, info->number);
    // The type is known only from the row that TakeGoods returns, so each entry is checked after
    // it is taken and before it is applied.
    Require(goods->Type == "resource");
    Apply(player, *goods, info->number);
  }
}

}  // namespace

void RegisterBag(Feature& feature) {
  feature.On(MsgId::ID_DIRECT_USE_GOODS, Use);
  feature.On(MsgId::ID_BUY_GOODS, Buy);
  feature.On(MsgId::ID_BUY_AND_DIRECT_USE_GOODS, BuyAndUse);
  feature.On(MsgId::ID_BUY_GOODS_FROM_UNION, BuyFromUnion);
  feature.On(MsgId::ID_OPEN_OPTIONAL_CHEST, OpenOptionalChest);
  feature.On(MsgId::ID_SMART_USE_RESOURCE_GOODS, SmartUse);
}

}  // namespace torvane::sandbox
