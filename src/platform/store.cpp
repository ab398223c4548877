/*
 * Plays a store whose record of paid purchases is a JSON file, read afresh and rewritten whole at
 * each change, with no copy in memory. Initialize makes the store ready and reports what the file
 * still holds; InitiatePurchase takes a scripted outcome and, if paid, adds to the file;
 * ConfirmPendingPurchase takes the entry out. Listeners are called directly, before these methods
 * return, so state is brought up to date before each call.
 */
#include "platform/store.h"

#include <algorithm>

#include "base/files.h"
#include "base/json.h"
#include "base/random.h"
#include "engine/device.h"

namespace torvane::platform {
namespace {

// The stand-in's receipts name it, so that a server can tell them from a phone store's.
constexpr std::string_view kStoreName = "DesktopStore";

Path KeptFile() { return engine::Device::DataFolder() / "store_unconfirmed.json"; }

// Failed and cancelled purchases get a transaction id and a receipt too, since the listener is
// handed a whole Product either way.
Product MakeProduct(const std::string& productId) {
  Product product{.id = productId, .transactionId = NewGuid()};
  product.receipt = Json(Json::Object{{"Store", kStoreName},
                                      {"TransactionID", product.transactionId},
                                      {"Payload", productId}})
                        .Dump();
  return product;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new reason is not named here.
std::string_view ReasonName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable:
      return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending:
      return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid:
      return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled:
      return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      break;
  }
  return "Unknown";
}

// `secondPlatform` outranks `failure`. The replay at the end walks a list already read from the
// file, so the listener may confirm a purchase during its own call.
void Store::Initialize(std::vector<std::string> consumableProductIds, const Action& onInitialized,
                       const Callback<void(InitializationFailureReason)>& onInitializeFailed,
                       Listener listener) {
  ++initializations_;
  catalogue_ = std::move(consumableProductIds);
  listener_ = std::move(listener);
  if (secondPlatform) return onInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
  if (failure) return onInitializeFailed(*failure);
  // Set before the callback, so that a purchase begun inside onInitialized is not ignored.
  ready_ = true;
  onInitialized();
  // As a phone's store does, it hands over again what was paid and never confirmed.
  for (const Product& product : Unconfirmed()) listener_.processPurchase(product);
}

void Store::InitiatePurchase(const std::string& productId) {
  if (!ready_) return;
  // Copied, because pop_front destroys the entry. It is used up even if the product then proves
  // not to be in the catalogue.
  const ScriptedPurchase next = script.empty() ? ScriptedPurchase{} : script.front();
  if (!script.empty()) script.pop_front();
  Product product = MakeProduct(productId);
  using enum ScriptedPurchase::Outcome;
  if (std::ranges::find(catalogue_, productId) == catalogue_.end()) {
    return listener_.purchaseFailed(product, PurchaseFailureReason::ProductUnavailable);
  }
  switch (next.outcome) {
    case Fail:
      return listener_.purchaseFailed(product, next.reason);
    case Cancel:
      return listener_.purchaseFailed(product, PurchaseFailureReason::UserCancelled);
    case Succeed:
    case Pending: {
      auto unconfirmed = Unconfirmed();
      unconfirmed.push_back(product);
      // Saved before it is reported: the listener may confirm at once, and a later save would put
      // the confirmed purchase back. If the program ends in between, the next initialisation
      // reports it.
      Keep(unconfirmed);
      if (next.outcome == Succeed) listener_.processPurchase(product);
      return;
    }
  }
}

void Store::ConfirmPendingPurchase(const Product& product) {
  if (!ready_) return;
  auto unconfirmed = Unconfirmed();
  // Matched by transaction, so of two purchases of "pack.small" only the confirmed one goes. An
  // unknown id removes nothing but is still added to the confirmed list.
  std::erase_if(unconfirmed,
                [&](const Product& kept) { return kept.transactionId == product.transactionId; });
  Keep(unconfirmed);
  confirmed_.push_back(product.transactionId);
}

// A missing file means that nothing is unconfirmed.
std::vector<Product> Store::Unconfirmed() const {
  std::vector<Product> products;
  const auto text = ReadFile(KeptFile());
  if (!text) return products;
  const JsonDocument document(*text);
  for (const auto item : document.Root().Items()) {
    products.push_back({.id = std::string(item["id"].AsString()),
                        .transactionId = std::string(item["transactionId"].AsString()),
                        .receipt = std::string(item["receipt"].AsString())});
  }
  return products;
}

// Replaces the whole file, so a caller must pass the full list, not just the purchase that
// changed.
void Store::Keep(const std::vector<Product>& unconfirmed) const {
  Json::Array items;
  for (const Product& product : unconfirmed) {
    items.emplace_back(Json::Object{{"id", product.id},
                                    {"transactionId", product.transactionId},
                                    {"receipt", product.receipt}});
  }
  WriteFileAtomic(KeptFile(), Json(std::move(items)).Dump(), FileAccess::OwnerOnly);
}

}  // namespace torvane::platform
