// The main screen of the city or of the world map, whichever is loaded: Find<MainScreen>().
#pragma once

#include <vector>

#include "base/registry.h"
#include "toolkit/widget.h"

namespace torvane {

class MainScreen {
 public:
  // The diamond and gold-diamond counters, which some views leave within reach.
  virtual std::vector<Ref<toolkit::Widget>> DiamondLabels() = 0;
  // The camera has hidden the screen for a drag, or shown it again; in each frame of the drag.
  virtual void OnOverlaysShown(bool /*shown*/) {}
  // The city's screen shows a notice while the player chooses where to move a building.
  virtual void EnterMoveState() {}
  virtual void QuitMoveState() {}

 protected:
  ~MainScreen() = default;
};

}  // namespace torvane
