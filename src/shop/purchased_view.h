// What a verified purchase gave; closing it goes back to the shop at the bought pack.
//
//   OpenFull(ViewId::PurchasedView, bag);  // the purchase's bag, once the server has delivered it
//
// Threads: main thread only.
#pragma once

#include "config/tables/purchases.h"
#include "proto/event_records.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::shop {

struct UIPurchased : toolkit::Window {
  static constexpr toolkit::Item kItem{"shop", "Purchased"};
  using Window::Window;

  toolkit::List& rewardList = Child("rewardList");
  toolkit::Text& diamondCount = Child("diamondCount");
  toolkit::Loader& diamond = Child("diamond");
};

class PurchasedView : public BaseView<UIPurchased> {
 public:
  static constexpr ViewId kId = ViewId::PurchasedView;

 private:
  void SetData() override;
  void OnClose() override;

  Ptr<const config::Purchase> purchasedItem;
  Ptr<proto::DiyPurchase> diyPurchase;
};

}  // namespace torvane::shop
