// Values that change over time. A tween starts in the next update and ends with its owner.
//
//   engine::TweenTo(0.f, 1.f, 0.2f, {this, [this](float a) { icon.SetAlpha(a); }})
//       .SetEase(Ease::OutBack)
//       .OnComplete({this, &View::Shown});
//   engine::Sequence(this).Append(engine::TweenMove(node, top,
//   1)).AppendInterval(2).OnComplete(..);
//
// A tween is disposed once it completes or is killed, so keep a Ref<Tween>, never the reference.
//
// Threads: main thread only.
#pragma once

#include <cstdint>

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
};

template <class T>
class ValueTween : public Tween {
 public:
  ValueTween& ChangeValues(T from, T to, float seconds);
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
Tween& TweenScale(Node& node, Vector3 to, float seconds);
Tween& TweenRotate(Node& node, Vector3 eulerAngles, float seconds);
Tween& TweenTint(Node& node, Color to, float seconds);
Tween& TweenJump(Node& node, Vector3 to, float height, int jumps, float seconds);

// Tweens in a row, or side by side. It takes over the tweens that it is given.
class TweenSequence : public Tween {
 public:
  TweenSequence& Append(Tween& tween);
  TweenSequence& Prepend(Tween& tween);
  // Beside the one appended last.
  TweenSequence& Join(Tween& tween);
  TweenSequence& Insert(float atSeconds, Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& PrependInterval(float seconds);
  TweenSequence& AppendCallback(Action action);
};

TweenSequence& Sequence(Object* owner);

void KillTweens(const Object* target, bool complete = false);
bool IsTweening(const Object* target);

}  // namespace torvane::engine
