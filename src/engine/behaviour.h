// Code that lives on a node and is called by the frame loop.
//
//   class Spinner : public engine::Behaviour {
//     void Update() override { GetNode().Rotate({0, 90 * engine::Time::DeltaTime(), 0}); }
//   };
//   node.AddComponent<Spinner>();
//
// Threads: main thread only.
#pragma once

#include "base/object.h"

namespace torvane::engine {

class Node;

class Behaviour : public Object {
 public:
  // Valid from Awake() on, not in the constructor.
  Node& GetNode() const { return *node_; }

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active along with all its parents. Only then is it updated.
  bool IsRunning() const;

 protected:
  // At once, when it is attached.
  virtual void Awake() {}
  // When it starts and stops running.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  // Before its first update.
  virtual void Start() {}
  // In the order attached. One that is not overridden costs nothing after its first call, so an
  // override must not call these.
  virtual void Update();
  virtual void LateUpdate();
  virtual void FixedUpdate();
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // When it, or its node, is disposed.
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Behaviours;

  void OnDispose() final;
  // Calls OnEnable() or OnDisable() if IsRunning() has changed.
  void Announce();

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool announced_ = false;  // OnEnable() was the last of the two to be called
  bool started_ = false;
  bool hasUpdate_ = true, hasLateUpdate_ = true, hasFixedUpdate_ = true;
};

}  // namespace torvane::engine
