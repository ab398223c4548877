// Views that the game opens by itself, on a timer, a push or a change of data rather than at the
// player's tap. While a guide runs they wait: the guide's layer lies over every view and would take
// their taps. They open once it has ended, one a second, in the order they came.
//
//   if (!MayOpenUnbidden()) return;  // in a check that runs again on the next tick
//   OpenUnbidden(ViewId::VipSupportView);  // once, from a push or a change of data
//
// Threads: main thread only.
#pragma once

#include "base/params.h"
#include "ui/view_id.h"

namespace torvane {

enum class Unbidden { Window, Full };

// No guide runs now, and no view that waited for one is left to open first.
bool MayOpenUnbidden();
// Opens the view now, or once no guide runs.
void OpenUnbidden(ViewId id, Params params = {}, Unbidden as = Unbidden::Window);
// Opens the first view that waits, when no guide runs; the views' once-a-second tick calls it.
void OpenWaitingUnbidden();

}  // namespace torvane
