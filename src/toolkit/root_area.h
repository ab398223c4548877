// Where a widget shows on the root, for keeping one thing clear of another.
//
//   if (toolkit::RootArea(words).Overlaps(toolkit::RootArea(button))) ...
//
// Threads: main thread only.
#pragma once

#include "engine/rect.h"
#include "toolkit/widget.h"

namespace torvane::toolkit {

// The box round the widget as the root shows it, with y down; its own scale is taken in.
inline engine::Rect RootArea(const Widget& widget) {
  const Vector2 from = widget.LocalToRoot({0, 0}), to = widget.LocalToRoot(widget.Size());
  const Vector2 low = glm::min(from, to), high = glm::max(from, to);
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace torvane::toolkit
