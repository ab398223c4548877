// Looking at the stage: which widgets there are, and whether a finger can reach one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/widget.h"

namespace torvane::drive {

using Widgets = std::vector<toolkit::Widget*>;

// Everything on the stage, hidden or not, the frontmost first, but a list's rows in their order.
Widgets AllWidgets();
// The visible ones that a path names. A virtual list on the way is scrolled to the wanted row.
Widgets Matching(std::string_view path);
// Why Matching() found nothing.
std::string ExplainMissing(std::string_view path);

// Shown, and not faded out altogether.
bool IsVisible(const toolkit::Widget& widget);
// What the player reads on a text field; empty for any other widget.
std::string ShownText(const toolkit::Widget& widget);
std::string PathOf(const toolkit::Widget& widget);
// Where it stands, in screen pixels.
Rect OnScreen(const toolkit::Widget& widget);
std::string DescribeStage();

// Whether a tap on it may do something.
bool IsControl(const toolkit::Widget& widget);
// What a tap on a text is meant for: the button or row around it, if there is one.
toolkit::Widget& Tappable(toolkit::Widget& widget);
void ScrollIntoView(toolkit::Widget& widget);

struct Reachability {
  std::optional<Vector2> point;  // in screen pixels
  std::string obstacle;          // without a point
};
Reachability TryReach(const toolkit::Widget& widget);

}  // namespace torvane::drive
