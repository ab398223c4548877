// The inside of widgets and components, shared by the toolkit's own sources and kept out of the
// headers that every screen includes.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/xml.h"
#include "toolkit/component.h"
#include "toolkit/layout/placement.h"
#include "toolkit/paint/skin.h"

namespace torvane::toolkit {

class ScrollPane;
struct Definition;

struct TieLink {
  Ref<Widget> target;
  Tie tie;
  float seen;  // the target's edge or length when it was last followed
};

struct WidgetState {
  struct Measured {
    float maxWidth;
    Vector2 size;
  };

  std::string name;
  Component* parent = nullptr;
  // The component whose layout it is written in, and the row or column there. Both count only
  // while that component is its parent.
  Component* home = nullptr;
  Group* homeGroup = nullptr;
  std::unique_ptr<Box> box;              // of a group or a component
  ComponentState* contents = nullptr;    // of a component
  bool isStageRoot = false;              // the root, or what a world panel shows
  std::optional<engine::Affine> screen;  // where a world panel has put it

  Placement placement;
  Vector2 position{0}, size{0}, offset{0};
  std::array<bool, 2> placedByCode{};
  std::array<std::optional<float>, 2> sizeByCode;
  std::optional<Vector2> initSize;
  Vector2 arrangedPosition{0};
  std::optional<Vector2> center;
  bool followsCenter = false;
  std::vector<Measured> measured;
  bool sizeIsStale = true;
  std::vector<TieLink> ties;
  bool followingTies = false;

  Vector2 pivot{0}, scale{1};
  bool pivotIsAnchor = false;
  float rotation = 0, rotationY = 0, alpha = 1;
  int sortingOrder = 0;
  bool visible = true, onPage = true, touchable = true, grayed = false;
  bool pressed = false, selected = false, mirrored = false;
  // Stands where it is written in its holder even when that holder is mirrored.
  bool keepsPlace = false;
  Skin skin;
  std::optional<Surface> surface;

  std::unique_ptr<Params> data;
  // What OnTouch() gets, for gestures that watch a widget from outside.
  Event<TouchStep, EventContext&> onGesture;

  Group* GetGroup() const { return parent == home ? homeGroup : nullptr; }
  Vector2 AnchorOffset() const { return pivotIsAnchor ? pivot * size : Vector2(0); }
  Vector2 TopLeft() const { return position - AnchorOffset(); }
  Rect Bounds() const { return {TopLeft().x, TopLeft().y, size.x, size.y}; }
};

struct ComponentState {
  std::shared_ptr<const Definition> definition;
  std::vector<Widget*> children;
  std::vector<Widget*> written;  // all that has this component as its home
  std::vector<Controller*> controllers;
  std::vector<Transition*> transitions;
  std::vector<std::pair<Widget*, const engine::XmlElement*>> pendingTies;  // while it is made
  ScrollPane* scrollPane = nullptr;
  Ref<Widget> hole;
  std::optional<bool> opaque;
  bool clips = false;

  bool arrangesAllChildren = false;  // a list
  bool sizeIgnoresChildren = false;  // a virtual list, whose rows come and go
  bool selectsChildren = false;      // a list that switches its rows itself
  bool needsArranging = true;
  bool arranging = false;
  // Sizes one child that is asked for its size in the middle of arranging.
  Callback<void(Widget&)> sizeChild;
};

// The toolkit's way to the state and the protected hooks of any widget.
struct Access {
  static WidgetState& State(const Widget& w) { return *w.state_; }
  static void Configure(Widget& w, const Attributes& attributes) { w.Configure(attributes); }
  static Vector2 Measure(const Widget& w, float maxWidth) { return w.Measure(maxWidth); }
  static void Draw(const Widget& w, engine::Canvas& canvas) { w.Draw(canvas); }
  static bool IsSolidAt(const Widget& w, Vector2 local) { return w.IsSolidAt(local); }
  static void OnStateChanged(Widget& w) { w.OnStateChanged(); }
  static void OnResized(Widget& w) { w.OnResized(); }
  static void OnTouch(Widget& w, TouchStep step, EventContext& event) { w.OnTouch(step, event); }
  static void OnClicked(Widget& w, EventContext& event) { w.OnClicked(event); }
  static bool AcceptsFocus(const Widget& w) { return w.AcceptsFocus(); }
  static void OnFocusChanged(Widget& w, bool focused) { w.OnFocusChanged(focused); }
  static void OnKey(Widget& w, const engine::InputEvent& event) { w.OnKey(event); }
  static void OnConstruct(Component& c) { c.OnConstruct(); }
  static void Arrange(Component& c) { c.Arrange(); }
  static void OnChildClicked(Component& c, Widget& child, EventContext& event) {
    c.OnChildClicked(child, event);
  }
  static bool CatchesChildClicks(const Component& c) { return c.CatchesChildClicks(); }
};

inline WidgetState& StateOf(const Widget& widget) { return Access::State(widget); }
inline ComponentState& ContentsOf(const Component& component) {
  return *StateOf(component).contents;
}
inline Component* AsComponent(Widget& widget) {
  return StateOf(widget).contents ? static_cast<Component*>(&widget) : nullptr;
}
// What is next around it: its group, or else its parent.
inline Widget* Enclosing(const Widget& widget) {
  const WidgetState& state = StateOf(widget);
  if (Group* group = state.GetGroup()) return group;
  return state.parent;
}

// Raises an event of the widget and of all inside it.
void BroadcastToTree(Widget& widget, Event<> Widget::* event);

}  // namespace torvane::toolkit
