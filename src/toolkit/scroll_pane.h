// The scrolling of a list or a <scroll>: by drag with inertia, by the wheel and by code. It runs on
// unscaled time.
//
// Threads: main thread only.
#pragma once

#include "base/callback.h"
#include "engine/math.h"

namespace torvane::toolkit {

class Widget;

class ScrollPane : public Object {
 public:
  Vector2 Position() const;
  void SetPosition(Vector2 position, bool animated = false);
  // From 0 at the start to 1 at the end.
  Vector2 Percent() const;
  void SetPercent(Vector2 percent, bool animated = false);
  Vector2 ContentSize() const;
  Vector2 ViewSize() const;
  bool IsAtStart() const;
  bool IsAtEnd() const;

  // Along its axis; the vertical one if it has both.
  void ScrollToStart(bool animated = false);
  void ScrollToEnd(bool animated = false);
  void ScrollBy(float steps, bool animated = false);
  void SetStep(float step);
  void ScrollToView(const Widget& child, bool animated = false, bool asFirst = false);
  bool IsChildInView(const Widget& child) const;
  // Whether the player can scroll it.
  void SetTouchEffect(bool enabled);

  Event<> onScroll;
  // After every scroll, also one of no distance that code or a tapped row started.
  Event<> onScrollEnd;
  // When it is let go past its start, or past its end.
  Event<> onPullDownRelease, onPullUpRelease;
};

}  // namespace torvane::toolkit
