// Decides whether the window can afford smooth edges at the target frame rate. Internal to the
// engine.
#pragma once

namespace torvane::engine {

class Smoothing {
 public:
  bool IsOn() const { return isOn_; }

  // `load` is the part of a frame's time that drawing the last one took.
  void Record(float load) {
    const bool wantsChange = isOn_ ? load > kTooSlow : load < kAmplyFast;
    streak_ = wantsChange ? streak_ + 1 : 0;
    if (streak_ < (isOn_ ? kFramesToGiveUp : framesToRetry_)) return;
    if (isOn_ && framesToRetry_ < kMostFramesToRetry) framesToRetry_ *= 2;  // so as not to flicker
    isOn_ = !isOn_;
    streak_ = 0;
  }

 private:
  static constexpr float kTooSlow = 0.8f;
  static constexpr float kAmplyFast = 0.25f;
  static constexpr int kFramesToGiveUp = 10;
  static constexpr int kMostFramesToRetry = 10'000;

  bool isOn_ = true;
  int streak_ = 0;
  int framesToRetry_ = 60;
};

}  // namespace torvane::engine
