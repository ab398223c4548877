// The list of what may be built on a free plot that allows several kinds. The chosen kind stands
// on the plot as a preview, and the build button takes it to the upgrade view.
//
//   OpenFull(ViewId::BuildView, {{kLandId, land}, {kPointBid, bid}});  // "pointBid" optional
//
// Threads: main thread only.
#pragma once

#include <string>
#include <vector>

#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::city {

// A kind that the plot allows, and the first requirement that keeps it from being built.
struct AllowBuildingInfo {
  std::string bid;
  bool canBuild = true;
  std::string requireBid;
  int requireLevel = 0;
};

class UIBuildItem : public toolkit::Button {
 public:
  static constexpr toolkit::Item kItem{"building", "BuildItem"};
  using Button::Button;

  void InitWithBid(const AllowBuildingInfo& info);
  bool locked() const { return locking.Is("lock"); }

  std::string bid;

  toolkit::Controller& locking = Child("locking");
  UIBuildingIcon& buildingIcon = Child("buildingIcon");
  toolkit::Text& buildingDesc = Child("buildingDesc");
  toolkit::Text& requireDesc = Child("requireDesc");
};

struct UIBuild : toolkit::Window {
  static constexpr toolkit::Item kItem{"building", "Build"};
  using Window::Window;

  toolkit::List& buildingList = Child("buildingList");
  toolkit::Button& buildButton = Child("buildButton");
};

class BuildView : public BaseView<UIBuild> {
 public:
  static constexpr ViewId kId = ViewId::BuildView;

  BackgroundOption Background() const override { return BackgroundOption::BUILD; }
  void OnOpen() override;
  void BeforeClose() override;

  static AllowBuildingInfo CheckPreConds(const std::string& bid);

 private:
  std::vector<DataType> DataInterests() const override { return {DataType::BUILDINGS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Choose(int index, UIBuildItem& item);
  void Build();
  void PointTo(const std::string& bid);

  std::string landId;
  std::string selectedBid;
  std::vector<AllowBuildingInfo> allowBuildingList;
};

}  // namespace torvane::city
