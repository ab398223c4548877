// The shop's requests that cost no money: a supply depot's daily award, the daily free offer, and
// exchanging gold diamonds for diamonds.
//
// Threads: main thread only.
#pragma once

#include "ui/base_controller.h"

namespace torvane {

class ShopNewController : public BaseController {
 public:
  static void Register();

  void GetSupplyDepotAwardFunc(const Params& params);
  void GetDailyFreeOfferFunc();
  void ExchangeDiamond(const Params& params);
};

}  // namespace torvane
