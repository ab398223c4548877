// What the store's packs are, from the tables.
//
//   const std::string group = ShopUtil::PurchaseGroupId(*purchaseItem);
#pragma once

#include <string>

#include "config/tables/purchases.h"

namespace torvane::ShopUtil {

// The first `PurchaseGroup`, in the table's order, that sells the row's store product; empty if
// none does.
std::string PurchaseGroupId(const config::Purchase& purchaseItem);

}  // namespace torvane::ShopUtil
