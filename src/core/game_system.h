// The application's root: the node "GameInstance", which outlives every scene, and the managers
// that the frame loop reaches through it.
//
//   Inst<GameSystem>().AddManager<NetworkManager>();  // app/ has the list, in order
//   Inst<NetworkManager>().Close();                   // everybody else
//
// A manager is a singleton like any other, so a test can use one without starting the rest; it only
// gets the calls below once it has been added.
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "base/registry.h"

namespace torvane {

namespace engine {
class Node;
}

class Manager : public Object {
 protected:
  // At once when it is added, so before the next manager is.
  virtual void Awake() {}
  // Before its first frame.
  virtual void Start() {}
  // Each in the order in which the managers were added.
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class ManagerBehaviour;
};

class GameSystem {
 public:
  GameSystem();

  // Does nothing for a manager that is already there, or once "GameInstance" is gone.
  template <std::derived_from<Manager> T>
  void AddManager() {
    if (gameInstanceObj_) Attach(Inst<T>());
  }

  // The first added manager that is a T, or null.
  template <class T>
  Ref<T> GetManager() const {
    for (const Ref<Manager>& manager : managerList_) {
      if (Ref<T> found = manager.As<T>()) return found;
    }
    return nullptr;
  }

  Ref<engine::Node> GameInstance() const { return gameInstanceObj_; }

  // Ends the application after this frame.
  static void Quit();

 private:
  void Attach(Manager& manager);

  Ref<engine::Node> gameInstanceObj_;
  std::vector<Ref<Manager>> managerList_;
};

}  // namespace torvane
