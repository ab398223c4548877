#pragma once

#include "base/enum.h"

namespace torvane {

// What the main screen shows behind the top view. With NONE the 3D scene is not drawn either.
TORVANE_ENUM(BackgroundOption, int32_t, NORMAL, WINDOW, DIAMOND, BUILD, RESOURCE, NONE, MOVING);

}  // namespace torvane
