/*
 * Moves values over time: each update adds the frame's length to a tween's elapsed time and turns
 * that into finished loops, eased progress and callbacks. New tweens belong to their owner and are
 * listed in the registry's Tweens, whose Update() calls SeekTo(), which in turn calls the virtual
 * Begin(), Show() and Rewind(). A sequence is itself a tween: it takes others off that list and
 * seeks them from its own Show(). Callbacks may kill or restart the tween that runs them, so
 * SeekTo() checks for that before it goes on.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "base/registry.h"
#include "engine/node.h"

namespace torvane::engine {

// Inst<Tweens>(): every tween that is not part of a sequence, oldest first.
class Tweens : public Object {
 public:
  // Without a living owner the tween is dead from the start, and harmless.
  template <class T, class... Args>
  T& Start(Object* owner, Args&&... args) {
    // Callers chain setters on the reference they get, so there must be an object even without an
    // owner: the list then makes it and disposes it at once.
    T& tween = (owner ? owner : this)->Make<T>(std::forward<Args>(args)...);
    if (!owner) tween.Dispose();
    all_.push_back(&tween);
    return tween;
  }

  void Update() {
    // Entries go only here, before the walk, because the loop below works by index.
    std::erase_if(all_, [](const Ref<Tween>& tween) { return !tween || tween->inSequence_; });
    // The count is taken beforehand: a tween that a callback starts during this pass waits for the
    // next update. Its push_back may move the vector's storage, hence no iterators.
    for (size_t i = 0, count = all_.size(); i < count; ++i) {
      Tween* tween = all_[i].get();
      if (!tween || tween->inSequence_) continue;
      // Disposing comes first, as IsPlaying() is then false and the tween is not advanced.
      if (!tween->target_) tween->Dispose();
      if (tween->IsPlaying()) tween->SeekTo(tween->elapsed_ + Time::DeltaTime(tween->clock_));
    }
  }

  // Returns a copy, since callbacks run by Kill() may start tweens and so change the list. Tweens
  // within a sequence are left out: they end with the sequence.
  std::vector<Ref<Tween>> Of(const Object* target) const {
    std::vector<Ref<Tween>> found;
    std::ranges::copy_if(all_, std::back_inserter(found), [&](const Ref<Tween>& tween) {
      return tween && !tween->inSequence_ && tween->target_.get() == target;
    });
    return found;
  }

 private:
  std::vector<Ref<Tween>> all_;
};

namespace {

constexpr double kTimeSlack = 1e-5;  // for sums of float frame lengths

// NaN fails the comparison as well and becomes 0.
float NotNegative(float seconds) { return seconds > 0 ? seconds : 0; }

template <class T>
T Between(T from, T to, float t) {
  // Rounding in from + (to - from) could miss the target by a little; the end has to be exact.
  if (t == 1) return to;
  if constexpr (std::is_same_v<T, Color>) {
    return Mix(from, to, t);
  } else if constexpr (std::is_integral_v<T>) {
    using Wide = long double;  // holds every 64-bit value
    // Subtracting in Wide keeps the distance between two far apart integers from overflowing. From
    // 0 to 10 at 0.25 gives 2.5, which rounds to 3. An ease may overshoot the range of T, so the
    // result is clamped before the cast.
    const Wide value = std::round(from + (static_cast<Wide>(to) - from) * t);
    return static_cast<T>(
        std::clamp<Wide>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else {
    return from + (to - from) * t;
  }
}

template <class T>
ValueTween<T>& StartValue(T from, T to, float seconds, Callback<void(T)> set,
                          Callback<T()> get = {}) {
  Object* owner = set.GetOwner();
  return Inst<Tweens>().Start<ValueTween<T>>(owner, from, to, seconds, std::move(set),
                                             std::move(get));
}

// A straight way from start to end with parabolas on top, one for each jump. With 2 jumps,
// progress 0.25 gives arc 0.5, and 4 * 0.5 * 0.5 is 1: the full height.
class JumpTween : public Tween {
 public:
  JumpTween(Node& node, Vector3 to, float height, int jumps, float seconds)
      : Tween(&node, seconds, Ease::Linear),
        node_(&node),
        to_(to),
        height_(height),
        jumps_(std::max(jumps, 1)) {}

 private:
  void Begin() override {
    if (node_) from_ = node_->Position();
  }
  void Show(float progress, bool) override {
    // At progress 1 the remainder is 0, so the node lands on the end point itself.
    const float arc = std::fmod(progress * jumps_, 1.f);
    if (node_)
      node_->SetPosition(Between(from_, to_, progress) + kUp * (4 * height_ * arc * (1 - arc)));
  }

  Ref<Node> node_;
  Vector3 from_{0}, to_;
  float height_;
  int jumps_;
};

// Takes no time and changes nothing: it is there for its completion.
struct CallbackTween : Tween {
  // The sequence is its target because SeekTo() does nothing for a tween without one.
  explicit CallbackTween(Object* sequence) : Tween(sequence, 0, Ease::Linear) {}
  void Show(float, bool) override {}
};

}  // namespace

Tween::Tween(Object* target, float seconds, Ease ease)
    : duration_(NotNegative(seconds)), target_(target), ease_(ease) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  delay_ = NotNegative(seconds);
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  // Any negative count means endless, and 0 is raised to one loop.
  loops_ = count < 0 ? kEndless : std::max(count, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::SetClock(Clock clock) {
  clock_ = clock;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  target_ = target;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}

Tween& Tween::OnStart(Action action) {
  onStart_ = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(Action action) {
  onUpdate_ = std::move(action);
  return *this;
}

Tween& Tween::OnStepComplete(Action action) {
  onStepComplete_ = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(Action action) {
  onComplete_ = std::move(action);
  return *this;
}

// True during the delay too. SeekTo() does not look at paused_, so a pause holds a tween that
// Update() drives, but not one that a sequence seeks.
bool Tween::IsPlaying() const { return IsAlive() && target_ && !paused_ && !complete_; }
void Tween::Pause() { paused_ = true; }
void Tween::Play() { paused_ = false; }

void Tween::Restart() {
  Reset();
  paused_ = false;
}

void Tween::Kill(bool complete) {
  if (complete && completing_) {  // asked by one of its own callbacks: let the others run first
    // SeekTo() reads autoKill_ after OnComplete has run, and disposes the tween there.
    autoKill_ = true;
    return;
  }
  if (complete) Complete();
  Dispose();
}

void Tween::Complete() {
  // The flag stops a callback that calls Complete() from starting the same completion again. The
  // endless case is tested first, so that it leaves the flag alone.
  if (loops_ == kEndless || std::exchange(completing_, true)) return;
  SeekTo(TotalTime());
  completing_ = false;
}

// A delay of 0.5 and 3 loops of 2 seconds make 6.5. It means nothing for an endless tween, whose
// loops_ is -1: Complete() turns those away, and Insert() first gives them one loop.
double Tween::TotalTime() const { return delay_ + static_cast<double>(duration_) * loops_; }
bool Tween::IsBackwards(int64_t loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }

// Keeps begun_, so another run starts from the value read the first time, while started_ is
// cleared and OnStart runs again. The new restarts_ tells a SeekTo() or a sequence's Show()
// already under way to stop.
void Tween::Reset() {
  ++restarts_;
  elapsed_ = 0;
  loopsDone_ = 0;
  started_ = complete_ = false;
  Rewind();
}

// Takes time since the start, delay included, finishes each loop passed on the way and then shows
// the current one. With a delay of 1 and 3 loops of 2 seconds, time 6 leaves 5: two loops are
// finished and the third is shown at 0.5.
void Tween::SeekTo(double time) {
  if (!IsAlive() || !target_ || complete_) return;
  elapsed_ = time;
  time -= delay_;
  if (time + kTimeSlack < 0) return;

  // Any callback may kill, restart or complete this tween; then the rest is not ours to do.
  const int restarts = restarts_;
  const auto survives = [&](const auto& call) {
    // Compared with its value before the call, not with false, because the last callbacks run with
    // complete_ already set.
    const bool wasComplete = complete_;
    Guarded(call);
    return IsAlive() && restarts == restarts_ && wasComplete == complete_;
  };
  // Both flags are set before their calls, so a callback that seeks this tween again does not run
  // them twice.
  if (!std::exchange(begun_, true) && !survives([this] { Begin(); })) return;
  if (!std::exchange(started_, true) && !survives(onStart_)) return;

  // This holds for loops that take no time: an endless tween does one per update, as it would
  // otherwise never leave the loop below, and others do all at once.
  int64_t loopsDue = loops_ == kEndless ? loopsDone_ + 1 : loops_;
  // The upper bound keeps the cast within int64_t when the duration is tiny. More loops than
  // loops_ do no harm, as the last one returns.
  if (duration_ > 0)
    loopsDue = static_cast<int64_t>(std::min((time + kTimeSlack) / duration_, 1e15));
  while (loopsDone_ < loopsDue) {
    const bool backwards = IsBackwards(loopsDone_);
    if (!survives([&] { Show(backwards ? 0 : 1, backwards); })) return;
    // Set before the closing callbacks, so that Restart() from OnComplete clears it again;
    // survives() then fails and the tween is not disposed. An endless tween never gets here with
    // equal counts.
    complete_ = ++loopsDone_ == loops_;
    if (complete_) {
      if (survives(onUpdate_) && survives(onStepComplete_) && survives(onComplete_) && autoKill_)
        Dispose();
      return;
    }
    if (!survives(onStepComplete_)) return;
    // Before a backwards loop the items of a sequence must stay at their ends, to be taken back
    // from there.
    if (!IsBackwards(loopsDone_)) Rewind();
  }

  const bool backwards = IsBackwards(loopsDone_);
  // A backwards loop follows the same curve in reverse: a quarter of the way back shows the ease
  // at 0.75.
  const float part = duration_ > 0 ? static_cast<float>(time / duration_ - loopsDone_) : 0;
  if (survives([&] { Show(Eased(ease_, backwards ? 1 - part : part), backwards); }))
    Guarded(onUpdate_);
}

// Shows a moment without callbacks and without changing the loop count. A tween that never began
// has nothing to take back, and one whose end is still ahead of `time` stays at its end. Times
// before its start count as 0, which puts it back at its beginning.
void Tween::ShowOnTheWayBack(double time) {
  if (!begun_ || time > TotalTime()) return;
  const double loops = duration_ > 0 ? std::max(time - delay_, 0.0) / duration_ : 0;
  // At the exact end of 3 loops, `loops` is 3; the bound makes it loop 2 with part 1, not the
  // start of a fourth.
  const int64_t loop = std::min<int64_t>(static_cast<int64_t>(loops), loops_ - 1);
  const auto part = static_cast<float>(loops - loop);
  Show(Eased(ease_, IsBackwards(loop) ? 1 - part : part), /*backwards=*/true);
}

// The base is built before the members, so the owner is read while `set` still holds the callback.
template <class T>
ValueTween<T>::ValueTween(T from, T to, float seconds, Callback<void(T)> set, Callback<T()> getFrom)
    : Tween(set.GetOwner(), seconds, Ease::OutQuad),
      from_(from),
      to_(to),
      set_(std::move(set)),
      getFrom_(std::move(getFrom)) {}

template <class T>
void ValueTween<T>::Begin() {
  if (getFrom_) from_ = getFrom_();
}

template <class T>
void ValueTween<T>::Show(float progress, bool) {
  set_(Between(from_, to_, progress));
}

// The member bodies are visible only here, so each T in use needs its line.
template class ValueTween<float>;
template class ValueTween<int>;
template class ValueTween<int64_t>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

ValueTween<float>& TweenTo(float from, float to, float seconds, Callback<void(float)> set) {
  return StartValue(from, to, seconds, std::move(set));
}
ValueTween<int>& TweenTo(int from, int to, float seconds, Callback<void(int)> set) {
  return StartValue(from, to, seconds, std::move(set));
}
ValueTween<int64_t>& TweenTo(int64_t from, int64_t to, float seconds, Callback<void(int64_t)> set) {
  return StartValue(from, to, seconds, std::move(set));
}
ValueTween<Vector2>& TweenTo(Vector2 from, Vector2 to, float seconds, Callback<void(Vector2)> set) {
  return StartValue(from, to, seconds, std::move(set));
}
ValueTween<Vector3>& TweenTo(Vector3 from, Vector3 to, float seconds, Callback<void(Vector3)> set) {
  return StartValue(from, to, seconds, std::move(set));
}
ValueTween<Color>& TweenTo(Color from, Color to, float seconds, Callback<void(Color)> set) {
  return StartValue(from, to, seconds, std::move(set));
}

// `to` also stands in as the start until Begin() replaces it with what `get` returns.
Tween& TweenProperty(Callback<float()> get, Callback<void(float)> set, float to, float seconds) {
  return StartValue(to, to, seconds, std::move(set), std::move(get));
}
Tween& TweenProperty(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 to,
                     float seconds) {
  return StartValue(to, to, seconds, std::move(set), std::move(get));
}
Tween& TweenProperty(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 to,
                     float seconds) {
  return StartValue(to, to, seconds, std::move(set), std::move(get));
}

Tween& TweenMove(Node& node, Vector3 to, float seconds) {
  return StartValue<Vector3>(to, to, seconds, {&node, &Node::SetPosition},
                             {&node, &Node::Position});
}
Tween& TweenLocalMove(Node& node, Vector3 to, float seconds) {
  return StartValue<Vector3>(to, to, seconds, {&node, &Node::SetLocalPosition},
                             {&node, &Node::LocalPosition});
}
Tween& TweenLocalMoveAxis(Node& node, int axis, float to, float seconds) {
  const int i = std::clamp(axis, 0, 2);
  return StartValue<float>(to, to, seconds,
                           {&node,
                            [&node, i](float value) {
                              // Read anew at each step, so that changes to the other two axes in
                              // the meantime are kept.
                              Vector3 at = node.LocalPosition();
                              at[i] = value;
                              node.SetLocalPosition(at);
                            }},
                           {&node, [&node, i] { return node.LocalPosition()[i]; }});
}
Tween& TweenScale(Node& node, Vector3 to, float seconds) {
  return StartValue<Vector3>(to, to, seconds, {&node, &Node::SetLocalScale},
                             {&node, &Node::LocalScale});
}
Tween& TweenTint(Node& node, Color to, float seconds) {
  return StartValue<Color>(to, to, seconds, {&node, &Node::SetTint}, {&node, &Node::Tint});
}

Tween& TweenRotate(Node& node, Vector3 eulerAngles, float seconds, RotateWay way) {
  const auto nearestStart = [&node, eulerAngles, way] {
    Vector3 from = node.EulerAngles();
    for (int axis = 0; axis < 3 && way == RotateWay::Shortest; ++axis) {
      // The remainder lies between -180 and 180. From 350 to 10 it is -20, so the start becomes
      // -10 and the node turns 20 degrees instead of 340. Each axis is treated by itself.
      from[axis] = eulerAngles[axis] + std::remainder(from[axis] - eulerAngles[axis], 360.f);
    }
    return from;
  };
  return StartValue<Vector3>(eulerAngles, eulerAngles, seconds, {&node, &Node::SetEulerAngles},
                             {&node, nearestStart});
}

Tween& TweenJump(Node& node, Vector3 to, float height, int jumps, float seconds) {
  return Inst<Tweens>().Start<JumpTween>(&node, node, to, height, jumps, seconds);
}

TweenSequence& TweenSequence::Append(Tween& tween) {
  // Noted before Insert() lengthens the sequence, so that Join() finds where this tween starts.
  lastAppendedAt_ = duration_;
  return Insert(lastAppendedAt_, tween);
}

TweenSequence& TweenSequence::Join(Tween& tween) { return Insert(lastAppendedAt_, tween); }

// The tween's delay, loops and, for a sequence, contents must be set before this: its length is
// read here once. It is kept after completing, because a loop or the way back needs it again, and
// it moves to the sequence to be owned by it.
TweenSequence& TweenSequence::Insert(float atSeconds, Tween& tween) {
  if (tween.loops_ == kEndless) tween.loops_ = 1;
  tween.inSequence_ = true;
  tween.autoKill_ = false;
  tween.MoveTo(*this);
  const float start = NotNegative(atSeconds);
  // upper_bound puts a tween after those with the same start, so they run in the order they were
  // added.
  items_.insert(std::ranges::upper_bound(items_, start, {}, &Item::start), {start, &tween});
  duration_ = std::max(duration_, start + static_cast<float>(tween.TotalTime()));
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  lastAppendedAt_ = duration_;
  duration_ += NotNegative(seconds);
  return *this;
}

TweenSequence& TweenSequence::PrependInterval(float seconds) {
  seconds = NotNegative(seconds);
  for (Item& item : items_) item.start += seconds;
  // Shifted along with the items, or a later Join() would start too early.
  lastAppendedAt_ += seconds;
  duration_ += seconds;
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(Action action) {
  return Append(Make<CallbackTween>(this).OnComplete(std::move(action)));
}

void TweenSequence::Show(float progress, bool backwards) {
  const double time = static_cast<double>(progress) * duration_;
  if (backwards) {
    // Latest first, so that where two tweens set the same value, the earlier one has the last
    // word. It walks a copy, as a setter may add items.
    for (const Item& item : std::vector(items_.rbegin(), items_.rend())) {
      if (item.tween) item.tween->ShowOnTheWayBack(time - item.start);
    }
    return;
  }
  // A callback may restart the sequence or add to it. The first ends the loop; for the second, it
  // goes by index and copies the item.
  const int restarts = restarts_;
  for (size_t i = 0; i < items_.size() && restarts == restarts_; ++i) {
    const Item item = items_[i];
    if (!item.tween) continue;
    // At the end, no rounding of the times may leave anything unfinished.
    item.tween->SeekTo(progress == 1 ? item.tween->TotalTime() : time - item.start);
  }
}

void TweenSequence::Rewind() {
  for (const Item& item : items_) {
    if (item.tween) item.tween->Reset();
  }
}

TweenSequence& Sequence(Object* owner) { return Inst<Tweens>().Start<TweenSequence>(owner, owner); }

void KillTweens(const Object* target, bool complete) {
  // Killing one may end another of the list, hence the test of each.
  for (const Ref<Tween>& tween : Inst<Tweens>().Of(target)) {
    if (tween) tween->Kill(complete);
  }
}

bool IsTweening(const Object* target) {
  return std::ranges::any_of(Inst<Tweens>().Of(target),
                             [](const auto& tween) { return tween->IsPlaying(); });
}

void UpdateTweens() { Inst<Tweens>().Update(); }

}  // namespace torvane::engine
