// Which page an event opens, for the events list and for a jump to an event from elsewhere.
//
//   const EventPage page = RouteEvent(eid, instance->state);
//   if (page.view != ViewId::None) OpenFull(page.view, params);
//
// Threads: main thread only.
#pragma once

#include <string_view>

#include "base/object.h"
#include "proto/event_records.h"
#include "rules/activity_common.h"
#include "ui/view_id.h"

namespace torvane::activity {

struct EventPage {
  // None: the event opens nothing now.
  ViewId view = ViewId::None;
  // The page pays awards, and takes the list's claim mark.
  bool claims = false;
};

// By the event's id, then by its row's type; `state` is that of the instance that opens. An entry
// without an instance does not go to a kingdom clash's pages, which need one.
EventPage RouteEvent(std::string_view eid, proto::CommonEvent::EventState state,
                     bool hasInstance = true);

// Opens the page of each instance of an event, for the rules' GoToAct.
class EventPagesProvider : public Object, public EventPages {
 public:
  void GoToAct(std::string_view eid) override;
  void HandleItemJump(std::string_view gotoString) override;
};

}  // namespace torvane::activity
