// A march's walking model, or a battle group: a column of soldier models, one row per soldier type,
// with the march's dragon over it, moved only by the server's end time and speed.
//
//   auto& action = model.AddComponent<MarchingTroopsAction>();
//   action.InitMarchingTroops(troop, source, target);
//
// Threads: main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/routine.h"
#include "core/game_utils.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/sound.h"
#include "proto/map_elements.h"

namespace torvane::world {

// From this speed, in tiles a second, soldiers run rather than walk.
inline constexpr float RUN_SPEED = 1.0f;

// The seconds from a server time to now, wide enough for any time that a message may carry.
inline int64_t SecondsSince(int time) { return int64_t{GameUtils::NowUTC()} - time; }

class MarchingTroopsAction : public engine::Behaviour {
 public:
  struct SoldierLocalConfig {
    int Number;
    float ZLength;
  };

  void InitMarchingTroops(const Ptr<proto::MarchingTroops>& troop, Vector3 source, Vector3 target);
  void InitBattleTroops(const Ptr<proto::WorldBattle>& battle, Vector3 offset);
  void InitSoldier(const std::string& soldiers, int targetXy);
  // Objects that live and die with this one: the first is destroyed with it, the second shown.
  void SetRelatedElement(Ref<engine::Node> start, Ref<engine::Node> end);

  // The soldiers kept, by type order, with their counts.
  struct Kept {
    std::string id;
    int count;
  };
  static std::vector<Kept> KeptSoldiers(const std::string& soldiers);
  // The x of each model in a row of `full` models limited to `width`.
  static std::vector<float> RowPositions(int full, int width);

  Ptr<proto::MarchingTroops> troopsData;
  Ptr<proto::WorldBattle> worldBattle;
  float zOffset = 0;
  Vector3 sourceLocation{0}, targetLocation{0}, originalTargetLocation{0};
  Vector3 offsetVertorInBattle{0};
  bool isAttacking = false;
  float totalDistance = 0;

 private:
  void Update() override;
  void OnDestroy() override;
  void Init(const std::vector<Kept>& kept, bool toUnionCastle);
  int Rank(int number, const std::string& sid, int width);
  void InitDragon(const std::string& gid, bool attack);
  void InitTroopEffect(const std::string& effectId);
  void BeginAttack();
  Routine DragonAttack();
  Routine PlayAudioClipTroops();

  Ref<engine::Node> startElement_, endElement_, dragon_;
  // A battle group's marching sound, and its dragon's attack; each falls silent with the group.
  engine::SoundSource audioSourceTroops, audioSource;
};

// One soldier model of a column: its run to an attack position, and the shots of casters and
// engines, which leave at the moment of the attack animation's "Attack" event.
class MarchingSoldierAction : public engine::Behaviour {
 public:
  void Init(const std::string& sid);
  void BeginAttack(Vector3 position, Vector3 target);
  void Attack();
  std::string stype;
  // The shot's model, empty for those who strike by hand, and where it leaves the soldier.
  std::string projectorName;
  Vector3 projectorPos{0, 0.2f, 0.55f};
  bool isCannon = false;

 private:
  Vector3 targetPos_{0};
};

// A caster's shot, straight at its target.
class MarchingProjectorAction : public engine::Behaviour {
 public:
  float speed = 18;
  Vector3 velocity{0};
  Vector3 targetPosition{0};

 private:
  void Update() override;
};

// An engine's shot, in an arc that lands on its target.
class MarchingSiegeProjectorAction : public engine::Behaviour {
 public:
  void Send(Vector3 point);

 private:
  void Update() override;
  void Explode();

  static constexpr float speed = 20, g = 10;
  Vector3 targetPosition_{0}, upVelocity_{0}, velocity_{0};
  float timeLast_ = 0;
};

}  // namespace torvane::world
