// What a screen shows, for journeys that ask whether two places show the same picture. Pictures
// are compared by the pixels they draw, since many paths may lead to one rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/toolkit/picture_pixels.h"
#include "toolkit/component.h"

namespace torvane::test {

// Whether two paths draw the same picture; a path that draws nothing is like none.
inline bool Alike(std::string_view one, std::string_view other) {
  const auto pixels = PicturePixels(one);
  return !pixels.empty() && pixels == PicturePixels(other);
}

// The picture that a widget shows: its own, or else the first one inside it.
inline std::string PictureOf(const toolkit::Widget& widget) {
  if (!widget.GetIcon().empty()) return widget.GetIcon();
  if (const auto* component = dynamic_cast<const toolkit::Component*>(&widget)) {
    for (const toolkit::Widget* child : component->Children()) {
      if (std::string found = PictureOf(*child); !found.empty()) return found;
    }
  }
  return "";
}

// Every picture that shows within a widget, in the order of its children.
inline void ShownPictures(const toolkit::Widget& widget, std::vector<std::string>& into) {
  if (!widget.IsShown()) return;
  if (!widget.GetIcon().empty()) into.push_back(widget.GetIcon());
  if (const auto* component = dynamic_cast<const toolkit::Component*>(&widget)) {
    for (const toolkit::Widget* child : component->Children()) ShownPictures(*child, into);
  }
}

}  // namespace torvane::test
