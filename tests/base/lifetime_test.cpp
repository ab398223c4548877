/*
 * Checks that callbacks, events and routines fall silent once their owner is gone. Objects end in
 * two steps: Dispose makes them dead at once, and FreeDisposed later releases their memory, so the
 * tests look at the state after each step. Actions and references tie themselves to an object and
 * turn empty when it dies. Routines build on the same parts, since a wait is ended by an Action
 * that an event can hold.
 */
#include <gmock/gmock.h>

#include "base/callback.h"
#include "base/registry.h"
#include "base/routine.h"
#include "tests/support/test_main.h"

namespace torvane {
namespace {

using testing::ElementsAre;

struct Counter : Object {
  void Count() { ++count; }
  void Reset() { count = 0; }
  // Waits for one emission and then counts. Wait hands out the action that resumes the routine,
  // and here the signal keeps it.
  Routine CountAfter(Event<>* signal) {
    co_await Wait([&](Action done) { signal->Add(done); });
    Count();
  }

  // The two have the same signature and differ only in address, which is what Calls must compare.
  static void Tally() {}
  static void Untally() {}

  int count = 0;
};

Counter& MakeCounter() { return RunOwner()->Make<Counter>(); }

TEST(Lifetime, WhatADeadOwnerLeftBehindDoesNoHarm) {
  Counter& counter = MakeCounter();
  Event<> signal;
  const Ref<Counter> ref = &counter;
  // A child of counter, so it must die with it although nobody disposes it directly.
  const Ref<Counter> owned = &counter.Make<Counter>();
  const Action action{&counter, &Counter::Count};
  signal.Add(action);
  const Ref<Object> routine = counter.StartRoutine(counter.CountAfter(&signal));

  counter.Dispose();
  action();
  signal.Emit();
  EXPECT_EQ(counter.count, 0);  // its memory lasts until the end of the frame

  FreeDisposed();
  action();
  signal.Emit();
  EXPECT_FALSE(ref || owned || action || routine);
  EXPECT_TRUE(signal.IsEmpty());
  // A dead reference throws when it is used, instead of reaching into freed memory.
  EXPECT_THROW(ref->Count(), NullError);
}

TEST(Lifetime, APinnedObjectOutlastsItsDisposalAndAMovedOneItsFirstOwner) {
  Counter& owner = MakeCounter();
  Counter& pinned = owner.Make<Counter>();
  Counter& moved = owner.Make<Counter>();
  // Pinning keeps the memory after disposal for as long as the owner lasts, so IsAlive may still
  // be asked after FreeDisposed.
  pinned.PinToOwner();
  pinned.Dispose();
  FreeDisposed();
  EXPECT_FALSE(pinned.IsAlive());

  moved.MoveTo(*RunOwner());
  owner.Dispose();
  // A disposed owner still returns an object, but one that is already dead. This must come before
  // FreeDisposed, which may release the owner itself.
  EXPECT_FALSE(owner.Make<Counter>().IsAlive());
  FreeDisposed();
  EXPECT_TRUE(moved.IsAlive());
}

TEST(Event, AMethodIsAddedOnceAndSetReplacesAll) {
  Counter counter;
  Event<int> event;
  event.Add(&counter, &Counter::Count);
  event.Add(&counter, &Counter::Count);
  event.Remove(&counter, &Counter::Reset);
  event.Emit(7);
  EXPECT_EQ(counter.count, 1);

  // Set drops Count, so the second emission adds only 7 to the 1 from before; with Count still
  // there the result would be 9.
  event.Set(&counter, [&](int amount) { counter.count += amount; });
  event.Emit(7);
  EXPECT_EQ(counter.count, 8);
}

TEST(Callback, TellsWhichPlainFunctionItCallsWhileItsOwnerLives) {
  Counter& counter = MakeCounter();
  const Action tally{&counter, &Counter::Tally};
  EXPECT_TRUE(tally.Calls(&Counter::Tally));
  EXPECT_FALSE(tally.Calls(&Counter::Untally));
  EXPECT_FALSE(Action(&counter, &Counter::Count).Calls(&Counter::Tally));
  // A lambda around Tally is a different target, even though it does the same.
  EXPECT_FALSE(Action(&counter, [] { Counter::Tally(); }).Calls(&Counter::Tally));
  EXPECT_TRUE(Callback<void(int)>(&counter, &Counter::Tally).Calls(&Counter::Tally));
  counter.Dispose();
  FreeDisposed();
  EXPECT_FALSE(tally.Calls(&Counter::Tally));
}

TEST(Event, HandlersMayThrowChangeTheListOrDestroyTheEvent) {
  Counter counter;
  std::vector<int> calls;
  auto event = std::make_unique<Event<>>();
  event->Add(&counter, [] { throw std::runtime_error("boom"); });
  // Changes made during an emission: Count is removed before its turn and is not called, and the
  // handler added here does not join the round under way.
  event->Add(&counter, [&] {
    event->Remove(&counter, &Counter::Count);
    event->Add(&counter, [&] { calls.push_back(0); });
    calls.push_back(1);
  });
  event->Add(&counter, &Counter::Count);
  event->Add(&counter, [&] {
    // This destroys the event from inside its own Emit. The next line still uses the lambda's
    // captures, so Emit must keep the running handler alive, and the handler after it is not
    // called.
    event.reset();
    calls.push_back(2);
  });
  event->Add(&counter, [&] { calls.push_back(3); });

  const test::ExpectError error("boom");
  event->Emit();
  EXPECT_THAT(calls, ElementsAre(1, 2));
  EXPECT_EQ(counter.count, 0);
}

Routine CountTwiceThenFail(Counter* counter, Event<>* signal) {
  // done is called within the wait itself, so the routine carries on at once and has counted 1 by
  // the time StartRoutine returns.
  co_await Wait([](Action done) { done(); });
  counter->Count();
  co_await counter->CountAfter(signal);
  throw std::runtime_error("boom");
}

TEST(Routine, RunsToItsFirstWaitNestsAndLogsItsFailure) {
  Counter counter;
  Event<> signal;
  const Ref<Object> routine = counter.StartRoutine(CountTwiceThenFail(&counter, &signal));
  EXPECT_EQ(counter.count, 1);

  const test::ExpectError error("boom");
  signal.Emit();
  // The first emission counted to 2 and led to the throw; this one finds nobody waiting.
  signal.Emit();
  EXPECT_EQ(counter.count, 2);
  EXPECT_FALSE(routine);
}

Routine DisposeThenCount(Counter* counter, Event<>* signal) {
  // The owner dies while its routine is running, so the routine's own state must last until it
  // next stops.
  counter->Dispose();
  co_await counter->CountAfter(signal);
  ADD_FAILURE() << "Resumed after its owner died";
}

TEST(Routine, MayDisposeItsOwnOwner) {
  Counter& counter = MakeCounter();
  Event<> signal;
  counter.StartRoutine(DisposeThenCount(&counter, &signal));
  signal.Emit();
  FreeDisposed();
  signal.Emit();
}

TEST(Registry, EndingTheRunForgetsSingletonsAndPorts) {
  Inst<Counter>().Count();
  Provide<Counter>(&Inst<Counter>());
  EXPECT_EQ(Find<Counter>()->count, 1);
  EndRun();
  EXPECT_FALSE(Find<Counter>());
  // The old singleton had counted to 1; a 0 shows that a new one was made.
  EXPECT_EQ(Inst<Counter>().count, 0);
}

}  // namespace
}  // namespace torvane
