/*
 * Works out how much of a thing the player lacks, sorts the goods that would supply it into owned
 * ones and shop offers, and opens the dialog that fits. Both entry points build a Shortage, whose
 * constructor does all the sorting, and then only read it. They differ in what they count: the
 * first takes owned items and offers together, the second offers alone.
 */
#include "ui/quick_buy.h"

#include "base/numbers.h"
#include "config/tables/items.h"
#include "data/data.h"
#include "rules/bag_common.h"
#include "rules/things.h"
#include "ui/param_keys.h"
#include "ui/views.h"

namespace torvane {
namespace {

// How much of the lacking thing one item gives.
int64_t AmountPerItem(const config::Goods& goods) {
  // A missing, zero or negative effect counts as 1, so the result is at least 1 and can be divided
  // by.
  const int effect = goods.EffectValue.value_or(0);
  return goods.DirectUseType == "thing" && effect > 0 ? effect : 1;
}

// What is lacking, and the ways to get it.
struct Shortage {
  Shortage(const std::string& thingId, int64_t needNumber, BackgroundOption background)
      : thingId(thingId), needNumber(needNumber), background(background) {
    for (const std::string& gid : sameGoods) {
      hasJewelryChest |= Config::GoodsHash()[gid]->IndirectUseType == "jewelryChest";
      Consider(gid);
    }
    // With no goods of the same effect, the id is itself taken for a gid.
    if (sameGoods.empty()) Consider(thingId);
  }

  // An owned item that can be used directly hides its own offers. Otherwise each offer is a way of
  // its own, so one item sold in two offers gives two.
  void Consider(const std::string& gid) {
    if (BagCommon::GoodsIsDirectUse(gid) && UICommon::GetGoodsOwnCount(gid) > 0) {
      owned.push_back(gid);
    } else {
      for (std::string& sid : BagCommon::GoodsSellingSids(gid)) offers.push_back(std::move(sid));
    }
  }

  int Count(int64_t amountEach) const { return Saturate<int>(SafeDiv(shortfall, amountEach)); }

  void Open(ViewId view, Params params) const {
    if (background != BackgroundOption::DIAMOND) params.Set(kBackgroundOption, background);
    OpenWindow(view, params);
  }

  void OpenBatchUse(const std::string& gid) const {
    OpenWindow(ViewId::BatchUseView,
               {{kGoodsId, Data::GoodsByGid(gid)->id},
                {kDemand, shortfall > 0},
                {kNeedGoodsNumber, Count(AmountPerItem(*Config::GoodsHash()[gid]))}});
  }

  // With a shortfall of 3000, an item that gives 500 and an offer of 3 items, one purchase covers
  // 1500 and the dialog gets a count of 2. Without direct use an item counts as 1, whatever its
  // effect.
  void OpenOffer(const std::string& sid, bool mayUse, int maxLimit) const {
    const auto offer = Config::ShopHash()[sid];
    const bool directUse = mayUse && BagCommon::GoodsIsDirectUse(offer->GoodsId);
    const int64_t perItem = directUse ? AmountPerItem(*Config::GoodsHash()[offer->GoodsId]) : 1;
    Open(ViewId::BuyGoodsView, {{kSid, sid},
                                {kNeedGoodsNumber, Count(perItem * offer->Number)},
                                {kDirectUse, directUse},
                                {kMaxLimit, maxLimit}});
  }

  void OpenList(Params params) const {
    params.Set(kNeedNumber, needNumber);
    if (sameGoods.empty()) {
      params.Set(kTargetGid, thingId);
    } else {
      params.Set(kEffectHashId, thingId);
      params.Set(kSameGoodss, sameGoods);
    }
    Open(ViewId::QuickBuyView, params);
  }

  // The order of these fields matters: `shortfall` and `sameGoods` are initialized from those
  // above them.
  const std::string thingId;
  const int64_t needNumber;
  const BackgroundOption background;
  const int64_t shortfall = std::max<int64_t>(0, needNumber - UICommon::GetThingOwnNumber(thingId));
  const std::vector<std::string> sameGoods = BagCommon::GoodsSameEffectHash(thingId);
  std::vector<std::string> owned, offers;
  // Only the list can point to the map, where these are found.
  bool hasJewelryChest = false;
};

}  // namespace

void UICommon::OpenQuickBuyView(const std::string& thingId, int64_t needNumber,
                                BackgroundOption background, int maxLimit) {
  const Shortage shortage(thingId, needNumber, background);
  if (shortage.hasJewelryChest || shortage.owned.size() + shortage.offers.size() != 1) {
    return shortage.OpenList({});
  }
  if (!shortage.owned.empty()) return shortage.OpenBatchUse(shortage.owned.front());
  shortage.OpenOffer(shortage.offers.front(), /*mayUse=*/true, maxLimit);
}

void UICommon::OpenQuickBuyOnlyView(const std::string& thingId, int64_t needNumber,
                                    BackgroundOption background, int maxLimit) {
  const Shortage shortage(thingId, needNumber, background);
  // Owned items do not count here: one alone leaves no offer and leads to the list.
  if (shortage.hasJewelryChest || shortage.offers.size() != 1) {
    return shortage.OpenList({{kIsBuyOnly, true}});
  }
  shortage.OpenOffer(shortage.offers.front(), /*mayUse=*/false, maxLimit);
}

}  // namespace torvane
