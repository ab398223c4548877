// The base of everything on the screen. Coordinates are those of the parent, in design units of a
// 1280x720 root, with y down; global coordinates are screen pixels, with y down.
//
//   Image& flag = toolkit::Create<Image>(this);  // owned by `this`, not yet on the screen
//   panel.AddChild(flag);
//   flag.SetPosition({40, 20});
//   flag.TweenFade(0, 0.3f).OnComplete({this, &View::Faded});
//
// A widget belongs to whoever created it, and is also disposed along with its current parent.
// Getters return what code or a controller's page set, and settle a pending arrangement first.
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/object.h"
#include "base/params.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "toolkit/event.h"

namespace torvane::engine {
class Canvas;
struct InputEvent;
}  // namespace torvane::engine

namespace torvane::toolkit {

class Attributes;
class Component;
class Group;
struct WidgetState;
enum class Surface;

// How a widget follows another. In an edge pair, the first edge is the follower's.
// clang-format off
enum class Tie {
  Width, Height, Size,
  LeftLeft, LeftCenter, LeftRight, CenterCenter, RightLeft, RightCenter, RightRight,
  TopTop, TopMiddle, TopBottom, MiddleMiddle, BottomTop, BottomMiddle, BottomBottom,
};
// clang-format on

class Widget : public Object {
 public:
  Widget();
  ~Widget() override;

  const std::string& Name() const;
  void SetName(std::string name);
  Ref<Component> Parent() const;
  void RemoveFromParent();
  bool IsOnStage() const;
  Ref<Group> GetGroup() const;

  float X() const { return Position().x; }
  float Y() const { return Position().y; }
  Vector2 Position() const;
  // From then on, arranging leaves its place alone.
  void SetPosition(Vector2 position);
  void SetX(float x);
  void SetY(float y);
  // Hands its place and size back to arranging.
  void ResetPlacement();
  // Shows it that far from its place, which stays what it is: for shakes and slides.
  Vector2 Offset() const;
  void SetOffset(Vector2 offset);
  // In its parent, or else in the root; with `follow` it stays there when that is resized. Either
  // way it grows and shrinks around its centre until it is placed again.
  void Center(bool follow = false);
  void MakeFullScreen();

  float Width() const { return Size().x; }
  float Height() const { return Size().y; }
  Vector2 Size() const;
  // The size times the scale.
  Vector2 ActualSize() const;
  // The size that the layout gave it.
  Vector2 InitSize() const;
  // From then on, arranging takes that size as given.
  void SetSize(Vector2 size);
  void SetWidth(float width);
  void SetHeight(float height);
  // Zero means no limit.
  Vector2 MinSize() const;
  void SetMinSize(Vector2 size);
  Vector2 MaxSize() const;
  void SetMaxSize(Vector2 size);
  // Whether its layout means it to stick out of its component.
  bool Overhangs() const;

  // From (0, 0) to (1, 1). As an anchor, it is also the point that the position names.
  Vector2 Pivot() const;
  void SetPivot(Vector2 pivot, bool asAnchor = false);
  Vector2 Scale() const;
  void SetScale(Vector2 scale);
  void SetScale(float scale) { SetScale({scale, scale}); }
  // Degrees, clockwise, not wrapped.
  float Rotation() const;
  void SetRotation(float degrees);
  // Degrees about the vertical axis through its pivot, seen from afar: at 90 it is edge-on, and
  // from there to 270 its back, which is its face mirrored.
  float RotationY() const;
  void SetRotationY(float degrees);
  float Alpha() const;
  void SetAlpha(float alpha);

  // A page or a group hides a widget without changing this.
  bool IsVisible() const;
  void SetVisible(bool visible);
  // Visible, and hidden by no page, group or parent.
  bool IsShown() const;
  bool IsTouchable() const;
  void SetTouchable(bool touchable);
  // A grayed widget still takes taps.
  bool IsGrayed() const;
  void SetGrayed(bool grayed);
  // Touchable and not grayed.
  void SetEnabled(bool enabled);
  // Siblings with a higher order stay in front.
  int SortingOrder() const;
  void SetSortingOrder(int order);

  // A skin of the theme, such as "card" or "button:green"; empty for none.
  void SetSkin(std::string_view skin);
  // Applies styles of the theme, between blanks, over what it has.
  void SetStyle(std::string_view styles);
  // What it stands on: by the nearest skin or `surface` of itself, its groups and its parents.
  Surface GetSurface() const;
  // Whether it runs from right to left.
  bool IsMirrored() const;

  // The text of a text field, or the title of a label or button. Other widgets have none.
  virtual const std::string& GetText() const;
  virtual void SetText(std::string text);
  // The picture of an image or loader, or the icon of a label or button.
  virtual const std::string& GetIcon() const;
  virtual void SetIcon(std::string path);

  // Whatever the code wants to remember with the widget.
  Params& Data();

  Vector2 LocalToGlobal(Vector2 local) const;
  Vector2 GlobalToLocal(Vector2 global) const;
  Vector2 LocalToRoot(Vector2 local) const;
  Vector2 RootToLocal(Vector2 root) const;
  // A point of this widget in another's coordinates.
  Vector2 TransformPoint(Vector2 local, const Widget& to) const;

  // Follows its parent or a sibling; a component can also follow a child.
  void AddTie(Widget& target, Tie tie);
  void RemoveTie(Widget& target, Tie tie);

  // These run on unscaled time, and engine::KillTweens(&widget) finds them.
  engine::Tween& TweenMove(Vector2 to, float seconds);
  engine::Tween& TweenMoveX(float to, float seconds);
  engine::Tween& TweenMoveY(float to, float seconds);
  engine::Tween& TweenScale(Vector2 to, float seconds);
  engine::Tween& TweenResize(Vector2 to, float seconds);
  engine::Tween& TweenFade(float to, float seconds);
  engine::Tween& TweenRotate(float to, float seconds);

  // Runs its click handlers at once, as a tap would, whether or not it could be tapped.
  // The click does not bubble, and makes no sound.
  void Click();

  // This widget as a T. Throws, naming the widget, if it is not one.
  template <class T>
  T& As();

  UiEvent onClick;
  UiEvent onTouchBegin, onTouchMove, onTouchEnd;
  UiEvent onClickCapture, onTouchBeginCapture, onTouchEndCapture;
  Event<> onAddedToStage, onRemovedFromStage;
  Event<> onSizeChanged, onPositionChanged;

 protected:
  // What a kind of widget supplies.

  // Reads the kind's attributes from its layout element, or from a page's <when>. An attribute
  // that nobody reads is an error of the layout. An override calls its base's.
  virtual void Configure(const Attributes& attributes);
  // The size that it would like, given at most that width, which may be infinite.
  virtual Vector2 Measure(float maxWidth) const;
  // Call when Measure() would answer differently.
  void InvalidateMeasure();
  // Draws in its own coordinates, over its skin; transform, alpha and graying are already applied.
  virtual void Draw(engine::Canvas& canvas) const;
  // Whether a touch at that point of its own stops here.
  virtual bool IsSolidAt(Vector2 local) const;
  virtual void OnResized() {}
  // It has been grayed or selected, or is so no longer.
  virtual void OnStateChanged() {}
  // Each frame while it is on the stage, after SetTicking(true).
  virtual void Tick(float /*unscaledSeconds*/) {}
  void SetTicking(bool ticking);

  // A touch that began on it or inside it, to its end. Unlike the events, which screens replace
  // and stop, these always come, and before them.
  virtual void OnTouch(TouchStep /*step*/, EventContext& /*event*/) {}
  // A click on it or inside it, just before its onClick.
  virtual void OnClicked(EventContext& /*event*/) {}
  // Whether a touch on it gives it the focus, and with that the keyboard.
  virtual bool AcceptsFocus() const { return false; }
  virtual void OnFocusChanged(bool /*focused*/) {}
  // Keys, typed text and compositions, while it has the focus.
  virtual void OnKey(const engine::InputEvent& /*event*/) {}

  void OnDispose() override;

 private:
  friend struct Access;

  void RunTick();

  std::unique_ptr<WidgetState> state_;
};

// A named row, column, grid or stack of a layout. It is a sibling of its members, not their parent,
// and moves, fades and hides them.
class Group : public Widget {
 public:
  Group();

  // Arranges its members now, which otherwise happens when they are next drawn or asked.
  void EnsureBoundsCorrect();

 protected:
  void Configure(const Attributes& attributes) override;
  Vector2 Measure(float maxWidth) const override;
};

}  // namespace torvane::toolkit
