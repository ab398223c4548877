/*
 * Works out sizes and positions on demand. A change travels upwards, marking containers stale
 * until it reaches one whose own size cannot be affected or is not its parent's concern. A query
 * settles the ancestors first and then the widget itself, and SettleTree() does this for a whole
 * visible branch from the top down. One shared Arranger queues the size and position events, which
 * go out once the outermost arranging pass has ended.
 */
#include "toolkit/layout/arrange.h"

#include <algorithm>
#include <cmath>

#include "base/registry.h"
#include "toolkit/root.h"
#include "toolkit/tree/ties.h"

namespace torvane::toolkit {
namespace {

// A size handler may change what was just arranged; one that always does must not hang the frame.
constexpr int kMostRounds = 4;
constexpr size_t kMeasuresKept = 8;

struct Arranger {
  struct Change {
    Ref<Widget> widget;
    Event<> Widget::* event;
  };

  // Starts out true, so the first TakeUnsettled() reports work even if nothing has been marked
  // yet.
  bool unsettled = true;
  int depth = 0;
  std::vector<Change> changes;
  std::vector<Ref<Widget>> screenSized;
};

bool IsArrangedByParent(const WidgetState& state) {
  return state.parent &&
         (state.parent == state.home || ContentsOf(*state.parent).arrangesAllChildren);
}

// Both axes must be fixed: a widget 200 units wide whose height follows its content still has to
// pass a change on. A Share does not count, because it depends on the container's room.
bool HasOwnSize(const WidgetState& state) {
  return std::ranges::all_of(kAxes, [&](int axis) {
    const Length::Kind kind = state.placement.size[axis].kind;
    return state.sizeByCode[axis] || kind == Length::Kind::Units || kind == Length::Kind::Screen;
  });
}

// Results are kept by the width asked for. A ninth width pushes out the oldest entry, however
// recently that was used. The list must be cleared whenever the content changes, as Invalidate()
// does, or old sizes would be returned.
Vector2 Measured(const Widget& widget, float maxWidth) {
  auto& kept = StateOf(widget).measured;
  for (const auto& entry : kept) {
    if (entry.maxWidth == maxWidth) return entry.size;
  }
  const Vector2 size = Access::Measure(widget, maxWidth);
  if (kept.size() == kMeasuresKept) kept.erase(kept.begin());
  kept.push_back({maxWidth, size});
  return size;
}

// Only an event that has a handler at this moment is queued; a handler set later does not hear of
// this change.
void NoteChange(Widget& widget, Event<> Widget::* event) {
  if (!(widget.*event).IsEmpty()) Inst<Arranger>().changes.push_back({&widget, event});
}

// A widget that code has added, or that has no parent, finds its own size.
void SizeFreely(Widget& widget) {
  WidgetState& state = StateOf(widget);
  const Vector2 room = state.parent ? StateOf(*state.parent).size : Vector2(kUnlimited);
  const auto fills = [&](int axis) {
    return state.placement.size[axis].kind == Length::Kind::Fill && state.parent &&
           !state.sizeByCode[axis];
  };
  const auto given = GivenLength(widget, kX, room.x);
  // A given length is worked out against the parent's room, so a share of 0.5 in 400 gives 200.
  // Without one, the content is measured at unlimited width and may come out wider than the
  // parent.
  const float width = fills(kX) ? room.x : WidthIn(widget, given ? room.x : kUnlimited);
  const Vector2 size{width, fills(kY) ? room.y : HeightAt(widget, width, room.y)};
  const Vector2 topLeft = state.position - (state.pivotIsAnchor ? state.pivot * size : Vector2(0));
  Resize(widget, size);
  if (state.center) Place(widget, {topLeft.x, topLeft.y, size.x, size.y});
  AnnounceChanges();
}

void SettleOwn(Widget& widget) {
  WidgetState& state = StateOf(widget);
  if (!state.ties.empty()) FollowTies(widget);
  if (state.sizeIsStale && !IsArrangedByParent(state)) {
    // Cleared first, so that an invalidation raised while sizing is not lost.
    state.sizeIsStale = false;
    SizeFreely(widget);
  }
}

void ArrangeNow(Component& component) {
  ComponentState& contents = ContentsOf(component);
  Arranger& arranger = Inst<Arranger>();
  // Cleared before the pass, not after it, so that a change made during the pass sets it again and
  // SettleChildren() goes another round.
  contents.needsArranging = false;
  contents.arranging = true;
  ++arranger.depth;
  Guarded([&] { Access::Arrange(component); });
  --arranger.depth;
  contents.arranging = false;
  // These may be sized or centred by their parent.
  for (Widget* child : contents.children) {
    if (!IsArrangedByParent(StateOf(*child))) StateOf(*child).sizeIsStale = true;
  }
  AnnounceChanges();
}

}  // namespace

void MarkUnsettled() { Inst<Arranger>().unsettled = true; }

bool TakeUnsettled() { return std::exchange(Inst<Arranger>().unsettled, false); }

void Invalidate(Widget& widget) {
  WidgetState& state = StateOf(widget);
  state.measured.clear();
  state.sizeIsStale = true;
  MarkUnsettled();
  if (IsArrangedByParent(state)) InvalidateMembers(*Enclosing(widget));
}

void InvalidateMembers(Widget& container) {
  WidgetState& state = StateOf(container);
  if (ComponentState* contents = state.contents) {
    contents->needsArranging = true;
    // Rearranging the members cannot alter this container's size, so the change stops here and the
    // parent is left alone.
    if (HasOwnSize(state) || contents->sizeIgnoresChildren) {
      state.measured.clear();
      MarkUnsettled();
      return;
    }
  }
  Invalidate(container);
}

void FollowScreen(Widget& widget) {
  auto& widgets = Inst<Arranger>().screenSized;
  // Drops widgets that are gone, and this one's earlier entry, so that repeated calls still list
  // it once.
  std::erase_if(widgets,
                [&](const Ref<Widget>& other) { return !other || other.get() == &widget; });
  widgets.emplace_back(&widget);
}

void ScreenResized() {
  for (const Ref<Widget>& widget : Inst<Arranger>().screenSized) {
    if (widget) Invalidate(*widget);
  }
}

void Settle(const Widget& settled) {
  // What is settled was already decided, so to its callers the widget does not change.
  Widget& widget = const_cast<Widget&>(settled);
  WidgetState& state = StateOf(widget);
  if (Component* parent = state.parent) {
    // The parent is in the middle of its own pass, where SettleChildren() would return at once and
    // leave an old size. Its sizeChild is asked for this one child instead.
    if (ContentsOf(*parent).arranging) return ContentsOf(*parent).sizeChild(widget);
    SettleChildren(*parent);
  }
  SettleOwn(widget);
  // A tie may have changed a size that the parent arranges by.
  if (!state.ties.empty() && state.parent) SettleChildren(*state.parent);
}

void SettleChildren(const Component& component) {
  const ComponentState& contents = ContentsOf(component);
  if (contents.arranging) return;
  // Each round settles the component itself first, since its own size may have changed meanwhile.
  // If the last round still leaves needsArranging set, the next query takes it up again.
  for (int round = 0; round < kMostRounds; ++round) {
    Settle(component);
    if (!contents.needsArranging) return;
    ArrangeNow(const_cast<Component&>(component));
  }
}

void SettleTree(Widget& widget) {
  const WidgetState& state = StateOf(widget);
  // A hidden branch keeps its stale marks and is worked out once it is shown or asked about.
  if (!state.visible || !state.onPage) return;
  SettleOwn(widget);
  if (!state.contents || state.contents->arranging) return;
  if (state.contents->needsArranging) SettleChildren(*AsComponent(widget));
  // By index, because a size handler may add or remove children.
  const auto& children = state.contents->children;
  for (size_t i = 0; i < children.size(); ++i) SettleTree(*children[i]);
}

// A length set by code wins over the layout's. A Share of 0.25 in a room of 800 gives 200; in an
// infinite room it gives nothing, and the callers measure the content instead.
std::optional<float> GivenLength(const Widget& widget, int axis, float room) {
  const WidgetState& state = StateOf(widget);
  if (state.sizeByCode[axis]) return state.sizeByCode[axis];
  const Length& length = state.placement.size[axis];
  if (length.kind == Length::Kind::Units) return length.value;
  if (length.kind == Length::Kind::Screen) return StateOf(GetRoot()).size[axis];
  if (length.kind == Length::Kind::Share && std::isfinite(room)) return length.value * room;
  return std::nullopt;
}

float WidthIn(const Widget& widget, float room) {
  const Placement& placement = StateOf(widget).placement;
  const auto given = GivenLength(widget, kX, room);
  // The limits are applied to the room before measuring, so that the content is measured at a
  // width the widget may have, and then again to the result.
  return placement.Limited(kX, given ? *given : Measured(widget, placement.Limited(kX, room)).x);
}

float HeightAt(const Widget& widget, float width, float room) {
  const auto given = GivenLength(widget, kY, room);
  return StateOf(widget).placement.Limited(kY, given ? *given : Measured(widget, width).y);
}

void Resize(Widget& widget, Vector2 size) {
  WidgetState& state = StateOf(widget);
  // The new size is already stored when the two are compared. An equal size ends here without
  // events, so Place() can follow a Resize() to the same size at no cost.
  if (std::exchange(state.size, size) == size) return;
  if (state.contents) state.contents->needsArranging = true;
  MarkUnsettled();
  Access::OnResized(widget);
  NoteChange(widget, &Widget::onSizeChanged);
}

void Place(Widget& widget, const Rect& bounds) {
  WidgetState& state = StateOf(widget);
  Resize(widget, bounds.Size());
  // Recorded even for an axis that code has placed, although the position on that axis then stays
  // as code set it.
  state.arrangedPosition = bounds.Position() + state.AnchorOffset();

  Vector2 position = state.position;
  for (const int axis : kAxes) {
    if (!state.placedByCode[axis]) position[axis] = state.arrangedPosition[axis];
  }
  // A centre overrides both the arranged position and the one set by code. The corner is rounded
  // down to whole units: a child 50 wide in a parent 101 wide has its centre at 50.5 and its left
  // edge at 25.5, which becomes 25.
  if (state.center) {
    if (state.followsCenter && state.parent) state.center = StateOf(*state.parent).size / 2.f;
    const Vector2 topLeft = *state.center - state.size / 2.f;
    position = Vector2(std::floor(topLeft.x), std::floor(topLeft.y)) + state.AnchorOffset();
  }
  if (std::exchange(state.position, position) != position) {
    NoteChange(widget, &Widget::onPositionChanged);
  }
  // A group without contents gets no arranging pass of its own, so its members are placed along
  // with it, even when its bounds have not changed.
  if (state.box && !state.contents) ArrangeMembers(widget, state.Bounds());
}

void AnnounceChanges() {
  Arranger& arranger = Inst<Arranger>();
  if (arranger.depth > 0 || arranger.changes.empty()) return;
  // The list is taken out before any handler runs, because handlers may queue further changes
  // while it is being walked. An earlier handler may also have destroyed a widget, hence the
  // check.
  for (const auto& [widget, event] : std::exchange(arranger.changes, {})) {
    if (widget) (*widget.*event).Emit();
  }
}

}  // namespace torvane::toolkit
