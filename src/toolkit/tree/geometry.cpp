/*
 * Works out where widgets stand, and draws and hit-tests the tree by it. ToParent is the shared
 * step, so a widget is hit where it is drawn. The effects of groups reach a widget through
 * ToParent and Looks, while those of parent components come from the recursion. DrawTree goes
 * through the children from first to last and HitTree from last to first, whereas ToGlobal climbs
 * from a widget to the top.
 */
#include "toolkit/tree/geometry.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <ranges>

#include "toolkit/layout/arrange.h"
#include "toolkit/root.h"
#include "toolkit/scroll_pane.h"

namespace torvane::toolkit {
namespace {

using engine::Affine;

// How a pressed button's contents answer: they sink with its plate, or shrink if it has none.
constexpr float kPressedSink = 1.5f;
constexpr float kPressedScale = 0.95f;
// How far shadows, badges and glows may reach beyond a row that has left its list's view.
constexpr float kRowReach = 48;

// The widget's offset, scale and rotation, as a change of its parent's coordinates.
Affine Distortion(const WidgetState& state) {
  if (state.scale == Vector2(1) && state.rotation == 0 && state.rotationY == 0) {
    return Affine::Translation(state.offset);
  }
  // The pivot is a share of the size, so 0.5 is the middle. The product reads from right to left:
  // pivot to the origin, scale, rotate, then back with the offset added.
  const Vector2 pivot = state.TopLeft() + state.pivot * state.size;
  // A turn about the vertical axis is flattened into a change of width: 60 degrees halves it, and
  // 180 degrees mirrors the widget.
  const float turned = std::cos(glm::radians(state.rotationY));
  return Affine::Translation(pivot + state.offset) * Affine::Rotation(state.rotation) *
         Affine::Scaling(state.scale * Vector2(turned, 1)) * Affine::Translation(-pivot);
}

Affine ToParent(const WidgetState& state) {
  if (state.screen) return *state.screen * Distortion(state) * Affine::Translation(state.TopLeft());
  Affine transform = Distortion(state) * Affine::Translation(state.TopLeft());
  // Goes from the innermost group outwards. Groups add their distortion but not their position, so
  // the members' own positions must already be in the component's coordinates.
  for (const Group* group = state.GetGroup(); group; group = StateOf(*group).GetGroup()) {
    transform = Distortion(StateOf(*group)) * transform;
  }
  return transform;
}

Vector2 ScrollOffset(const ComponentState& contents) {
  return contents.scrollPane ? contents.scrollPane->ContentOffset() : Vector2(0);
}

// What a widget has of its own together with what its groups add.
struct Looks {
  bool shown = true, touchable = true, grayed = false;
  float alpha = 1;

  // Covers the widget and its chain of groups, not the parent components. An alpha of 0.5 in a
  // group of 0.5 gives 0.25.
  explicit Looks(const Widget& widget) {
    for (const Widget* next = &widget; next; next = StateOf(*next).GetGroup()) {
      const WidgetState& state = StateOf(*next);
      shown &= state.visible && state.onPage;
      touchable &= state.touchable;
      grayed |= state.grayed;
      alpha *= state.alpha;
    }
  }
};

std::optional<Rect> HoleIn(const Component& component) {
  const Ref<Widget>& hole = ContentsOf(component).hole;
  // A hole whose widget is hidden or has moved to another parent does not count, and the component
  // is then drawn whole.
  if (!hole || StateOf(*hole).parent != &component || !ShowsInParent(*hole)) return std::nullopt;
  const WidgetState& state = StateOf(*hole);
  return ToParent(state).Bounds({0, 0, state.size.x, state.size.y});
}

void DrawChildren(const WidgetState& state, engine::Canvas& canvas) {
  const ComponentState& contents = *state.contents;
  const engine::Canvas::Scope scope(canvas);
  // Clips before the scroll offset is applied, so the window stays put while the content moves
  // through it.
  if (contents.clips) canvas.Clip({0, 0, state.size.x, state.size.y});
  canvas.Translate(ScrollOffset(contents));
  if (state.pressed && state.skin) {
    canvas.Translate({0, kPressedSink});
  } else if (state.pressed) {
    // Half of the lost size on each side keeps the contents centred: 100 units shrink to 95,
    // shifted by 2.5.
    canvas.Translate(state.size * (1 - kPressedScale) / 2.f);
    canvas.Scale(Vector2(kPressedScale));
  }
  for (const Widget* child : contents.children) {
    if (child == contents.hole.get()) continue;
    const WidgetState& childState = StateOf(*child);
    if (contents.scrollPane) {
      const Rect own{0, 0, childState.size.x, childState.size.y};
      if (!canvas.IsVisible(ToParent(childState).Bounds(own).Expanded(kRowReach))) continue;
    }
    DrawTree(*child, canvas);
  }
}

void DrawOwn(const Widget& widget, engine::Canvas& canvas) {
  const WidgetState& state = StateOf(widget);
  if (state.skin) {
    state.skin.Draw(
        canvas, {0, 0, state.size.x, state.size.y},
        {.pressed = state.pressed, .selected = state.selected, .mirrored = state.mirrored});
  }
  Access::Draw(widget, canvas);
  if (!state.contents) return;
  DrawChildren(state, canvas);
  // The bar comes after DrawChildren has closed its scope, so it lies on top and does not scroll
  // along.
  if (state.contents->scrollPane) state.contents->scrollPane->DrawBar(canvas);
}

void DrawAround(const Rect& hole, const Widget& widget, engine::Canvas& canvas) {
  constexpr float kFar = 1e4f;
  const Rect all = hole.Expanded(kFar);
  // Draws the widget four times, each time clipped to one side of the hole. The strips to the left
  // and right are just as high as the hole, so no two parts overlap and translucent pixels are not
  // blended twice.
  for (const Rect& part :
       {Rect{all.x, all.y, all.width, kFar}, Rect{all.x, hole.Bottom(), all.width, kFar},
        Rect{all.x, hole.y, kFar, hole.height}, Rect{hole.Right(), hole.y, kFar, hole.height}}) {
    const engine::Canvas::Scope scope(canvas);
    canvas.Clip(part);
    DrawOwn(widget, canvas);
  }
}

}  // namespace

Affine ToGlobal(const Widget& widget) {
  // Positions may be stale until the layout has settled.
  Settle(widget);
  Affine transform;
  const WidgetState* state = &StateOf(widget);
  while (true) {
    transform = ToParent(*state) * transform;
    if (!state->parent) break;
    state = &StateOf(*state->parent);
    // Added between the two transforms because a parent's scroll offset applies in its own
    // coordinates, before its scale and rotation.
    transform.origin += ScrollOffset(*state->contents);
  }
  // What is not on the stage yet is taken to lie on the root.
  return state->screen ? transform : Affine::Scaling(Vector2(GetRoot().ContentScale())) * transform;
}

bool ShowsInParent(const Widget& widget) { return Looks(widget).shown; }

void DrawTree(const Widget& widget, engine::Canvas& canvas) {
  const Looks looks(widget);
  // Written as a negation so that an alpha that is not a number hides the widget too.
  if (!looks.shown || !(looks.alpha > 0)) return;
  const WidgetState& state = StateOf(widget);
  const engine::Canvas::Scope scope(canvas);
  canvas.Transform(ToParent(state));
  canvas.MultiplyAlpha(looks.alpha);
  if (looks.grayed) canvas.SetGrayed(true);
  if (const auto hole =
          state.contents ? HoleIn(static_cast<const Component&>(widget)) : std::nullopt) {
    DrawAround(*hole, widget, canvas);
  } else {
    DrawOwn(widget, canvas);
  }
}

Widget* HitTree(Widget& widget, Vector2 point) {
  const Looks looks(widget);
  const WidgetState& state = StateOf(widget);
  // A scale of zero has no inverse, so it has to be ruled out before the point is converted.
  if (!looks.shown || !looks.touchable || state.scale.x == 0 || state.scale.y == 0) return nullptr;
  const Vector2 local = ToParent(state).Inverse().Apply(point);
  const bool isInside = Rect{0, 0, state.size.x, state.size.y}.Contains(local);
  if (const Component* component = AsComponent(widget)) {
    const ComponentState& contents = *state.contents;
    if (contents.clips && !isInside) return nullptr;
    // Null lets the caller go on to what lies behind, so the hole lets the pointer through as
    // well.
    if (const auto hole = HoleIn(*component); hole && hole->Contains(local)) return nullptr;
    // The child drawn last lies on top and is asked first. Children may be hit outside an
    // unclipped component, since isInside matters just for the component itself.
    for (Widget* child : std::views::reverse(contents.children)) {
      if (Widget* hit = HitTree(*child, local - ScrollOffset(contents))) return hit;
    }
  }
  return isInside && Access::IsSolidAt(widget, local) ? &widget : nullptr;
}

}  // namespace torvane::toolkit
