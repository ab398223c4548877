/*
 * Holds what all widgets share: placement, size, looks, coordinate conversion, tweens and reading
 * attributes from a layout. Setters for place and size record that code has decided an axis, mark
 * what has to be arranged again and leave the work to settling, which Position() and Size() run
 * before they answer. So code may set several things in a row and still read up-to-date values.
 * Groups are widgets that own a box but no contents; their members are positioned in the
 * component's coordinates, which is why moving a group has to move its members too.
 */
#include "toolkit/widget.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/format.h"
#include "base/registry.h"
#include "toolkit/component.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/layout/attribute_set.h"
#include "toolkit/packages.h"
#include "toolkit/paint/theme.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "toolkit/tree/geometry.h"
#include "toolkit/tree/touches.h"

namespace torvane::toolkit {
namespace {

// The text getters return a reference, so the empty answer has to outlive the call.
const std::string kNoText;

// Sizes and places are often computed from a server's numbers.
float Sane(float value) { return std::isfinite(value) ? value : 0; }

// Members that code has placed are beyond arranging's reach, yet move with their group.
void ShiftPlacedMembers(const Widget& group, int axis, float by) {
  // Nested groups are entered even when they were not placed by code themselves, since a member
  // further in may have been. A component is not entered: what is inside it has coordinates of its
  // own.
  for (Widget* member : StateOf(group).box->members) {
    WidgetState& state = StateOf(*member);
    // The box can list a member that now has another parent; that one stays put.
    if (Enclosing(*member) != &group) continue;
    if (state.placedByCode[axis]) state.position[axis] += by;
    if (state.box && !state.contents) ShiftPlacedMembers(*member, axis, by);
  }
}

// An axis without a value is left as it is.
void Move(Widget& widget, std::array<std::optional<float>, 2> to) {
  WidgetState& state = StateOf(widget);
  const bool isGroup = state.box && !state.contents;
  // Whatever is still pending could change the position, so it is carried out first and the shift
  // below starts from the true place.
  if (isGroup || state.center || !state.ties.empty()) Settle(widget);
  // Any move ends centring, even one along a single axis.
  state.center.reset();
  const Vector2 before = state.position;
  for (const int axis : kAxes) {
    if (!to[axis]) continue;
    state.position[axis] = Sane(*to[axis]);
    // A panel that has slid back to where it belongs follows the screen's edge again.
    state.placedByCode[axis] = !isGroup || state.position[axis] != state.arrangedPosition[axis];
    if (isGroup) ShiftPlacedMembers(widget, axis, state.position[axis] - before[axis]);
  }
  // The marks above are already set by now. Shift() in the ties relies on that when it moves a
  // widget by zero to pin an axis.
  if (state.position == before) return;
  // Members not placed by code get their new places from arranging.
  if (isGroup && state.parent) ContentsOf(*state.parent).needsArranging = true;
  if (state.parent && ContentsOf(*state.parent).scrollPane) InvalidateMembers(*state.parent);
  MarkUnsettled();
  widget.onPositionChanged.Emit();
}

void SetLengths(Widget& widget, std::array<std::optional<float>, 2> to) {
  WidgetState& state = StateOf(widget);
  // Records the original size before the first change can hide it.
  widget.InitSize();
  if (!state.ties.empty()) Settle(widget);
  Vector2 size = state.size;
  bool changed = false;
  for (const int axis : kAxes) {
    if (!to[axis]) continue;
    // Negative and non-finite lengths become 0.
    const float length = std::max(0.f, Sane(*to[axis]));
    // Compares with the length code last asked for, not with the present size, so setting the
    // length that the layout already gave still fixes it. The wish is kept unlimited: with a
    // maximum of 200, a width of 300 is remembered while 200 is applied.
    changed |= std::exchange(state.sizeByCode[axis], length) != length;
    size[axis] = state.placement.Limited(axis, length);
  }
  if (!changed) return;
  Invalidate(widget);
  Resize(widget, size);
  AnnounceChanges();
}

// The setter runs at each step, so a tween has the same effects as setting the property by hand.
// The unscaled clock keeps it running while game time is slowed or stopped.
template <class T>
engine::Tween& TweenOf(Widget& widget, T (Widget::*get)() const, void (Widget::*set)(T), T to,
                       float seconds) {
  return engine::TweenProperty(Callback<T()>(&widget, get), Callback<void(T)>(&widget, set), to,
                               seconds)
      .SetClock(engine::Clock::Unscaled);
}

}  // namespace

Widget::Widget() : state_(std::make_unique<WidgetState>()) {
  state_->mirrored = Packages::IsMirrored();
}

Widget::~Widget() {
  // Only a widget that was never disposed still has a parent.
  if (state_->parent) std::erase(ContentsOf(*state_->parent).children, this);
}

void Widget::OnDispose() {
  RemoveFromParent();
  // Whatever holds it by a plain reference may still set it, which must reach nothing.
  state_->parent = nullptr;
  state_->ties.clear();
}

const std::string& Widget::Name() const { return state_->name; }
void Widget::SetName(std::string name) { state_->name = std::move(name); }
Ref<Component> Widget::Parent() const { return state_->parent; }

void Widget::RemoveFromParent() {
  if (state_->parent) state_->parent->RemoveChild(*this);
}

// The topmost ancestor decides; a widget that has a parent is not asked for its own flag.
bool Widget::IsOnStage() const {
  return state_->parent ? state_->parent->IsOnStage() : state_->isStageRoot;
}

Ref<Group> Widget::GetGroup() const {
  Group* group = state_->GetGroup();
  while (group && group->Name().empty()) group = StateOf(*group).GetGroup();
  return group;
}

// Settles first, so a position read right after a change already takes in arranging and ties.
Vector2 Widget::Position() const {
  Settle(*this);
  return state_->position;
}

void Widget::SetPosition(Vector2 position) { Move(*this, {position.x, position.y}); }
void Widget::SetX(float x) { Move(*this, {x, std::nullopt}); }
void Widget::SetY(float y) { Move(*this, {std::nullopt, y}); }

// Gives place and size back to the layout by forgetting all that code has set.
void Widget::ResetPlacement() {
  state_->placedByCode = {};
  state_->sizeByCode = {};
  state_->center.reset();
  Invalidate(*this);
}

Vector2 Widget::Offset() const { return state_->offset; }
void Widget::SetOffset(Vector2 offset) { state_->offset = {Sane(offset.x), Sane(offset.y)}; }

// Notes the middle as it is now, of the parent or, without one, of the root. Both axes count as
// placed by code, so that arranging does not take the widget elsewhere.
void Widget::Center(bool follow) {
  state_->center = (state_->parent ? *state_->parent : GetRoot()).Size() / 2.f;
  state_->followsCenter = follow;
  state_->placedByCode = {true, true};
  Invalidate(*this);
}

// The original size is recorded first, and lengths set by code are dropped so that they do not
// stand in the way of the screen's.
void Widget::MakeFullScreen() {
  InitSize();
  state_->placement.size.fill({Length::Kind::Screen});
  state_->sizeByCode = {};
  FollowScreen(*this);
  Invalidate(*this);
}

Vector2 Widget::Size() const {
  Settle(*this);
  return state_->size;
}

Vector2 Widget::ActualSize() const {
  // A flip is a negative scale, and its size must still be positive.
  return Size() * Vector2(std::abs(state_->scale.x), std::abs(state_->scale.y));
}

// The first call fixes the answer for good. SetLengths() and MakeFullScreen() make that call
// before they change anything.
Vector2 Widget::InitSize() const {
  if (!state_->initSize) state_->initSize = Size();
  return *state_->initSize;
}

void Widget::SetSize(Vector2 size) { SetLengths(*this, {size.x, size.y}); }
void Widget::SetWidth(float width) { SetLengths(*this, {width, std::nullopt}); }
void Widget::SetHeight(float height) { SetLengths(*this, {std::nullopt, height}); }

void Widget::SetMinSize(Vector2 size) {
  state_->placement.min = size;
  Invalidate(*this);
}

Vector2 Widget::MinSize() const { return state_->placement.min; }

Vector2 Widget::MaxSize() const { return state_->placement.max; }

void Widget::SetMaxSize(Vector2 size) {
  state_->placement.max = size;
  Invalidate(*this);
}

bool Widget::Overhangs() const { return state_->placement.overhang; }

Vector2 Widget::Pivot() const { return state_->pivot; }

void Widget::SetPivot(Vector2 pivot, bool asAnchor) {
  state_->pivot = {Sane(pivot.x), Sane(pivot.y)};
  // A pivot matters to placement when it is the anchor, so losing that role counts as much as
  // gaining it. The exchange stands first so that the flag is stored in either case.
  if (std::exchange(state_->pivotIsAnchor, asAnchor) || asAnchor) Invalidate(*this);
}

Vector2 Widget::Scale() const { return state_->scale; }
// Scale, rotation, alpha and offset leave the size and the position alone, so their setters do not
// ask for arranging.
void Widget::SetScale(Vector2 scale) { state_->scale = {Sane(scale.x), Sane(scale.y)}; }
float Widget::Rotation() const { return state_->rotation; }
void Widget::SetRotation(float degrees) { state_->rotation = Sane(degrees); }
float Widget::RotationY() const { return state_->rotationY; }
void Widget::SetRotationY(float degrees) { state_->rotationY = Sane(degrees); }
float Widget::Alpha() const { return state_->alpha; }
void Widget::SetAlpha(float alpha) { state_->alpha = Sane(alpha); }

bool Widget::IsVisible() const { return state_->visible; }

void Widget::SetVisible(bool visible) {
  // Unlike alpha, visibility counts in the layout, so a real change invalidates.
  if (std::exchange(state_->visible, visible) != visible) Invalidate(*this);
}

// Every ancestor must show as well. Being on the stage is a separate question, which IsOnStage()
// answers.
bool Widget::IsShown() const {
  return IsAlive() && ShowsInParent(*this) && (!state_->parent || state_->parent->IsShown());
}

bool Widget::IsTouchable() const { return state_->touchable; }
void Widget::SetTouchable(bool touchable) { state_->touchable = touchable; }
bool Widget::IsGrayed() const { return state_->grayed; }

void Widget::SetGrayed(bool grayed) {
  if (std::exchange(state_->grayed, grayed) != grayed) OnStateChanged();
}

void Widget::SetEnabled(bool enabled) {
  SetTouchable(enabled);
  SetGrayed(!enabled);
}

int Widget::SortingOrder() const { return state_->sortingOrder; }

void Widget::SetSortingOrder(int order) {
  if (std::exchange(state_->sortingOrder, order) == order) return;
  // The parent keeps the order of its children, so it has to take the widget in again. Without a
  // parent the number is just stored.
  if (Component* parent = state_->parent) parent->SetChildIndex(*this, parent->NumChildren());
}

// Both an empty name and "none" remove the skin; an unknown name throws.
void Widget::SetSkin(std::string_view skin) {
  const bool isNone = skin.empty() || skin == "none";
  state_->skin = isNone ? Skin() : Inst<Theme>().FindSkin(skin);
  if (!isNone && !state_->skin) throw std::invalid_argument(Format("No skin '{0}'", skin));
}

void Widget::SetStyle(std::string_view styles) {
  AttributeSet attributes;
  attributes.AddStyles(styles);
  Configure(attributes);
}

// Searches outwards through groups and parents. At each widget a surface set directly wins over
// the one its skin gives, and dark is the answer when none has either.
Surface Widget::GetSurface() const {
  for (const Widget* widget = this; widget; widget = Enclosing(*widget)) {
    const WidgetState& state = StateOf(*widget);
    if (state.surface) return *state.surface;
    if (!state.skin) continue;
    if (const auto surface = state.skin.GetSurface(state.selected)) return *surface;
  }
  return Surface::Dark;
}

bool Widget::IsMirrored() const { return state_->mirrored; }

const std::string& Widget::GetText() const { return kNoText; }
void Widget::SetText(std::string) {}
const std::string& Widget::GetIcon() const { return kNoText; }
void Widget::SetIcon(std::string) {}

// Made on first use, so widgets without data carry just an empty pointer.
Params& Widget::Data() {
  if (!state_->data) state_->data = std::make_unique<Params>();
  return *state_->data;
}

Vector2 Widget::LocalToGlobal(Vector2 local) const { return ToGlobal(*this).Apply(local); }

Vector2 Widget::GlobalToLocal(Vector2 global) const {
  return ToGlobal(*this).Inverse().Apply(global);
}

Vector2 Widget::LocalToRoot(Vector2 local) const { return TransformPoint(local, GetRoot()); }
Vector2 Widget::RootToLocal(Vector2 root) const { return GetRoot().TransformPoint(root, *this); }

// Goes by way of screen pixels, so the two widgets need no common parent: one may be on the stage
// and the other in a world panel.
Vector2 Widget::TransformPoint(Vector2 local, const Widget& to) const {
  return to.GlobalToLocal(LocalToGlobal(local));
}

engine::Tween& Widget::TweenMove(Vector2 to, float seconds) {
  return TweenOf(*this, &Widget::Position, &Widget::SetPosition, to, seconds);
}
engine::Tween& Widget::TweenMoveX(float to, float seconds) {
  return TweenOf(*this, &Widget::X, &Widget::SetX, to, seconds);
}
engine::Tween& Widget::TweenMoveY(float to, float seconds) {
  return TweenOf(*this, &Widget::Y, &Widget::SetY, to, seconds);
}
engine::Tween& Widget::TweenScale(Vector2 to, float seconds) {
  return TweenOf<Vector2>(*this, &Widget::Scale, &Widget::SetScale, to, seconds);
}
engine::Tween& Widget::TweenResize(Vector2 to, float seconds) {
  return TweenOf(*this, &Widget::Size, &Widget::SetSize, to, seconds);
}
engine::Tween& Widget::TweenFade(float to, float seconds) {
  return TweenOf(*this, &Widget::Alpha, &Widget::SetAlpha, to, seconds);
}
engine::Tween& Widget::TweenRotate(float to, float seconds) {
  return TweenOf(*this, &Widget::Rotation, &Widget::SetRotation, to, seconds);
}

// Reports the widget's middle as the place of the click and goes straight to DeliverClick(). There
// is no capture or bubbling along the chain, and whether the widget is touchable is not asked.
void Widget::Click() {
  if (!IsAlive()) return;
  EventContext event{.initiator = this, .position = LocalToGlobal(Size() / 2.f), .isByCode = true};
  DeliverClick(*this, event);
}

// May run again on a widget already in use, as SetStyle() does, so an attribute that is absent
// leaves its value alone.
void Widget::Configure(const Attributes& attributes) {
  WidgetState& state = *state_;
  state.placement.Read(attributes);
  // A page that names a place or a size takes it back from code.
  if (attributes.Has("at") || attributes.Has("dock")) state.placedByCode = {};
  if (attributes.Has("width")) state.sizeByCode[kX].reset();
  if (attributes.Has("height")) state.sizeByCode[kY].reset();
  if (std::ranges::count(state.placement.size, Length::Kind::Screen, &Length::kind) > 0) {
    FollowScreen(*this);
  }

  if (const auto skin = attributes.Text("skin")) {
    // Looked up before SetSkin(), so that a wrong name is reported through the attributes and not
    // by its exception.
    if (*skin != "none" && !skin->empty() && !Inst<Theme>().FindSkin(*skin)) {
      attributes.Fail(Format("the theme has no skin '{0}'", *skin));
    }
    SetSkin(*skin);
  }
  if (const auto surface = attributes.Choice("surface", {"dark", "light"})) {
    state.surface = *surface == 0 ? Surface::Dark : Surface::Light;
  }
  state.visible = attributes.Flag("visible").value_or(state.visible);
  state.touchable = attributes.Flag("touchable").value_or(state.touchable);
  if (const auto grayed = attributes.Flag("grayed")) SetGrayed(*grayed);
  state.alpha = attributes.Number("alpha").value_or(state.alpha);
  state.scale = attributes.Pair("scale").value_or(state.scale);
  state.rotation = attributes.Number("rotation").value_or(state.rotation);
  state.rotationY = attributes.Number("rotation-y").value_or(state.rotationY);
  state.offset = attributes.Pair("offset").value_or(state.offset);
  state.pivot = attributes.Pair("pivot").value_or(state.pivot);
  state.pivotIsAnchor = attributes.Flag("anchor").value_or(state.pivotIsAnchor);
  // The fields above are written directly, past the setters, so one call at the end covers them
  // all.
  Invalidate(*this);
}

Vector2 Widget::Measure(float) const { return {0, 0}; }
void Widget::InvalidateMeasure() { Invalidate(*this); }
void Widget::Draw(engine::Canvas&) const {}

// A widget with nothing to show or to react with lets the touch through to what is behind it. A
// handler, a skin or a parent that catches its children's clicks makes it solid over its whole
// area.
bool Widget::IsSolidAt(Vector2) const {
  return state_->skin || !onClick.IsEmpty() || !onTouchBegin.IsEmpty() || !onTouchEnd.IsEmpty() ||
         !state_->onGesture.IsEmpty() ||
         (state_->parent && Access::CatchesChildClicks(*state_->parent));
}

void Widget::SetTicking(bool ticking) {
  const Action tick{this, &Widget::RunTick};
  if (!ticking) {
    Timers::Remove(tick);
  } else if (!Timers::Exists(tick)) {
    Timers::AddUpdate(tick);
  }
}

void Widget::RunTick() {
  // The timer goes on while the widget is off the stage, but Tick() waits until it is back.
  if (IsOnStage()) Tick(engine::Time::UnscaledDeltaTime());
}

// A box without contents is what marks a group for the code that works on states.
Group::Group() { StateOf(*this).box = std::make_unique<Box>(); }

void Group::EnsureBoundsCorrect() { Settle(*this); }

void Group::Configure(const Attributes& attributes) {
  Box& box = *StateOf(*this).box;
  // The box is read first, because the base class ends by invalidating and the new padding and
  // flow should be in place by then.
  box.ReadPad(attributes);
  box.ReadFlow(attributes);
  Widget::Configure(attributes);
}

Vector2 Group::Measure(float maxWidth) const { return MeasureMembers(*this, maxWidth); }

}  // namespace torvane::toolkit
