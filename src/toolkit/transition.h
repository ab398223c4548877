// An animation written in a layout. It runs on unscaled time, and completes even if it is empty.
//
//   pop.Play({this, &Chest::ShowRewards});
//   glow.Play({.times = engine::kEndless});
//
// Threads: main thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "base/callback.h"

namespace torvane::toolkit {

class Widget;

struct PlayOptions {
  int times = 1;
  float delay = 0;
  bool reversed = false;
};

class Transition : public Object {
 public:
  const std::string& Name() const;

  // Playing again first stops the run under way.
  void Play(Action onComplete = {});
  void Play(PlayOptions options, Action onComplete = {});
  void Stop(bool jumpToEnd = true, bool runCompletion = false);
  bool IsPlaying() const;
  void SetTimeScale(float scale);

  // These change the steps that carry the label.
  void SetValue(std::string_view label, std::initializer_list<float> value);
  void SetDuration(std::string_view label, float seconds);
  void SetTarget(std::string_view label, Widget& target);
  void SetHook(std::string_view label, Action hook);
};

}  // namespace torvane::toolkit
