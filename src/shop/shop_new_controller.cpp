/*
 * Turns three shop commands into server requests and shows the same claim tip when their callbacks
 * run. Nothing is kept between request and reply: the callbacks take no reply data and change no
 * player records themselves.
 */
#include "shop/shop_new_controller.h"

#include "core/locale.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/shop.h"
#include "shop/shop_new_view.h"
#include "ui/dialogs/exchange_diamond_view.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

// Shared by all three requests, so a change to this text or icon shows for depot awards, free
// offers and exchanges alike.
void ClaimedTip() { PlainTips(LocaleText(LocaleKey::Quest_claimSucc), TIPSICON::REWARD); }

}  // namespace

void ShopNewController::Register() {
  RegisterCommand(CommandType::GET_SUPPLY_DEPOT_AWARD, &ShopNewController::GetSupplyDepotAwardFunc);
  RegisterCommand(CommandType::GET_DAILY_FREE_OFFER, &ShopNewController::GetDailyFreeOfferFunc);
  RegisterCommand(CommandType::EXCHANGE_DIAMOND, &ShopNewController::ExchangeDiamond);
}

void ShopNewController::GetSupplyDepotAwardFunc(const Params& params) {
  HandleProcess<proto::CommonResp>(
      MsgId::ID_GET_SUPPLY_DEPOT_AWARD,
      proto::GetSupplyDepotAwardReq{.supplyDepotId = params.Get(kSupplyDepotId)}, &ClaimedTip);
}

void ShopNewController::GetDailyFreeOfferFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_GET_DAILY_FREE_OFFER, proto::GetDailyFreeOfferReq{},
                                   &ClaimedTip);
}

void ShopNewController::ExchangeDiamond(const Params& params) {
  HandleProcess<proto::CommonResp>(MsgId::ID_EXCHANGE_GOLD_DIAMOND,
                                   proto::ExchangeGoldDiamondReq{.number = params.Get(kNumber)},
                                   [] {
                                     ClaimedTip();
                                     // The dialog is looked up when the callback runs, not when
                                     // the request is sent, as the player may have closed it in
                                     // between; the tip above shows either way.
                                     if (const auto view = GetOpenedView<ExchangeDiamondView>();
                                         view && view->IsViewAvailable()) {
                                       view->OnExchangeSuccess();
                                     }
                                   });
}

}  // namespace torvane
