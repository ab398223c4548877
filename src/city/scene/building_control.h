// The small behaviours on the city's buildings and plots.
#pragma once

#include <vector>

#include "base/callback.h"
#include "engine/node.h"

namespace torvane::city {

class LevelBadge;

// On every building: its level badge, the marks of an upgrade, and the flash of a tap.
class BuildingControl : public engine::Behaviour {
 public:
  // From the model's position. The badge has one offset for each stage of the model, or one for
  // all.
  void Init(std::string bid, std::vector<Vector3> levelTextOffsets, Vector3 upgradeOffset);

  // A level below 1 has no badge.
  void SetLevel(int level);
  // After the model has been moved.
  void ResetLevelPos(int level);
  void LevelVisible(bool visible);
  // Keeps the badge from being drawn while a building's menu stands over the city, whose entries
  // it would otherwise cover; it comes back as it was.
  void CoverLevel(bool covered);
  // Marks the badge of a building that could be upgraded now.
  void Updatable(bool updatable);
  void UpgradingVisible(bool visible);
  // Starts the flash. Both actions run at once, so that a tap is never kept waiting.
  void SetGray(Action onGray, Action onEnd);

 private:
  void OnDestroy() override;
  Vector3 LevelPosition(int level) const;

  std::string bid_;
  std::vector<Vector3> levelTextOffsets_;
  Vector3 upgradeOffset_{0};
  Ref<LevelBadge> badge_;
  Ref<engine::Node> levelEffect_, upgrading_;
};

// On every free plot: the lock that says which of the castle's limits keeps it closed.
class LandControl : public engine::Behaviour {
 public:
  enum class LOCK_TYPE { NONE, BARRACKS, HOSPITAL, RESOURCE };

  LOCK_TYPE LockType() const { return lockType_; }
  void SetLockType(LOCK_TYPE type);

 private:
  LOCK_TYPE lockType_ = LOCK_TYPE::NONE;
  Ref<engine::Node> lockObject_;  // a child, so it moves and ends with the plot
};

namespace IdleChecker {
// An idle model shows its child "idle", and the animator of its child "animation" stands still.
void Idle(const engine::Node& model, bool idle);
}  // namespace IdleChecker

// The guard of the shelter, who looks out and ducks again.
class HiddenCaveSoldier : public engine::Behaviour {
 private:
  enum class Status { SHOW, MOVING_UP, MOVING_DOWN, HIDE };

  void Update() override;

  Status status_ = Status::SHOW;
  float timeLast_ = 0;
};

// Turns a model gray, or white again.
void SetModelGray(engine::Node& model, bool gray, Action onDone = {});

}  // namespace torvane::city
