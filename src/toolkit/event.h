// What a widget's events tell their handlers. A handler may take the context or nothing.
//
//   button.onClick.Set(this, &View::Close);
//   cell.onClick.Set(this, [this](EventContext& event) { event.StopPropagation(); });
//
// Touch events and clicks are captured from the root down, then bubble from the widget up.
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/callback.h"
#include "engine/math.h"

namespace torvane::toolkit {

class Widget;

enum class TouchStep { Begin, Move, End };

struct EventContext {
  Widget* sender = nullptr;     // whose handler is running
  Widget* initiator = nullptr;  // where the event began
  int touchId = 0;
  Vector2 position{0};  // global
  bool isDoubleClick = false;
  bool isByCode = false;  // raised by Click()
  std::string link;       // the target of a clicked <a>

  void StopPropagation() { stopped = true; }

  bool stopped = false;
  bool sounded = false;  // so that a button inside a button is heard once
};

using UiEvent = Event<EventContext&>;

}  // namespace torvane::toolkit
