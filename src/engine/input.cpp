/*
 * Turns a queue of input events into a state that holds still for a whole frame. Send only queues;
 * BeginFrame clears what lasted one frame, then applies events until one has to wait. All the
 * queries read the same State, so they agree with each other until the next BeginFrame.
 */
#include "engine/input.h"

#include <algorithm>
#include <deque>
#include <set>

#include "base/registry.h"

namespace torvane::engine::Input {
namespace {

using Kind = InputEvent::Kind;

bool HasEnded(const Touch& touch) {
  return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

struct State {
  void BeginFrame() {
    events.clear();
    keysDown.clear();
    keysUp.clear();
    buttonDown = buttonUp = false;
    mouseDelta = Vector2(0);
    wheel = 0;
    // An ended touch is seen for one frame and goes here. This must come before the reset below,
    // which would make it Stationary and so bring it back to life.
    std::erase_if(touches, HasEnded);
    for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};

    // Stops at the first event that must wait, so that order is kept: of Down, Up and KeyDown sent
    // together, the first frame gets Down and the next gets the other two. The flags were just
    // cleared, so the first event always passes and the queue cannot stall.
    for (; !queue.empty() && !MustWait(queue.front()); queue.pop_front()) {
      if (Apply(queue.front())) events.push_back(std::move(queue.front()));
    }
  }

  Touch* FindTouch(int id) {
    const auto touch = std::ranges::find(touches, id, &Touch::fingerId);
    return touch == touches.end() ? nullptr : &*touch;
  }

  bool MustWait(const InputEvent& event) {
    if (event.kind != Kind::Down && event.kind != Kind::Up) return false;
    if (!event.isFinger) return buttonDown || buttonUp;
    const Touch* touch = FindTouch(event.touchId);
    // A finger that came down in this frame stays Began even if it moves, so its Up still waits. A
    // Down that reuses the id of an ended touch waits until that touch is gone.
    return touch && (touch->phase == TouchPhase::Began || HasEnded(*touch));
  }

  // False for an event that is ignored.
  bool Apply(const InputEvent& event) {
    switch (event.kind) {
      case Kind::Down:
      case Kind::Move:
      case Kind::Up:
      case Kind::Cancel:
        return event.isFinger ? ApplyFinger(event) : ApplyMouse(event);
      case Kind::Wheel:
        wheel += event.wheel;
        return true;
      case Kind::KeyDown:  // a held key repeats for text fields, but goes down only once
        if (keysHeld.insert(event.key).second) keysDown.insert(event.key);
        return true;
      case Kind::KeyUp:
        if (keysHeld.erase(event.key)) keysUp.insert(event.key);
        return true;
      case Kind::Text:
      case Kind::Composition:
        return true;
    }
    return false;
  }

  bool ApplyMouse(const InputEvent& event) {
    // Lets go of the button without setting buttonUp, so a cancelled press does not look like a
    // release.
    if (event.kind == Kind::Cancel) return std::exchange(button, false);
    if (event.kind == Kind::Move) mouseDelta += event.position - mouse;
    mouse = event.position;
    if (event.kind == Kind::Down) button = buttonDown = true;
    // A release without a press is ignored, though it has moved the pointer.
    if (event.kind == Kind::Up) return buttonUp = std::exchange(button, false);
    return true;
  }

  bool ApplyFinger(const InputEvent& event) {
    Touch* touch = FindTouch(event.touchId);
    if (event.kind == Kind::Down) {
      // Refuses an id that is already down and, without multi-touch, any finger while another is
      // down. The refused finger's later events find no touch and are ignored too.
      if (touch || (!multiTouch && !std::ranges::all_of(touches, HasEnded))) return false;
      touches.push_back({event.touchId, TouchPhase::Began, event.position});
      return true;
    }
    if (!touch || HasEnded(*touch)) return false;
    if (event.kind == Kind::Cancel) {
      touch->phase = TouchPhase::Canceled;
      return true;
    }
    // Adds up, as several moves can arrive in one frame.
    touch->deltaPosition += event.position - touch->position;
    touch->position = event.position;
    if (event.kind == Kind::Up) touch->phase = TouchPhase::Ended;
    if (touch->phase == TouchPhase::Stationary) touch->phase = TouchPhase::Moved;
    return true;
  }

  std::deque<InputEvent> queue;
  std::vector<InputEvent> events;
  std::vector<Touch> touches;
  std::set<Key> keysHeld, keysDown, keysUp;
  Vector2 mouse{0}, mouseDelta{0};
  float wheel = 0;
  bool button = false, buttonDown = false, buttonUp = false;
  bool multiTouch = true;
  Callback<bool(int)> uiTest;
  std::string clipboard;
};

}  // namespace

void Send(InputEvent event) { Inst<State>().queue.push_back(std::move(event)); }
// The span, like that of Touches, points into the state and is good only until the next
// BeginFrame.
std::span<const InputEvent> Events() { return Inst<State>().events; }
void BeginFrame() { Inst<State>().BeginFrame(); }

bool MouseButton() { return Inst<State>().button; }
bool MouseButtonDown() { return Inst<State>().buttonDown; }
bool MouseButtonUp() { return Inst<State>().buttonUp; }
Vector2 MousePosition() { return Inst<State>().mouse; }
Vector2 MouseDelta() { return Inst<State>().mouseDelta; }
float WheelDelta() { return Inst<State>().wheel; }

std::span<const Touch> Touches() { return Inst<State>().touches; }
bool MultiTouchEnabled() { return Inst<State>().multiTouch; }
void SetMultiTouchEnabled(bool enabled) { Inst<State>().multiTouch = enabled; }

bool KeyHeld(Key key) { return Inst<State>().keysHeld.contains(key); }
bool KeyDown(Key key) { return Inst<State>().keysDown.contains(key); }
bool KeyUp(Key key) { return Inst<State>().keysUp.contains(key); }

bool IsOverUi(int touchId) { return Inst<State>().uiTest(touchId); }
void SetUiTest(Callback<bool(int)> test) { Inst<State>().uiTest = std::move(test); }

void StartTextInput(const Rect& caret) {
  if (const auto host = Find<InputHost>()) host->StartTextInput(caret);
}

void StopTextInput() {
  if (const auto host = Find<InputHost>()) host->StopTextInput();
}

std::string Clipboard() {
  const auto host = Find<InputHost>();
  return host ? host->Clipboard() : Inst<State>().clipboard;
}

// Stored here as well, but while there is a host Clipboard asks the host instead.
void SetClipboard(const std::string& text) {
  Inst<State>().clipboard = text;
  if (const auto host = Find<InputHost>()) host->SetClipboard(text);
}

}  // namespace torvane::engine::Input
