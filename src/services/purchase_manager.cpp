/*
 * Registers the product ids of the purchase table with the platform's store and turns every paid
 * pack into one PURCHARSE_CALLBACK command. A store payment runs from Purchase through the store
 * to ProcessPurchase, while a token payment goes from Purchase through PurchaseByPass and never
 * touches the store. Init has to run before anything can be bought at the store, because the
 * callbacks handed over there are what raise controller_ and deliver the outcome. Failures end in
 * a message through the PurchaseTeller, if there is one.
 */
#include "services/purchase_manager.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/log.h"
#include "config/tables/items.h"
#include "core/controller_manager.h"
#include "rules/shop_util.h"
#include "rules/things.h"
#include "services/analytics_service.h"

namespace torvane {
namespace {

// Without a PurchaseTeller the message is dropped and the caller goes on as usual.
void Tell(MessageKey key) {
  if (const auto teller = Find<PurchaseTeller>()) teller->Tell(key);
}

void TellPlain(const std::string& text) {
  if (const auto teller = Find<PurchaseTeller>()) teller->TellPlain(text);
}

}  // namespace

void PurchaseManager::Init() {
  // The exchange sets the flag and tests its former value in one step. The flag tells only that
  // Init has been called; whether the store can sell is in controller_.
  if (std::exchange(init_, true)) return;
  std::vector<std::string> productIds;
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      // Several rows may share one PurchaseKey, and the store gets each id once, in order of first
      // appearance: rows with the keys a, b, a register a and b.
      if (std::ranges::find(productIds, row->PurchaseKey) == productIds.end()) {
        productIds.push_back(row->PurchaseKey);
      }
    }
  }
  Inst<platform::Store>().Initialize(
      std::move(productIds), {this, &PurchaseManager::OnInitialized},
      {this, &PurchaseManager::OnInitializeFailed},
      {{this, &PurchaseManager::ProcessPurchase}, {this, &PurchaseManager::OnPurchaseFailed}});
}

void PurchaseManager::OnInitialized() { controller_ = true; }

// Only logs. controller_ stays false, so Purchase keeps answering Purchase_unavailable for
// whatever the tokens do not cover.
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

void PurchaseManager::Purchase(const Ptr<const config::Purchase>& purchaseItem) {
  if (!purchaseItem) return;
  // Holding exactly the price is enough: a pack of 5 tokens is paid with 5 held, while with 4 it
  // goes on to the store.
  const int tokens = UICommon::GetGoodsOwnCount(Config::GoodsIds().PurchaseTokenId);
  // Tokens come first, so they pay also while the store is not ready.
  if (ShopUtil::TokenPrice(*purchaseItem) <= tokens) return PurchaseByPass(purchaseItem);
  if (!controller_) return Tell(MessageKey::Purchase_unavailable);
  // The outcome does not come back from this call but later, through ProcessPurchase or
  // OnPurchaseFailed.
  Inst<platform::Store>().InitiatePurchase(purchaseItem->PurchaseKey);
  Inst<AnalyticsService>().Tq_payIntention("initiated", purchaseItem->PurchaseKey, std::nullopt);
}

// Relies on Purchase having turned null away. The bag has no kProduct, and the count of tokens is
// not changed here.
void PurchaseManager::PurchaseByPass(const Ptr<const config::Purchase>& purchaseItem) {
  Params bag{{purchase_bag::kReceipt, std::string(kTokenReceipt)},
             {purchase_bag::kPurchaseKey, purchaseItem->PurchaseKey},
             {purchase_bag::kPurchaseItem, purchaseItem},
             {purchase_bag::kIsByPass, true}};
  SendCommand(CommandType::PURCHARSE_CALLBACK, bag);
}

Ptr<const config::Purchase> PurchaseManager::FindPurchase(std::string_view productId) {
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      if (row->PurchaseKey == productId) return row;
    }
  }
  return nullptr;
}

void PurchaseManager::ProcessPurchase(const platform::Product& product) {
  Params bag{{purchase_bag::kProduct, product},
             {purchase_bag::kReceipt, product.receipt},
             {purchase_bag::kPurchaseKey, product.id}};
  // A paid product is passed on even when no row sells it. The bag then lacks kPurchaseItem, so a
  // reader has to test for it.
  if (const auto row = FindPurchase(product.id)) bag.Set(purchase_bag::kPurchaseItem, row);
  SendCommand(CommandType::PURCHARSE_CALLBACK, bag);
  // The purchase stays pending at the store until the game server has answered.
}

void PurchaseManager::CompletePurchase(const platform::Product* product) {
  // A null product, as with a payment that had none, leaves the store alone, and so does a call
  // before the store is ready.
  if (!product || !controller_) return;
  Inst<platform::Store>().ConfirmPendingPurchase(*product);
}

void PurchaseManager::OnPurchaseFailed(const platform::Product& product,
                                       platform::PurchaseFailureReason reason) {
  // Every failure is recorded as "cancelled", not just the player's own cancelling; the reason's
  // name tells them apart.
  Inst<AnalyticsService>().Tq_payIntention("cancelled", product.id, platform::ReasonName(reason));
  using enum platform::PurchaseFailureReason;
  switch (reason) {
    case PurchasingUnavailable:
      return Tell(MessageKey::Purchase_unavailable);
    case ExistingPurchasePending:
    case DuplicateTransaction:
      return TellPlain("ExistingPurchasePending Please Waiting!");
    case ProductUnavailable:
      return Tell(MessageKey::Purchase_product);
    case SignatureInvalid:
      return Tell(MessageKey::Purchase_signature);
    case UserCancelled:
      return Tell(MessageKey::Purchase_userCancel);
    case PaymentDeclined:
      return Tell(MessageKey::Purchase_decline);
    case Unknown:
      return Tell(MessageKey::Purchase_unknow);
  }
}

std::string PurchaseManager::GetPriceStr(const config::Purchase* purchaseItem) {
  if (!purchaseItem) {
    LogDebug("GetPriceStr purchaseItem is null");
    return "";
  }
  return Format("${0}", purchaseItem->Price);
}

// Null gives 0, which a caller cannot tell from a pack that costs nothing.
double PurchaseManager::GetQuickPrice(const config::Purchase* purchaseItem) {
  if (!purchaseItem) {
    LogDebug("GetQuickPrice purchaseItem is null");
    return 0;
  }
  return purchaseItem->Price;
}

}  // namespace torvane
