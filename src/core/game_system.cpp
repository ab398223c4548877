/*
 * Connects managers to the frame loop: each added manager gets a ManagerBehaviour on the
 * "GameInstance" node, which forwards the engine's calls to it. The list beside it serves lookups
 * and keeps out duplicates.
 */
#include "core/game_system.h"

#include <algorithm>

#include "engine/loop.h"
#include "engine/scene.h"

namespace torvane {

// Passes the frame loop's calls on to one manager.
class ManagerBehaviour : public engine::Behaviour {
 public:
  explicit ManagerBehaviour(Manager& manager) : manager_(manager) {}

 private:
  void Awake() override { manager_.Awake(); }
  void Start() override { manager_.Start(); }
  void Update() override { manager_.Update(); }
  void LateUpdate() override { manager_.LateUpdate(); }
  void FixedUpdate() override { manager_.FixedUpdate(); }
  void OnApplicationPause(bool paused) override { manager_.OnApplicationPause(paused); }
  void OnApplicationFocus(bool focused) override { manager_.OnApplicationFocus(focused); }
  void OnApplicationQuit() override { manager_.OnApplicationQuit(); }

  Manager& manager_;
};

GameSystem::GameSystem() : gameInstanceObj_(&engine::CreateNode("GameInstance")) {
  engine::Scenes::KeepOnLoad(*gameInstanceObj_);
}

void GameSystem::Attach(Manager& manager) {
  // A second behaviour for the same manager would run its Update twice a frame.
  if (std::ranges::count(managerList_, Ref(&manager)) > 0) return;
  // Listed before the component exists, so that GetManager already finds the manager during its
  // own Awake.
  managerList_.emplace_back(&manager);
  gameInstanceObj_->AddComponent<ManagerBehaviour>(manager);
}

void GameSystem::Quit() { Inst<engine::Loop>().Quit(); }

}  // namespace torvane
