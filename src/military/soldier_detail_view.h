// One soldier kind against the best of its type, and the dismissal of idle soldiers of that kind.
//
// Params: "sid"; "barracksView", the barracks screen whose carousel it hides while open.
#pragma once

#include <string>

#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/model_holders.h"
#include "ui/widgets/number_fields.h"

namespace torvane::military {

struct UISoldierDetail : toolkit::Window {
  static constexpr toolkit::Item kItem{"military", "SoldierDetail"};
  using Window::Window;

  toolkit::Controller& dissmionFlag = Child("dissmionFlag");
  toolkit::Text& nameLabel = Child("nameLabel");
  toolkit::Widget& starCom = Child("starCom");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& loadLabel = Child("loadLabel");
  toolkit::ProgressBar& atkProgress = Child("atkProgress");
  toolkit::ProgressBar& defProgress = Child("defProgress");
  toolkit::ProgressBar& hpProgress = Child("hpProgress");
  toolkit::ProgressBar& speedProgress = Child("speedProgress");
  UISoldierModelBig& soldierModel = Child("soldierModel");
  toolkit::Text& ownLabel = Child("ownLabel");
  UINumberSlider& numberSlider = Child("numberSlider");
  toolkit::Button& dissmionButton = Child("dissmionButton");
};

class SoldierDetailView : public BaseView<UISoldierDetail> {
 public:
  static constexpr ViewId kId = ViewId::SoldierDetailView;

  void OnClose() override;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override { return {DataType::SOLDIERS}; }

  void Dismiss();

  std::string sid_;
  Ref<IView> parent_;
  int64_t soldierId_ = 0;
  int dismissCount_ = 0;
};

}  // namespace torvane::military
