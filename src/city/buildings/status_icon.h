// The bobbing bubble of a status panel.
#pragma once

#include "city/buildings/building_status.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"

namespace torvane::city {

class UIStatusIcon : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"building", "StatusIcon"};
  using Label::Label;

  void InitWithSign(const StatusSign& sign);
  // The ring that runs around it while a building is still producing.
  void ShowProgressRing(bool shown);

 private:
  void Flip(bool flip);

  toolkit::Widget& icon = Child("icon");
  toolkit::Transition& bobbing = Child("t0");
  toolkit::Transition& flipping = Child("flip");
  toolkit::Image& ring = Child("ring");
};

}  // namespace torvane::city
