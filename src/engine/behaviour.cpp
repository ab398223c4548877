/*
 * Tells behaviours when they start and stop running, and calls their steps. Announce compares
 * IsRunning with what was last announced and calls OnEnable or OnDisable on a change. Behaviours
 * keeps a list of refs for each step; one has to be started and announced before its updates are
 * called.
 */
#include "engine/behaviour.h"

#include "base/guard.h"
#include "engine/behaviours.h"
#include "engine/node.h"

namespace torvane::engine {

void Behaviour::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Announce();
}

bool Behaviour::IsRunning() const {
  return enabled_ && IsAlive() && node_ && node_->IsActiveInHierarchy();
}

// Reaching a base version shows that the step is not overridden, and Call then drops the behaviour
// from that list. An override that calls the base loses its place too.
void Behaviour::Update() { hasUpdate_ = false; }
void Behaviour::LateUpdate() { hasLateUpdate_ = false; }
void Behaviour::FixedUpdate() { hasFixedUpdate_ = false; }

void Behaviour::OnDispose() {
  if (!node_) return;
  // Cleared first, so that Announce does nothing while the handlers below run.
  awake_ = false;
  if (std::exchange(announced_, false)) Guarded([this] { OnDisable(); });
  Guarded([this] { OnDestroy(); });
  node_->Detach(*this);
}

void Behaviour::Announce() {
  if (!awake_ || announced_ == IsRunning()) return;
  // Flipped before the call, so a SetEnabled inside the handler compares with the new state.
  announced_ = !announced_;
  Guarded([this] { announced_ ? OnEnable() : OnDisable(); });
}

void Behaviours::Add(Behaviour& behaviour) {
  if (all_.size() >= nextSweep_) {
    std::erase(all_, Ref<Behaviour>());
    // With 50 left after a sweep, the next comes at 100, so sweeping stays cheap per behaviour
    // added.
    nextSweep_ = 2 * all_.size();
  }
  for (List* list : {&all_, &unstarted_, &fixed_, &update_, &late_}) list->push_back(&behaviour);
}

// The loops go by index because a call may attach more behaviours.

void Behaviours::Start() {
  for (size_t i = 0; i < unstarted_.size(); ++i) {
    Behaviour* behaviour = unstarted_[i].get();
    // One that is not running yet stays in the list and is tried again on the next call.
    if (!behaviour || !behaviour->IsRunning()) continue;
    behaviour->started_ = true;
    Guarded([&] { behaviour->Start(); });
  }
  std::erase_if(unstarted_,
                [](const auto& behaviour) { return !behaviour || behaviour->started_; });
}

void Behaviours::Call(List& list, void (Behaviour::*step)(), bool Behaviour::* isOverridden) {
  bool hasIdle = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Behaviour* behaviour = list[i].get();
    if (behaviour && behaviour->started_ && behaviour->announced_) {
      Guarded([&] { (behaviour->*step)(); });
    }
    // Looked at after the step, which may just have cleared the flag. Erasing waits until the loop
    // is over, as it would shift the indices.
    hasIdle = hasIdle || !behaviour || !(behaviour->*isOverridden);
  }
  if (hasIdle)
    std::erase_if(list, [&](const auto& ref) { return !ref || !((*ref).*isOverridden); });
}

void Behaviours::FixedUpdate() {
  Call(fixed_, &Behaviour::FixedUpdate, &Behaviour::hasFixedUpdate_);
}
void Behaviours::Update() { Call(update_, &Behaviour::Update, &Behaviour::hasUpdate_); }
void Behaviours::LateUpdate() { Call(late_, &Behaviour::LateUpdate, &Behaviour::hasLateUpdate_); }

template <class F>
void Behaviours::Broadcast(F call) {
  // Goes over a copy, because a handler may attach behaviours and so change all_.
  for (const Ref<Behaviour>& behaviour : List(all_)) {
    if (behaviour && behaviour->IsRunning()) Guarded([&] { call(*behaviour); });
  }
}

void Behaviours::Pause(bool paused) {
  Broadcast([paused](Behaviour& behaviour) { behaviour.OnApplicationPause(paused); });
}

void Behaviours::Focus(bool focused) {
  Broadcast([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void Behaviours::Quit() {
  Broadcast([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

}  // namespace torvane::engine
