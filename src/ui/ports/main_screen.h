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

 protected:
  ~MainScreen() = default;
};

}  // namespace torvane
