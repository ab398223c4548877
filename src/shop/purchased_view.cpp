/*
 * Turns a purchase's bag into a reward screen. SetData reads the config row and flags from the
 * bag, shows the row's diamonds apart, and lists the things from the custom cart or from the row's
 * own columns. It leaves purchasedItem and diyPurchase behind for OnClose, which uses them to
 * decide whether the shop opens again.
 */
#include "shop/purchased_view.h"

#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "core/game_utils.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "shop/check_chest_view.h"
#include "shop/param_keys.h"
#include "ui/param_keys.h"
#include "ui/ui_uitls.h"
#include "ui/views.h"
#include "ui/widgets/thing_info_pop.h"

namespace torvane::shop {

void PurchasedView::SetData() {
  purchasedItem = ViewParam.Get(kPurchaseItem);
  if (!purchasedItem) return;
  const bool extra = ViewParam.Get(kGiveExtraDiamond);
  // The view may be filled more than once, so the last purchase's custom pack must not linger;
  // OnClose would then skip the shop.
  diyPurchase = nullptr;
  for (const auto& diy : Data::DiyPurchases()) {
    if (diy->purchaseKey == purchasedItem->PurchaseKey) {
      diyPurchase = diy;
      break;
    }
  }
  const auto& ids = Config::ResourceIds();
  const bool gold = Config::Constants().PurchaseGiveGoldDiamond == 1;
  UI->diamond.SetIcon(
      UIUitls::IconPath("BasicResources", (gold ? ids.GoldDiamondId : ids.DiamondId) + "_l"));
  UI->diamondCount.SetText(GameUtils::FormatThousandNumber(purchasedItem->Diamond));

  std::vector<IDAndValue> things;
  if (diyPurchase) {
    // A custom pack takes its things from the bag, which recorded the cart when the verification
    // was sent.
    things = ViewParam.Get(kDiyPurchaseThings);
  } else if (!purchasedItem->ThingIds.empty() && !purchasedItem->Numbers.empty()) {
    const auto tids = Split(purchasedItem->ThingIds, ',');
    const auto numbers = Split(purchasedItem->Numbers, ',');
    // The two columns pair by position and the shorter one ends the list: three ids with two
    // numbers give two things. A number that does not parse shows as 0.
    for (size_t i = 0; i < tids.size() && i < numbers.size(); ++i) {
      things.push_back({tids[i], ParseInt(numbers[i]).value_or(0)});
    }
  }
  if (!purchasedItem->UnionGift.empty()) things.push_back({purchasedItem->UnionGift, 1});
  if (extra && purchasedItem->ExtraDiamond > 0) {
    // Put in front so that the extra diamonds lead the list, ahead of the union gift appended
    // above.
    things.insert(things.begin(), {ids.DiamondId, purchasedItem->ExtraDiamond});
  }
  UI->rewardList.Show<UIRewardItem>(this, things, [](UIRewardItem& cell, const IDAndValue& thing) {
    cell.SetData(thing.tid, thing.count, /*window=*/true, /*isTreasurePack=*/false);
  });
  UI->diamond.onClick.Set(this,
                          [this] { ShowThingInfo(UI->diamond, Config::ResourceIds().DiamondId); });
}

void PurchasedView::OnClose() {
  // A custom pack, or one whose key is in marketPurchaseKey, does not lead back to the shop.
  if (!purchasedItem || diyPurchase) return;
  const auto& shown = Inst<LocalCache>().marketPurchaseKey;
  if (std::ranges::find(shown, purchasedItem->PurchaseKey) != shown.end()) return;
  OpenFull(ViewId::ShopNewView, {{kPurchaseKey, purchasedItem->PurchaseKey}, {kJump, true}});
}

}  // namespace torvane::shop
