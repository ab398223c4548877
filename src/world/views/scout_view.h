// The scouting of a tile: its place, how long the scout marches, and the crystals it costs, which
// the server tells. The button sends the scout, after asking to end the city's protection when
// the scouting is an act of war.
//
// Params: "targetXy", "kingdom", "targetMapType" and "militaryAct", as the tile menu gives them.
#pragma once

#include "core/param_keys.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::world {

struct UIScout : toolkit::Window {
  static constexpr toolkit::Item kItem{"world", "Scout"};
  using Window::Window;

  toolkit::Text& dialogTitleLabel = Child("dialogTitleLabel");
  toolkit::Text& locationLabel = Child("locationLabel");
  toolkit::Text& troopsTimeLabel = Child("troopsTimeLabel");
  toolkit::Button& scoutButton = Child("scoutButton");
  // The button's own.
  toolkit::Text& costLabel = scoutButton.Child("label");
};

class ScoutView : public BaseView<UIScout> {
 public:
  static constexpr ViewId kId = ViewId::ScoutView;

  int Cost() const { return crystal_; }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
    int32_t targetXy = Read(kTargetXy);
    std::string kingdom = Read(kKingdom);
    int32_t targetMapType = Read(kTargetMapType, -1);
    bool militaryAct = Read(kMilitaryAct, false);
  };

  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void Scout();

  int targetXy_ = 0;
  std::string kingdom_;
  int targetMapType_ = -1;
  bool militaryAct_ = false;
  int crystal_ = 0;
};

}  // namespace torvane::world
