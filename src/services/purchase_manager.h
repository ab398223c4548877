// Buys the game's real-money packs through the platform's store. The store is told of every
// configured pack once a run, when the city first starts; until it has answered that it is ready,
// nothing can be bought there.
//
//   Inst<GameSystem>().GetManager<PurchaseManager>()->Init();
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/tables/purchases.h"
#include "core/game_system.h"
#include "platform/store.h"

namespace torvane {

class PurchaseManager : public Manager {
 public:
  // Registers the catalogue with the store; once a run, however often the city starts.
  void Init();
  bool IsStoreReady() const { return controller_; }

  // "$" and the pack's price; empty without a pack.
  static std::string GetPriceStr(const config::Purchase* purchaseItem);
  static double GetQuickPrice(const config::Purchase* purchaseItem);

 private:
  void OnInitialized();
  void OnInitializeFailed(platform::InitializationFailureReason reason);

  bool init_ = false;
  // Whether the store has answered that it can sell.
  bool controller_ = false;
};

}  // namespace torvane
