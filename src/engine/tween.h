// Values that change over time. A tween starts in the next update and ends with its owner.
//
//   engine::TweenTo(0.f, 1.f, 0.2f, {this, [this](float a) { icon.SetAlpha(a); }})
//       .SetEase(Ease::OutBack)
//       .OnComplete({this, &View::Shown});
//   engine::Sequence(this).AppendInterval(2).Append(engine::TweenMove(node, top, 1));
//
// A tween is disposed once it completes or is killed, so keep a Ref<Tween>, never the reference.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "engine/loop.h"
#include "engine/math.h"

namespace torvane::engine {

class Node;

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,       InQuad, OutQuad, InOutQuad,       InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,    InQuint, OutQuint, InOutQuint,    InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,       InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,                                InBounce, OutBounce, InOutBounce,
};
// clang-format on

float Eased(Ease ease, float t);

enum class LoopType { Restart, Yoyo };
inline constexpr int kEndless = -1;

class Tween : public Object {
 public:
  Tween& SetEase(Ease ease);  // OutQuad at first
  Tween& SetDelay(float seconds);
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  Tween& SetClock(Clock clock);
  // What KillTweens() finds it by; its owner at first. It also ends when its target dies.
  Tween& SetTarget(Object* target);
  // Off keeps it after it completes, for Restart().
  Tween& SetAutoKill(bool autoKill);

  Tween& OnStart(Action action);
  Tween& OnUpdate(Action action);
  // After each loop.
  Tween& OnStepComplete(Action action);
  Tween& OnComplete(Action action);

  bool IsPlaying() const;
  void Pause();
  void Play();
  void Restart();
  // With `complete` it first jumps to its end and runs its completion.
  void Kill(bool complete = false);
  // Jumps to its end and runs its completion. An endless tween has no end to jump to.
  void Complete();

 protected:
  Tween(Object* target, float seconds, Ease ease);

  // Once, when it first really starts.
  virtual void Begin() {}
  // `progress` runs from 0 to 1 over a loop, and is eased. No callback runs on the way back.
  virtual void Show(float progress, bool backwards) = 0;
  // Before it runs forwards again.
  virtual void Rewind() {}

  float duration_;  // of one loop

 private:
  friend class Tweens;
  friend class TweenSequence;

  double TotalTime() const;
  bool IsBackwards(int64_t loop) const;
  void Reset();
  void SeekTo(double time);
  void ShowOnTheWayBack(double time);

  Ref<Object> target_;
  Action onStart_, onUpdate_, onStepComplete_, onComplete_;
  Ease ease_;
  Clock clock_ = Clock::Scaled;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  float delay_ = 0;
  double elapsed_ = 0;
  int64_t loopsDone_ = 0;
  int restarts_ = 0;
  bool autoKill_ = true, paused_ = false, inSequence_ = false;
  bool begun_ = false, started_ = false, completing_ = false, complete_ = false;
};

template <class T>
class ValueTween : public Tween {
 public:
  ValueTween(T from, T to, float seconds, Callback<void(T)> set, Callback<T()> getFrom);

 private:
  void Begin() override;
  void Show(float progress, bool backwards) override;

  T from_, to_;
  Callback<void(T)> set_;
  Callback<T()> getFrom_;
};

// The callback's owner owns the tween.
ValueTween<float>& TweenTo(float from, float to, float seconds, Callback<void(float)> set);
ValueTween<int>& TweenTo(int from, int to, float seconds, Callback<void(int)> set);
ValueTween<int64_t>& TweenTo(int64_t from, int64_t to, float seconds, Callback<void(int64_t)> set);
ValueTween<Vector2>& TweenTo(Vector2 from, Vector2 to, float seconds, Callback<void(Vector2)> set);
ValueTween<Vector3>& TweenTo(Vector3 from, Vector3 to, float seconds, Callback<void(Vector3)> set);
ValueTween<Color>& TweenTo(Color from, Color to, float seconds, Callback<void(Color)> set);

// The same from the value that `get` gives when the tween really starts, after its delay or at its
// turn in a sequence.
Tween& TweenProperty(Callback<float()> get, Callback<void(float)> set, float to, float seconds);
Tween& TweenProperty(Callback<Vector2()> get, Callback<void(Vector2)> set, Vector2 to,
                     float seconds);
Tween& TweenProperty(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 to,
                     float seconds);

Tween& TweenMove(Node& node, Vector3 to, float seconds);
Tween& TweenLocalMove(Node& node, Vector3 to, float seconds);
// Moves one axis of the local position (0 x, 1 y, 2 z) and leaves the others to other tweens.
Tween& TweenLocalMoveAxis(Node& node, int axis, float to, float seconds);
Tween& TweenScale(Node& node, Vector3 to, float seconds);
// Shortest takes the shortest way round; AsWritten turns through every degree between the angles
// that the node has and those given, so that 0 to 720 is two whole turns.
enum class RotateWay { Shortest, AsWritten };
Tween& TweenRotate(Node& node, Vector3 eulerAngles, float seconds,
                   RotateWay way = RotateWay::Shortest);
Tween& TweenTint(Node& node, Color to, float seconds);
Tween& TweenJump(Node& node, Vector3 to, float height, int jumps, float seconds);

// Tweens in a row, or side by side. It takes over the tweens that it is given.
class TweenSequence : public Tween {
 public:
  explicit TweenSequence(Object* owner) : Tween(owner, 0, Ease::Linear) {}

  TweenSequence& Append(Tween& tween);
  // Beside the one appended last.
  TweenSequence& Join(Tween& tween);
  TweenSequence& Insert(float atSeconds, Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(Action action);

 private:
  struct Item {
    float start;
    Ref<Tween> tween;
  };

  void Show(float progress, bool backwards) override;
  void Rewind() override;

  std::vector<Item> items_;  // by start
  float lastAppendedAt_ = 0;
};

TweenSequence& Sequence(Object* owner);

void KillTweens(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

// Called by the frame loop.
void UpdateTweens();

}  // namespace torvane::engine
