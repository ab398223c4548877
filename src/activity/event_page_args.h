// What the events list hands an event page that it opens: the event's table id and its instance
// (`EventArgs`), and for a page that can show a claim, whether the list showed the event with
// something to claim (`EventPageArgs`).
//
//   using Args = EventPageArgs;
//   void BeforeData() override { const auto args = ReadArgs<Args>(); eid = args.eid; ... }
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/param_keys.h"
#include "ui/param_keys.h"
#include "ui/view.h"

namespace torvane::activity {

struct EventArgs : ViewArgs {
  using ViewArgs::ViewArgs;
  std::string eid = Read(kEid);
  int64_t eventId = Read(kEventId);
};

struct EventPageArgs : EventArgs {
  using EventArgs::EventArgs;
  bool claimAward = Read(kClaimAward, false);
};

}  // namespace torvane::activity
