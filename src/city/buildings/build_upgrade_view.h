// The screen that constructs a building on a plot, or raises one by a level: what the level gives,
// what it needs, how long it takes and what finishing it at once costs.
//
//   OpenFull(ViewId::BuildUpgradeView, {{kType, "upgrade"}, {kBuildingId, id}});
//   OpenFull(ViewId::BuildUpgradeView, {{kType, "build"}, {kBid, bid}, {kLandId, land}});
//
// "fromSelection" tells it that the build list owns the preview on the plot.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "proto/ret_code.h"
#include "rules/building_common.h"
#include "toolkit/list.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"
#include "ui/widgets/requirement_row.h"

namespace torvane::city {

// One requirement of the step.
using UIUpgradeItem = UIRequirementRow;

// One thing that the next level gives, with its change.
struct UIBenefitItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"building", "BenefitItem"};
  using Label::Label;

  void InitWithBenift(const BuildingBenifitData& benefit, double change);

  UIBuildBenefitIcon& benefitIcon = Child("benefitIcon");
  toolkit::Text& value = Child("value");
};

struct UIBuildUpgrade : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "BuildUpgrade"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Text& windowTitle = Child("windowTitle");
  toolkit::List& requireList = Child("requireList");
  toolkit::List& benefitList = Child("benefitList");
  toolkit::Text& otherBenefitDesc = Child("otherBenefitDesc");
  toolkit::Text& originBuildTime = Child("originBuildTime");
  toolkit::Button& fastBuildButton = Child("fastBuildButton");
  toolkit::Button& buildButton = Child("buildButton");
};

class BuildUpgradeView : public BaseView<UIBuildUpgrade> {
 public:
  static constexpr ViewId kId = ViewId::BuildUpgradeView;

  BackgroundOption Background() const override { return BackgroundOption::BUILD; }
  void BeforeClose() override;

  // The price of finishing the step at once, as the last refresh found it.
  int needDiamondNum() const { return needDiamondNum_; }
  // Points at what resolves a failed check.
  void ShowFingerWhenQueueFull(RetCode code);
  // False, after offering to rent the extra queue for long enough, when only that queue is free.
  bool CheckExtraQueue();

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  bool IsBuildMode() const { return UI->type.Is("build"); }
  double ChangeOf(const BuildingBenifitData& benefit) const;
  void RefreshBenefits();
  void RefreshConditions();
  void RefreshTimeAndPrice();
  void RenderBenefit(int row, UIBenefitItem& item);
  void RenderCondition(int row, UIUpgradeItem& item);
  CommandType Command() const;
  Params StepParams(bool immediately) const;

  int64_t buildingId_ = 0;
  std::string bid_;
  std::string landId_;
  std::string type_;
  int needDiamondNum_ = 0;
  int level_ = 0;
  std::vector<BuildingBenifitData> currBenifitList_;
  std::vector<BuildingUpgradeData> upgradeDataList_;
};

}  // namespace torvane::city
