// The diamond bank of the treasure trove: its deposit offers, and the detail of one, where the
// player deposits diamonds, follows the deposit and may cancel it.
//
//   OpenFull(ViewId::DiamondBankView);
//   OpenFull(ViewId::InvestmentDetailView, {{kBasicInterest, row}, {kInterestIndex, 0}});
//
// Threads: main thread only.
#pragma once

#include "config/indexes.h"
#include "config/tables/building_levels.h"
#include "config/tables/purchases.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/number_fields.h"

namespace torvane::shop {

// One offer in the bank's list. It keeps its offer and position so that a click can pass both on
// to the detail screen.
class UIBankItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"diamondbank", "BankItem"};
  using Button::Button;

  void InitData(const Ptr<const config::BasicInterest>& offer, int index);
  void TimeProgress();

  // Null until InitData has run; TimeProgress allows for that and shows the button.
  Ptr<const config::BasicInterest> InterestData;
  // Position in the list sorted by length, not an id of the offer.
  int index = 0;
  // Either "time", with the countdown, or "button".
  toolkit::Controller& pageState = Child("pageState");
  toolkit::Text& cateName = Child("cateName");
  toolkit::Loader& img = Child("img");
  toolkit::Text& rateTxt = Child("rateTxt");
  toolkit::Button& investmentButton = Child("investmentButton");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
};

struct UIDiamondBank : toolkit::Window {
  static constexpr toolkit::Item kItem{"diamondbank", "DiamondBank"};
  using Window::Window;

  toolkit::Loader& topImg = Child("topImg");
  toolkit::List& cateList = Child("cateList");
};

// Lists the offers and refreshes their countdowns; a click on a row or on its button opens the
// same detail.
class DiamondBankView : public BaseView<UIDiamondBank> {
 public:
  static constexpr ViewId kId = ViewId::DiamondBankView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  void BeforeData() override;
  void SetData() override {}
  void TimeProgress() override;

  // Sorted by deposit days. The list's renderer indexes into it, so its order and length must
  // match the rows shown.
  config::Rows<config::BasicInterest> offers_;
};

struct UIInvestmentDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"diamondbank", "InvestmentDetail"};
  using Window::Window;

  // "before" is the entry form, "after" the running deposit, and "none" means another deposit is
  // in the way.
  toolkit::Controller& pageState = Child("pageState");
  toolkit::Controller& IsZhongDong = Child("IsZhongDong");
  toolkit::Loader& topImg = Child("topImg");
  // Holds the amount above `min_`, so 0 stands for the smallest deposit.
  UINumberSlider50& slider = Child("slider");
  toolkit::Text& minInvestmentNum = Child("minInvestmentNum");
  toolkit::Button& invesmentButton = Child("invesmentButton");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Text& maxLabel = Child("maxLabel");
  toolkit::Text& zdMaxLabel = Child("zdMaxLabel");
  toolkit::ProgressBar& timeBar = Child("timeBar");
  // The child is called "value" in the layout, unlike the member.
  toolkit::Text& timeValue = Child("value");
  toolkit::Button& cancelButton = Child("cancelButton");
  toolkit::Text& expireGainNum = Child("expireGainNum");
  toolkit::Loader& diamondIcon = Child("diamondIcon");
  toolkit::Text& investmentTime = Child("investmentTime");
  toolkit::Text& baseRate = Child("baseRate");
  toolkit::Text& ratetitle = Child("ratetitle");
  toolkit::Text& addRate = Child("addRate");
  toolkit::Text& investmentNum = Child("investmentNum");
  toolkit::Text& investmentBackNum = Child("investmentBackNum");
  toolkit::Text& windowTitle = Child("windowTitle");
};

// Shows one offer and takes the deposit for it. Opened without an offer or before the trove is
// built, it sets nothing up and closes itself at its first Update.
class InvestmentDetailView : public BaseView<UIInvestmentDetail> {
 public:
  static constexpr ViewId kId = ViewId::InvestmentDetailView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  // What `amount` comes back as at `rate` per cent, as the server reckons it in floats.
  static int ReturnOf(float rate, int amount);

 private:
  // Empty because Handle watches the personal data and the buildings itself, each with its own
  // method.
  std::vector<DataType> DataInterests() const override { return {}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;
  void Update() override;

  void SliderChangeCallBack();
  void RefreshUI();
  void InitBeforeData(bool none);

  // Null means the view is about to close, so methods that may run by then test it first.
  Ptr<const config::BasicInterest> offer_;
  // Set whenever `offer_` is, once BeforeData is done.
  Ptr<const config::TreasureTroveUpgrade> level_;
  // In per cent, with the trove's bonus included where the offer allows it.
  float totalRate_ = 0;
  int min_ = 0;
  // The largest deposit, after building buffs; with `min_` it fixes the slider's span.
  int limit_ = 0;
  // Only picks the diamond picture.
  int index_ = 0;
};

}  // namespace torvane::shop
