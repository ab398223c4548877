// A flocking demonstration of soldier models, beside the battle replay and sharing none of its
// types: boids steered by alignment, cohesion and separation, a manager that spawns them into an
// area without end, a manager that flocks a group to a row of points, and a model that seeks,
// flees, arrives, pursues, evades or wanders. Only a scene that places these behaviours runs them.
//
// Threads: the steering passes run on a worker, on copies of the boids' vectors; everything else
// on the main thread.
#pragma once

#include <array>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/routine.h"
#include "engine/behaviour.h"
#include "engine/node.h"

namespace torvane::war::flocking {

// What a steering pass reads of a boid, and writes back.
struct BoidState {
  Vector3 position{0};
  Vector3 velocity{0};
  Vector3 lookat{0};
  Vector3 targetPos{0};
};

// Of length 1, or zero for a vector shorter than 0.00001.
Vector3 Normalise(Vector3 v);

class iRule {
 public:
  virtual ~iRule() = default;
  int minDist = 0, maxDist = 0, scalar = 0;
  virtual Vector3 getResult(const std::vector<BoidState>& boids, size_t current) const = 0;
};

class Alignment : public iRule {
 public:
  Vector3 getResult(const std::vector<BoidState>& boids, size_t current) const override;
};
class Cohesion : public iRule {
 public:
  Vector3 getResult(const std::vector<BoidState>& boids, size_t current) const override;
};
class Separation : public iRule {
 public:
  Vector3 getResult(const std::vector<BoidState>& boids, size_t current) const override;
};

// The boid record on each model.
class Boid : public engine::Behaviour {
 public:
  float GetDistance() const;

  BoidState state;
  bool isMoving = false;

 private:
  void Update() override;
};

// The rules of a flock; a pass changes the velocities and look points in place, from the last boid
// to the first.
struct FlockRules {
  Alignment alignment;
  Cohesion cohesion;
  Separation separation;
};
void FlockPass(const FlockRules& rules, std::vector<BoidState>& boids);
// The same towards each boid's target, standing still within `minDistance` of it.
void TargetPass(const FlockRules& rules, float minDistance, std::vector<BoidState>& boids);

// Runs passes on a worker, one at a time, and hands back the last finished one.
class PassRunner {
 public:
  using Pass = std::function<void(std::vector<BoidState>&)>;
  ~PassRunner();
  // Applies a finished pass to the boids it was started for, then starts another.
  void Step(const std::vector<Ref<Boid>>& boids, Pass pass);

 private:
  std::future<std::vector<BoidState>> running_;
  std::vector<Ref<Boid>> runningFor_;
};

class GameManagerFlocking : public engine::Behaviour {
 public:
  std::vector<Ref<Boid>> boids;
  int speed = 0;
  FlockRules rules;

 private:
  // Reads "dataStorage.xml" (parameters.cpp).
  void Awake() override;
  void Update() override;
  PassRunner runner_;
};

class exampleScene : public engine::Behaviour {
 public:
  Ref<engine::Node> flockingArea;
  std::vector<std::string> gameObjects;
  std::vector<Ref<engine::Node>> spawnPositions;
  float range = 0;
  Ref<engine::Node> collection;

  void spawnBoid(Vector3 position);

 private:
  void Start() override;
  void Update() override;
  Routine spawnBoids();
  Vector3 SpawnPosition();

  Ref<GameManagerFlocking> _gameManager;
  bool _useSpawnPositions = false;
  int _width = 0, _height = 0, _depth = 0, _posX = 0, _posY = 0, _posZ = 0;
};

enum class BoidGroup { Infantry = 0, Cavalry = 1, Mage = 2 };

class BoidMgr : public engine::Behaviour {
 public:
  // The one made last.
  static Ref<BoidMgr>& Inst();

  std::vector<int> alignment{1, 2, 1}, cohesion{1, 2, 1}, separation{1, 2, 1};
  int xdis = 5, zdis = 5;
  int totalNumber = 8;
  float range = 32;
  Vector3 basePoint{0}, moveToPos{0};
  float speed = 8;
  float minDistance = 0.3f;
  Vector3 groupTargetPos{1.5f, 0, 30};

  void InitFlockingValue();
  void CreateBoidGroup(BoidGroup group, engine::Node& parent, const std::string& path);
  const std::vector<Ref<Boid>>& Group(BoidGroup group) { return _boidListDict[group]; }

 private:
  void Awake() override;
  void Update() override;

  FlockRules rules;
  std::map<BoidGroup, std::vector<Ref<Boid>>> _boidListDict;
  std::map<BoidGroup, PassRunner> runners_;
};

class BehaviorTest : public engine::Behaviour {
 public:
  enum class ActionType { Seek, Flee, Arrive, Pursuit, Evade, Wander };

  float maxSpeed = 0;
  Ref<engine::Node> target;
  ActionType actionType = ActionType::Seek;
  float wanderRadius = 0, wanderDistance = 0, wanderJitter = 0;
  Vector3 velocity{0};

  Vector3 Seek(Vector3 t) const;
  Vector3 Flee(Vector3 t) const;
  Vector3 Arrive(Vector3 t) const;
  Vector3 Pursuit(Vector3 t, float seconds);
  Vector3 Evade(Vector3 t, float seconds);
  Vector3 Wander() const;

 private:
  void Start() override;
  void Update() override;
  Vector3 Position() const { return GetNode().Position(); }

  Vector3 oldTargetPosition{0};
};

// A group's steering settings, read by its members.
class GroupBehavior : public engine::Behaviour {
 public:
  std::vector<Ref<engine::Node>> members;
  float SeparateRate = 0, CohensionRate = 0, AlignmentRate = 0, SeekRate = 0;
  std::string type;

 private:
  void Start() override;
};

}  // namespace torvane::war::flocking
