// Where widgets are on the screen: their transforms, their drawing and what a touch meets. These
// read the tree as it stands, so the caller settles it first.
#pragma once

#include "engine/draw/canvas.h"
#include "toolkit/widget.h"

namespace torvane::toolkit {

// From the widget's own coordinates to screen pixels. Settles what it needs.
engine::Affine ToGlobal(const Widget& widget);

// Visible, and hidden by no page or group.
bool ShowsInParent(const Widget& widget);

// The canvas and the point are in the coordinates of the widget's parent; for one at the top, the
// screen's.
void DrawTree(const Widget& widget, engine::Canvas& canvas);
Widget* HitTree(Widget& widget, Vector2 point);

}  // namespace torvane::toolkit
