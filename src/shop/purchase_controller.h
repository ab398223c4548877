// Has the game server verify every paid pack, whichever way it was paid: at the store, with
// purchase tokens, through a channel's payment kit, or by a channel payment that the server pushes.
// Each request carries an index that pairs its reply with the purchase's bag; the reply confirms
// the purchase to the store once the server has settled it, and shows what it gave.
//
//   SendCommand(CommandType::PURCHARSE_CALLBACK, bag);  // the bag of services/purchase_manager.h
//
// Threads: main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "proto/event_records.h"
#include "proto/shop.h"
#include "shop/param_keys.h"
#include "ui/base_controller.h"

namespace torvane::shop {

class PurchaseController : public BaseController {
 public:
  static void Register();

  void PurchaseCallbackFunc(const Params& params);
  void OrvelPurchaseVerifyCallback(const proto::OrvelPurchaseVerifyResp& resp);

  // The player's custom pack of this key, and what its cart holds, in the cart's order.
  static Ptr<proto::DiyPurchase> SummerFunBuyOP(const std::string& purchaseKey,
                                                std::vector<IDAndValue>& diyPurchase_things);
  // Whether the server has settled the purchase for good, so that the store may forget it.
  static bool IsSettled(RetCode code);
  // How many purchases wait for the server's word, or were refused for a while only.
  size_t Unsettled() const { return verifyParamsDict.size(); }

 private:
  int productIndex = 0;
  std::map<int, Params> verifyParamsDict;
};

}  // namespace torvane::shop
