#include "shop/bag_controller.h"
#include "shop/diamond_bank_controller.h"
#include "shop/market_controller.h"
#include "shop/shop_new_controller.h"

namespace torvane::shop {

void Register() {
  BagController::Register();
  DiamondBankController::Register();
  MarketController::Register();
  ShopNewController::Register();
}

}  // namespace torvane::shop
