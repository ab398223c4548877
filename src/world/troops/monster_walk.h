// A monster of the map: it wanders between its home and four points around it, and fights the
// battle group that attacks it, with labels of the health it loses.
//
// Threads: main thread only.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/random.h"
#include "engine/behaviour.h"
#include "engine/cosmetic_seed.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace torvane::world {

class MarchingTroopsAction;

class MonsterWalk : public engine::Behaviour {
 public:
  enum class State { IDLE = 0, WALK = 1, LOOKAT = 2, ATTACK = 3 };

  void Init(const std::string& mid, int level);
  void StartBattle(MarchingTroopsAction& group, float loseHealth);
  void StartBattleToDie(MarchingTroopsAction& group);
  void CheckBattle(float loseHealth);

  State GetState() const { return state_; }
  // The share of its health that the label flying now shows, as read: "-25%".
  const std::string& FlyingLoss() const { return flyingText_; }
  const std::vector<Vector3>& Positions() const { return positions_; }

 private:
  void Update() override;
  void BeginAttack();
  // After the turn to the attackers: back to the home point, where it strikes.
  void StepHome();
  // Turns to face the point in half a second, its label neither turning nor moving, then runs
  // `then`.
  void LookAt(Vector3 point, Action then);
  void ShowLoss(float a, float b);

  std::vector<Vector3> positions_;
  float timeLast_ = 0, idleTime_ = 1;
  int currentPosIndex_ = 0;
  State state_ = State::IDLE;
  int battleStartTime_ = 0;
  Ref<MarchingTroopsAction> mta_;
  std::deque<float> loseHealthHistory_;
  Ref<engine::Node> flyHp_;
  // The turn under way; a new one replaces it.
  Ref<engine::Tween> turn_;
  std::string flyingText_;
  float orignalTotalHp_ = 1;
  float flyStart_ = -130, flyEnd_ = -160;
  Random random_{engine::CosmeticSeed()};
};

}  // namespace torvane::world
