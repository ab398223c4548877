/*
 * Drives nested coroutines as one run. Starting a routine makes a RoutineRun that holds the
 * outermost frame, each awaited routine inherits that run, and finishing hands control back to the
 * caller. The run is checked before control enters or leaves an awaited routine, and a dead one
 * leaves the caller suspended.
 */
#include "base/routine.h"

namespace torvane {
namespace {

// Keeps the coroutine's frame until the end of the frame in which it finished or was stopped, so
// that a routine may dispose its own owner.
struct RoutineRun : Object {
  explicit RoutineRun(Routine routine) : routine(std::move(routine)) {}

  Routine routine;
};

}  // namespace

Ref<Object> Object::StartRoutine(Routine routine) {
  // Taken first, because the move below empties `routine`.
  const Routine::Handle handle = routine.handle_;
  Object& run = Make<RoutineRun>(std::move(routine));
  handle.promise().run = &run;
  if (run.IsAlive()) handle.resume();
  return &run;
}

std::coroutine_handle<> Routine::promise_type::Finish::await_suspend(Handle self) noexcept {
  promise_type& promise = self.promise();
  if (promise.caller && promise.run->IsAlive()) return promise.caller;
  // An outermost routine has no caller whose await_resume could rethrow the error, so it ends
  // here.
  if (promise.error) Guarded([&] { std::rethrow_exception(promise.error); });
  promise.run->Dispose();
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle caller) {
  if (!caller.promise().run->IsAlive()) return std::noop_coroutine();
  handle_.promise().run = caller.promise().run;
  handle_.promise().caller = caller;
  return handle_;
}

void Routine::await_resume() const {
  if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

bool Wait::await_suspend(Routine::Handle routine) {
  enum class Stage { Beginning, Waiting, Done };
  const auto stage = std::make_shared<Stage>(Stage::Beginning);
  Object* run = routine.promise().run;
  // The action may be called before begin_ returns. The stage is then still Beginning, so nothing
  // is resumed here, and Done makes a living run carry on without suspending. A later call finds
  // Waiting and resumes; a repeated one finds Done and does nothing.
  begin_({run, [routine, stage] {
            if (std::exchange(*stage, Stage::Done) == Stage::Waiting) routine.resume();
          }});
  if (*stage == Stage::Done) return !run->IsAlive();
  *stage = Stage::Waiting;
  return true;
}

}  // namespace torvane
