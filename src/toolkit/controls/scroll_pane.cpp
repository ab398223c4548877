/*
 * Scrolls the content of a component by touch, wheel or call, and keeps the position within what
 * there is to scroll. Touches arrive in Follow, which notes the finger, makes it a drag once it
 * has gone far enough, and on release hands over to a glide or a timed seek; calls and the wheel
 * end in Seek. motion_ tells which of these is under way, and Update advances it frame by frame
 * until it ends with onScrollEnd. Positions count from the content's start, which is its right
 * edge in a mirrored owner.
 */
#include "toolkit/scroll_pane.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "base/numbers.h"
#include "base/registry.h"
#include "engine/draw/canvas.h"
#include "toolkit/attributes.h"
#include "toolkit/layout/arrange.h"
#include "toolkit/list.h"
#include "toolkit/paint/theme.h"
#include "toolkit/root.h"
#include "toolkit/timers.h"
#include "toolkit/tree/touches.h"

namespace torvane::toolkit {
namespace {

// Lengths are design units, and times seconds.
constexpr float kDragThreshold = 12;
// Compared with the shown position, which gets half of a pull past an end, so the finger has to go
// 40 units beyond it.
constexpr float kPullThreshold = 20;
constexpr float kOverscrollShare = 0.5f;  // of the finger's way past an end
constexpr float kFriction = 3;            // the speed falls by e in a third of a second
constexpr float kFramesASecond = 60;      // of a deceleration rate
constexpr float kUsualStep = 40;
constexpr float kSlowest = 20;
constexpr float kCatchSpeed = 200;  // a touch on anything faster only stops it
constexpr float kFastest = 6000;
constexpr float kSeekTime = 0.3f;
constexpr float kWheelStep = 80;
constexpr float kAtEdge = 0.5f;
// So that a long list does not blow up a window that is as large as its content.
constexpr Vector2 kLargestNaturalView{1200, 440};

constexpr float kBarWidth = 5, kBarInset = 2, kShortestBar = 28;

}  // namespace

ScrollPane::ScrollPane(Component& owner) : owner_(owner), friction_(kFriction) {
  StateOf(owner).onGesture.Add(this, &ScrollPane::Follow);
}

ScrollPane& ScrollPane::AddTo(Component& component) {
  ComponentState& contents = ContentsOf(component);
  if (!contents.scrollPane) {
    contents.scrollPane = &component.Make<ScrollPane>(component);
    contents.scrollPane->PinToOwner();
    contents.clips = true;
  }
  return *contents.scrollPane;
}

void ScrollPane::Configure(const Attributes& attributes) {
  if (const auto way = attributes.Choice("scroll", {"none", "horizontal", "vertical", "both"})) {
    SetAxes(*way == 1 || *way == 3, *way >= 2);
  }
  showsBar_ = attributes.Flag("bar").value_or(showsBar_);
  // Leaves snaps_, the snapping to whole pages, as it was. Release looks at snaps_ first, and only
  // the glide that it starts otherwise can end in SeekStepEdge.
  if (attributes.Text("snap") == "row") {
    snapsSteps_ = true;
  } else {
    snaps_ = attributes.Flag("snap").value_or(snaps_);
  }
  if (const auto step = attributes.Number("step")) step_ = *step;
}

Vector2 ScrollPane::NaturalView(Vector2 content, float maxWidth) const {
  if (axes_[kX]) content.x = std::min({content.x, maxWidth, kLargestNaturalView.x});
  const bool isLimited = StateOf(owner_).placement.max.y > 0;
  if (axes_[kY] && !isLimited) content.y = std::min(content.y, kLargestNaturalView.y);
  return content;
}

// A seek has its target corrected for the new size, and a position at rest or in a glide is pulled
// back into range. A drag is left alone, since it may be past an end.
void ScrollPane::SetContentSize(Vector2 size) {
  content_ = size;
  if (motion_ == Motion::Seek) {
    if (seeksEnd_) target_[MainAxis()] = Range()[MainAxis()];
    target_ = Clamped(target_);
    if (duration_ == 0) position_ = target_;
  } else if (motion_ != Motion::Drag) {
    position_ = Clamped(position_);
  }
}

Vector2 ScrollPane::Range() const {
  const Vector2 range = glm::max(content_ - StateOf(owner_).size, Vector2(0));
  return {axes_[kX] ? range.x : 0, axes_[kY] ? range.y : 0};
}

Vector2 ScrollPane::Clamped(Vector2 position) const {
  const Vector2 range = Range();
  // Written so that NaN gives 0.
  return {position.x > 0 ? std::min(position.x, range.x) : 0,
          position.y > 0 ? std::min(position.y, range.y) : 0};
}

// Moves the content against the position, in whole units. Mirrored, with 500 to scroll, position 0
// gives -500, which shows the content's right edge.
Vector2 ScrollPane::ContentOffset() const {
  const float x = owner_.IsMirrored() ? Range().x - position_.x : position_.x;
  return {-std::round(x), -std::round(position_.y)};
}

Vector2 ScrollPane::Position() const {
  SettleChildren(owner_);
  return position_;
}

void ScrollPane::SetPosition(Vector2 position, bool animated) {
  SettleChildren(owner_);
  seeksEnd_ = false;
  Seek(Clamped(position), animated ? kSeekTime : 0);
}

Vector2 ScrollPane::Percent() const {
  const Vector2 position = Position(), range = Range();
  return {Clamp01(Ratio(position.x, range.x)), Clamp01(Ratio(position.y, range.y))};
}

void ScrollPane::SetPercent(Vector2 percent, bool animated) {
  SettleChildren(owner_);
  // Asking for the end means the end on arrival, so SetContentSize moves the target along if the
  // content grows on the way.
  seeksEnd_ = percent[MainAxis()] >= 1;
  Seek(Clamped(percent * Range()), animated ? kSeekTime : 0);
}

Vector2 ScrollPane::ContentSize() const {
  SettleChildren(owner_);
  return content_;
}

Vector2 ScrollPane::ViewSize() const { return owner_.Size(); }

// Both count a scroll that is still on its way there.
bool ScrollPane::IsAtStart() const {
  const Vector2 position = Position();
  return (motion_ == Motion::Seek ? target_ : position)[MainAxis()] <= kAtEdge;
}

bool ScrollPane::IsAtEnd() const {
  const Vector2 position = Position();
  return ((motion_ == Motion::Seek ? target_ : position) - Range())[MainAxis()] >= -kAtEdge;
}

void ScrollPane::ScrollToStart(bool animated) {
  Vector2 percent = Percent();
  percent[MainAxis()] = 0;
  SetPercent(percent, animated);
}

void ScrollPane::ScrollToEnd(bool animated) {
  Vector2 percent = Percent();
  percent[MainAxis()] = 1;
  SetPercent(percent, animated);
}

float ScrollPane::Step() const {
  if (step_) return *step_;
  SettleChildren(owner_);
  const auto* list = dynamic_cast<const List*>(&owner_);
  if (!list || list->NumChildren() == 0) return kUsualStep;
  const int axis = MainAxis();
  const float step = list->GetChildAt(0).Size()[axis] + StateOf(owner_).box->gap[axis];
  return step > 0 ? step : kUsualStep;
}

void ScrollPane::ScrollBy(float steps, bool animated) {
  // Counts from where a running seek will arrive, so two quick calls for one step of 40 from
  // position 0 reach 80.
  Vector2 position = motion_ == Motion::Seek ? target_ : Position();
  position[MainAxis()] += steps * Step();
  SetPosition(position, animated);
}

// The rate is the share of speed left after one of 60 frames in a second. Speed falls as
// exp(-friction * seconds), so 0.95 gives 0.0513 * 60, about 3.08. A rate outside 0 to 1 brings
// back the usual friction.
void ScrollPane::SetDecelerationRate(float rate) {
  friction_ = rate > 0 && rate < 1 ? -std::log(rate) * kFramesASecond : kFriction;
}

// Measures in the terms of position_, with the scrolling taken out. A direct child is already
// placed within the content; a deeper one is carried into the owner's coordinates, where the
// content offset has to be subtracted again.
Rect ScrollPane::FromStart(const Widget& child) const {
  const Vector2 size = child.Size();
  Vector2 start = StateOf(child).TopLeft();
  if (StateOf(child).parent != &owner_)
    start = child.TransformPoint({0, 0}, owner_) - ContentOffset();
  if (owner_.IsMirrored()) start.x = content_.x - start.x - size.x;
  return {start.x, start.y, size.x, size.y};
}

void ScrollPane::ScrollToView(const Widget& child, bool animated, bool asFirst) {
  Reveal(FromStart(child), animated, asFirst);
}

// Moves no further than needed unless asFirst is set. With a view of 400 at position 0 and no
// padding, a part from 500 to 560 gives 160. A part longer than the view shows its start.
void ScrollPane::Reveal(const Rect& part, bool animated, bool asFirst) {
  Vector2 position = Position();
  const Vector2 view = ViewSize();
  const Edges& pad = StateOf(owner_).box->pad;
  for (const int axis : kAxes) {
    const float start = part.Position()[axis] - pad.before[axis];
    const float end = part.Position()[axis] + part.Size()[axis] + pad.after[axis];
    if (asFirst || start < position[axis]) {
      position[axis] = start;
    } else if (end > position[axis] + view[axis]) {
      position[axis] = std::min(start, end - view[axis]);
    }
  }
  SetPosition(position, animated);
}

bool ScrollPane::IsChildInView(const Widget& child) const {
  const Vector2 position = Position(), view = ViewSize();
  return FromStart(child).Overlaps({position.x, position.y, view.x, view.y});
}

bool ScrollPane::IsChildWhollyInView(const Widget& child, float slack) const {
  // By default, half a pixel of rounding is no hidden part.
  const Vector2 position = Position() - slack, view = ViewSize() + 2 * slack;
  const Rect at = FromStart(child);
  return at.x >= position.x && at.y >= position.y && at.Right() <= position.x + view.x &&
         at.Bottom() <= position.y + view.y;
}

// Moves all points of a motion together, so that a drag, glide or seek goes on without a jump when
// content before the view changes its length. No event is raised, so the caller has to move the
// content by the same amount.
void ScrollPane::Shift(Vector2 by) {
  for (Vector2* point : {&position_, &lastPosition_, &from_, &target_}) *point += by;
  if (drag_) drag_->position += by;
}

bool ScrollPane::Wheel(float notches) {
  const int axis = MainAxis();
  if (!touchEffect_ || Range()[axis] == 0) return false;
  Vector2 position = motion_ == Motion::Seek ? target_ : position_;
  position[axis] -= notches * (snaps_ ? StateOf(owner_).size[axis] : kWheelStep);
  // The wheel has no release, so turning it against an end stands for one.
  const bool atStart = IsAtStart(), atEnd = IsAtEnd(), wasResting = motion_ == Motion::None;
  SetPosition(position, true);
  // The flags were read before SetPosition, which sets motion_ to Seek even when the pane already
  // stands at the target.
  if (wasResting && atStart && notches > 0) onPullDownRelease.Emit();
  if (wasResting && atEnd && notches < 0) onPullUpRelease.Emit();
  return true;
}

// An unchanged position raises nothing. onMoved goes first, so that a virtual list has its rows in
// place before the listeners of onScroll run.
void ScrollPane::MoveTo(Vector2 position) {
  if (std::exchange(position_, position) == position) return;
  onMoved();
  onScroll.Emit();
}

void ScrollPane::Start(Motion motion) {
  motion_ = motion;
  Timers::AddUpdate({this, &ScrollPane::Update});
}

void ScrollPane::Seek(Vector2 target, float seconds) {
  // Later moves of the finger find no drag_ in Follow, so they cannot pull against the seek.
  drag_.reset();
  from_ = position_;
  target_ = target;
  elapsed_ = 0;
  duration_ = target == position_ ? 0 : seconds;
  Start(Motion::Seek);
  if (duration_ == 0) MoveTo(target);
}

void ScrollPane::Update() {
  const float seconds = engine::Time::UnscaledDeltaTime();
  if (motion_ == Motion::Drag) {
    // Smoothed, and falling while the finger rests.
    if (seconds > 0) velocity_ = glm::mix(velocity_, (position_ - lastPosition_) / seconds, 0.6f);
    lastPosition_ = position_;
    return;
  }
  // Glide is true while it goes on. When it has run out, SeekStepEdge may turn it into a seek to a
  // row's edge, and then the scroll has not ended yet.
  if (motion_ == Motion::Glide && (Glide(seconds) || SeekStepEdge())) return;
  if (motion_ == Motion::Seek) {
    SettleChildren(owner_);
    elapsed_ += seconds;
    if (elapsed_ < duration_) {
      const float eased = engine::Eased(engine::Ease::OutCubic, elapsed_ / duration_);
      return MoveTo(glm::mix(from_, target_, eased));
    }
    duration_ = 0;
    MoveTo(target_);
    if (motion_ != Motion::Seek || elapsed_ == 0) return;  // a handler has started another
  }
  // All is reset before the event, so that a handler can start the next scroll.
  motion_ = Motion::None;
  seeksEnd_ = false;
  Timers::Remove({this, &ScrollPane::Update});
  onScrollEnd.Emit();
}

// With a step of 50 and padding of 10, position 130 is 2.4 steps in, which rounds to 2 and gives
// 110. Within half a unit of that edge it returns false, and Update ends the scroll.
bool ScrollPane::SeekStepEdge() {
  if (!snapsSteps_) return false;
  const int axis = MainAxis();
  const float step = Step(), start = StateOf(owner_).box->pad.before[axis];
  Vector2 target = position_;
  target[axis] = std::round(SafeDiv(target[axis] - start, step)) * step + start;
  target = Clamped(target);
  if (std::abs(target[axis] - position_[axis]) < kAtEdge) return false;
  Seek(target, kSeekTime);
  return true;
}

// The speed falls by the seconds gone, so frame rate does not change how fast it fades. An axis
// that meets its end loses its speed, while the other one goes on.
bool ScrollPane::Glide(float seconds) {
  const Vector2 free = position_ + velocity_ * seconds, held = Clamped(free);
  for (const int axis : kAxes) {
    velocity_[axis] =
        free[axis] == held[axis] ? velocity_[axis] * std::exp(-friction_ * seconds) : 0;
  }
  MoveTo(held);
  // A handler in MoveTo may have started another motion, which Update must then leave alone.
  return motion_ != Motion::Glide || glm::length(velocity_) > kSlowest;
}

void ScrollPane::Follow(TouchStep step, EventContext& event) {
  Vector2 pointer = owner_.GlobalToLocal(event.position);
  // In a mirrored owner the position grows to the left, so x is turned round for the content to
  // follow the finger.
  if (owner_.IsMirrored()) pointer.x = -pointer.x;
  if (step == TouchStep::Begin) {
    if (!touchEffect_ || drag_) return;
    if (motion_ == Motion::Glide) {
      if (glm::length(velocity_) > kCatchSpeed) GetRoot().CancelClick(event.touchId);
      velocity_ = Vector2(0);
    }
    drag_ = {event.touchId, pointer, position_};
    return;
  }
  if (!drag_ || drag_->touchId != event.touchId) return;
  if (step == TouchStep::Move) return DragTo(pointer);
  drag_.reset();
  if (motion_ == Motion::Drag) Release();
}

void ScrollPane::DragTo(Vector2 pointer) {
  const Vector2 range = Range();
  const bool isPulled = !onPullDownRelease.IsEmpty() || !onPullUpRelease.IsEmpty();
  const auto moves = [&](int axis) { return range[axis] > 0 || (axes_[axis] && isPulled); };
  if (motion_ != Motion::Drag) {
    // The innermost pane that runs the finger's way takes the touch.
    const Vector2 way = glm::abs(pointer - drag_->pointer);
    const int axis = way.x > way.y ? kX : kY;
    if (way[axis] < kDragThreshold || !moves(axis) || !Inst<Touches>().Claim(drag_->touchId))
      return;
    GetRoot().CancelClick(drag_->touchId);
    // The position is noted anew, as a glide or seek may have moved it since the touch began. The
    // pointer is not, so the content catches up with the way already gone.
    lastPosition_ = drag_->position = position_;
    velocity_ = Vector2(0);
    seeksEnd_ = false;
    Start(Motion::Drag);
  }
  // From position 0, a finger pulled back by 60 gives free as -60 and held as 0, and the pane
  // shows -30.
  const Vector2 free = drag_->position - (pointer - drag_->pointer), held = Clamped(free);
  const Vector2 position = held + (free - held) * kOverscrollShare;
  MoveTo({moves(kX) ? position.x : 0, moves(kY) ? position.y : 0});
}

void ScrollPane::Release() {
  const int axis = MainAxis();
  const float beyond = (position_ - Clamped(position_))[axis];
  if (position_ != Clamped(position_)) {
    Seek(Clamped(position_), kSeekTime);
  } else if (snaps_) {
    // To the nearest page, or the next one after a flick.
    const float page = StateOf(owner_).size[axis] + StateOf(owner_).box->gap[axis];
    // Speed over friction is the way that a glide would still go. It is held to half a page, so a
    // flick turns one page at most: with pages of 400, position 150 and a flick of 200 make 350,
    // which rounds to page 1, where 150 alone rounds to 0.
    const float flick = Clamp(velocity_[axis] / friction_, -page / 2, page / 2);
    Vector2 target = position_;
    target[axis] = std::round(SafeDiv(target[axis] + flick, page)) * page;
    Seek(Clamped(target), kSeekTime);
  } else {
    velocity_ = glm::clamp(velocity_, -kFastest, kFastest);
    Start(Motion::Glide);
  }
  // Raised after the next motion has been set up, so that a handler can replace that motion with
  // its own.
  if (beyond < -kPullThreshold) onPullDownRelease.Emit();
  if (beyond > kPullThreshold) onPullUpRelease.Emit();
}

void ScrollPane::DrawBar(engine::Canvas& canvas) const {
  const int axis = MainAxis();
  const float range = Range()[axis];
  if (!showsBar_ || range < 1) return;
  const Vector2 view = StateOf(owner_).size;
  const float track = view[axis] - 2 * kBarInset;
  // The bar is to the track as the view is to the content: a view of 400 over content of 1000 has
  // a track of 396 and a bar of 158.4.
  const float length = std::min(track, std::max(kShortestBar, track * view[axis] / content_[axis]));
  const float start = kBarInset + (track - length) * Clamp01(position_[axis] / range);
  Rect bar = axis == kY ? Rect{view.x - kBarWidth - kBarInset, start, kBarWidth, length}
                        : Rect{start, view.y - kBarWidth - kBarInset, length, kBarWidth};
  if (owner_.IsMirrored()) bar.x = view.x - bar.Right();
  Inst<Theme>().FindSkin("thumb").Draw(canvas, bar);
}

}  // namespace torvane::toolkit
