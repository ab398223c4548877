/*
 * Joins the purchase tables with the live packs in StorePacks to find a product's group or a
 * group's product, and turns table rows into reward lines. Nothing is cached, so a call sees the
 * tables and the live list as they stand.
 */
#include "rules/shop_util.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "rules/store_packs.h"

namespace torvane {
namespace ShopUtil {

std::string PurchaseGroupId(const config::Purchase& purchaseItem) {
  for (const std::string& groupId : Config::PurchaseGroupHash().Keys()) {
    const auto& rows = Config::PurchaseHashList()[groupId];
    // Matches by PurchaseKey, not by row identity, so another row with the same key counts.
    if (std::ranges::any_of(
            rows, [&](const auto& row) { return row->PurchaseKey == purchaseItem.PurchaseKey; })) {
      return groupId;
    }
  }
  return "";
}

int TokenPrice(const config::Purchase& purchaseItem) { return CeilToInt(purchaseItem.Price); }

std::string AnyPurchaseKeyInSale(std::string_view groupIds, bool fallback) {
  if (groupIds.empty()) return "";
  const auto ids = Split(groupIds, ',');
  if (const auto& packs = Inst<StorePacks>().ShopDataList) {
    // The live list's order decides, not that of `groupIds`: for "a,b" with b's pack listed first,
    // b's key is returned.
    for (const auto& pack : *packs) {
      if (std::ranges::find(ids, pack->GroupId) != ids.end()) return pack->PurchaseKey;
    }
  }
  // The whole text names one group, so a list of several never falls back.
  if (fallback) {
    const auto& rows = Config::PurchaseHashList()[groupIds];
    if (!rows.empty()) return rows[0]->PurchaseKey;
  }
  return "";
}

}  // namespace ShopUtil

namespace ShopNewCommon {

std::vector<RewardData> GetReWardData(const config::Purchase& row, bool extraDiamonds) {
  std::vector<RewardData> rewards;
  if (!row.ThingIds.empty() && !row.Numbers.empty()) {
    const auto ids = Split(row.ThingIds, ',');
    const auto numbers = Split(row.Numbers, ',');
    // Three ids with two numbers give two lines. A number that does not parse keeps its line, with
    // count 0.
    for (size_t i = 0; i < ids.size() && i < numbers.size(); ++i) {
      rewards.push_back({ids[i], ParseInt(numbers[i]).value_or(0), 0});
    }
  }
  if (!row.UnionGift.empty()) rewards.push_back({row.UnionGift, 1, 0});
  if (extraDiamonds && row.ExtraDiamond >= 1) {
    rewards.insert(rewards.begin(),
                   {Config::ResourceIds().DiamondId, row.Diamond, row.ExtraDiamond});
  }
  return rewards;
}

CastleReward MakeCastleReward(const std::string& key) {
  CastleReward reward{.requireLevel = ParseInt(key).value_or(0)};
  // The text of `key` selects the rows; only requireLevel needs it as a number.
  for (const auto& row : Config::CastleFundEventAwardHashList()[key]) {
    reward.rewardDataList.push_back({row->ThingId, row->Number, 0});
  }
  return reward;
}

}  // namespace ShopNewCommon
}  // namespace torvane
