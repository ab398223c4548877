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
#include <vector>

#include "base/callback.h"

namespace torvane::engine {
struct XmlElement;
}

namespace torvane::toolkit {

class Component;
class Widget;

struct PlayOptions {
  int times = 1;
  float delay = 0;
  bool reversed = false;
};

class Transition : public Object {
 public:
  Transition(Component& component, const engine::XmlElement& element);
  ~Transition() override;

  const std::string& Name() const { return name_; }

  // Playing again first stops the run under way.
  void Play(Action onComplete = {});
  void Play(PlayOptions options, Action onComplete = {});
  void Stop(bool jumpToEnd = true, bool runCompletion = false);
  bool IsPlaying() const { return playing_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  // These change the steps that carry the label, and throw if none does. A step's `label` names
  // its start, or its one value if it has no `from`; its `end-label` names its end.
  void SetValue(std::string_view label, std::initializer_list<float> value);
  void SetTarget(std::string_view label, Widget& target);

 private:
  struct Step;

  std::vector<Step*> Labelled(std::string_view label);
  void AutoPlay();
  void Update();
  void Rewind();
  void Seek(float time);
  float Duration() const;
  void Finish(bool runCompletion);

  std::string name_;
  std::vector<Step> steps_;
  PlayOptions options_;
  Action onComplete_;
  float time_ = 0;
  float timeScale_ = 1;
  int autoPlayTimes_ = 0;
  int run_ = 0;  // tells a restart, by code that a step's change runs, from the run under way
  bool playing_ = false;
};

}  // namespace torvane::toolkit
