// The state of the mouse, fingers and keys in this frame. Positions are screen pixels, with y from
// the bottom. The window feeds it through Send(); so do tests and the driver.
//
//   if (Input::MouseButtonDown() && !Input::IsOverUi()) BeginDrag(Input::MousePosition());
//
// Threads: main thread only.
#pragma once

#include <span>
#include <string>

#include "base/callback.h"
#include "engine/math.h"

namespace torvane::engine {

enum class Key {
  None,
  Escape,
  Enter,
  Tab,
  Backspace,
  Delete,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  SelectAll,
  Copy,
  Cut,
  Paste,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0};
  Vector2 deltaPosition{0};
};

struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, Wheel, KeyDown, KeyUp, Text, Composition };

  Kind kind = Kind::Move;
  Vector2 position{0};
  bool isFinger = false;  // or else the mouse, whose id is 0
  int touchId = 0;
  float wheel = 0;  // notches, positive away from the user
  Key key = Key::None;
  bool shift = false;
  std::string text;
};

// What input needs of a window. Without one the clipboard is a variable.
class InputHost {
 public:
  virtual void StartTextInput(const Rect& caret) = 0;
  virtual void StopTextInput() = 0;
  virtual std::string Clipboard() = 0;
  virtual void SetClipboard(const std::string& text) = 0;

 protected:
  ~InputHost() = default;
};

namespace Input {

// Takes effect at the start of the next frame. A pointer goes down or up only once in a frame, so
// that no tap is too quick to be seen: its second change, and all after it, wait another frame.
void Send(InputEvent event);
// This frame's events in the order they came, for the toolkit.
std::span<const InputEvent> Events();

bool MouseButton();
bool MouseButtonDown();
bool MouseButtonUp();
Vector2 MousePosition();
Vector2 MouseDelta();
float WheelDelta();

// Real fingers only.
std::span<const Touch> Touches();
bool MultiTouchEnabled();
void SetMultiTouchEnabled(bool enabled);

bool KeyHeld(Key key);
bool KeyDown(Key key);
bool KeyUp(Key key);

// Whether the pointer or finger is on the UI. The toolkit supplies the test.
bool IsOverUi(int touchId = 0);
void SetUiTest(Callback<bool(int touchId)> test);

// Turns Text and Composition events on, with the candidate list near `caret` (pixels, y from the
// top), or off.
void StartTextInput(const Rect& caret);
void StopTextInput();
std::string Clipboard();
void SetClipboard(const std::string& text);

// Called by the frame loop.
void BeginFrame();

}  // namespace Input
}  // namespace torvane::engine
