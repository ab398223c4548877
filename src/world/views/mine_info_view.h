// A mine's information: its name and level, where it is, what it may drop, who gathers on it and
// the reserve that is left. While a troop gathers the reserve counts down with every frame, and
// for the player's own troop the load and the time left show too. It closes once the mine is dry.
//
// Params: "elementInfo", the mine's record as the map shows it.
#pragma once

#include "proto/map_details.h"
#include "proto/map_elements.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/feature_icons.h"

namespace torvane::world {

struct UIMineInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "MineInfo"};
  using Window::Window;

  toolkit::Controller& typeControl = Child("typeControl");
  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  UIMapTypeIcon& resMapIcon = Child("resMapIcon");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Text& userName = Child("userName");
  toolkit::Text& reserveLabel = Child("reserveLabel");
  toolkit::Text& leftTimeLabel = Child("leftTimeLabel");
  toolkit::RichText& descTxt = Child("descTxt");
  toolkit::Text& carryLabel = Child("carryLabel");
};

class MineInfoView : public BaseView<UIMineInfo> {
 public:
  static constexpr ViewId kId = ViewId::MineInfoView;

  // The mine's drops as the description names them, each once; empty when it has none.
  static std::string DropNames(const std::string& resourceId);

 private:
  void BeforeData() override;
  void SetData() override;
  void Update() override;
  void TimeProgress() override;
  void Draw();
  // What the troop has gathered so far, in load units, at most its load.
  int Gathered() const;
  int Shown(int gathered) const;
  bool IsDiamondMine() const;

  Ptr<proto::WorldMine> mine_;
  Ptr<proto::MineInfo> info_;
  int configured_ = 0;
  int initial_ = 0;
  int initialLoad_ = 0;
  int carry_ = 0;
  int endTime_ = 0;
  bool counting_ = false;
  float countLeft_ = 0;
};

}  // namespace torvane::world
