/*
 * Supplies projectiles from a pool and flies them to their mark. A ProjectorAction goes straight
 * and follows its target as it moves, while a SiegeProjectorAction follows a parabola fixed at
 * launch and strikes every living member of the target's squad near the impact. Send must come
 * before the updates, since it resets what a reused projectile kept from its last flight. Land
 * then deals the blows, reports to the sender and gives the projectile to the scene logic.
 */
#include <algorithm>
#include <cmath>

#include "config/prefab_conf.h"
#include "engine/loop.h"
#include "services/prefab_manager.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

// Compared with squared distances, so the strike reaches 8 units.
constexpr float kStrikeRadiusSqr = 64;

// Moves towards the aim without passing it, however long the frame.
Vector3 StepTowards(Vector3 from, Vector3 aim, float distance) {
  const Vector3 delta = aim - from;
  const float length = Length(delta);
  // With a step of 5, an aim 3 away is reached exactly and one 10 away is approached halfway. The
  // zero test keeps the division from a zero length.
  return length <= distance || length == 0 ? aim : from + delta / length * distance;
}

void PlayEffect(engine::Node& effect) {
  // Switching on an effect that is already active would change nothing, so it is switched off
  // first to start over.
  effect.SetActive(false);
  effect.SetActive(true);
}

}  // namespace

template <class Action>
ProjectorPool<Action>::ProjectorPool(int poolSize, std::string url, std::string bundleDir,
                                     std::string bundleName, bool initImmediately)
    : _poolSize(poolSize),
      _url(std::move(url)),
      _bundleDir(std::move(bundleDir)),
      _bundleName(std::move(bundleName)) {
  if (initImmediately) InitPrefab();
}

template <class Action>
void ProjectorPool<Action>::InitPrefab() {
  // The models are looked up once, by the constructor or else by the first New.
  if (isInited) return;
  isInited = true;
  hasPrefab_ = !_url.empty() && engine::HasTemplate(_url);
  hasCachePrefab_ = !_bundleName.empty() && PrefabManager::GetPrefabOnly(_bundleDir, _bundleName);
}

template <class Action>
Ref<Action> ProjectorPool<Action>::New() {
  InitPrefab();
  while (!_pool.empty()) {
    const Ref<Action> idle = _pool.back();
    _pool.pop_back();
    // An idle projectile may have been destroyed while it waited, and its empty reference is
    // dropped.
    if (!idle) continue;
    idle->GetNode().SetActive(true);
    return idle;
  }
  Ref<engine::Node> node;
  if (_curSize <= _poolSize) {
    if (hasPrefab_) {
      node = engine::Instantiate(_url);
    } else if (hasCachePrefab_) {
      node = PrefabManager::GetPrefab(_bundleDir, _bundleName);
    }
    if (node) {
      // Return keeps only nodes with this name, so bare "nopool" shots never enter the pool.
      node->name = "ppool";
      _curSize += 1;
    }
  }
  // Without a model, or beyond the pool's size, the shot flies bare and still strikes.
  if (!node) node = &engine::CreateNode("nopool");
  Ref<Action> action = node->GetComponent<Action>();
  // A model that does not carry the action itself is given one.
  if (!action) action = &node->template AddComponent<Action>();
  return action;
}

template <class Action>
void ProjectorPool<Action>::Return(Action& projectile, bool immediately) {
  engine::Node& node = projectile.GetNode();
  if (std::ssize(_pool) < _poolSize && node.name == "ppool") {
    node.SetActive(false);
    _pool.emplace_back(&projectile);
  } else if (immediately) {
    node.Dispose();
  } else {
    // Left for a moment before it goes, unless the caller asks for immediate removal.
    node.Destroy(5);
  }
}

// The template's bodies live in this source file, so a pool of another action needs its own line
// here or it will not link.
template class ProjectorPool<ProjectorAction>;
template class ProjectorPool<SiegeProjectorAction>;

void ProjectorAction::Send(WarSceneLogic& owner, SoldierAction& from) {
  attackDone = false;
  logic = &owner;
  sender = &from;
  sid = from.sid;
  turn = owner.currentTurn;
  velocity = Vector3{0};
  engine::Node& node = GetNode();
  node.SetParent(&from.GetNode(), false);
  // The start is given relative to the shooter, so the node hangs on it just long enough to take
  // that place, then moves to the projectiles' parent keeping its world position.
  node.SetLocalPosition({0, 0.2f, 0.55f});
  node.SetParent(owner.projectors(), true);
  const Vector3 own = node.Position();
  if (from.isAttackWall) {
    wallAction = owner.wallAction();
    target = nullptr;
    targetPosition = {own.x, own.y + 1, from.TargetPosition().z};
    // A squared distance like the others: the wall counts as reached within 5 units.
    sqrLenMin = 25;
  } else {
    wallAction = nullptr;
    target = from.target;
    if (target) {
      targetPosition = target->Position() + OFFSET_V;
      sqrLenMin = target->beRange * target->beRange;
    } else {
      // Nothing to aim at: it lands where it stands.
      targetPosition = own;
      sqrLenMin = 10;
    }
  }
  timeLast = Length(targetPosition - own) / speed;
}

void ProjectorAction::Update() {
  if (attackDone) return;
  const float seconds = engine::Time::DeltaTime();
  timeLast -= seconds;
  // The aim follows a living target's steps, while a shot at the wall keeps the point set by Send.
  if ((!sender || !sender->isAttackWall) && target) targetPosition = target->Position() + OFFSET_V;
  engine::Node& node = GetNode();
  const Vector3 here = node.Position();
  const Vector3 delta = targetPosition - here;
  // Flies on while planned time remains or the aim is still out of reach, so a target running away
  // prolongs the flight.
  if (timeLast >= 0 || Dot(delta, delta) > sqrLenMin) {
    if (Dot(delta, delta) > 0) node.LookAt(targetPosition);
    velocity = Dot(delta, delta) > 0 ? Normalize(delta) * speed : Vector3{0};
    node.SetPosition(StepTowards(here, targetPosition, speed * seconds));
    // Standing on its aim it has arrived, whatever time it had planned.
    if (node.Position() != targetPosition || timeLast >= 0) return;
  }
  Land();
}

void ProjectorAction::Land() {
  attackDone = true;
  if (wallAction && !wallAction->IsDie()) wallAction->BeAttack();
  if (target) target->BeAttack();
  // The turn was noted at Send, so a shot landing after the turn has changed still reports the one
  // it was fired in.
  if (sender) sender->EndProjectorTurn(turn);
  if (logic) {
    logic->HideProjector(*this, sid);
  } else {
    GetNode().Dispose();
  }
}

void SiegeProjectorAction::Awake() {
  // Fetched once and kept hidden, then replayed at each landing of this projectile.
  explode = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "shitou_baozha");
  if (explode) explode->SetActive(false);
}

void SiegeProjectorAction::Send(WarSceneLogic& owner, SoldierAction& from) {
  logic = &owner;
  sender = &from;
  attackDone = false;
  sid = from.sid;
  turn = owner.currentTurn;
  velocity = Vector3{0};
  prefabName = config::PrefabConf::Inst()[sid];
  engine::Node& node = GetNode();
  const auto& launch = owner.siegeProjectorPosDict();
  if (const auto found = launch.find(prefabName); found != launch.end()) {
    node.SetParent(&from.GetNode(), false);
    // The launch points are for models a tenth of the size.
    node.SetLocalPosition(found->second * 10.f);
  } else {
    node.SetPosition(from.Position());
  }
  node.SetParent(owner.projectors(), true);
  if (prefabName == "Cannon" || prefabName == "AdvCannon") {
    if (!cannonAttack) {
      cannonAttack = PrefabManager::GetPrefab("Prefab/Soldiers/Projectors", "paoche_atk");
    } else {
      PlayEffect(*cannonAttack);
    }
    if (cannonAttack) {
      cannonAttack->SetPosition(node.Position());
      cannonAttack->SetRotation(node.GetRotation());
    }
  }
  const Vector3 own = node.Position();
  launch_ = own;
  flown_ = 0;
  if (from.isAttackWall) {
    wallAction = owner.wallAction();
    targetPosition = {own.x, wallHeight, from.TargetPosition().z};
    const Vector3 flat = targetPosition - Vector3{own.x, wallHeight, own.z};
    // The floor keeps timeLast above zero, as the next lines divide by it.
    const float distance = std::max(Length(flat), 0.1f);
    velocity = Normalize(flat) * speed;
    timeLast = distance / speed;
    upVelocity = {0, timeLast * g * 0.5f - (own.y - wallHeight) / timeLast, 0};
  } else {
    wallAction = nullptr;
    const Vector3 aim = from.TargetPosition();
    targetPosition = {aim.x, 0, aim.z};
    const Vector3 flat = targetPosition - Vector3{own.x, 0, own.z};
    velocity = Normalize(flat) * speed;
    const Vector3 tv = from.target ? from.target->velocity : Vector3{0};
    // Half the target's velocity is counted in. At speed 20 with a target 44 away coming on at 4,
    // closing is 22 and the flight lasts 2, so the shot lands 40 out, short of where the target
    // stood.
    const float closing = std::max(Length(velocity - tv / 2.f), 0.1f);
    timeLast = std::max(Length(flat) / closing, 0.05f);
    // Solves the height for reaching the ground after timeLast. With g at 10, a flight of 2 and a
    // start 4 up, it gives 10 - 2 = 8, and 4 + 16 - 20 is 0.
    upVelocity = {0, timeLast * g * 0.5f - own.y / timeLast, 0};
  }
}

void SiegeProjectorAction::Update() {
  if (attackDone) return;
  engine::Node& node = GetNode();
  // The path is worked out from the launch, so that long frames follow the same parabola.
  const float before = flown_;
  flown_ += engine::Time::DeltaTime();
  const auto at = [this](float t) {
    return launch_ + velocity * t + Vector3{0, upVelocity.y * t - g * t * t / 2, 0};
  };
  Vector3 to = at(flown_);
  upVelocity_now_ = upVelocity.y - g * flown_;
  // Coming down through the impact's height it stops there.
  const float peak = std::max(upVelocity.y / g, 0.f);
  // A shot fired from below the impact's height is under it while climbing too, so only the time
  // after the peak counts.
  const bool through = flown_ > peak && to.y < targetPosition.y;
  if (through) {
    // The moment it crosses that height on the way down.
    const float a = g / 2, b = -upVelocity.y, c = targetPosition.y - launch_.y;
    // The larger root is the way down: rising at 8 from 4 up with g at 10, it is (8 + 12) / 10 =
    // 2. A path that never reaches the height would give a negative value, hence the floor at
    // zero.
    const float root = std::sqrt(std::max(b * b - 4 * a * c, 0.f));
    // Never earlier than the last frame, so the shot does not jump back along its path.
    to = at(std::max((-b + root) / (2 * a), before));
  }
  const Vector3 direction = velocity + Vector3{0, upVelocity_now_, 0};
  if (Dot(direction, direction) > 0) node.LookAt(node.Position() + direction);
  node.SetPosition(to);
  if (through) Land();
}

void SiegeProjectorAction::Land() {
  attackDone = true;
  engine::Node& node = GetNode();
  const Vector3 at = node.Position();
  if (explode &&
      (prefabName == "Cannon" || prefabName == "AdvCannon" || prefabName == "Catapult")) {
    // Kept a little above the ground, even when the shot ends at height zero.
    explode->SetPosition({at.x, std::max(0.1f, at.y), at.z});
    PlayEffect(*explode);
  }
  if (wallAction && !wallAction->IsDie()) wallAction->BeAttack();
  // The squad is found through the sender's present target, so without a sender or target only the
  // wall can be struck.
  if (sender && sender->target && sender->target->group) {
    // Measured on the ground: casters standing on their wall are struck by a shot at their feet.
    const Vector3 ground{at.x, 0, at.z};
    for (const auto& member : sender->target->group->members()) {
      if (!member || member->isDie) continue;
      const Vector3 feet = member->Position();
      const Vector3 delta = Vector3{feet.x, 0, feet.z} - ground;
      if (Dot(delta, delta) <= kStrikeRadiusSqr) member->BeAttack();
    }
  }
  if (sender) sender->EndProjectorTurn(turn);
  if (logic) {
    logic->HideSiegeProjector(*this, sid);
  } else {
    node.Dispose();
  }
}

void SiegeProjectorAction::OnDestroy() {
  // The effects outlast the projectile briefly, so that a last explosion can still be seen.
  if (explode) explode->Destroy(3);
  if (cannonAttack) cannonAttack->Destroy(3);
}

}  // namespace torvane::war
