// Gold diamonds for diamonds, at the gold diamond's rate.
#include "base/numbers.h"
#include "config/tables/items.h"
#include "proto/shop.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {

void RegisterDiamondExchange(Feature& feature) {
  feature.On(MsgId::ID_EXCHANGE_GOLD_DIAMOND, [](Player& player,
                                                 const proto::ExchangeGoldDiamondReq& request) {
    Require(request.number > 0);
    const auto& ids = player.Table<config::ResourceIds>();
    const float rate = player.Table<config::Resource>()[ids.GoldDiamondId]->Exchange;
    Require(rate > 0);
    // Below 1, one gold diamond is worth several diamonds.
    const int64_t diamonds = rate < 1 ? int64_t{request.number} * RoundToInt(1 / rate)
                                      : SafeDiv(int64_t{request.number}, int64_t{RoundToInt(rate)});
    Require(diamonds > 0);
    player.Pay(ids.GoldDiamondId, request.number);
    player.Give(ids.DiamondId, diamonds);
  });
}

}  // namespace torvane::sandbox
