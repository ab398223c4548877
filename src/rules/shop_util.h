// What the store's packs are, from the tables.
//
//   const std::string group = ShopUtil::PurchaseGroupId(*purchaseItem);
//   for (const RewardData& line : ShopNewCommon::GetReWardData(*purchaseItem, extra)) ...
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/indexes.h"
#include "config/tables/purchases.h"

namespace torvane {

// One line of what a pack gives; only the diamond line has extra diamonds.
struct RewardData {
  std::string id;
  int32_t count = 0;
  int32_t extraCount = 0;
};

// The rewards of one castle level of the castle fund.
struct CastleReward {
  std::vector<RewardData> rewardDataList;
  int32_t requireLevel = 0;
  bool claimed = false;
};

namespace ShopUtil {

// The first `PurchaseGroup`, in the table's order, that sells the row's store product; empty if
// none does.
std::string PurchaseGroupId(const config::Purchase& purchaseItem);
// The key of the first live pack of one of the comma-separated groups; with `fallback`, the first
// configured product of the group when none is live. Empty when there is nothing to open.
std::string AnyPurchaseKeyInSale(std::string_view groupIds, bool fallback = false);
// The purchase tokens that pay for the pack. A token pays one dollar and is never split, so a pack
// of $0.99 takes one and one of $4.99 five; this is what the buy buttons quote and the server
// takes.
int TokenPrice(const config::Purchase& purchaseItem);

}  // namespace ShopUtil

namespace ShopNewCommon {

// The pack's things, then its alliance gift; with `extraDiamonds` and extra diamonds to give, the
// diamond line first.
std::vector<RewardData> GetReWardData(const config::Purchase& row, bool extraDiamonds);
// The castle fund's rewards at the castle level that `key` names.
CastleReward MakeCastleReward(const std::string& key);

}  // namespace ShopNewCommon

}  // namespace torvane
