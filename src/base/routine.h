// Routines: work that is spread over frames, written as a coroutine.
//
//   Routine Chest::Open(int count) {
//     co_await engine::Seconds(0.5f);  // the waits are in engine/loop.h
//     co_await ShowRewards(count);     // another routine, to its end
//   }
//   opening = StartRoutine(Open(3));   // opening.Dispose() stops it
//
// A routine never resumes after its owner has died, and an exception that leaves it is logged.
// Write it as a method or a function that takes its arguments by value: a reference, and a lambda's
// captures, would be gone after the first wait.
//
// Threads: main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "base/callback.h"
#include "base/object.h"

namespace torvane {

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct Finish : std::suspend_always {
      std::coroutine_handle<> await_suspend(Handle self) noexcept;
    };

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    Finish final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    Object* run = nullptr;  // holds the outermost routine, and owns every wait's callback
    Handle caller;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(Handle caller);
  void await_resume() const;

 private:
  friend class Object;

  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

// Waits until the action given to `begin` is called, which makes a wait out of anything that
// reports through a callback. Only the first call counts, and it may come at once.
//
//   co_await Wait([&](Action done) { transition.Play(done); });
class [[nodiscard]] Wait {
 public:
  explicit Wait(std::function<void(Action done)> begin) : begin_(std::move(begin)) {}

  bool await_ready() const { return false; }
  bool await_suspend(Routine::Handle routine);
  void await_resume() const {}

 private:
  std::function<void(Action)> begin_;
};

}  // namespace torvane
