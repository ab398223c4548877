// The scrolling of a list or a <scroll>: by drag with inertia, by the wheel and by code. It runs on
// unscaled time.
//
// Threads: main thread only.
#pragma once

#include <array>
#include <optional>

#include "toolkit/event.h"

namespace torvane::engine {
class Canvas;
}

namespace torvane::toolkit {

class Attributes;
class Component;

class ScrollPane : public Object {
 public:
  explicit ScrollPane(Component& owner);

  // How far it has scrolled from its start, which in a mirrored layout is on the right.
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
  // A step is the layout's `step`, or else a list's first row and its gap, or else 40.
  void ScrollBy(float steps, bool animated = false);
  void SetStep(float step) { step_ = step; }
  float Step() const;
  // The share of its speed that a glide keeps each sixtieth of a second: 0.95 at first, 0.98 for a
  // strip that should run on.
  void SetDecelerationRate(float rate);
  // Whether it comes to rest with a step's edge at its start, as a carousel does (`snap="row"`).
  void SetSnapToSteps(bool snap) { snapsSteps_ = snap; }
  void ScrollToView(const Widget& child, bool animated = false, bool asFirst = false);
  bool IsChildInView(const Widget& child) const;
  // Whether all of the child lies in the visible part, not only some of it, give or take `slack`
  // pixels on each side.
  bool IsChildWhollyInView(const Widget& child, float slack = 0.5f) const;
  // Whether the player can scroll it.
  void SetTouchEffect(bool enabled) { touchEffect_ = enabled; }

  Event<> onScroll;
  // After every scroll, also one of no distance that code or a tapped row started.
  Event<> onScrollEnd;
  // When it is let go past its start, or past its end.
  Event<> onPullDownRelease, onPullUpRelease;

  // The rest is for the toolkit itself.

  static ScrollPane& AddTo(Component& component);
  void Configure(const Attributes& attributes);
  bool Scrolls(int axis) const { return axes_[axis]; }
  void SetAxes(bool horizontal, bool vertical) { axes_ = {horizontal, vertical}; }
  // The size that its owner asks for when nothing gives it one.
  Vector2 NaturalView(Vector2 content, float maxWidth) const;
  void SetContentSize(Vector2 size);
  // Where the content's origin lies in the owner.
  Vector2 ContentOffset() const;
  // Scrolls to a part of the content, counted from its start.
  void Reveal(const Rect& part, bool animated, bool asFirst);
  // Moves everything that is under way too, so that the player sees no jump.
  void Shift(Vector2 by);
  // Whether it took the turn of the wheel.
  bool Wheel(float notches);
  void DrawBar(engine::Canvas& canvas) const;

  // Before onScroll: where a virtual list fills its view.
  Action onMoved;

 private:
  enum class Motion { None, Drag, Glide, Seek };

  struct Drag {
    int touchId;
    Vector2 pointer, position;  // when it began
  };

  int MainAxis() const { return axes_[1] ? 1 : 0; }
  Vector2 Range() const;
  Vector2 Clamped(Vector2 position) const;
  Rect FromStart(const Widget& child) const;
  void MoveTo(Vector2 position);
  void Start(Motion motion);
  void Seek(Vector2 target, float seconds);
  void Update();
  bool Glide(float seconds);
  // Starts the way to the nearest step's edge; false when it is there.
  bool SeekStepEdge();
  void Follow(TouchStep step, EventContext& event);
  void DragTo(Vector2 pointer);
  void Release();

  Component& owner_;
  std::array<bool, 2> axes_{false, true};
  Vector2 content_{0}, position_{0};
  std::optional<float> step_;
  float friction_;
  bool touchEffect_ = true;
  bool showsBar_ = true;
  bool snaps_ = false;
  bool snapsSteps_ = false;

  Motion motion_ = Motion::None;
  std::optional<Drag> drag_;
  Vector2 velocity_{0}, lastPosition_{0};
  Vector2 from_{0}, target_{0};
  float elapsed_ = 0, duration_ = 0;
  bool seeksEnd_ = false;  // rows that are measured on the way may move the end
};

}  // namespace torvane::toolkit
