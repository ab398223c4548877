// The market's requests: filling, refreshing, locking and buying the slots of the normal market,
// which sells for city resources, and of the advanced market, which sells for diamonds, gold
// diamonds or hero souls. The slots and the refresh log come back as data-change pushes.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

#include "ui/base_controller.h"

namespace torvane {

class MarketController : public BaseController {
 public:
  static void Register();

  // What the next diamond refresh of the advanced market costs.
  static int64_t AdvanceRefreshPrice();

  void InitMarketFunc();
  void RefreshMarketFunc();
  void LockMarketThingFunc(const Params& params);
  void BuyMarketThingFunc(const Params& params);
  void InitAdvanceMarketFunc();
  void RefreshAdvanceMarketFunc(const Params& params);
  void LockAdvanceMarketThingFunc(const Params& params);
  void BuyAdvanceMarketThingFunc(const Params& params);
};

}  // namespace torvane
