/*
 * Starts the platform store with the product keys of the purchase table and formats prices from
 * that table. The store answers Init through OnInitialized or OnInitializeFailed, and only success
 * sets controller_.
 */
#include "ui/purchase_manager.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/log.h"

namespace torvane {

void PurchaseManager::Init() {
  // Set on the first call, whatever comes of it: a failed start does not clear it, so calling Init
  // again does not retry.
  if (std::exchange(init_, true)) return;
  std::vector<std::string> productIds;
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      // Several rows may share a key; the store gets each key once, in the order of first
      // appearance.
      if (std::ranges::find(productIds, row->PurchaseKey) == productIds.end()) {
        productIds.push_back(row->PurchaseKey);
      }
    }
  }
  Inst<platform::Store>().Initialize(std::move(productIds), {this, &PurchaseManager::OnInitialized},
                                     {this, &PurchaseManager::OnInitializeFailed});
}

void PurchaseManager::OnInitialized() { controller_ = true; }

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
  // The price comes from the table, not the store, always with a dollar sign.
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
