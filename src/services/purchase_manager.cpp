#include "services/purchase_manager.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/log.h"

namespace torvane {

void PurchaseManager::Init() {
  if (std::exchange(init_, true)) return;
  std::vector<std::string> productIds;
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      if (std::ranges::find(productIds, row->PurchaseKey) == productIds.end()) {
        productIds.push_back(row->PurchaseKey);
      }
    }
  }
  Inst<platform::Store>().Initialize(std::move(productIds), {this, &PurchaseManager::OnInitialized},
                                     {this, &PurchaseManager::OnInitializeFailed});
}

void PurchaseManager::OnInitialized() { controller_ = true; }

// TODO(shop): when the store has been asked to start a purchase, report
// AnalyticsService::Tq_payIntention("initiated", key, nullopt); when it reports a failed one,
// Tq_payIntention("cancelled", product id, the reason's name); when the game server verifies one
// (code 0 or PURCHASE_ORDER_REPEATED), LogPurchase(product id, the row's Price), then
// AF_setCustomerLog(first_purchase) if the reply flags the first purchase, and Tq_pay(key, price).

void PurchaseManager::OnInitializeFailed(platform::InitializationFailureReason reason) {
  LogDebug("Billing failed to initialize!");
  switch (reason) {
    case platform::InitializationFailureReason::PurchasingUnavailable:
      return LogDebug("Billing disabled!");
    case platform::InitializationFailureReason::NoProductsAvailable:
      return LogDebug("No products available for purchase!");
    case platform::InitializationFailureReason::AppNotKnown:
      return LogError("Is your App correctly uploaded on the relevant publisher console?");
  }
}

std::string PurchaseManager::GetPriceStr(const config::Purchase* purchaseItem) {
  if (!purchaseItem) {
    LogDebug("GetPriceStr purchaseItem is null");
    return "";
  }
  return Format("${0}", purchaseItem->Price);
}

double PurchaseManager::GetQuickPrice(const config::Purchase* purchaseItem) {
  if (!purchaseItem) {
    LogDebug("GetQuickPrice purchaseItem is null");
    return 0;
  }
  return purchaseItem->Price;
}

}  // namespace torvane
