/*
 * Keeps one widget's size or place in step with another's. A tie stores the value it last saw, and
 * following it shifts the follower by the difference, so the gap that stood when the tie was made
 * is kept rather than closed. FollowTies() does this through the ordinary setters, which settle a
 * widget that has ties, so a flag in the state stops it from entering itself.
 */
#include "toolkit/tree/ties.h"

#include <algorithm>

#include "toolkit/layout/arrange.h"

namespace torvane::toolkit {
namespace {

struct TieKind {
  Tie tie;
  std::string_view name;
  int axis;
  float ownEdge, targetEdge;  // from 0 at the start to 1 at the end
};

constexpr TieKind kKinds[] = {
    {Tie::Width, "width", kX},
    {Tie::Height, "height", kY},
    {Tie::Size, "size", kX},
    {Tie::LeftLeft, "left-left", kX, 0, 0},
    {Tie::LeftCenter, "left-center", kX, 0, 0.5f},
    {Tie::LeftRight, "left-right", kX, 0, 1},
    {Tie::CenterCenter, "center-center", kX, 0.5f, 0.5f},
    {Tie::RightLeft, "right-left", kX, 1, 0},
    {Tie::RightCenter, "right-center", kX, 1, 0.5f},
    {Tie::RightRight, "right-right", kX, 1, 1},
    {Tie::TopTop, "top-top", kY, 0, 0},
    {Tie::TopMiddle, "top-middle", kY, 0, 0.5f},
    {Tie::TopBottom, "top-bottom", kY, 0, 1},
    {Tie::MiddleMiddle, "middle-middle", kY, 0.5f, 0.5f},
    {Tie::BottomTop, "bottom-top", kY, 1, 0},
    {Tie::BottomMiddle, "bottom-middle", kY, 1, 0.5f},
    {Tie::BottomBottom, "bottom-bottom", kY, 1, 1},
};

// The result is not checked, so every Tie needs a row in the table.
const TieKind& KindOf(Tie tie) { return *std::ranges::find(kKinds, tie, &TieKind::tie); }

bool IsLength(Tie tie) { return tie == Tie::Width || tie == Tie::Height || tie == Tie::Size; }

// What the follower's own length or position has to keep pace with.
float Followed(const Widget& follower, const Widget& target, Tie tie) {
  const TieKind& kind = KindOf(tie);
  const float length = target.Size()[kind.axis];
  if (IsLength(tie)) return length;
  const WidgetState& own = StateOf(follower);
  // A child's coordinates start at its parent's corner, so the parent's own position does not
  // count.
  const float start = own.parent == &target ? 0 : StateOf(target).TopLeft()[kind.axis];
  const float anchor = own.pivotIsAnchor ? own.pivot[kind.axis] : 0;
  // This is the position at which the two edges would meet. For right-left, a target at 300 and an
  // unanchored follower 80 wide give 300 + 0 - 80 = 220.
  return start + kind.targetEdge * length - (kind.ownEdge - anchor) * own.size[kind.axis];
}

// The setters also mark the axis as set by code, even when the shift is zero.
void Shift(Widget& follower, Tie tie, float by) {
  const WidgetState& state = StateOf(follower);
  const int axis = KindOf(tie).axis;
  if (IsLength(tie)) {
    (follower.*(axis == kX ? &Widget::SetWidth : &Widget::SetHeight))(state.size[axis] + by);
  } else {
    (follower.*(axis == kX ? &Widget::SetX : &Widget::SetY))(state.position[axis] + by);
  }
}

}  // namespace

void FollowTies(Widget& follower) {
  WidgetState& state = StateOf(follower);
  if (std::exchange(state.followingTies, true)) return;
  // By index, because a size handler may remove ties.
  for (size_t i = 0; i < state.ties.size(); ++i) {
    // A copy, since the shift below may change the list.
    const TieLink link = state.ties[i];
    if (!link.target) continue;
    const float now = Followed(follower, *link.target, link.tie);
    // Asking for the target's size may settle it and run handlers that drop ties, so the index is
    // checked again before it is used.
    if (now == link.seen || i >= state.ties.size()) continue;
    state.ties[i].seen = now;
    // A target's edge that went from 200 to 230 moves the follower by 30.
    Shift(follower, link.tie, now - link.seen);
  }
  state.followingTies = false;
}

std::optional<Tie> ParseTie(std::string_view text, bool mirrored) {
  const auto* kind = std::ranges::find(kKinds, text, &TieKind::name);
  if (kind == std::end(kKinds)) return std::nullopt;
  if (!mirrored || kind->axis == kY || IsLength(kind->tie)) return kind->tie;
  // Mirroring swaps start and end on both sides: left-center (0, 0.5) becomes right-center (1,
  // 0.5). Each horizontal row has its counterpart in the table, so the search succeeds.
  return std::ranges::find_if(kKinds,
                              [&](const TieKind& other) {
                                return !IsLength(other.tie) && other.axis == kX &&
                                       other.ownEdge == 1 - kind->ownEdge &&
                                       other.targetEdge == 1 - kind->targetEdge;
                              })
      ->tie;
}

void Widget::AddTie(Widget& target, Tie tie) {
  RemoveTie(target, tie);
  // A link follows one axis, so a size tie is kept as two.
  if (tie == Tie::Size) {
    AddTie(target, Tie::Width);
    return AddTie(target, Tie::Height);
  }
  Shift(*this, tie, 0);  // so that arranging does not move it as well
  // Read after the shift, as the starting point from which later changes count.
  const float seen = Followed(*this, target, tie);
  state_->ties.push_back({&target, tie, seen});
}

void Widget::RemoveTie(Widget& target, Tie tie) {
  // Carries out what the target has done so far before the link goes.
  Settle(*this);
  std::erase_if(state_->ties, [&](const TieLink& link) {
    return link.target.get() == &target &&
           (link.tie == tie || (tie == Tie::Size && IsLength(link.tie)));
  });
}

}  // namespace torvane::toolkit
