// Inst<Behaviours>(): the frame loop's lists of behaviours. Internal to the engine.
#pragma once

#include <vector>

#include "engine/behaviour.h"

namespace torvane::engine {

class Behaviours {
 public:
  void Add(Behaviour& behaviour);

  void Start();
  void FixedUpdate();
  void Update();
  void LateUpdate();
  void Pause(bool paused);
  void Focus(bool focused);
  void Quit();

 private:
  using List = std::vector<Ref<Behaviour>>;

  static void Call(List& list, void (Behaviour::*step)(), bool Behaviour::* isOverridden);
  template <class F>
  void Broadcast(F call);

  List all_, unstarted_, fixed_, update_, late_;  // each in the order attached
  size_t nextSweep_ = 0;                          // the size at which `all_` drops its dead
};

}  // namespace torvane::engine
