/*
 * Carries a paid pack from its bag to the screen that follows. PurchaseCallbackFunc files the bag
 * in verifyParamsDict under a fresh index before it sends the request, and
 * OrvelPurchaseVerifyCallback takes the bag up again by the index in the reply. The reply's code
 * then decides, in this order, whether the bag is dropped, the store told, the analytics fed and
 * the player shown anything. A payment that the server pushes enters through the same command,
 * with a bag that holds no store product.
 */
#include "shop/purchase_controller.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/events.h"
#include "config/tables/purchases.h"
#include "net/network_manager.h"
#include "rules/shop_util.h"
#include "services/analytics_service.h"
#include "services/purchase_manager.h"
#include "shop/param_keys.h"
#include "shop/shop_new_view.h"
#include "ui/param_keys.h"
#include "ui/ports/diy_purchase_page.h"
#include "ui/ports/main_screen.h"

namespace torvane::shop {
namespace {

Ref<PurchaseManager> Purchases() { return Inst<GameSystem>().GetManager<PurchaseManager>(); }

// Whether the pack is the material pack of a calendar event.
bool IsCalendarPack(const config::Purchase& row) {
  // An event counts only through the first row of its material shop group; further rows of that
  // group are not compared.
  for (const auto& event : Config::EventHash()) {
    if (event->Type != "advanceCalendar" || event->MaterialMoneyShopIds.empty()) continue;
    const auto& rows = Config::PurchaseHashList()[event->MaterialMoneyShopIds];
    if (!rows.empty() && rows[0]->PurchaseKey == row.PurchaseKey) return true;
  }
  return false;
}

bool IsSupplyDepotPack(const config::Purchase& row) {
  const auto group = Config::PurchaseGroupHash().Find(ShopUtil::PurchaseGroupId(row));
  return group && group->Category == Config::PurchaseCategoryIds().SupplyDepotId;
}

// Tells the player why the store sold nothing.
class Teller : public Object, public PurchaseTeller {
 public:
  void Tell(MessageKey key) override { Tips(key, TIPSICON::ALERT); }
  void TellPlain(const std::string& text) override { PlainTips(text, TIPSICON::NORMAL); }
};

// A channel's payment, which the server reports itself: it is verified like any other.
void QuickPurchase(const proto::PurchaseNotify& push) {
  // The bag has no purchase_bag::kProduct, so the reply neither confirms anything to a store nor
  // logs analytics for it.
  Params bag{{kReceipt, std::string("NotNeed")},
             {kPurchaseKey, push.purchaseKey},
             {kFirstPurchase, push.firstPurchase},
             {kGiveExtraDiamond, push.giveExtraDiamond},
             {kStores, push.stores}};
  // Without a row the bag goes on without kPurchaseItem; the reply then skips the calendar and
  // depot checks, and PurchasedView fills in nothing.
  if (const auto row = PurchaseManager::FindPurchase(push.purchaseKey)) bag.Set(kPurchaseItem, row);
  SendCommand(CommandType::PURCHARSE_CALLBACK, bag);
}

}  // namespace

void PurchaseController::Register() {
  RegisterCommand(CommandType::PURCHARSE_CALLBACK, &PurchaseController::PurchaseCallbackFunc);
  Provide<PurchaseTeller>(&Inst<Teller>());
  Inst<NetworkManager>().RegisterNotificationHandler<proto::PurchaseNotify>(
      RunOwner(), MsgId::ID_PURCHASE_NOTIFY, &QuickPurchase);
}

bool PurchaseController::IsSettled(RetCode code) {
  // Three refusals count as settled beside success, since asking again would not change them. For
  // any other code the bag stays in verifyParamsDict and the store is not told.
  return code == RetCode::SUCCESS || code == RetCode::PURCHASE_ITEM_NOT_EXIST ||
         code == RetCode::PURCHASE_ORDER_REPEATED || code == RetCode::PURCHASE_INVALID;
}

// Finds the pack by key and appends its cart to the caller's list. The cart reads
// "group,index,index;group,index": "a,0,2;b,1" adds rows 0 and 2 of group a, then row 1 of group
// b. With no such pack the result is null, and with an empty cart the pack comes back and nothing
// is appended.
Ptr<proto::DiyPurchase> PurchaseController::SummerFunBuyOP(
    const std::string& purchaseKey, std::vector<IDAndValue>& diyPurchase_things) {
  Ptr<proto::DiyPurchase> found;
  for (const auto& diy : Data::DiyPurchases()) {
    if (diy->purchaseKey == purchaseKey) {
      found = diy;
      break;
    }
  }
  if (!found || found->shoppingCart.empty()) return found;
  for (const std::string& part : Split(found->shoppingCart, ';')) {
    if (part.empty()) continue;
    const auto fields = Split(part, ',');
    if (fields.size() < 2) continue;
    const auto& rows = Config::DiyPurchaseThingHashList()[fields[0]];
    for (size_t i = 1; i < fields.size(); ++i) {
      const auto index = ParseInt(fields[i]);
      // Indexes count from zero; one that is no number or lies outside the group's rows is
      // skipped, and the rest of the cart still counts.
      if (!index || *index < 0 || *index >= static_cast<int>(rows.size())) continue;
      const auto& row = *rows[*index];
      diyPurchase_things.push_back({row.ThingId, row.Number});
    }
  }
  return found;
}

void PurchaseController::PurchaseCallbackFunc(const Params& params) {
  const int index = productIndex++;
  Params bag = params;
  const proto::OrvelPurchaseVerifyReq request{
      .purchaseKey = bag.Get(kPurchaseKey), .receipt = bag.Get(kReceipt), .index = index};
  std::vector<IDAndValue> things;
  // The cart is read before the request goes out, so the reward screen lists what it held then and
  // not what it holds when the reply comes.
  const auto diy = SummerFunBuyOP(request.purchaseKey, things);
  bag.Set(kDiyPurchaseThings, things);
  if (diy) bag.Set(kDiyPurchase, diy);
  // The bag must be in the map before the request is sent, because the reply has nothing but this
  // index to find it by.
  verifyParamsDict[index] = std::move(bag);
  HandleProcessAnyCode<proto::OrvelPurchaseVerifyResp>(
      MsgId::ID_ORVEL_PURCHASE_VERIFY, request,
      [this](const proto::OrvelPurchaseVerifyResp& resp) { OrvelPurchaseVerifyCallback(resp); });
}

void PurchaseController::OrvelPurchaseVerifyCallback(const proto::OrvelPurchaseVerifyResp& resp) {
  const auto entry = verifyParamsDict.find(resp.index);
  if (entry == verifyParamsDict.end()) {
    return LogError("PurchaseController PurchaseCallbackFunc   param == null");
  }
  // A settled purchase's bag is done with; any other stays, as its purchase may still be
  // delivered.
  Params bag = entry->second;
  // The bag was copied above because erasing the entry destroys the one in the map, and the rest
  // of the method still reads it.
  if (IsSettled(resp.code)) verifyParamsDict.erase(entry);
  const bool hasProduct = bag.Contains(purchase_bag::kProduct);
  const auto purchaseItem = bag.Get(kPurchaseItem);
  // A store purchase is confirmed only once the server has settled it: after a fault it stays
  // pending at the store, which hands it over again to be verified again.
  if (hasProduct && IsSettled(resp.code)) {
    const platform::Product product = bag.Get(purchase_bag::kProduct);
    if (const auto purchases = Purchases()) purchases->CompletePurchase(&product);
  }
  // Narrower than IsSettled: a purchase refused for good is confirmed to the store but never
  // logged as a sale.
  if (hasProduct &&
      (resp.code == RetCode::SUCCESS || resp.code == RetCode::PURCHASE_ORDER_REPEATED)) {
    auto& analytics = Inst<AnalyticsService>();
    if (purchaseItem) {
      analytics.LogPurchase(purchaseItem->PurchaseKey, purchaseItem->Price);
      analytics.Tq_pay(purchaseItem->PurchaseKey, purchaseItem->Price);
    }
    if (resp.firstPurchase) analytics.AF_setCustomerLog(AF_CUSTOMER_EVENT::first_purchase);
  }
  if (resp.code != RetCode::SUCCESS) {
    // A repeated order was delivered before; every other refusal is told.
    if (resp.code != RetCode::PURCHASE_ORDER_REPEATED) ReportNetError(resp.code);
    return;
  }
  // The reply's word replaces the flag that came with the bag; PurchasedView reads it to decide
  // whether to list the extra diamonds.
  bag.Set(kGiveExtraDiamond, resp.giveExtraDiamond);
  if (const auto screen = Find<MainScreen>()) screen->ResetShopIcon(&resp.stores);

  const auto shopView = GetOpenedView<ShopNewView>();
  // A depot pack bought while the shop is closed does not count here and gets the full reward
  // screen below.
  const bool supplyDepot = purchaseItem && IsSupplyDepotPack(*purchaseItem) && shopView;
  if (purchaseItem && IsCalendarPack(*purchaseItem)) {
    return PlainTips(LocaleText(LocaleKey::Calendar_purchaseSuccessTip), TIPSICON::REWARD);
  }
  if (supplyDepot) {
    shopView->RefreshSupplyDepot();
    return PlainTips(LocaleText(LocaleKey::Monthcard_buySuccess), TIPSICON::NORMAL);
  }
  // A custom pack clears the choice on its own page and leaves the shop as it is. For other packs
  // an open shop closes first, and PurchasedView may open it again at the bought pack when it
  // closes.
  if (bag.Contains(kDiyPurchase)) {
    const Ref<DiyPurchasePage> page = GetCurrentView<DiyPurchasePage>();
    if (const Ref<IView> view = page.As<IView>(); view && view->IsViewAvailable()) {
      page->ClearSelectGoods();
    }
  } else if (shopView) {
    shopView->CloseMySelf();
  }
  OpenFull(ViewId::PurchasedView, bag);
}

}  // namespace torvane::shop
