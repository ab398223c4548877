// A call that cannot take its caller down: an exception is logged as an error and goes no further.
//
//   for (auto& view : views) Guarded([&] { view->Update(); });
//
// Threads: any.
#pragma once

namespace torvane {

// Logs the exception that is being handled.
void LogCurrentException();

// Returns false if the function threw.
template <class F>
bool Guarded(F&& function) {
  try {
    function();
    return true;
  } catch (...) {
    LogCurrentException();
    return false;
  }
}

}  // namespace torvane
