// Ties the items of the "activity" UI package to the classes of the event pages, so that an item
// comes out as its class wherever the toolkit makes it: by name, as a list's row, or nested in
// another item's layout. Register() calls BindAll once, before any view opens.
//
// Threads: main thread only.
#pragma once

namespace torvane::activity::activityBinder {

void BindAll();

}  // namespace torvane::activity::activityBinder
