/*
 * Registers a handler for each market command and turns the command into a request message. The
 * refresh, lock and buy handlers first look at the local slots, and the buy and diamond paths also
 * check what the player can pay, so a hopeless request ends in a tip or an error code. Replies
 * carry nothing that is used here: the callbacks are empty, or play a sound. AdvanceRefreshPrice
 * is shared with the view, so the price on the button and the price checked here come from one
 * formula.
 */
#include "shop/market_controller.h"

#include <algorithm>

#include "config/tables/constants.h"
#include "core/locale.h"
#include "proto/common.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/shop.h"
#include "rules/things.h"
#include "shop/param_keys.h"
#include "ui/connection.h"
#include "ui/cost_confirm.h"
#include "ui/tips.h"

namespace torvane {
namespace {

// A refresh keeps the locked slots; it is worth sending while one slot is sold or unlocked.
template <class Slots>
bool AnyRefreshable(const Slots& slots) {
  // A slot that is both sold and locked still counts. With no slots at all the result is false, so
  // an empty market gets the all-locked tip and no request.
  return std::ranges::any_of(slots, [](const auto& slot) { return slot->sold || !slot->lock; });
}

void AllLockedTip() { PlainTips(MessageText(MessageKey::Market_allLocked), TIPSICON::ALERT); }

// SUCCESS when there is no price or the player can pay it.
RetCode CheckPrice(const std::string& thingId, int64_t number) {
  // An empty id passes whatever the number is, without asking CheckThings.
  return thingId.empty() ? RetCode::SUCCESS : UICommon::CheckThings(thingId, number);
}

}  // namespace

void MarketController::Register() {
  RegisterCommand(CommandType::INIT_MARKET, &MarketController::InitMarketFunc);
  RegisterCommand(CommandType::REFRESH_MARKET, &MarketController::RefreshMarketFunc);
  RegisterCommand(CommandType::LOCK_MARKET_THING, &MarketController::LockMarketThingFunc);
  RegisterCommand(CommandType::BUY_MARKET_THING, &MarketController::BuyMarketThingFunc);
  // The view sends the command under this same spelling, so a rename has to cover both.
  RegisterCommand(CommandType::INIT_ADCANCE_MARKET, &MarketController::InitAdvanceMarketFunc);
  RegisterCommand(CommandType::REFRESH_ADVANCE_MARKET, &MarketController::RefreshAdvanceMarketFunc);
  RegisterCommand(CommandType::LOCK_ADVANCE_MARKET_THING,
                  &MarketController::LockAdvanceMarketThingFunc);
  RegisterCommand(CommandType::BUY_ADVANCE_MARKET_THING,
                  &MarketController::BuyAdvanceMarketThingFunc);
}

// The first AdvMktRefreshInitialDiamondTimes refreshes cost the base price, and each later one
// adds one more step. With a base of 50, 3 initial times and a step of 10, the third costs 50, the
// fourth 60 and the fifth 70.
int64_t MarketController::AdvanceRefreshPrice() {
  const auto& constants = Config::Constants();
  const int64_t next = int64_t{Data::MarketRefreshLog()->advanceRefreshTimes} + 1;
  const int64_t base = constants.RefreshAdvanceMarketDiamond;
  if (next <= constants.AdvMktRefreshInitialDiamondTimes) return base;
  return base + int64_t{constants.AdvMktRefreshAddDiamond} *
                    (next - constants.AdvMktRefreshInitialDiamondTimes);
}

void MarketController::InitMarketFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_INIT_MARKET, proto::InitMarketReq{}, [] {});
}

void MarketController::InitAdvanceMarketFunc() {
  HandleProcess<proto::CommonResp>(MsgId::ID_INIT_ADVANCE_MARKET, proto::InitAdvanceMarketReq{},
                                   [] {});
}

void MarketController::RefreshMarketFunc() {
  if (!AnyRefreshable(Data::Markets())) return AllLockedTip();
  HandleProcess<proto::CommonResp>(MsgId::ID_REFRESH_MARKET, proto::RefreshMarketReq{}, [] {});
}

void MarketController::RefreshAdvanceMarketFunc(const Params& params) {
  if (!AnyRefreshable(Data::AdvanceMarkets())) return AllLockedTip();
  // The caller decides between free and paid; the cool-down is not looked at here.
  const bool useDiamond = params.Get(kUseDiamond);
  // The flag is captured by value because the confirmation may run this after the method has
  // returned.
  const auto send = [this, useDiamond] {
    HandleProcess<proto::CommonResp>(MsgId::ID_REFRESH_ADVANCE_MARKET,
                                     proto::RefreshAdvanceMarketReq{.useDiamond = useDiamond},
                                     [] {});
  };
  // A free refresh skips the limit, the price and the confirmation.
  if (!useDiamond) return send();
  // The count is of refreshes already made: with a limit of 20, the twentieth passes at 19 and the
  // next is refused at 20.
  if (Data::MarketRefreshLog()->advanceRefreshTimes >= Config::Constants().AdvMktRefreshMaxTimes) {
    return PlainTips(MessageText(MessageKey::Market_diamondRefreshTimesMax), TIPSICON::ALERT);
  }
  const int64_t price = AdvanceRefreshPrice();
  if (Data::User()->diamond < price) return ReportNetError(RetCode::DIAMOND_SHORTAGE);
  UICommon::CheckCostConfirm(CostConfirmType::DEFAULT, static_cast<double>(price),
                             Action{this, send}, "");
}

void MarketController::LockMarketThingFunc(const Params& params) {
  // The id is looked up again at the time of the command, so one that is no longer in the data
  // sends nothing. The lock parameter is the wanted state, not a toggle.
  const auto slot = Data::MarketById(params.Get(kMarketId));
  if (!slot) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_MARKET_THING,
      proto::LockMarketThingReq{.marketId = slot->id, .lock = params.Get(kMarketLock)}, [] {});
}

void MarketController::LockAdvanceMarketThingFunc(const Params& params) {
  const auto slot = Data::AdvanceMarketById(params.Get(kMarketId));
  if (!slot) return LogDebug("error");
  HandleProcess<proto::CommonResp>(
      MsgId::ID_LOCK_ADVANCE_MARKET_THING,
      proto::LockAdvanceMarketThingReq{.marketId = slot->id, .lock = params.Get(kMarketLock)},
      [] {});
}

void MarketController::BuyMarketThingFunc(const Params& params) {
  const auto slot = Data::MarketById(params.Get(kMarketId));
  if (!slot) return LogDebug("error");
  if (const RetCode code = CheckPrice(slot->needResourceId, slot->needResourceNumber);
      code != RetCode::SUCCESS) {
    return ReportNetError(code);
  }
  // The sound waits for the request's callback and does not play at the click.
  HandleProcess<proto::CommonResp>(MsgId::ID_BUY_MARKET_THING,
                                   proto::BuyMarketThingReq{.marketId = slot->id},
                                   [] { MusicUtils::PlaySound("exchange_things"); });
}

void MarketController::BuyAdvanceMarketThingFunc(const Params& params) {
  const auto slot = Data::AdvanceMarketById(params.Get(kMarketId));
  if (!slot) return LogDebug("error");
  // The same check as for the normal market, but these slots name their price in needThingId and
  // needThingNumber.
  if (const RetCode code = CheckPrice(slot->needThingId, slot->needThingNumber);
      code != RetCode::SUCCESS) {
    return ReportNetError(code);
  }
  HandleProcess<proto::CommonResp>(MsgId::ID_BUY_ADVANCE_MARKET_THING,
                                   proto::BuyAdvanceMarketThingReq{.marketId = slot->id},
                                   [] { MusicUtils::PlaySound("exchange_things"); });
}

}  // namespace torvane
