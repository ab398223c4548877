/*
 * Moves the clocks and runs the work of one frame, on a state object that the free functions, the
 * waits and the loop all reach through the registry. Work put off to a later frame waits in lists
 * and time-sorted timers, which RunFrame takes out at its start and runs at their place in the
 * frame. Other threads touch only the mutex-guarded queue: its posted calls are taken once a
 * frame, and its count of pending work holds a stepped frame back. Step lets handlers run, waits
 * for that work, moves the stepped wall clock and then calls RunFrame.
 */
#include "engine/loop.h"

#include <atomic>
#include <chrono>
#include <stdexcept>

#include "base/format.h"
#include "base/registry.h"
#include "engine/behaviours.h"
#include "engine/cosmetic_seed.h"
#include "engine/input.h"
#include "engine/loop_state.h"
#include "engine/prefs.h"
#include "engine/sound.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace torvane::engine {
namespace {

// Frame lengths are floats, so thirty thirtieths may fall just short of a second.
constexpr double kTimeSlack = 1e-4;
constexpr std::chrono::seconds kLongestPendingWork{60};
// End-of-frame work that keeps asking for more goes on in the next frame.
constexpr int kMostEndOfFrameRounds = 100;

Loop::State& TheState() { return Inst<Loop>().Internals(); }

// A frame that ran without it would race with that work, so a stepped loop that has given up
// waiting runs no more frames, and what catches the exception waits no longer.
void WaitForPendingWork(MainQueue::State& queue) {
  std::unique_lock lock(queue.mutex);
  // Even with no patience left the count is tested once, so a later step goes through if the work
  // has finished meanwhile.
  const auto patience = queue.gaveUpWaiting ? std::chrono::seconds(0) : kLongestPendingWork;
  if (!queue.allDone.wait_for(lock, patience, [&] { return queue.pendingWork == 0; })) {
    queue.gaveUpWaiting = true;
    throw std::runtime_error(
        Format("{0} pieces of work on other threads have not finished in {1} s", queue.pendingWork,
               kLongestPendingWork.count()));
  }
}

std::vector<std::function<void()>> TakePosted(MainQueue::State& queue) {
  // Held for the swap alone, so that the calls run without the lock and may post again.
  const std::lock_guard lock(queue.mutex);
  return std::exchange(queue.posted, {});
}

}  // namespace

namespace Time {

float DeltaTime() { return TheState().scaled.delta; }
float UnscaledDeltaTime() { return TheState().unscaled.delta; }
float DeltaTime(Clock clock) { return TheState().On(clock).delta; }
double Now(Clock clock) { return TheState().On(clock).now; }
int64_t FrameCount() { return TheState().frameCount; }
float TimeScale() { return TheState().timeScale; }
void SetTimeScale(float scale) { TheState().timeScale = scale > 0 ? scale : 0; }

int64_t WallClockMs() {
  using namespace std::chrono;
  // A step of 1/30 s adds 33.33 ms, so the sum is kept as a double and rounded only when read.
  if (!TheState().isRealTime) return std::llround(TheState().steppedWallClockMs);
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace Time

uint64_t CosmeticSeed() {
  // The counter tells apart calls within one millisecond.
  static std::atomic<uint64_t> given = 0;
  return static_cast<uint64_t>(Time::WallClockMs()) * 0x9E3779B97F4A7C15ULL + ++given;
}

void InNextFrame(Action action) { TheState().nextFrame.push_back(std::move(action)); }
void AtEndOfFrame(Action action) { TheState().endOfFrame.push_back(std::move(action)); }

Ref<Object> After(float seconds, Action action, Clock clock) {
  Object* owner = action.GetOwner();
  // The timer is made through the action's owner, so an action without one is not scheduled.
  if (!owner) return nullptr;
  auto& timer = owner->Make<Loop::State::Timer>(std::move(action));
  auto& timeline = TheState().On(clock);
  // Counted from the start of this frame. Even a delay of 0 waits for the next frame, because due
  // timers are taken before any callback runs. Equal times keep the order of insertion.
  timeline.timers.emplace(timeline.now + (seconds > 0 ? seconds : 0), &timer);
  return &timer;
}

Wait NextFrame() { return Wait(InNextFrame); }
Wait EndOfFrame() { return Wait(AtEndOfFrame); }
Wait Seconds(float seconds, Clock clock) {
  return Wait([=](Action done) { After(seconds, std::move(done), clock); });
}

MainQueue MainQueue::Current() {
  MainQueue queue;
  queue.state_ = TheState().mainQueue;
  return queue;
}

void MainQueue::Post(Action action) const { PostCall(std::move(action)); }

void MainQueue::PostCall(std::function<void()> call) const {
  if (!state_) return;
  const std::lock_guard lock(state_->mutex);
  // Tested under the lock with which the destructor closes the queue, so no call slips in after
  // the list was emptied for good.
  if (state_->isOpen) state_->posted.push_back(std::move(call));
}

PendingWork::PendingWork() {
  const auto queue = TheState().mainQueue;
  // The deleter keeps the queue's state alive and does the counting down: copies share one token,
  // and dropping the last of them ends the work.
  token_ = std::shared_ptr<void>(queue.get(), [queue](void*) {
    const std::lock_guard lock(queue->mutex);
    if (--queue->pendingWork == 0) queue->allDone.notify_all();
  });
  const std::lock_guard lock(queue->mutex);
  ++queue->pendingWork;
}

void Loop::State::RunFrame(Loop& loop, float seconds, const std::function<void()>& draw) {
  if (inFrame) throw std::logic_error("A frame cannot run inside another");
  inFrame = true;
  ++frameCount;
  unscaled.now += unscaled.delta = seconds;
  // A scale set during a frame counts from the next one. At scale 0.5, a frame of 0.1 s moves this
  // clock by 0.05 s.
  scaled.now += scaled.delta = seconds * timeScale;

  // Taken first, so that nothing asked for during this frame runs in it.
  const auto posted = TakePosted(*mainQueue);
  const auto putOff = std::exchange(nextFrame, {});
  const auto dueTimers = TakeDueTimers();

  Behaviours& behaviours = Inst<Behaviours>();
  Inst<World>().ContinueLoad();
  Input::BeginFrame();
  loop.onOverlayInput.Emit();
  for (const auto& call : posted) Guarded(call);
  behaviours.Start();
  RunFixedSteps();
  behaviours.Update();
  for (const Action& action : putOff) Guarded(action);
  for (const Ref<Timer>& timer : dueTimers) {
    // Null if it was cancelled after being taken, perhaps by an earlier action of this same frame.
    if (!timer) continue;
    const Action action = std::move(timer->action);
    timer->Dispose();  // first, so that the action sees that it is no longer waiting
    Guarded(action);
  }
  UpdateTweens();
  onAnimate.Emit();
  behaviours.LateUpdate();
  loop.onOverlayUpdate.Emit();
  Sound::Advance(seconds);
  if (draw) {
    Guarded(draw);
  } else {
    onDrawn.Emit();
  }

  for (int round = 0; round < kMostEndOfFrameRounds && !endOfFrame.empty(); ++round) {
    // The list is swapped out before its actions run, so what they add forms the next round
    // instead of changing the list being walked.
    for (const Action& action : std::exchange(endOfFrame, {})) Guarded(action);
  }
  if (quitting) AnnounceQuit(loop);
  Prefs::Save();
  FreeDisposed();
  inFrame = false;
}

void Loop::State::RunFixedSteps() {
  Behaviours& behaviours = Inst<Behaviours>();
  // Within a fixed step DeltaTime() reads the fixed length; the frame's own is put back before
  // Update.
  const float frameDelta = std::exchange(scaled.delta, kFixedDeltaTime);
  // Frames of 1/30 s run 1, 2 and 2 steps: up to 0.02, then 0.06, then 0.10 s.
  while (fixedTime + kFixedDeltaTime <= scaled.now + kTimeSlack) {
    fixedTime += kFixedDeltaTime;
    behaviours.FixedUpdate();
    onFixedStep.Emit();
    behaviours.Start();
  }
  scaled.delta = frameDelta;
}

std::vector<Ref<Loop::State::Timer>> Loop::State::TakeDueTimers() {
  std::vector<Ref<Timer>> due;
  for (Timeline* timeline : {&scaled, &unscaled}) {
    auto& timers = timeline->timers;
    while (!timers.empty() && timers.begin()->first <= timeline->now + kTimeSlack) {
      due.push_back(std::move(timers.extract(timers.begin()).mapped()));
    }
  }
  return due;
}

void Loop::State::AnnounceQuit(Loop& loop) {
  if (std::exchange(quitAnnounced, true)) return;
  Inst<Behaviours>().Quit();
  loop.onQuit.Emit();
}

Loop::Loop() : state_(std::make_unique<State>()) {}

Loop::~Loop() {
  {
    // The scope ends before TakePosted locks the same mutex, which one thread cannot hold twice.
    const std::lock_guard lock(state_->mainQueue->mutex);
    state_->mainQueue->isOpen = false;
  }
  // The calls are dropped without running, outside the lock, since a PendingWork held by one takes
  // that lock when it goes.
  TakePosted(*state_->mainQueue);
}

void Loop::Step() { Step(1.f / state_->targetFrameRate); }

void Loop::Step(float seconds) {
  onBeforeStep.EmitOrThrow();
  WaitForPendingWork(*state_->mainQueue);
  state_->steppedWallClockMs += seconds * 1000.0;
  onStepTime.Emit();
  state_->RunFrame(*this, seconds, nullptr);
}

void Loop::Advance(float seconds) {
  const double end = state_->unscaled.now + seconds;
  while (state_->unscaled.now + kTimeSlack < end) Step();
}

void Loop::SetWallClockMs(int64_t milliseconds) {
  state_->steppedWallClockMs = static_cast<double>(milliseconds);
}

Vector2 Loop::ScreenSize() const { return state_->screenSize; }

void Loop::SetScreenSize(Vector2 pixels) {
  pixels = glm::max(pixels, Vector2(1));
  if (std::exchange(state_->screenSize, pixels) != pixels) onResize.Emit();
}

int Loop::TargetFrameRate() const { return state_->targetFrameRate; }

void Loop::SetTargetFrameRate(int framesPerSecond) {
  // Step divides by the rate, so 0 and less are ignored.
  if (framesPerSecond > 0) state_->targetFrameRate = framesPerSecond;
}

void Loop::KeepScreenOn(bool on) { state_->keepScreenOn = on; }

void Loop::SetPaused(bool paused) {
  // Setting the same value again announces nothing.
  if (std::exchange(state_->paused, paused) == paused) return;
  Inst<Behaviours>().Focus(!paused);
  onFocus.Emit(!paused);
  Inst<Behaviours>().Pause(paused);
  onPause.Emit(paused);
}

void Loop::Quit() { state_->quitting = true; }
bool Loop::IsQuitting() const { return state_->quitting; }

}  // namespace torvane::engine
