/*
 * Turns one shop offer into a slider of counts, a price label that follows it and the command that
 * buys. BeforeData reads the caller's bag, SetData looks the offer up and works out maxNumber_,
 * and UpdateBuyNumber, the slider's callback, copies the slider into buyNumber_. Buy and BuyAndUse
 * send that member without asking the slider again, so it must be up to date before either runs.
 */
#include "ui/dialogs/buy_goods_view.h"

#include <algorithm>

#include "base/numbers.h"
#include "config/tables/items.h"
#include "config/tables/unions.h"
#include "core/controller_manager.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "rules/bag_common.h"
#include "ui/cost_confirm.h"
#include "ui/param_keys.h"

namespace torvane {
namespace {

int OwnedOf(const std::string& gid) {
  const auto stack = Data::GoodsByGid(gid);
  return stack ? stack->number : 0;
}

// How many whole purchases the balance pays for: 250 held at a price of 100 gives 2. The division
// runs in 64 bits and is narrowed to int only at the end.
int Affordable(int64_t held, int price) { return Saturate<int>(SafeDiv(held, int64_t{price})); }

}  // namespace

void BuyGoodsView::BeforeData() {
  sid_ = ViewParam.Get(kSid);
  shopType_ = ViewParam.Get(kShopType);
  // Only "unionShop" leads to the union table; any other type, this default included, is looked up
  // in ShopHash.
  if (shopType_.empty()) shopType_ = "diamondShop";
  isDirectUse_ = ViewParam.Get(kDirectUse);
  buyAndUse_ = ViewParam.Get(kBuyAndUse);
  maxLimit_ = ViewParam.Get(kMaxLimit);
  needGoodsNumber_ = ViewParam.Get(kNeedGoodsNumber);
  if (ViewParam.Contains(kBackgroundOption)) {
    backgroundOption_ = static_cast<BackgroundOption>(ViewParam.Get(kBackgroundOption));
  }
  UI->directUseControl.SelectIndex(buyAndUse_ || isDirectUse_ ? 1 : 0);
}

void BuyGoodsView::Handle() {
  UI->buyButton.onClick.Set(this, &BuyGoodsView::Buy);
  UI->buyUseButton.onClick.Set(this, &BuyGoodsView::BuyAndUse);
}

void BuyGoodsView::SetData() {
  const auto& ids = Config::ResourceIds();
  const auto user = Data::User();
  const int64_t diamonds = user ? user->diamond : 0;
  maxNumber_ = 0;
  if (!IsUnionShop()) {
    if (const auto offer = Config::ShopHash().Find(sid_)) {
      gid_ = offer->GoodsId;
      const bool golden = offer->ResourceId == ids.GoldDiamondId;
      // The maximum is taken from the balance that the offer's resource names, and without a user
      // that balance is 0.
      maxNumber_ = Affordable(golden ? (user ? user->goldDiamond : 0) : diamonds, offer->Price);
      if (BagCommon::GoodsShopIsLimitBuy(sid_) && BagCommon::GoodsShopLimitTimes(sid_) > 0) {
        maxNumber_ = std::min(BagCommon::GoodsShopLimitTimes(sid_), maxNumber_);
      }
      UI->currencyIcon.InitWithRid(ids.DiamondId);
      UI->currencyNumberLabel.SetText(GameUtils::FormatThousandNumber(diamonds));
      UI->goodsIcon.InitWithGid(gid_);
      const std::string& name = Config::GoodsHash()[gid_]->Name;
      UI->goodsName.SetText(offer->Number > 1 ? name + " x" + std::to_string(offer->Number) : name);
      UI->ownLabel.SetText(GameUtils::FormatThousandNumber(OwnedOf(gid_)));
      // The total depends on the slider, which is set up further down, so 0 goes in here and
      // UpdateBuyNumber writes the label.
      UI->buyButton.SetPrice(0, offer->ResourceId);
      UI->buyUseButton.SetPrice(0, offer->ResourceId);
    }
  } else if (const auto offer = Config::UnionShopHash().Find(sid_)) {
    gid_ = offer->GoodsId;
    const auto resource = Data::UserResource();
    const int64_t coins = resource ? resource->unionCoins : 0;
    maxNumber_ = Affordable(coins, offer->Price);
    UI->currencyIcon.InitWithRid(ids.UnionCoinsId);
    UI->currencyNumberLabel.SetText(GameUtils::FormatThousandNumber(coins));
    UI->buyButton.SetPrice(0, ids.UnionCoinsId);
    UI->goodsIcon.InitWithGid(gid_);
    UI->goodsName.SetText(Config::GoodsHash()[gid_]->Name);
    UI->ownLabel.SetText(GameUtils::FormatThousandNumber(OwnedOf(gid_)));
  }
  // The slider starts at 1, so even a player who can't pay for one gets a maximum of 1. The
  // caller's limit is applied after that and counts only above 0: with 7 affordable and a limit of
  // 5, the maximum is 5.
  maxNumber_ = std::max(1, maxNumber_);
  if (maxLimit_ > 0) maxNumber_ = std::min(maxLimit_, maxNumber_);
  // A wanted number above the maximum is cut down to it, and a missing one becomes 1: with 8
  // wanted and a maximum of 5, the slider starts at 5.
  const int preset =
      needGoodsNumber_ >= 1 ? Saturate<int>(std::min<int64_t>(maxNumber_, needGoodsNumber_)) : 1;
  UI->numberSlider.Init(maxNumber_, 1, preset, {this, &BuyGoodsView::UpdateBuyNumber}, false, 40);
  UpdateBuyNumber();
}

void BuyGoodsView::UpdateBuyNumber() {
  buyNumber_ = UI->numberSlider.Number();
  auto& former = UI->buyButton.GetChild("oriGp");
  if (IsUnionShop()) {
    const auto offer = Config::UnionShopHash()[sid_];
    // Widened before multiplying, because the product can leave the range of int: 50000 at a price
    // of 50000 is 2.5 billion.
    UI->buyButton.label.SetText(GameUtils::FormatNumber(int64_t{buyNumber_} * offer->Price));
    return former.SetVisible(false);
  }
  const auto offer = Config::ShopHash()[sid_];
  if (UI->directUseControl.SelectedIndex() == 1) {
    return UI->buyUseButton.label.SetText(
        GameUtils::FormatThousandNumber(int64_t{buyNumber_} * offer->Price));
  }
  UI->buyButton.label.SetText(GameUtils::FormatNumber(int64_t{buyNumber_} * offer->Price));
  former.SetVisible(offer->Price < offer->OriPrice);
  if (offer->Price < offer->OriPrice) {
    UI->buyButton.GetChild("oriLabel")
        .SetText(GameUtils::FormatNumber(int64_t{buyNumber_} * offer->OriPrice));
  }
}

void BuyGoodsView::Buy() {
  SendCommand(IsUnionShop() ? CommandType::BUY_GOODS_FROM_UNION : CommandType::BUY_GOODS,
              {{kSid, sid_}, {kNumber, buyNumber_}});
}

void BuyGoodsView::BuyAndUse() {
  if (!buyAndUse_) {
    return SendCommand(CommandType::BUY_AND_DIRECT_USE_GOODS,
                       {{kSid, sid_}, {kNumber, buyNumber_}});
  }
  const auto offer = Config::ShopHash()[sid_];
  // The feature commands below are sent only once the whole total has passed this check.
  if (!UICommon::CheckDiamonds(int64_t{offer->Price} * buyNumber_, offer->ResourceId)) return;
  Params params = ViewParam;
  // The count travels under a key that depends on the feature: kAcceleratedNumber for the
  // speed-up, kBuyAndUseNumber for the ten calls. The other two send the caller's bag as it came.
  switch (ViewParam.Get(kBuyAndUseType)) {
    case BuyAndUseType::SPEEDUP_IDENTIFY:
      params.Set(kAcceleratedNumber, buyNumber_);
      return SendCommand(CommandType::SPEED_UP_BARBARIAN_GOODS, params);
    case BuyAndUseType::NORMAL_CALL_HERO:
      return SendCommand(CommandType::NORMAL_CALL_HERO, params);
    case BuyAndUseType::ADVANCE_CALL_HERO:
      return SendCommand(CommandType::ADVANCE_CALL_HERO, params);
    case BuyAndUseType::TEN_ADVANCE_CALL_HERO:
      params.Set(kBuyAndUseNumber, buyNumber_);
      return SendCommand(CommandType::TEN_ADVANCE_CALL_HERO, params);
  }
}

}  // namespace torvane
