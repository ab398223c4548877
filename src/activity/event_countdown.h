// The countdown that an event page shows of its instance: to the start while the event is
// announced, to the end while it runs, and the ended text once it is over.
//
//   EventCountdown countdown;
//   countdown.Set(*instance, UI->timeLabel);  // whenever the instance may have changed
//   countdown.Tick(UI->timeLabel);            // in the page's TimeProgress
//
// Threads: main thread only.
#pragma once

#include "core/text_keys.h"
#include "proto/event_records.h"
#include "toolkit/text.h"

namespace torvane::activity {

struct EventCountdown {
  // Takes the instance's state and writes the ended text; gives false for a state of no countdown,
  // which leaves everything as it was.
  bool Set(const proto::CommonEvent& instance, toolkit::Text& label);
  // Writes the time left, wrapped in the events' countdown colours. Once the moment has passed the
  // text stays until the instance's next state comes; `atZero` also writes the very last second.
  void Tick(toolkit::Text& label, bool atZero = true) const;

  int endTime = 0;  // 0 for no countdown
  LocaleKey timeTextKey = LocaleKey::Common_leftTime;
};

}  // namespace torvane::activity
