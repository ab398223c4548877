/*
 * Keeps the list of live packs and chooses the two that are shown as icons. Reset must come first:
 * until then the list does not exist and added packs are dropped. The tick removes expired packs,
 * and both picks go through LivePacks, which also skips those that the tick has not reached yet.
 */
#include "rules/store_packs.h"

#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "config/tables/purchases.h"
#include "core/game_utils.h"
#include "proto/shop.h"
#include "rules/lists.h"

namespace torvane {

ShopData::ShopData(const proto::Store& store)
    : IsNew(store.isNew), PurchaseLimit(store.purchaseLimit), validForever_(store.endTime == 0) {
  // Must come first, since the lines below read the GroupId and endTime_ that it sets.
  UpdateValue(store);
  const auto& hours = Config::PurchaseGroupHash()[GroupId]->Countdown;
  oriCountDown_ = Saturate<int>(int64_t{hours.value_or(0)} * GameUtils::kSecondsPerHour);
  ShowLeftTime = endTime_ > 0 || hours.has_value();

  // The first period ends on a multiple of its length, so that every player sees the same time.
  const int64_t now = GameUtils::NowUTC();
  // With a period of 3600 and `now` at 10000, the remainder is 2800, so the period began at 7200
  // and ends at 10800. The test for 0 avoids a division by zero.
  fakeEndtime_ = now - (oriCountDown_ > 0 ? now % oriCountDown_ : 0) + oriCountDown_;
}

Ptr<ShopData> ShopData::Clone() const {
  const auto copy = MakePtr(*this);
  ++copy->fakeEndtime_;
  copy->IsNew = false;
  copy->PurchaseLimit = 0;
  return copy;
}

void ShopData::UpdateValue(const proto::Store& store) {
  GroupId = store.purchaseGroupId;
  PurchaseKey = store.purchaseKey;
  NoExtraDiamond = store.noExtraDiamond;
  endTime_ = store.endTime;
}

int ShopData::LeftTime() {
  const int64_t now = GameUtils::NowUTC();
  if (endTime_ > 0) return std::max(0, Saturate<int>(endTime_ - now));
  // The new period runs from this call, not from the old end, so a late call still gets the full
  // length.
  if (fakeEndtime_ <= now) fakeEndtime_ = now + oriCountDown_;
  return Saturate<int>(fakeEndtime_ - now);
}

void StorePacks::Reset(const Records<proto::Store>& stores) {
  // Creates the list even when `stores` is empty; without it AddItem2ShopDataList would refuse the
  // packs.
  ShopDataList.emplace();
  for (const auto& store : stores) AddItem2ShopDataList(MakePtr<ShopData>(*store), false);
}

void StorePacks::AddItem2ShopDataList(const Ptr<ShopData>& shopData, bool reorder) {
  const auto& groups = Config::PurchaseGroupHash();
  if (!ShopDataList || !groups.Contains(shopData->GroupId)) return;
  // Without `reorder` nothing matches and the pack goes to the end. With it, a pack of order 5
  // enters 9, 5, 3 just before the 3, behind its equal.
  const auto place = std::ranges::find_if(*ShopDataList, [&](const auto& pack) {
    return reorder && groups[pack->GroupId]->OrderNum < groups[shopData->GroupId]->OrderNum;
  });
  ShopDataList->insert(place, shopData);
}

void StorePacks::ShopDataListTimeTick() {
  if (!ShopDataList) return;
  std::erase_if(*ShopDataList, [](const auto& pack) {
    if (!pack->NeedRemove()) return false;
    LogDebug("=========> delete shop list PurchaseKey={0}", pack->PurchaseKey);
    return true;
  });
}

Ptr<ShopData> StorePacks::PickRecommended() {
  const auto packs = LivePacks(false);
  if (packs.empty()) return nullptr;
  const int count = static_cast<int>(packs.size());
  int index = 0;
  // A lone pack must skip the loop, which would never end once its index 0 was the last one drawn.
  if (count > 1) {
    do {
      index = Inst<Random>().Range(0, count);
    } while (index == lastShopIconIndex_);
  }
  lastShopIconIndex_ = index;
  return RecommendShopIcon = packs[index];
}

Ptr<ShopData> StorePacks::PickTriggered() {
  // Before the first list the present icon stays; afterwards, having no offer clears it.
  if (!ShopDataList) return TrigShopIcon;
  const auto offers = LivePacks(true);
  return TrigShopIcon = offers.empty() ? nullptr : offers.front();
}

std::vector<Ptr<ShopData>> StorePacks::LivePacks(bool triggered) const {
  if (!ShopDataList) return {};
  return Where(*ShopDataList, [triggered](const auto& pack) {
    const auto& group = Config::PurchaseGroupHash().Find(pack->GroupId);
    // NeedRemove may start a pack's next period even though this method is const, as the list
    // holds pointers. The comparison with `triggered` selects either the offers or everything
    // else.
    return group && !pack->NeedRemove() &&
           (group->Category == Config::PurchaseCategoryIds().TriggerOfferId) == triggered;
  });
}

}  // namespace torvane
