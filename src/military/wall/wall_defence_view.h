// The wall: its durability as it burns or mends itself, the fire's rate and time left, and the
// means to put the fire out, to repair the wall at once and to see its garrison.
#pragma once

#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::military {

struct UIWallDefence : toolkit::Window {
  static constexpr toolkit::Item kItem{"wall", "WallDefence"};
  using Window::Window;

  toolkit::Controller& stateShow = Child("stateShow");
  toolkit::Loader& backImg = Child("backImg");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::ProgressBar& wallHpPb = Child("wallHpPb");
  toolkit::Text& wallHpValue = Child("value");
  toolkit::Button& repairButton = Child("repairButton");
  toolkit::Text& autoRepairLabel = Child("autoRepairLabel");
  toolkit::Text& fireSpeedLabel = Child("fireSpeedLabel");
  toolkit::Text& fireTimeLabel = Child("fireTimeLabel");
  toolkit::Button& extinguishButton = Child("extinguishButton");
  toolkit::Text& goodsCount = Child("goodsCount");
  UIThingIcon& thingIcon = Child("thingIcon");
  toolkit::Button& garrisonButton = Child("garrisonButton");
};

class WallDefenceView : public BaseView<UIWallDefence> {
 public:
  static constexpr ViewId kId = ViewId::WallDefenceView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }
  void TimeProgress() override;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;

  void SetMaxWallDurable();
  void SetWallState();
  void SetCurrentWallDurable();
  void FireProgress();
  void Repair();

  int maxWallHealth_ = 0;
  int curWallHealth_ = 0;
};

struct UIDiamondRepair : toolkit::Window {
  static constexpr toolkit::Item kItem{"wall", "DiamondRepair"};
  using Window::Window;

  toolkit::Button& repairBtn = Child("repairBtn");
  toolkit::Text& message = Child("message");
};

// Params: "number", the durability to restore; "action", run on confirming.
class DiamondRepairView : public BaseView<UIDiamondRepair> {
 public:
  static constexpr ViewId kId = ViewId::DiamondRepairView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  int relevantThings_ = 0;
  Action action_;
};

}  // namespace torvane::military
