// The panel that floats over a building: its name, its running job and what waits there. It also
// decides what a tap on the building does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "city/buildings/building_status.h"
#include "city/buildings/status_icon.h"
#include "city/param_keys.h"
#include "engine/node.h"
#include "toolkit/range.h"
#include "ui/param_keys.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::city {

struct UIBuildingInfoWorld : toolkit::Component {
  static constexpr toolkit::Item kItem{"building", "BuildingInfoWorld"};
  using Component::Component;

  toolkit::Controller& progressing = Child("progressing");
  toolkit::Controller& status = Child("status");
  toolkit::Controller& nameVisible = Child("nameVisible");
  toolkit::ProgressBar& progress = Child("progress");
  UIUpgradeIcon& upgradeIcon = Child("upgradeIcon");
  toolkit::Widget& timeHeadLabel = Child("timeHeadLabel");
  UIStatusIcon& statusIcon = Child("statusIcon");
  toolkit::Widget& buildingName = Child("buildingName");
};

class BuildingInfoWorldView : public BaseViewWorld<UIBuildingInfoWorld> {
 public:
  static constexpr ViewId kId = ViewId::BuildingInfoWorldView;

  // A tap on the building or on the panel. `pointMenuId` is the entry that a finger is to point at
  // if the menu opens.
  void HitHandle(const std::string& pointMenuId = "");
  void RefreshState();
  void TimeProgress() override;

  void SetNameVisible(bool visible) { UI->nameVisible.Select(visible); }
  // Where the name stands on the root while it shows; none while it does not.
  std::optional<engine::Rect> NameArea();
  // How far over the building's origin the panel floats.
  void SetBuildingHeight(float height);
  // After the camera has zoomed.
  void ResetScale();

  BuildingState State() const { return status_.state; }

  Ref<engine::Node> BuildingObject;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    // One of the player's buildings, or a fixed one's kind.
    int64_t buildingId = Read(kBuildingId, 0);
    std::string bid = Read(kBid, "");
  };

  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override { RefreshState(); }
  void Handle() override;

  bool IsStatic() const { return buildingId_ == 0; }
  BuildingStatus CurrentStatus() const;
  void ShowStatus();
  void ShowJobIcon();
  void ShowTimes();
  void Announce() const;
  void OnUnionChange(const Params&);

  void Collect() const;
  void AskForHelp();
  void HitStatic();
  void OneMenuClick(const std::string& menuId) const;
  void OpenMenu(const Params& params) const;
  void FlashThen(Action act);

  int64_t buildingId_ = 0;
  std::string bid_;
  BuildingStatus status_;
  std::vector<std::string> menuData_;
  float buildingHeight_ = 70;
};

}  // namespace torvane::city
