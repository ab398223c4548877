// Buys the game's real-money packs through the platform's store, or with purchase tokens when the
// player holds enough of them. The store is told of every configured pack once a run, when the
// city first starts; until it has answered that it is ready, nothing can be bought there. Each
// paid pack goes to the purchase controller as the command PURCHARSE_CALLBACK, whose game server
// verifies and delivers it; only then is it confirmed to the store.
//
//   Inst<GameSystem>().GetManager<PurchaseManager>()->Init();
//   Inst<GameSystem>().GetManager<PurchaseManager>()->Purchase(*row);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/params.h"
#include "config/tables/purchases.h"
#include "core/game_system.h"
#include "core/text_keys.h"
#include "platform/store.h"

namespace torvane {

// The purchase's bag, as the verification reads it. The screens name the same keys in
// ui/param_keys.h.
namespace purchase_bag {
inline constexpr ParamKey<std::string> kReceipt{"receipt"};
inline constexpr ParamKey<std::string> kPurchaseKey{"purchaseKey"};
inline constexpr ParamKey<Ptr<const config::Purchase>> kPurchaseItem{"purchaseItem"};
// The store's product, absent for a payment that did not go through the store.
inline constexpr ParamKey<platform::Product> kProduct{"product"};
inline constexpr ParamKey<bool> kIsByPass{"isByPass"};
}  // namespace purchase_bag

// The receipt of a pack paid with purchase tokens.
inline constexpr char kTokenReceipt[] = R"({"Store":"token"})";

// How the manager tells the player why nothing was bought; the shop provides it.
class PurchaseTeller {
 public:
  virtual void Tell(MessageKey key) = 0;
  virtual void TellPlain(const std::string& text) = 0;

 protected:
  ~PurchaseTeller() = default;
};

class PurchaseManager : public Manager {
 public:
  // Registers the catalogue with the store; once a run, however often the city starts.
  void Init();
  bool IsStoreReady() const { return controller_; }

  // Pays with tokens when the player holds at least the price of them, else at the store.
  void Purchase(const Ptr<const config::Purchase>& purchaseItem);
  // Confirms a purchase that the store holds as pending.
  void CompletePurchase(const platform::Product* product);

  // "$" and the pack's price; empty without a pack.
  static std::string GetPriceStr(const config::Purchase* purchaseItem);
  static double GetQuickPrice(const config::Purchase* purchaseItem);
  // The first row, group by group in the table's order, that sells the product; or null.
  static Ptr<const config::Purchase> FindPurchase(std::string_view productId);

 private:
  void OnInitialized();
  void OnInitializeFailed(platform::InitializationFailureReason reason);
  void ProcessPurchase(const platform::Product& product);
  void OnPurchaseFailed(const platform::Product& product, platform::PurchaseFailureReason reason);
  void PurchaseByPass(const Ptr<const config::Purchase>& purchaseItem);

  bool init_ = false;
  // Whether the store has answered that it can sell.
  bool controller_ = false;
};

}  // namespace torvane
