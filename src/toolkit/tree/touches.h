// Turns the engine's input into the widgets' events: Inst<Touches>(), which the root starts.
#pragma once

#include <map>
#include <vector>

#include "engine/input.h"
#include "toolkit/widget.h"

namespace torvane::toolkit {

// One widget's share of a click: its own reaction, its list's, and then its handlers.
void DeliverClick(Widget& widget, EventContext& event);

class Touches : public Object {
 public:
  void Process();

  // Makes the touch one gesture's own, such as a scroll's. False if another has it already.
  bool Claim(int touchId);
  bool MayClick(int touchId) const;
  void CancelClick(int touchId);
  Vector2 Position(int touchId) const;
  bool IsOverUi(int touchId) const;
  // The rest of the touch's begin, moves and end bubble no further than the widget, so that its
  // parents do not hear them; with `click`, its click stops there too. The next touch is free.
  void StopAt(int touchId, Widget& widget, bool click);

 private:
  // From a widget outwards, through its groups and parents.
  using Chain = std::vector<Ref<Widget>>;

  struct Pointer {
    Vector2 position{0}, start{0};
    Chain chain;  // of the widget where it went down
    Ref<Widget> stopAt;
    bool stopsClick = false;
    bool isDown = false, mayClick = false, claimed = false;
    bool beganOnUi = false;
    int64_t endedInFrame = -1;
    double lastClickTime = -1;
    Vector2 lastClickPosition{0};
  };

  static Chain ChainOf(Widget* widget);
  EventContext ContextFor(int touchId, const Chain& chain) const;
  void Dispatch(const Chain& chain, UiEvent Widget::* capture, UiEvent Widget::* bubble,
                EventContext& event);
  void Gesture(int touchId, TouchStep step);
  void Begin(int touchId);
  void Move(int touchId);
  void End(int touchId, bool cancelled);
  void Click(int touchId, const Chain& chain);
  void Wheel(Vector2 position, float notches);

  std::map<int, Pointer> pointers_;
};

}  // namespace torvane::toolkit
