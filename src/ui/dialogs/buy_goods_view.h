// Buys a chosen count of one offer of the diamond or the alliance shop, and optionally uses it at
// once.
//
//   OpenWindow(ViewId::BuyGoodsView, {{kSid, sid}, {kNeedGoodsNumber, 3}, {kDirectUse, true}});
//
// With "buyAndUse", the bag is handed on to the feature command of "buyAndUseType", which buys and
// uses in one request.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/price_button.h"

namespace torvane {

enum class BuyAndUseType {
  SPEEDUP_IDENTIFY = 0,
  NORMAL_CALL_HERO = 1,
  ADVANCE_CALL_HERO = 2,
  TEN_ADVANCE_CALL_HERO = 3
};

struct UIBuyGoods : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "BuyGoods"};
  using Window::Window;

  toolkit::Controller& directUseControl = Child("directUseControl");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsName = Child("goodsName");
  UIPriceButton& buyButton = Child("buyButton");
  toolkit::Text& currencyNumberLabel = Child("currencyNumberLabel");
  UIResourceIcon& currencyIcon = Child("currencyIcon");
  UIPriceButton& buyUseButton = Child("buyUseButton");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Text& ownLabel = Child("ownLabel");
};

class BuyGoodsView : public BaseView<UIBuyGoods> {
 public:
  static constexpr ViewId kId = ViewId::BuyGoodsView;

  BackgroundOption Background() const override { return backgroundOption_; }
  int MaxNumber() const { return maxNumber_; }
  int BuyNumber() const { return buyNumber_; }

 protected:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

 private:
  bool IsUnionShop() const { return shopType_ == "unionShop"; }
  void UpdateBuyNumber();
  void Buy();
  void BuyAndUse();

  std::string sid_, gid_, shopType_;
  bool isDirectUse_ = false;
  bool buyAndUse_ = false;
  int maxLimit_ = 0;
  int maxNumber_ = 1;
  int buyNumber_ = 1;
  int64_t needGoodsNumber_ = 0;
  BackgroundOption backgroundOption_ = BackgroundOption::DIAMOND;
};

}  // namespace torvane
