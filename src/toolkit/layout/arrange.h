// Lazy arranging. A change only marks what it makes stale; sizes and places are worked out when
// somebody asks for one, or at the end of the frame, and are kept until the next change.
#pragma once

#include <optional>

#include "toolkit/tree/state.h"

namespace torvane::toolkit {

// The widget may want another size, or has started or stopped taking room.
void Invalidate(Widget& widget);
// The members of a group or a component need arranging again.
void InvalidateMembers(Widget& container);
// Something has changed that SettleStage() must look at.
void MarkUnsettled();
// Keeps a widget that is as large as the screen that way.
void FollowScreen(Widget& widget);
void ScreenResized();

// Brings the widget's own size and place up to date.
void Settle(const Widget& widget);
void SettleChildren(const Component& component);
// Whether anything has changed since the last call.
bool TakeUnsettled();
// The widget and all that shows inside it.
void SettleTree(Widget& widget);

// The length that code or the layout dictates, where the container has that much room.
std::optional<float> GivenLength(const Widget& widget, int axis, float room);
float WidthIn(const Widget& widget, float room);
float HeightAt(const Widget& widget, float width, float room = kUnlimited);
// Gives it its size, and its place where code has not taken that over.
void Place(Widget& widget, const Rect& bounds);
// Changes only the size, and tells the widget and its listeners.
void Resize(Widget& widget, Vector2 size);
// Raises the size and position events, which wait until no arranging is under way.
void AnnounceChanges();

// Of a group or a component; defined in box.cpp.
Vector2 MeasureMembers(const Widget& container, float maxWidth);
void ArrangeMembers(Widget& container, const Rect& bounds);

}  // namespace torvane::toolkit
