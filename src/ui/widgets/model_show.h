// Makes a model show off after every few seconds of idling. Its animator needs a trigger and a
// state, both named "show".
//
// Threads: main thread only.
#pragma once

#include "engine/animator.h"

namespace torvane {

class ModelShow : public engine::Behaviour {
 public:
  enum class State { SHOW, IDLE };

  // Does nothing during a show.
  void Show();
  void ShowDone() { state_ = State::IDLE; }
  // Starts the wait afresh.
  void Refresh();

  // It then shows only when it is told to.
  bool onlyIdle = false;

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override { Refresh(); }
  void ShowBehavior(const std::string& leftState);

  Ref<engine::Animator> animator_;
  State state_ = State::IDLE;
  float timeLast_ = 0;
};

}  // namespace torvane
