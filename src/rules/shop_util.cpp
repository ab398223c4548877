#include "rules/shop_util.h"

#include <algorithm>

namespace torvane::ShopUtil {

std::string PurchaseGroupId(const config::Purchase& purchaseItem) {
  for (const std::string& groupId : Config::PurchaseGroupHash().Keys()) {
    const auto& rows = Config::PurchaseHashList()[groupId];
    if (std::ranges::any_of(
            rows, [&](const auto& row) { return row->PurchaseKey == purchaseItem.PurchaseKey; })) {
      return groupId;
    }
  }
  return "";
}

}  // namespace torvane::ShopUtil
