/*
 * Plugs the shop into the program: each controller adds its own commands and handlers through its
 * static Register, and one RegisterViews call takes the view types as template arguments.
 */
#include "shop/bag_controller.h"
#include "shop/bag_store_view.h"
#include "shop/check_chest_view.h"
#include "shop/diamond_bank_controller.h"
#include "shop/diamond_bank_view.h"
#include "shop/market_controller.h"
#include "shop/market_view.h"
#include "shop/purchase_controller.h"
#include "shop/purchased_view.h"
#include "shop/shop_new_controller.h"
#include "shop/shop_new_view.h"
#include "shop/treasure_controller.h"
#include "shop/treasure_view.h"
#include "shop/vip_view.h"
#include "ui/views.h"

namespace torvane::shop {

// A new shop controller needs its own line here, and a new view its place in the template list;
// nothing else in this function would pick them up.
void Register() {
  BagController::Register();
  DiamondBankController::Register();
  MarketController::Register();
  PurchaseController::Register();
  ShopNewController::Register();
  TreasureController::Register();
  WarehouseController::Register();
  RegisterViews<BagStoreView, FuseThingView, CheckChestView, PurchasedView, ShopNewView, MarketView,
                TreasureView, DigTreasureSpeedView, GainTreasureView, TreasureInfoView, MainVipView,
                DiamondBankView, InvestmentDetailView>();
}

}  // namespace torvane::shop
