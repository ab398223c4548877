// Rows, columns, grids and stacks. Widths are settled first and heights at those widths, so that a
// wrapping text is measured at the width that it really gets.

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <span>

#include "toolkit/layout/arrange.h"
#include "toolkit/scroll_pane.h"

namespace torvane::toolkit {
namespace {

// Less than this is rounding, not an overflow.
constexpr float kSlack = 0.01f;

const Placement& PlacementOf(const Widget& widget) { return StateOf(widget).placement; }

// A list that arranges all its children is laid out from those, any other container from the
// members of its box. The result refers to the live vector, which must not change while it is
// walked.
const std::vector<Widget*>& AllMembers(const Widget& container) {
  const WidgetState& state = StateOf(container);
  const bool isList = state.contents && state.contents->arrangesAllChildren;
  return isList ? state.contents->children : state.box->members;
}

// The vector of members can name a widget that Enclosing now puts elsewhere; such a one is left
// out of the layout.
bool IsStillMember(const Widget& member, const Widget& container) {
  return Enclosing(member) == &container;
}

// A size set by code counts on its own axis, whatever the kind of its length. Sized widgets
// neither grow nor stretch along that axis.
bool IsSized(const Widget& widget, int axis) {
  const Length::Kind kind = PlacementOf(widget).size[axis].kind;
  return StateOf(widget).sizeByCode[axis] ||
         (kind != Length::Kind::Auto && kind != Length::Kind::Fill);
}

// The weight with which a widget takes spare room. A fixed size rules growth out, and a written
// grow beats the 1 that Fill stands for: Fill with grow 3 weighs 3. As grow has no axis, it counts
// along either.
float GrowthOf(const Widget& widget, int axis) {
  if (IsSized(widget, axis)) return 0;
  const Placement& placement = PlacementOf(widget);
  if (placement.grow > 0) return placement.grow;
  return placement.size[axis].kind == Length::Kind::Fill ? 1 : 0;
}

bool TakesRoom(const Widget& widget) {
  const WidgetState& state = StateOf(widget);
  // Tested first, so a widget with keep holds its place even while it is invisible or off its
  // page.
  if (state.placement.keep) return true;
  if (!state.visible || !state.onPage) return false;
  if (state.placement.vanishesWhenEmpty) {
    return !widget.GetText().empty() || !widget.GetIcon().empty();
  }
  // A plain row that has nothing left to show leaves no gap behind.
  const bool isPlainGroup = state.box && !state.contents && !state.skin &&
                            state.placement.grow == 0 && !IsSized(widget, kX) &&
                            !IsSized(widget, kY) && !state.box->members.empty();
  // Asks the members in turn, so nested plain rows vanish together once nothing in them takes
  // room. A box without members is not a plain group and does take room.
  return !isPlainGroup || std::ranges::any_of(state.box->members, [&](const Widget* member) {
    return IsStillMember(*member, widget) && TakesRoom(*member);
  });
}

// Whether it, or something inside it, scrolls along the axis or, if `orGrows`, wants spare room.
bool IsElastic(const Widget& widget, int axis, bool orGrows) {
  const WidgetState& state = StateOf(widget);
  if (!state.box || IsSized(widget, axis)) return false;
  // A scroll pane answers for itself, and what it holds is not asked.
  if (state.contents && state.contents->scrollPane)
    return state.contents->scrollPane->Scrolls(axis);
  // Only rows run along x and only columns along y. Grids, wraps and stacks run along neither, so
  // they are elastic only through an elastic member.
  const bool runsAlong = state.box->kind == (axis == kX ? Box::Kind::Row : Box::Kind::Column);
  if (orGrows && runsAlong && state.box->justify == Justify::Between) return true;
  return std::ranges::any_of(state.box->members, [&](const Widget* member) {
    if (!StateOf(*member).visible || !StateOf(*member).onPage) return false;
    return (orGrows && runsAlong && GrowthOf(*member, axis) > 0) ||
           IsElastic(*member, axis, orGrows);
  });
}

// With 20 to spare, Start gives 0, End 20 and the rest 10. Fill falls among the rest, so a filling
// member that its limits keep smaller than the room ends up centred.
float StartOf(Alignment alignment, float spare) {
  return alignment == Alignment::Start ? 0 : alignment == Alignment::End ? spare : spare / 2;
}

// A member with its place, which is counted from the container's padding and includes its margin.
struct Slot {
  Widget* widget;
  Vector2 margin;
  Vector2 start{0}, size{0};
  // Marks a size that the current pass must leave alone; Share sets it anew for shrinking and for
  // growing.
  bool settled = false;

  float Outer(int axis) const { return size[axis] + margin[axis]; }
};

// Sorts the members once, then either measures the container or places its members. Neither needs
// the other to run first, since both compute the sizes again. Within each, a slot's width must be
// fitted before its height is asked for, because the height depends on it.
class Solver {
 public:
  explicit Solver(const Widget& container)
      : box_(*StateOf(container).box), mirrored_(StateOf(container).mirrored) {
    for (Widget* member : AllMembers(container)) {
      if (!IsStillMember(*member, container)) continue;
      const Placement& placement = PlacementOf(*member);
      const bool floats = box_.kind == Box::Kind::Stack || placement.Floats();
      (!TakesRoom(*member) ? hidden_
       : floats            ? floating_
                           : flow_)
          .push_back({member, placement.margin.Sum()});
    }
  }

  Vector2 Measure(float maxWidth) {
    const Vector2 pad = box_.pad.Sum();
    const float room = std::max(0.f, maxWidth - pad.x);
    Vector2 size{NaturalWidth(room) + pad.x, 0};
    for (const Slot& slot : floating_) size.x = std::max(size.x, Reach(slot, kX, maxWidth));

    // Heights are taken at the offered width when there is one: offered 300 with a natural 180,
    // the text wraps at 300 although 180 is returned as the width.
    const float width = std::isfinite(maxWidth) ? maxWidth : size.x;
    // The unlimited height makes Flow return what the members need instead of filling a given
    // room.
    size.y = Flow({std::max(0.f, width - pad.x), kUnlimited}) + pad.y;
    for (const Slot& slot : floating_) size.y = std::max(size.y, Reach(slot, kY, width));
    return size;
  }

  void Arrange(const Rect& bounds) {
    // Padding larger than the bounds leaves a room of zero, not a negative one.
    const Vector2 room = glm::max(bounds.Size() - box_.pad.Sum(), Vector2(0));
    Flow(room);
    for (Slot& slot : floating_) Float(slot, bounds.Size());
    // Code may ask a hidden widget for its size, and expects what it would have if it were shown.
    for (Slot& slot : hidden_) {
      if (box_.kind == Box::Kind::Stack || PlacementOf(*slot.widget).Floats()) {
        Float(slot, bounds.Size());
      } else {
        // Fitted as if it stood alone in the room, so it pushes no member of the flow aside.
        FitWidth(slot, room.x,
                 box_.kind == Box::Kind::Column ? Across(slot, kX) : Alignment::Start);
        slot.size.y = HeightAt(*slot.widget, slot.size.x, room.y);
      }
    }
    for (const auto* slots : {&flow_, &floating_, &hidden_}) {
      for (const Slot& slot : *slots) {
        // A slot's start lies inside the padding and before the margin, so both are added to reach
        // the widget's own corner.
        Vector2 start = box_.pad.before + slot.start + PlacementOf(*slot.widget).margin.before;
        if (mirrored_ && !StateOf(*slot.widget).keepsPlace) {
          // Mirrors the left edge: in a width of 200, a widget of 50 at 10 moves to 200 - 10 - 50
          // = 140.
          start.x = bounds.width - start.x - slot.size.x;
        }
        // Only the position is rounded; the size is handed on as computed.
        Place(*slot.widget, {bounds.x + std::round(start.x), bounds.y + std::round(start.y),
                             slot.size.x, slot.size.y});
      }
    }
  }

 private:
  // Settles an alignment in order of strength: a length of Fill, then what was asked for, then
  // Fill for those that fill by default or are elastic, and Center for the others.
  static Alignment Resolve(Alignment wanted, const Widget& widget, int axis, bool fillsByDefault) {
    if (PlacementOf(widget).size[axis].kind == Length::Kind::Fill) return Alignment::Fill;
    if (wanted != Alignment::Auto) return wanted;
    return fillsByDefault || IsElastic(widget, axis, true) ? Alignment::Fill : Alignment::Center;
  }

  // The member's own alignment goes before that of the box. Stretching by default concerns widths,
  // and heights only in a grid, so an inelastic member of a row is centred vertically unless told
  // otherwise.
  Alignment Across(const Slot& slot, int axis) const {
    const Placement& placement = PlacementOf(*slot.widget);
    const bool fills = placement.stretches && (axis == kX || box_.kind == Box::Kind::Grid);
    return Resolve(placement.self != Alignment::Auto ? placement.self : box_.align, *slot.widget,
                   axis, fills);
  }

  // Sets width and horizontal start. A sized widget keeps its size even when aligned to Fill.
  // Where the room may be unlimited, callers pass Start, since any other alignment would give an
  // infinite start.
  static void FitWidth(Slot& slot, float room, Alignment alignment) {
    const float inside = std::max(0.f, room - slot.margin.x);
    const bool fills = alignment == Alignment::Fill && !IsSized(*slot.widget, kX);
    slot.size.x =
        fills ? PlacementOf(*slot.widget).Limited(kX, inside) : WidthIn(*slot.widget, inside);
    slot.start.x = StartOf(alignment, room - slot.Outer(kX));
  }

  // Needs the slot's width to be settled. A member taller than the room is cut to it only if
  // something in it scrolls: 500 in a room of 300 becomes 300. Others keep their height and
  // overflow.
  static void FitHeight(Slot& slot, float room, Alignment alignment) {
    const Widget& widget = *slot.widget;
    const float inside = std::max(0.f, room - slot.margin.y);
    const bool fills = alignment == Alignment::Fill && !IsSized(widget, kY);
    if (!fills) slot.size.y = HeightAt(widget, slot.size.x, inside);
    if (fills || (slot.size.y > inside && IsElastic(widget, kY, false))) {
      slot.size.y = PlacementOf(widget).Limited(kY, inside);
    }
    // The spare may be negative: a centred 140 in a room of 100 starts at -20.
    slot.start.y = StartOf(alignment, room - slot.Outer(kY));
  }

  // Three members with a gap of 8 need 16. The test also keeps count - 1 from wrapping around at
  // zero.
  float Gaps(size_t count, int axis) const { return count > 1 ? (count - 1) * box_.gap[axis] : 0; }

  // The length at which every member has its natural one, although growers share by their weights.
  float NaturalLength(int axis) const {
    float fixed = Gaps(flow_.size(), axis), weights = 0, perWeight = 0;
    for (const Slot& slot : flow_) {
      const float weight = GrowthOf(*slot.widget, axis);
      fixed += weight > 0 ? slot.margin[axis] : slot.Outer(axis);
      weights += weight;
      if (weight > 0) perWeight = std::max(perWeight, slot.size[axis] / weight);
    }
    // Growers of weights 1 and 2 with lengths 30 and 80 need 30 and 40 per weight. The larger
    // counts, so they take 40 * 3 = 120, shared as 40 and 80. The unit is rounded up so that the
    // whole shares that GrowOnce hands out are not too short.
    return fixed + std::ceil(perWeight) * weights;
  }

  // Fits each member to the room first, and lets the kind of box decide what those widths add up
  // to. It leaves its sizes in the slots, which Flow then overwrites.
  float NaturalWidth(float room) {
    if (flow_.empty()) return 0;
    const bool isGrid = box_.kind == Box::Kind::Grid;
    float widest = 0;
    for (Slot& slot : flow_) {
      FitWidth(slot, isGrid ? CellWidth(room) : room, Alignment::Start);
      widest = std::max(widest, slot.Outer(kX));
    }
    if (box_.kind == Box::Kind::Column) return widest;
    // Cells are equally wide, and empty ones count too: three columns with a widest member of 50
    // and a gap of 5 need 160.
    if (isGrid) return std::ceil(widest) * box_.columns + Gaps(box_.columns, kX);
    const float natural = NaturalLength(kX);
    if (natural <= room) return natural;
    if (box_.kind == Box::Kind::Wrap) return std::max(room, widest);
    Share(kX, room);
    // Members that could not shrink enough widen the result: 15 too much in a room of 200 gives
    // 215. Room left over does not narrow it.
    return room - std::min(0.f, Spare(flow_, kX, room));
  }

  float CellWidth(float room) const {
    // A room of 100 with three columns and a gap of 5 gives (100 - 10) / 3 = 30. The number of
    // columns must not be zero.
    return std::floor(std::max(0.f, room - Gaps(box_.columns, kX)) / box_.columns);
  }

  // What the slots and their gaps leave of the room; negative when they overflow.
  float Spare(std::span<const Slot> slots, int axis, float room) const {
    for (const Slot& slot : slots) room -= slot.Outer(axis);
    return room - Gaps(slots.size(), axis);
  }

  // From their natural lengths: takes what is too much from those that can give way, and gives what
  // is left to the growers.
  void Share(int axis, float room) {
    // Growers drop to their minimum before anything shrinks, so the others give way only if the
    // room is short even then. Settled here means unable to yield: growers, sized members and, for
    // heights, whatever does not scroll.
    for (Slot& slot : flow_) {
      const bool grows = GrowthOf(*slot.widget, axis) > 0;
      if (grows) slot.size[axis] = PlacementOf(*slot.widget).min[axis];
      slot.settled = grows || IsSized(*slot.widget, axis) ||
                     (axis == kY && !IsElastic(*slot.widget, kY, false));
    }
    Shrink(axis, room);
    // The mark now changes its meaning: all but the growers are settled. The loop ends because
    // each repeat settles one more.
    for (Slot& slot : flow_) slot.settled = GrowthOf(*slot.widget, axis) == 0;
    while (GrowOnce(axis, room)) continue;
  }

  // The longest give way first. One that will not go as low as the rest keeps what it needs.
  void Shrink(int axis, float room) {
    while (Spare(flow_, axis, room) < -kSlack) {
      std::vector<Slot*> yielding;
      // Becomes the room that the yielding members have together: their sizes plus the negative
      // spare.
      float budget = Spare(flow_, axis, room);
      for (Slot& slot : flow_) {
        if (slot.settled) continue;
        yielding.push_back(&slot);
        budget += slot.size[axis];
      }
      if (yielding.empty()) return;
      std::ranges::stable_sort(yielding, {}, [axis](const Slot* slot) { return slot->size[axis]; });
      size_t first = 0;
      // Members shorter than an equal share keep their length. For 40, 100 and 120 in 200, the 40
      // stays and leaves 160, so the cap for the other two is 80. Stopping before the last member
      // keeps the divisor above zero.
      while (first + 1 < yielding.size() &&
             yielding[first]->size[axis] * (yielding.size() - first) <= budget) {
        budget -= yielding[first++]->size[axis];
      }
      const float cap = std::floor(std::max(0.f, budget) / (yielding.size() - first));
      bool refused = false;
      const std::span longest = std::span(yielding).subspan(first);
      for (Slot* slot : longest) {
        // If the 100 in that example will go no lower than 95, it settles there and the loop
        // starts over: 105 remain for 40 and 120, which become 40 and 65. Each repeat settles at
        // least one member, so this ends.
        const float least = Capped(*slot, axis, cap);
        if (least <= cap + kSlack) continue;
        slot->size[axis] = least;
        slot->settled = refused = true;
      }
      if (refused) continue;
      for (Slot* slot : longest) slot->size[axis] = Capped(*slot, axis, cap);
      return;
    }
  }

  // Widths are measured again under the cap and may come out narrower or wider than it; heights
  // are only held to their limits.
  static float Capped(const Slot& slot, int axis, float cap) {
    return axis == kX ? WidthIn(*slot.widget, cap) : PlacementOf(*slot.widget).Limited(kY, cap);
  }

  // Returns true if a grower met its limit, so that the others must share anew.
  bool GrowOnce(int axis, float room) {
    // The pool is the spare room plus what the growers hold already, so their earlier sizes do not
    // affect the outcome.
    float spare = Spare(flow_, axis, room), weights = 0;
    for (const Slot& slot : flow_) {
      if (slot.settled) continue;
      spare += slot.size[axis];
      weights += GrowthOf(*slot.widget, axis);
    }
    for (Slot& slot : flow_) {
      if (slot.settled) continue;
      const float weight = GrowthOf(*slot.widget, axis);
      // Taking each share from what remains loses no unit: 100 for weights 1 and 2 gives 33, then
      // 67. The slack keeps a share that falls just short of a whole number by rounding from
      // losing one.
      const float share = std::floor(std::max(0.f, spare) * weight / weights + kSlack);
      slot.size[axis] = PlacementOf(*slot.widget).Limited(axis, share);
      if (slot.size[axis] != share) return slot.settled = true;
      spare -= share;
      weights -= weight;
    }
    return false;
  }

  void Line(std::span<Slot> slots, int axis, float room) const {
    // Overflowing or unlimited rooms have nothing to spare, so the line then starts at 0 whatever
    // its justification.
    const float spare = std::isfinite(room) ? std::max(0.f, Spare(slots, axis, room)) : 0;
    float gap = box_.gap[axis], next = 0;
    if (box_.justify == Justify::Center) next = spare / 2;
    if (box_.justify == Justify::End) next = spare;
    // Three members with 30 to spare and a gap of 8 stand 8 + 15 = 23 apart. A single member stays
    // at the start.
    if (box_.justify == Justify::Between && slots.size() > 1) gap += spare / (slots.size() - 1);
    for (Slot& slot : slots) {
      slot.start[axis] = next;
      next += slot.Outer(axis) + gap;
    }
  }

  // Sets members that stand side by side at `top`; without a height it is that of the tallest.
  float Level(std::span<Slot> slots, float top, float height) const {
    if (!std::isfinite(height)) {
      height = 0;
      for (const Slot& slot : slots) {
        height = std::max(height, HeightAt(*slot.widget, slot.size.x) + slot.margin.y);
      }
    }
    for (Slot& slot : slots) {
      FitHeight(slot, height, Across(slot, kY));
      // Added afterwards, because FitHeight sets the start anew within the line.
      slot.start.y += top;
    }
    return height;
  }

  // Lays out the members in the flow, and returns the height that they take.
  float Flow(Vector2 room) {
    // Without this, the last line would return a negative gap for a container with no members in
    // the flow.
    if (flow_.empty()) return 0;
    if (box_.kind == Box::Kind::Column) {
      for (Slot& slot : flow_) {
        FitWidth(slot, room.x, Across(slot, kX));
        slot.size.y = HeightAt(*slot.widget, slot.size.x, room.y);
      }
      // Only the length is wanted when measuring, so no vertical starts are set.
      if (!std::isfinite(room.y)) return NaturalLength(kY);
      Share(kY, room.y);
      Line(flow_, kY, room.y);
      return room.y;
    }
    if (box_.kind == Box::Kind::Row) {
      for (Slot& slot : flow_) FitWidth(slot, room.x, Alignment::Start);
      Share(kX, room.x);
      Line(flow_, kX, room.x);
      return Level(flow_, 0, room.y);
    }
    float top = 0;
    // The span views flow_ itself, so the lines change the real slots. Each line must hold at
    // least one member, or the loop would not end.
    for (std::span<Slot> rest = flow_; !rest.empty();) {
      const auto line =
          box_.kind == Box::Kind::Grid ? GridLine(rest, room.x) : WrapLine(rest, room.x);
      top += Level(line, top, kUnlimited) + box_.gap.y;
      rest = rest.subspan(line.size());
    }
    // Takes back the gap after the last line: lines of 20 and 30 with a gap of 5 make 55.
    return top - box_.gap.y;
  }

  std::span<Slot> GridLine(std::span<Slot> rest, float room) const {
    const auto line = rest.first(std::min<size_t>(box_.columns, rest.size()));
    const float cell = CellWidth(room);
    for (size_t i = 0; i < line.size(); ++i) {
      FitWidth(line[i], cell, Across(line[i], kX));
      // Moves the start from within the cell to within the line: with cells of 30 and a gap of 5,
      // the third is shifted by 70.
      line[i].start.x += i * (cell + box_.gap.x);
    }
    return line;
  }

  std::span<Slot> WrapLine(std::span<Slot> rest, float room) const {
    size_t count = 0;
    for (float next = 0; count < rest.size(); ++count) {
      FitWidth(rest[count], room, Alignment::Start);
      // The first member is accepted even if it is too wide. With a room of 100 and a gap of 10,
      // two members of 40 fit, as 50 + 40 = 90, and a third would end at 140, so it opens the next
      // line.
      if (count > 0 && next + rest[count].Outer(kX) > room + kSlack) break;
      next += rest[count].Outer(kX) + box_.gap.x;
    }
    Line(rest.first(count), kX, room);
    return rest.first(count);
  }

  // Without a dock, a plain group or a scrolling component fills its container; other widgets fill
  // only if elastic or of length Fill, and are centred otherwise.
  static Alignment Docked(const Widget& widget, int axis) {
    const WidgetState& state = StateOf(widget);
    if (state.placement.dock) return Resolve((*state.placement.dock)[axis], widget, axis, false);
    const bool isContainer = state.box && (!state.contents || state.contents->scrollPane);
    return Resolve(Alignment::Auto, widget, axis, isContainer);
  }

  // Members placed outside or at a point are counted from the container's edge, so its padding
  // does not apply to them.
  Edges PadFor(const Slot& slot) const {
    const Placement& placement = PlacementOf(*slot.widget);
    return placement.outside || placement.at ? Edges{} : box_.pad;
  }

  // How large the container must be to hold a floating member.
  float Reach(Slot slot, int axis, float width) const {
    // The slot is a copy, so this trial fit leaves the stored one untouched.
    const WidgetState& state = StateOf(*slot.widget);
    if (state.placement.overhang) return 0;
    const Vector2 pad = PadFor(slot).Sum();
    const bool isNatural = axis == kX || state.placement.at;
    FitWidth(slot, width - pad.x, isNatural ? Alignment::Start : Docked(*slot.widget, kX));
    if (axis == kY) slot.size.y = HeightAt(*slot.widget, slot.size.x);
    const float anchor = state.pivotIsAnchor ? state.pivot[axis] * slot.size[axis] : 0;
    // Placed at 50 with a size of 40 and an anchoring pivot of 0.5, a member without margin
    // reaches 50 - 20 + 40 = 70.
    return slot.Outer(axis) +
           (state.placement.at ? (*state.placement.at)[axis] - anchor : pad[axis]);
  }

  void Float(Slot& slot, Vector2 size) const {
    const WidgetState& state = StateOf(*slot.widget);
    const Edges pad = PadFor(slot);
    const Vector2 room = glm::max(size - pad.Sum(), Vector2(0));
    if (const auto& at = state.placement.at) {
      FitWidth(slot, room.x, Resolve(Alignment::Start, *slot.widget, kX, false));
      FitHeight(slot, room.y, Resolve(Alignment::Start, *slot.widget, kY, false));
      // Replaces the starts that the two fits gave; they are needed here for the size, which the
      // pivot is multiplied by.
      slot.start = *at - (state.pivotIsAnchor ? state.pivot * slot.size : Vector2(0));
    } else {
      FitWidth(slot, room.x, Docked(*slot.widget, kX));
      FitHeight(slot, room.y, Docked(*slot.widget, kY));
    }
    // Arrange adds the box's padding to every start. For a member that ignores a padding of 12,
    // this takes off the 12 beforehand, so the two cancel out.
    slot.start += pad.before - box_.pad.before;
  }

  const Box& box_;
  bool mirrored_;
  std::vector<Slot> flow_, floating_, hidden_;
};

}  // namespace

Vector2 MeasureMembers(const Widget& container, float maxWidth) {
  return Solver(container).Measure(maxWidth);
}

void ArrangeMembers(Widget& container, const Rect& bounds) { Solver(container).Arrange(bounds); }

}  // namespace torvane::toolkit
