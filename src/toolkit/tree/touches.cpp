/*
 * Turns raw input into touch, click, wheel and key events for widgets. Each touch id has a Pointer
 * that lasts from touch to touch; Begin() stores in it the chain of widgets under the touch,
 * innermost first, and Move() and End() go by that chain. Gestures hear each step before the
 * ordinary handlers do, so they can claim the touch or cancel its click in time. A click comes
 * last, after the end events, and goes to a widget that had both ends of the touch.
 */
#include "toolkit/tree/touches.h"

#include <algorithm>
#include <ranges>

#include "base/registry.h"
#include "toolkit/root.h"
#include "toolkit/scroll_pane.h"
#include "toolkit/tree/state.h"

namespace torvane::toolkit {
namespace {

// In design units: a touch that goes further is no click.
constexpr float kClickRadius = 50;
constexpr double kDoubleClickSeconds = 0.35;

// The engine counts y from the bottom and the toolkit from the top.
Vector2 ToGlobalPoint(Vector2 fromBottom) {
  return {fromBottom.x, Inst<engine::Loop>().ScreenSize().y - fromBottom.y};
}

// The points are in pixels, so the radius grows with the content scale: at scale 2 it is 100
// pixels.
bool IsNear(Vector2 a, Vector2 b) {
  return glm::distance(a, b) <= kClickRadius * GetRoot().ContentScale();
}

// One event travels along the whole chain, so the sender is set anew at each widget.
void Raise(Widget& widget, UiEvent Widget::* which, EventContext& event) {
  event.sender = &widget;
  (widget.*which).Emit(event);
}

}  // namespace

void DeliverClick(Widget& widget, EventContext& event) {
  event.sender = &widget;
  Guarded([&] { Access::OnClicked(widget, event); });
  if (Component* parent = StateOf(widget).parent) {
    Guarded([&] { Access::OnChildClicked(*parent, widget, event); });
  }
  // Either of the two reactions above may have disposed of the widget.
  if (widget.IsAlive()) Raise(widget, &Widget::onClick, event);
}

void Touches::Process() {
  using Kind = engine::InputEvent::Kind;
  Root& root = GetRoot();
  // Done before the events are read, so keys do not go to a widget that has left the stage or been
  // hidden.
  if (root.focus_ && !(root.focus_->IsOnStage() && root.focus_->IsShown())) root.SetFocus(nullptr);
  for (const engine::InputEvent& input : engine::Input::Events()) {
    const int id = input.touchId;
    switch (input.kind) {
      case Kind::Down:
      case Kind::Move:
      case Kind::Up:
        // Stored first, because the three steps read the position from the pointer.
        pointers_[id].position = ToGlobalPoint(input.position);
        if (input.kind == Kind::Down) Begin(id);
        if (input.kind == Kind::Move) Move(id);
        if (input.kind == Kind::Up) End(id, false);
        break;
      case Kind::Cancel:
        End(id, true);
        break;
      case Kind::Wheel:
        Wheel(ToGlobalPoint(engine::Input::MousePosition()), input.wheel);
        break;
      default:
        if (root.focus_) Guarded([&] { Access::OnKey(*root.focus_, input); });
    }
  }
}

// The first caller gets true; the claim holds until the next Begin() on this id.
bool Touches::Claim(int touchId) { return !std::exchange(pointers_[touchId].claimed, true); }

bool Touches::MayClick(int touchId) const {
  const auto found = pointers_.find(touchId);
  return found != pointers_.end() && found->second.mayClick;
}

// Touch events still arrive; the click alone is given up.
void Touches::CancelClick(int touchId) { pointers_[touchId].mayClick = false; }

void Touches::StopAt(int touchId, Widget& widget, bool click) {
  Pointer& pointer = pointers_[touchId];
  pointer.stopAt = &widget;
  pointer.stopsClick = click;
}

Vector2 Touches::Position(int touchId) const {
  const auto found = pointers_.find(touchId);
  return found == pointers_.end() ? Vector2(0) : found->second.position;
}

// A touch that went down on a widget counts until the end of the frame in which it is released,
// wherever it has moved. Otherwise what lies under its last position decides, and an unknown touch
// is over nothing.
bool Touches::IsOverUi(int touchId) const {
  const auto found = pointers_.find(touchId);
  if (found == pointers_.end()) return false;
  const Pointer& pointer = found->second;
  // A tap that closes a window must not also reach the scene that lay behind it.
  const bool isActive = pointer.isDown || pointer.endedInFrame == engine::Time::FrameCount();
  return (isActive && pointer.beganOnUi) || GetRoot().HitTest(pointer.position);
}

// The chain holds Refs, so a handler may dispose of a widget further along and the walkers skip
// it.
Touches::Chain Touches::ChainOf(Widget* widget) {
  Chain chain;
  for (; widget; widget = Enclosing(*widget)) chain.emplace_back(widget);
  return chain;
}

EventContext Touches::ContextFor(int touchId, const Chain& chain) const {
  return {.initiator = chain.empty() ? nullptr : chain.front().get(),
          .touchId = touchId,
          .position = Position(touchId)};
}

// Capture runs from the outermost widget inwards, then bubbling runs back out. For a button in a
// row in a list that is list, row, button, then button, row, list. A stopped event reaches no
// further widget in either phase.
void Touches::Dispatch(const Chain& chain, UiEvent Widget::* capture, UiEvent Widget::* bubble,
                       EventContext& event) {
  const auto visit = [&](const Ref<Widget>& widget, UiEvent Widget::* which) {
    if (!widget || event.stopped) return;
    if (which == &Widget::onClick) {
      DeliverClick(*widget, event);
    } else {
      Raise(*widget, which, event);
    }
  };
  for (const Ref<Widget>& widget : std::views::reverse(chain)) visit(widget, capture);
  const Pointer& pointer = pointers_[event.touchId];
  // Worked out after the capture phase, so a StopAt() made there counts. A click heeds the stop
  // only if it was asked to.
  const bool mayStop = bubble != &Widget::onClick || pointer.stopsClick;
  for (const Ref<Widget>& widget : chain) {
    visit(widget, bubble);
    // The widget named in StopAt() still hears the event; its parents do not.
    if (mayStop && pointer.stopAt && widget == pointer.stopAt) break;
  }
}

// Neither loop looks at event.stopped or at stopAt, so the whole chain hears every step.
void Touches::Gesture(int touchId, TouchStep step) {
  const Chain chain = pointers_[touchId].chain;
  EventContext event = ContextFor(touchId, chain);
  // Scrolling goes first, so that a button sees at once that its touch has become a drag.
  for (const Ref<Widget>& widget : chain) {
    event.sender = widget.get();
    if (widget) StateOf(*widget).onGesture.Emit(step, event);
  }
  for (const Ref<Widget>& widget : chain) {
    event.sender = widget.get();
    if (widget) Guarded([&] { Access::OnTouch(*widget, step, event); });
  }
}

void Touches::Begin(int touchId) {
  End(touchId, true);  // in case its release was lost
  Root& root = GetRoot();
  // A map leaves its elements where they are, so this reference holds even if a handler causes
  // another pointer to be added.
  Pointer& pointer = pointers_[touchId];
  const Ref<Widget> hit = root.HitTest(pointer.position);
  const Chain chain = pointer.chain = ChainOf(hit.get());
  pointer.start = pointer.position;
  pointer.isDown = pointer.mayClick = true;
  pointer.claimed = false;
  pointer.stopAt = nullptr;
  pointer.stopsClick = false;
  pointer.beganOnUi = static_cast<bool>(hit);

  // The innermost widget that accepts focus gets it. A touch on none of that kind takes the focus
  // away.
  const auto focusable = std::ranges::find_if(
      chain, [](const Ref<Widget>& widget) { return Access::AcceptsFocus(*widget); });
  root.SetFocus(focusable == chain.end() ? nullptr : focusable->get());
  root.ClosePopupsOutside(hit.get());

  EventContext event = ContextFor(touchId, chain);
  event.sender = &root;
  root.onStageTouchBegin.Emit(event);
  Gesture(touchId, TouchStep::Begin);
  // A fresh context, so an event stopped by the stage's listeners still reaches the widgets.
  event = ContextFor(touchId, chain);
  Dispatch(chain, &Widget::onTouchBeginCapture, &Widget::onTouchBegin, event);
}

void Touches::Move(int touchId) {
  Pointer& pointer = pointers_[touchId];
  // A mouse moves with no button down as well; its position is noted and nothing else happens.
  if (!pointer.isDown) return;
  // Once lost, the click does not return, even if the touch comes back to its start.
  if (!IsNear(pointer.position, pointer.start)) pointer.mayClick = false;
  Gesture(touchId, TouchStep::Move);
  // Moves go to the widgets where the touch began, not to those now under it.
  const Chain listeners = pointer.chain;
  EventContext event = ContextFor(touchId, listeners);
  for (const Ref<Widget>& widget : listeners) {
    if (widget && !event.stopped) Raise(*widget, &Widget::onTouchMove, event);
    if (pointer.stopAt && widget == pointer.stopAt) break;
  }
}

void Touches::End(int touchId, bool cancelled) {
  Pointer& pointer = pointers_[touchId];
  // Does nothing for a touch that is not down, so Begin() can call it without asking.
  if (!std::exchange(pointer.isDown, false)) return;
  Root& root = GetRoot();
  pointer.endedInFrame = engine::Time::FrameCount();
  if (cancelled || !IsNear(pointer.position, pointer.start)) pointer.mayClick = false;
  const Chain began = pointer.chain;
  // A cancelled touch has no place of release, so the widgets where it began hear its end.
  const Chain ended = cancelled ? began : ChainOf(root.HitTest(pointer.position).get());

  Gesture(touchId, TouchStep::End);
  EventContext event = ContextFor(touchId, ended);
  Dispatch(ended, &Widget::onTouchEndCapture, &Widget::onTouchEnd, event);
  event.sender = &root;
  root.onStageTouchEnd.Emit(event);

  // The click goes to the innermost widget that has had both ends of the touch.
  const auto common = std::ranges::find_if(began, [&](const Ref<Widget>& widget) {
    // Pressed on a button's icon and released on its label, the touch has the button as its first
    // common widget. One that an end handler took off the stage is passed over.
    return widget && widget->IsOnStage() && std::ranges::count(ended, widget) > 0;
  });
  // The chain is built again, as the end handlers may have moved widgets about.
  if (pointer.mayClick && common != began.end()) Click(touchId, ChainOf(common->get()));
  pointer.mayClick = false;
  pointer.chain.clear();
  root.justClosed_.clear();
}

void Touches::Click(int touchId, const Chain& chain) {
  Pointer& pointer = pointers_[touchId];
  const double now = engine::Time::Now(engine::Clock::Unscaled);
  EventContext event = ContextFor(touchId, chain);
  // A double click resets the time to -1, so a third quick click starts afresh: of clicks at 10.0,
  // 10.2 and 10.4 seconds, just the second is double.
  event.isDoubleClick = pointer.lastClickTime >= 0 &&
                        now - pointer.lastClickTime < kDoubleClickSeconds &&
                        IsNear(pointer.position, pointer.lastClickPosition);
  pointer.lastClickTime = event.isDoubleClick ? -1 : now;
  pointer.lastClickPosition = pointer.position;
  Dispatch(chain, &Widget::onClickCapture, &Widget::onClick, event);
}

// The innermost scroll pane is asked first; if it returns false, the next one outwards gets the
// wheel.
void Touches::Wheel(Vector2 position, float notches) {
  for (const Ref<Widget>& widget : ChainOf(GetRoot().HitTest(position).get())) {
    const ComponentState* contents = StateOf(*widget).contents;
    if (contents && contents->scrollPane && contents->scrollPane->Wheel(notches)) return;
  }
}

}  // namespace torvane::toolkit
