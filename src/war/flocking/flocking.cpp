/*
 * Steers boids on a worker thread while the main thread moves their models. In each frame a
 * manager hands its PassRunner a pass with a copy of the rules; the runner applies the finished
 * pass's velocities, then starts the next on fresh copies of the boids' states. The manager then
 * moves each node by its boid's latest velocity, and Boid::Update brings the node's position back
 * into the state for a later pass. exampleScene fills and trims the list that GameManagerFlocking
 * moves, whereas BoidMgr creates its own group and steers it to targets. BehaviorTest steers one
 * model on the main thread, without a runner.
 */
#include "war/flocking/flocking.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "base/log.h"
#include "base/random.h"
#include "base/registry.h"
#include "engine/animator.h"
#include "engine/loop.h"

namespace torvane::war::flocking {
namespace {

float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
float Length(Vector3 v) { return glm::length(v); }

// Whether a candidate counts as a neighbour by squared distance, the bounds squared in integers.
bool WithinSquared(const iRule& rule, float squared) {
  // Both bounds are inclusive: minDist 1 and maxDist 2 accept squared distances from 1 to 4. The
  // products are ints, so a bound may be no larger than 46340.
  const auto low = static_cast<float>(rule.minDist * rule.minDist);
  const auto high = static_cast<float>(rule.maxDist * rule.maxDist);
  return squared >= low && squared <= high;
}

float Uniform(float from, float to) { return Inst<Random>().Range(from, to); }

}  // namespace

Vector3 Normalise(Vector3 v) {
  const float length = Length(v);
  // The cut-off keeps a tiny length out of the division, so a boid already at its goal gets no
  // direction instead of NaN components that would spread to its node.
  return length < 0.00001f ? Vector3{0} : v / length;
}

namespace {

// The average of what `field` gives for each neighbour of boid `current` within the rule's
// distances, or nothing when it has none.
template <class Field>
std::optional<Vector3> NeighbourAverage(const iRule& rule, const std::vector<BoidState>& boids,
                                        size_t current, Field field) {
  Vector3 sum{0};
  int count = 0;
  for (size_t i = 0; i < boids.size(); ++i) {
    // With a minDist of 0 the boid would otherwise count as its own neighbour, at distance 0.
    if (i == current) continue;
    const Vector3 delta = boids[i].position - boids[current].position;
    if (!WithinSquared(rule, Dot(delta, delta))) continue;
    sum = sum + field(boids[i]);
    ++count;
  }
  // Avoids dividing by zero, and lets the caller tell no neighbours from an average that happens
  // to be zero.
  if (count == 0) return std::nullopt;
  return sum / static_cast<float>(count);
}

}  // namespace

Vector3 Alignment::getResult(const std::vector<BoidState>& boids, size_t current) const {
  // The result has the length of scalar however fast the neighbours go, or is zero when their
  // velocities cancel out.
  const auto average =
      NeighbourAverage(*this, boids, current, [](const BoidState& boid) { return boid.velocity; });
  return average ? Normalise(*average) * static_cast<float>(scalar) : Vector3{0};
}

Vector3 Cohesion::getResult(const std::vector<BoidState>& boids, size_t current) const {
  const auto average =
      NeighbourAverage(*this, boids, current, [](const BoidState& boid) { return boid.position; });
  // The average is a place, so the boid's own position is taken off to get a direction. A boid at
  // the origin with neighbours at (2,0,0) and (0,0,2) averages (1,0,1) and is pulled along
  // (0.71,0,0.71).
  return average ? Normalise(*average - boids[current].position) * static_cast<float>(scalar)
                 : Vector3{0};
}

Vector3 Separation::getResult(const std::vector<BoidState>& boids, size_t current) const {
  // Each push has the length of one over the distance: a neighbour at 1 pushes with 1, one at 2
  // with 0.5, so between the two the boid leans away from the nearer. The last Normalise sets the
  // length to scalar, so these weights shape only the direction.
  Vector3 sum{0};
  int count = 0;
  for (size_t i = 0; i < boids.size(); ++i) {
    if (i == current) continue;
    const Vector3 away = boids[current].position - boids[i].position;
    const float distance = Length(away);
    if (distance < static_cast<float>(minDist) || distance > static_cast<float>(maxDist)) continue;
    // Two boids on one point push each other nowhere.
    if (distance > 0) sum = sum + Normalise(away) / distance;
    ++count;
  }
  return count == 0 ? Vector3{0}
                    : Normalise(sum / static_cast<float>(count)) * static_cast<float>(scalar);
}

void FlockPass(const FlockRules& rules, std::vector<BoidState>& boids) {
  // Velocities are overwritten as the loop goes, so Alignment sees the new velocity of boids later
  // in the list and the old one of earlier boids. Another order gives another result. Testing
  // before the decrement keeps the unsigned index from wrapping, also for an empty list.
  for (size_t i = boids.size(); i-- > 0;) {
    // The old velocity is part of the sum, so a boid without neighbours keeps its heading. The
    // result is only a direction; the manager's Update applies the speed.
    const Vector3 v =
        Normalise(boids[i].velocity + rules.alignment.getResult(boids, i) +
                  rules.cohesion.getResult(boids, i) + rules.separation.getResult(boids, i));
    boids[i].velocity = v;
    boids[i].lookat = boids[i].position + v;
  }
}

void TargetPass(const FlockRules& rules, float minDistance, std::vector<BoidState>& boids) {
  for (size_t i = boids.size(); i-- > 0;) {
    const Vector3 toTarget = boids[i].targetPos - boids[i].position;
    const Vector3 steer = rules.alignment.getResult(boids, i) + rules.cohesion.getResult(boids, i) +
                          rules.separation.getResult(boids, i);
    // A rule's result is no longer than its scalar, so with three scalars of 1 the steer stays at
    // 3 or less and distance alone decides. Scalars that sum to 10 or more can keep a boid moving
    // at its target. A stopped boid keeps its last look point.
    if (Length(steer) < 10 && Length(toTarget) < minDistance) {
      boids[i].velocity = Vector3{0};
      continue;
    }
    // The way to the target weighs 1 against the steer. Unlike in FlockPass, the boid's own old
    // velocity has no part in it.
    const Vector3 v = Normalise(Normalise(toTarget) + steer);
    boids[i].velocity = v;
    boids[i].lookat = boids[i].position + v;
  }
}

float Boid::GetDistance() const { return Length(state.position - state.targetPos); }

void Boid::Update() {
  // The managers move the node and not the state, so without this copy the passes would go on
  // measuring from the spawn point.
  if (isMoving) state.position = GetNode().Position();
}

PassRunner::~PassRunner() {
  // A runner that was not stepped has no task, and waiting on an invalid future is undefined.
  if (running_.valid()) running_.wait();
}

void PassRunner::Step(const std::vector<Ref<Boid>>& boids, Pass pass) {
  if (running_.valid()) {
    // A zero wait only asks whether the pass is done. A slow pass therefore does not hold up the
    // frame; the boids go on with their earlier velocities.
    if (running_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // An exception thrown in the pass comes out here on the main thread. The future is invalid
    // afterwards, so the next call starts a new pass.
    const std::vector<BoidState> done = running_.get();
    for (size_t i = 0; i < done.size() && i < runningFor_.size(); ++i) {
      // Results are matched by index to the list kept from the start of the pass, so boids added
      // or removed since then shift nothing. Position and target are not written back, as the main
      // thread may have changed them meanwhile.
      if (!runningFor_[i]) continue;
      runningFor_[i]->state.velocity = done[i].velocity;
      runningFor_[i]->state.lookat = done[i].lookat;
    }
  }
  std::vector<BoidState> states;
  runningFor_.clear();
  for (const auto& boid : boids) {
    // An empty entry is left out of both lists, which keeps their indices in step.
    if (!boid) continue;
    states.push_back(boid->state);
    runningFor_.push_back(boid);
  }
  // The explicit policy matters: a deferred task would make wait_for report deferred, not ready,
  // and Step would return early from then on. The states move into the task, so the worker shares
  // no vector with the main thread.
  running_ = std::async(std::launch::async,
                        [pass = std::move(pass), states = std::move(states)]() mutable {
                          pass(states);
                          return states;
                        });
}

void GameManagerFlocking::Update() {
  // The worker reads this copy, so the rules may be changed on the main thread during a pass.
  const FlockRules copy = rules;
  runner_.Step(boids, [copy](std::vector<BoidState>& states) { FlockPass(copy, states); });
  const float seconds = engine::Time::DeltaTime();
  // Runs in each frame, whether or not a pass has finished. A velocity of length 1 at speed 5
  // moves a node 0.1 in a frame of 0.02 seconds.
  for (size_t i = boids.size(); i-- > 0;) {
    if (!boids[i]) continue;
    engine::Node& node = boids[i]->GetNode();
    node.SetPosition(node.Position() +
                     boids[i]->state.velocity * seconds * static_cast<float>(speed));
  }
}

void exampleScene::Start() {
  _gameManager = GetNode().GetComponent<GameManagerFlocking>();
  _useSpawnPositions = !spawnPositions.empty();
  if (gameObjects.empty()) {
    LogError(
        "no gameObjects have been selected. Make sure that at least one gameObject is selected");
    return;
  }
  if (!flockingArea) {
    LogError("no flockingArea is selected.");
    return;
  }
  if (!_useSpawnPositions) {
    const char* note =
        "No spawn positions have been set. Boids will spawn at random locations in the map "
        "flockingArea.";
    LogDebug(note);
  }
  const Vector3 scale = flockingArea->LocalScale(), at = flockingArea->Position();
  // The area is read once, and fractions are cut off: a scale of 20.9 becomes 20, and one below 1
  // becomes 0, which marks a flat axis. These fields must be set before the routine starts, since
  // it spawns from them.
  _width = static_cast<int>(scale.x);
  _height = static_cast<int>(scale.y);
  _depth = static_cast<int>(scale.z);
  _posX = static_cast<int>(at.x);
  _posY = static_cast<int>(at.y);
  _posZ = static_cast<int>(at.z);
  StartRoutine(spawnBoids());
}

Routine exampleScene::spawnBoids() {
  while (true) {
    // Ten boids each 0.1 seconds make about 100 a second. Only the removal in Update keeps the
    // list from growing.
    for (int i = 0; i < 10; ++i) spawnBoid(SpawnPosition());
    co_await engine::Seconds(0.1f);
  }
}

Vector3 exampleScene::SpawnPosition() {
  if (_useSpawnPositions) {
    // A flat axis gets no offset, so the boids keep to the spawn point's plane.
    const auto offset = [this](int extent) { return extent != 0 ? Uniform(-range, range) : 0.f; };
    const float x = offset(_width), y = offset(_height), z = offset(_depth);
    const auto& point = Inst<Random>().Pick(spawnPositions);
    return (point ? point->Position() : Vector3{0}) + Vector3{x, y, z};
  }
  const auto along = [](int centre, int extent) {
    // A centre of 10 and an extent of 20 give values from 0 to 20.
    return static_cast<float>(centre - extent / 2) + Uniform(0, 1) * static_cast<float>(extent);
  };
  const float x = along(_posX, _width), y = along(_posY, _height), z = along(_posZ, _depth);
  return {x, y, z};
}

void exampleScene::spawnBoid(Vector3 position) {
  if (!_gameManager) return;
  // Start runs the routine only with some gameObjects and an area. Another caller must see to
  // both, since the area is dereferenced below.
  const auto model = engine::Instantiate(Inst<Random>().Pick(gameObjects));
  if (!model) return;
  model->SetPosition(position);
  if (collection) model->SetParent(collection.get(), true);
  auto& boid = model->AddComponent<Boid>();
  // Gives a pass that starts before the boid's first Update the right place instead of the origin.
  boid.state.position = position;
  boid.state.velocity = Normalise(flockingArea->Position() - position);
  boid.isMoving = true;
  _gameManager->boids.emplace_back(&boid);
}

void exampleScene::Update() {
  if (!_gameManager || !flockingArea) return;
  auto& boids = _gameManager->boids;
  const std::array<int, 3> centre{_posX, _posY, _posZ}, extent{_width, _height, _depth};
  // Erasing moves later entries down, so going backwards skips none.
  for (size_t i = boids.size(); i-- > 0;) {
    if (!boids[i]) {
      boids.erase(boids.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    const Vector3 at = boids[i]->GetNode().Position();
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
      if (extent[axis] < 1) continue;
      // A boid on the face itself counts as outside: with centre 0 and extent 20 it goes at 10 or
      // -10.
      outside = outside || at[axis] <= static_cast<float>(centre[axis] - extent[axis] / 2) ||
                at[axis] >= static_cast<float>(centre[axis] + extent[axis] / 2);
    }
    if (!outside) continue;
    // The node has to be reached before the erase drops the reference. Once off the list, the boid
    // is no longer moved by the manager.
    boids[i]->GetNode().Destroy(0.5f);
    boids.erase(boids.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

Ref<BoidMgr>& BoidMgr::Inst() {
  struct Slot {
    Ref<BoidMgr> manager;
  };
  // The qualification is needed, because inside the class plain Inst finds this method. Slot is a
  // local type, so no other code can name this registry entry.
  return torvane::Inst<Slot>().manager;
}

void BoidMgr::InitFlockingValue() {
  // Values are taken in the order minimum, maximum, scalar, and further ones are ignored. The
  // passes read the rules and not these vectors, so a later change to a vector takes effect only
  // when InitFlockingValue runs again.
  const auto fill = [](iRule& rule, const std::vector<int>& values) {
    if (values.size() < 3)
      throw std::invalid_argument("a rule needs a minimum, a maximum and a scalar");
    rule.minDist = values[0];
    rule.maxDist = values[1];
    rule.scalar = values[2];
  };
  fill(rules.alignment, alignment);
  fill(rules.cohesion, cohesion);
  fill(rules.separation, separation);
}

void BoidMgr::Awake() {
  Inst() = this;
  // Comes before the group is created, so a list that is too short throws before a model is made.
  InitFlockingValue();
  engine::Node& node = GetNode();
  const Vector3 lookAt = node.Position() + Normalise(groupTargetPos - node.Position());
  node.LookAt(lookAt);
  CreateBoidGroup(BoidGroup::Infantry, node, "Prefabs/Soldiers/Soldiers_L/Swordman/Swordman_L");
}

void BoidMgr::CreateBoidGroup(BoidGroup group, engine::Node& parent, const std::string& path) {
  std::vector<Ref<Boid>> list;
  for (int i = 0; i < totalNumber; ++i) {
    const float a = Uniform(-range, range), b = Uniform(-range, range);
    // Spawn points fill a square around basePoint at height 0; a range of 32 makes it 64 wide.
    const Vector3 spawn{basePoint.x + a, 0, basePoint.z + b};
    const auto model = engine::Instantiate(path);
    if (!model) throw std::runtime_error("no model " + path);
    model->SetPosition(spawn);
    model->SetParent(&parent, true);
    if (const auto animator = model->GetComponentInChildren<engine::Animator>()) {
      animator->SetTrigger("run");
      animator->SetBool("hasTarget", true);
    }
    auto& boid = model->AddComponent<Boid>();
    boid.state.position = spawn;
    // Targets stand in a row: with xdis and zdis of 5, boid 0 goes to moveToPos and boid 3 to 15
    // further along both x and z.
    boid.state.targetPos =
        moveToPos + Vector3{static_cast<float>(i * xdis), 0, static_cast<float>(i * zdis)};
    boid.state.velocity = Normalise(boid.state.targetPos - spawn);
    boid.isMoving = true;
    list.emplace_back(&boid);
  }
  // Replaces an earlier list of the same group, whose models are then no longer moved here.
  _boidListDict[group] = std::move(list);
}

void BoidMgr::Update() {
  const float seconds = engine::Time::DeltaTime();
  for (auto& [group, list] : _boidListDict) {
    const FlockRules copy = rules;
    const float arrive = minDistance;
    // Each group gets its own runner at first use, so a slow pass for one does not delay another.
    runners_[group].Step(
        list, [copy, arrive](std::vector<BoidState>& states) { TargetPass(copy, arrive, states); });
    for (size_t i = list.size(); i-- > 0;) {
      if (!list[i]) continue;
      engine::Node& node = list[i]->GetNode();
      node.SetPosition(node.Position() + list[i]->state.velocity * seconds * speed);
    }
  }
}

void BehaviorTest::Start() {
  velocity = Vector3{0};
  // Keeps the first Pursuit or Evade from taking the target's distance from the origin as its
  // movement.
  if (target) oldTargetPosition = target->Position();
}

void BehaviorTest::Update() {
  const float seconds = engine::Time::DeltaTime();
  const Vector3 t = target ? target->Position() : Vector3{0};
  // Most results are a wanted velocity minus the current one, so adding them in full reaches the
  // wanted velocity within one frame.
  switch (actionType) {
    case ActionType::Seek:
      velocity = velocity + Seek(t);
      break;
    case ActionType::Flee:
      velocity = velocity + Flee(t);
      break;
    case ActionType::Arrive:
      velocity = velocity + Arrive(t);
      break;
    case ActionType::Pursuit:
      velocity = velocity + Pursuit(t, seconds);
      break;
    case ActionType::Evade:
      velocity = velocity + Evade(t, seconds);
      break;
    case ActionType::Wander:
      velocity = velocity + Wander();
      break;
  }
  engine::Node& node = GetNode();
  // The bound is a speed of 0.001, squared. At rest the look point would be the node's own
  // position, which gives no direction.
  if (Dot(velocity, velocity) > 0.000001f) node.LookAt(node.Position() + velocity);
  node.SetPosition(node.Position() + velocity * seconds);
}

Vector3 BehaviorTest::Seek(Vector3 t) const {
  return Normalise(t - Position()) * maxSpeed - velocity;
}

Vector3 BehaviorTest::Flee(Vector3 t) const {
  const Vector3 away = Position() - t;
  // Compares squares, so the model flees within 10 units and stops beyond them.
  if (Dot(away, away) > 100) return -velocity;
  return Normalise(away) * maxSpeed - velocity;
}

Vector3 BehaviorTest::Arrive(Vector3 t) const {
  const Vector3 delta = t - Position();
  const float d = Length(delta);
  if (d <= 0) return Vector3{0};
  // The wanted speed equals the distance, capped at maxSpeed: with a cap of 5, a target 20 away
  // gives 5 and one 3 away gives 3, so the model slows as it nears.
  return delta * std::min(maxSpeed, d) / d - velocity;
}

Vector3 BehaviorTest::Pursuit(Vector3 t, float seconds) {
  // The target's velocity comes from its movement since the last call, so call this once a frame;
  // a second call would measure no movement.
  const Vector3 tv = seconds > 0 ? (t - oldTargetPosition) / seconds : Vector3{0};
  oldTargetPosition = t;
  const Vector3 toTarget = t - Position();
  if (Dot(velocity, tv) < -0.95f && Dot(toTarget, tv) > 0) return Seek(t);
  // Leads the target by distance over the summed speeds: 10 away, with both speeds 5, is one
  // second, so it aims 5 units ahead.
  return Seek(t + tv * Length(toTarget) / (maxSpeed + Length(tv)));
}

Vector3 BehaviorTest::Evade(Vector3 t, float seconds) {
  const Vector3 tv = seconds > 0 ? (t - oldTargetPosition) / seconds : Vector3{0};
  oldTargetPosition = t;
  // Flee measures its 10 units from the predicted point, not from the target's present place.
  return Flee(t + tv * Length(t - Position()) / (maxSpeed + Length(tv)));
}

Vector3 BehaviorTest::Wander() const {
  const float j1 = Uniform(-wanderJitter, wanderJitter), j2 = Uniform(-wanderJitter, wanderJitter);
  // Only the ratio of the two draws matters, as they are normalised onto a circle. Radius 2 and
  // distance 5 give points 3 to 7 units away.
  const Vector3 w = Normalise({j1, 0, j2}) * wanderRadius + Vector3{wanderDistance, 0, 0};
  return Arrive(Position() + w);
}

void GroupBehavior::Start() {
  // The dot product is -1000 and the lengths are 10 and about 141.4, so the logged cosine is about
  // -0.707. Taking off b's part along a leaves (-100,0,0).
  const Vector3 a{0, 0, 10}, b{-100, 0, -100};
  LogDebug("{0}", Dot(a, b) / (Length(a) * Length(b)));
  const Vector3 perpendicular = b - a * (Dot(a, b) / Dot(a, a));
  LogDebug("{0},{1},{2}", perpendicular.x, perpendicular.y, perpendicular.z);
}

}  // namespace torvane::war::flocking
