// Turns gold diamonds into diamonds, at the rate of the gold diamond's resource row.
//
// Threads: main thread only.
#pragma once

#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/thing_icon.h"

namespace torvane {

struct UIExchangeDiamond : toolkit::Window {
  static constexpr toolkit::Item kItem{"components", "ExchangeDiamond"};
  using Window::Window;

  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UINumberSlider50& numberSlider = Child("numberSlider");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  toolkit::Text& exchangeRateTxt = Child("exchangeRateTxt");
  UIThingIcon& nowGoldDiamondIcon = Child("nowGoldDiamondIcon");
  toolkit::Text& nowGoldDiamondNumTxt = Child("nowGoldDiamondNumTxt");
  UIThingIcon& numIcon = Child("numIcon");
  UIThingIcon& getDiamondIcon = Child("getDiamondIcon");
  toolkit::Text& getDiamondNumTxt = Child("getDiamondNumTxt");
};

class ExchangeDiamondView : public BaseView<UIExchangeDiamond> {
 public:
  static constexpr ViewId kId = ViewId::ExchangeDiamondView;

  // After the server has made the exchange.
  void OnExchangeSuccess();
  // The diamonds that the chosen gold diamonds give.
  int64_t Diamonds() const;

 protected:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

 private:
  void ResetSlider();
  void UpdateUseNumber();
  void ShowInfo(UIThingIcon& icon);

  int rateNum_ = 0;
  // One gold diamond gives rateNum_ diamonds, or else rateNum_ of them give one.
  bool isBig_ = true;
};

}  // namespace torvane
