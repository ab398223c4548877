// What the loading routines wait for. A result is written to a variable of the waiting routine.
#pragma once

#include <functional>

#include "base/routine.h"
#include "platform/download.h"
#include "platform/http.h"

namespace torvane::loading {

// Checks at once, and then once a frame.
Routine Until(std::function<bool()> condition);
// For a routine that only a new scene, or quitting, is to end.
Wait Forever();
Wait Response(platform::HttpClient request, platform::HttpOutcome& outcome);
// `start` begins a download or an unpacking with the completion that it is given.
Wait Completed(std::function<void(platform::CompletionCallback)> start, int& code);

}  // namespace torvane::loading
