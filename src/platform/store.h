// The platform's store of in-app purchases, as far as the game uses it: a catalogue of consumable
// products, registered once, and the store's answer whether it can sell them.
//
//   Inst<platform::Store>().Initialize(productIds, {this, &PurchaseManager::OnInitialized},
//                                      {this, &PurchaseManager::OnInitializeFailed});
//
// A desktop sells nothing: it keeps the catalogue, and answers at once with `failure`, which a test
// can script; without one the store is ready.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/callback.h"

namespace torvane::platform {

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

class Store {
 public:
  std::optional<InitializationFailureReason> failure;

  void Initialize(std::vector<std::string> consumableProductIds, const Action& onInitialized,
                  const Callback<void(InitializationFailureReason)>& onInitializeFailed) {
    ++initializations_;
    catalogue_ = std::move(consumableProductIds);
    failure ? onInitializeFailed(*failure) : onInitialized();
  }

  const std::vector<std::string>& Catalogue() const { return catalogue_; }
  int Initializations() const { return initializations_; }

 private:
  std::vector<std::string> catalogue_;
  int initializations_ = 0;
};

}  // namespace torvane::platform
