// The platform's store of in-app purchases, as far as the game uses it: a catalogue of consumable
// products, registered once; the store's answer whether it can sell them; purchases begun by
// product id, which the store reports as paid or failed; and the confirmation of a paid one.
//
//   auto& store = Inst<platform::Store>();
//   store.Initialize(productIds, {this, &PurchaseManager::OnInitialized},
//                    {this, &PurchaseManager::OnInitializeFailed},
//                    {{this, &PurchaseManager::ProcessPurchase},
//                     {this, &PurchaseManager::OnPurchaseFailed}});
//   store.InitiatePurchase("pack.small");  // later: ProcessPurchase(product) or OnPurchaseFailed
//   store.ConfirmPendingPurchase(product); // once the game server has delivered it
//
// A desktop has no store of its own, so this one stands in for it, scripted by tests and by the
// developer: each purchase takes the next entry of `script` (paid at once when it is empty). A
// paid purchase stays unconfirmed until it is confirmed, as a phone's store keeps it, and is
// reported again at every later initialisation, also in a later run: the unconfirmed ones live in
// a file of the data folder. The second phone platform's store is not ready on a desktop: with
// `secondPlatform` set it answers every initialisation that purchasing is unavailable.
//
// Threads: main thread only.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/callback.h"

namespace torvane::platform {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
  PurchasingUnavailable,
  ExistingPurchasePending,
  ProductUnavailable,
  SignatureInvalid,
  UserCancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown,
};
std::string_view ReasonName(PurchaseFailureReason reason);

// A purchase as the store hands it over.
struct Product {
  std::string id;             // the product id
  std::string transactionId;  // the store's own, unique per purchase
  std::string receipt;        // text for the game server to check, unchanged
};

// What the store does with the next purchase it is asked for.
struct ScriptedPurchase {
  enum class Outcome {
    Succeed,  // paid, and reported at once
    Fail,     // refused for `reason`
    Cancel,   // the player closed the store's sheet
    Pending,  // paid, but the report does not reach the game until the store is initialised again
  };
  Outcome outcome = Outcome::Succeed;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
};

class Store {
 public:
  struct Listener {
    Callback<void(const Product&)> processPurchase;
    Callback<void(const Product&, PurchaseFailureReason)> purchaseFailed;
  };

  std::optional<InitializationFailureReason> failure;
  bool secondPlatform = false;
  std::deque<ScriptedPurchase> script;

  void Initialize(std::vector<std::string> consumableProductIds, const Action& onInitialized,
                  const Callback<void(InitializationFailureReason)>& onInitializeFailed,
                  Listener listener = {});
  // Nothing happens before the store is ready.
  void InitiatePurchase(const std::string& productId);
  void ConfirmPendingPurchase(const Product& product);

  const std::vector<std::string>& Catalogue() const { return catalogue_; }
  int Initializations() const { return initializations_; }
  // The paid purchases that no one has confirmed yet, oldest first.
  std::vector<Product> Unconfirmed() const;
  const std::vector<std::string>& Confirmed() const { return confirmed_; }

 private:
  void Keep(const std::vector<Product>& unconfirmed) const;

  std::vector<std::string> catalogue_;
  int initializations_ = 0;
  bool ready_ = false;
  Listener listener_;
  std::vector<std::string> confirmed_;  // transaction ids, this run
};

}  // namespace torvane::platform
