// The battle camera, which follows the middle of the fight and swings between two framings, and
// the heroes, who walk behind their front lines.
#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/loop.h"
#include "engine/tween.h"
#include "ui/gestures.h"
#include "ui/ports/guide.h"
#include "ui/views.h"
#include "war/war_scene_logic.h"

namespace torvane::war {
namespace {

constexpr float minFov = 20, maxFov = 38;
constexpr float processSpeed = 0.002f, processSpeedFov = 0.03f;
constexpr float CAMERA_SPEED = 10;
constexpr float MinCameraOffset = 5, heroCameraDistance = 5;
constexpr float HERO_SPEED = 15, MinHeroOffset = 6, HeroDistance = 30, heroOffsetZ = 10;
constexpr float kCameraStartDelay = 1;

bool IsGuideShown() {
  const auto guide = Find<GuidePort>();
  return guide && guide->IsOpen();
}

}  // namespace

void WarSceneLogic::InitGesture() {
  Inst<GestureManager>().PanCallback({this, &WarSceneLogic::PanGestureCallback});
  Inst<GestureManager>().ScaleCallback({this, &WarSceneLogic::ScaleGestureCallback});
  if (const auto camera = engine::Camera::Main()) {
    camera->fieldOfView = defaultFov;
    camera->GetNode().SetEulerAngles({60, 92.16f, 0});
  }
}

// Waits a second, flies the camera to the fight and starts the first turn when the turning tween
// ends. Without a camera the turn starts directly.
Routine WarSceneLogic::_moveCameraOnStart() {
  co_await engine::Seconds(kCameraStartDelay);
  // The camera flies in over the middle of what stands on the field now: a round without a turn,
  // as an attack on a city that no one defends, would otherwise end before it had followed them.
  TargetMidZ = nowMidZ = GetMidZ();
  // The first turn, and a campaign stage's dialog with it, waits for the camera to be in place.
  const auto start = [this] {
    IsCanRotateCamera = true;
    _startTurn();
    isStart = true;
  };
  if (const auto camera = engine::Camera::Main()) {
    engine::Node& node = camera->GetNode();
    // The z of defaultPos is an offset from the middle of the fight, so nowMidZ is added wherever
    // the camera is placed.
    engine::TweenMove(node, {defaultPos.x, defaultPos.y, nowMidZ + defaultPos.z}, 1)
        .SetTarget(this);
    // Locks drags and CheckMidPoint out during the flight; they would otherwise move the camera
    // against the tweens.
    IsCanRotateCamera = false;
    engine::TweenRotate(node, defaultRot, 1).SetTarget(this).OnComplete({this, start});
  } else {
    start();
  }
}

void WarSceneLogic::ScaleGestureCallback(const ScaleGesture& gesture) {
  if (HasOpenedView() || IsGuideShown()) return;
  const auto camera = engine::Camera::Main();
  if (!camera || gesture.ScaleMultiplier <= 0) return;
  // A multiplier above 1 narrows the view and so zooms in: 30 / 1.5 gives 20, the lower limit.
  camera->fieldOfView = std::clamp(camera->fieldOfView / gesture.ScaleMultiplier, minFov, maxFov);
}

void WarSceneLogic::PanGestureCallback(const PanGesture& gesture) {
  // A drag belongs to where it began.
  if (gesture.State == GestureState::BEGAN) panOnUi_ = engine::Input::IsOverUi();
  if (panOnUi_ || IsGuideShown() || gesture.State != GestureState::EXECUTING) return;
  cameraDeltaVelocity = {gesture.DeltaPosition.x, gesture.DeltaPosition.y, 0};
  if (!IsCanRotateCamera) return;
  const float dx = gesture.DeltaPosition.x;
  // A drag of 100 to the right lowers process by 0.2. At the ends, 0 and 1, the framing is that of
  // cameraConfig0 or cameraConfig1.
  process = std::clamp(process - processSpeed * dx, 0.f, 1.f);
  defaultPos = CameraConfig::LerpPos(cameraConfig0.Pos, cameraConfig1.Pos, process);
  defaultRot = CameraConfig::LerpRot(cameraConfig0.Rot, cameraConfig1.Rot, process);
  defaultFov = CameraConfig::LerpFov(cameraConfig0.Fov, cameraConfig1.Fov, process);
  const auto camera = engine::Camera::Main();
  if (!camera) return;
  const float step = std::abs(dx * processSpeedFov);
  float fov = camera->fieldOfView;
  // The view angle moves towards the framing's own by 0.03 per unit of drag and lands on it once
  // the rest is no more than a step. A zoom made by hand thus fades during a drag instead of
  // jumping back.
  fov = std::abs(fov - defaultFov) > step ? fov + (fov < defaultFov ? step : -step) : defaultFov;
  camera->fieldOfView = std::clamp(fov, minFov, maxFov);
  LogDebug("fieldView = {0}", camera->fieldOfView);
  camera->GetNode().SetPosition({defaultPos.x, defaultPos.y, nowMidZ + defaultPos.z});
  camera->GetNode().SetEulerAngles(defaultRot);
}

// Two thresholds keep the camera calm: the target moves only when the middle has shifted by more
// than 5, and the camera stops within 1 of it. In between it covers 10 units per second, so a
// frame of 0.1 seconds moves it by at most 1.
void WarSceneLogic::CheckMidPoint(float seconds) {
  if (!IsCanRotateCamera) return;
  const float mid = GetMidZ();
  if (std::abs(mid - TargetMidZ) > MinCameraOffset) TargetMidZ = mid;
  if (std::abs(TargetMidZ - nowMidZ) <= 1) return;
  const float step = CAMERA_SPEED * seconds;
  nowMidZ += std::clamp(TargetMidZ - nowMidZ, -step, step);
  if (const auto camera = engine::Camera::Main()) {
    engine::Node& node = camera->GetNode();
    const Vector3 at = node.Position();
    node.SetPosition({at.x, at.y, nowMidZ + defaultPos.z});
  }
}

// Takes the point halfway between the outermost positions, not an average: squads at z 10, 12 and
// 30 give 20. Squads that are all dead do not count, and a hero widens the span by 5 on both
// sides.
float WarSceneLogic::GetMidZ() const {
  float lo = 0, hi = 0;
  bool seen = false, viewerSeen = false, opponentSeen = false;
  const auto take = [&](float z) {
    lo = seen ? std::min(lo, z) : z;
    hi = seen ? std::max(hi, z) : z;
    seen = true;
  };
  for (const auto& squad : selfSet_) {
    if (squad && !squad->AllDie()) {
      take(squad->Position().z);
      viewerSeen = true;
    }
  }
  if (selfHero) {
    take(selfHero->Position().z - heroCameraDistance);
    take(selfHero->Position().z + heroCameraDistance);
    viewerSeen = true;
  }
  for (const auto& squad : enemySet_) {
    if (squad && !squad->AllDie()) {
      take(squad->Position().z);
      opponentSeen = true;
    }
  }
  if (enemyHero) {
    take(enemyHero->Position().z - heroCameraDistance);
    take(enemyHero->Position().z + heroCameraDistance);
  }
  float mid = seen ? (hi + lo) / 2 : 0;
  // With one side gone the middle shifts 20 towards that side's end. With both gone the two shifts
  // cancel and the result is 0.
  if (!viewerSeen) mid += 20;
  if (!enemyHero && !opponentSeen) mid -= 20;
  return mid;
}

// The viewer's side stands at the higher z, so its front line is the smallest z among its living
// squads; for the enemy it is the largest. Both methods give 0 when no squad is left.
float WarSceneLogic::GetSelfSoldierZ() const {
  float z = 0;
  bool found = false;
  for (const auto& squad : selfSet_) {
    if (!squad || squad->AllDie()) continue;
    z = found ? std::min(z, squad->Position().z) : squad->Position().z;
    found = true;
  }
  return z;
}

float WarSceneLogic::GetEnemySoldierZ() const {
  float z = 0;
  bool found = false;
  for (const auto& squad : enemySet_) {
    if (!squad || squad->AllDie()) continue;
    z = found ? std::max(z, squad->Position().z) : squad->Position().z;
    found = true;
  }
  return z;
}

// Finds the z where the viewer's hero should stand: behind its own front, and clear of the enemy's
// front, the enemy hero and a standing wall. With fronts at 20 and 15 the larger of 20 and 15 + 10
// is 25, and the final 10 makes it 35.
float WarSceneLogic::GetSelfZ() const {
  const bool viewer =
      std::ranges::any_of(selfSet_, [](const auto& s) { return s && !s->AllDie(); });
  const bool opponent =
      std::ranges::any_of(enemySet_, [](const auto& s) { return s && !s->AllDie(); });
  float c = viewer ? GetSelfSoldierZ() : GetEnemySoldierZ() + HeroDistance;
  if (opponent) c = std::max(c, GetEnemySoldierZ() + heroOffsetZ);
  if (enemyHero) c = std::max(c, enemyHero->Position().z + heroOffsetZ);
  if (wallAction_ && !wallAction_->IsDie())
    c = std::max(c, wallAction_->Position().z + heroOffsetZ);
  return c + heroOffsetZ;
}

// The mirror image of GetSelfZ: it takes the smallest value and subtracts the offsets. The two
// must stay in step, or the heroes would keep unequal distances.
float WarSceneLogic::GetEnemyZ() const {
  const bool viewer =
      std::ranges::any_of(selfSet_, [](const auto& s) { return s && !s->AllDie(); });
  const bool opponent =
      std::ranges::any_of(enemySet_, [](const auto& s) { return s && !s->AllDie(); });
  float c = opponent ? GetEnemySoldierZ() : GetSelfSoldierZ() - HeroDistance;
  if (viewer) c = std::min(c, GetSelfSoldierZ() - heroOffsetZ);
  if (selfHero) c = std::min(c, selfHero->Position().z - heroOffsetZ);
  if (wallAction_ && !wallAction_->IsDie())
    c = std::min(c, wallAction_->Position().z - heroOffsetZ);
  return c - heroOffsetZ;
}

void WarSceneLogic::CheckHero(float seconds) {
  // target refers to a member, so the chosen spot lasts between frames. It changes only when the
  // goal has moved by more than 6, which stops a hero from pacing after each small shift of the
  // line.
  const auto walk = [&](const Ref<engine::Node>& hero, float goal, float& target, bool isEnemy) {
    if (!hero) return;
    if (std::abs(goal - target) > MinHeroOffset) target = goal;
    const Vector3 at = hero->Position();
    const bool running = std::abs(target - at.z) > 1;
    if (running) {
      const float step = HERO_SPEED * seconds;
      hero->SetPosition({at.x, at.y, at.z + std::clamp(target - at.z, -step, step)});
    }
    HeroRunState(running, isEnemy);
  };
  // The viewer's hero moves first, and GetEnemyZ then reads its new position when placing the
  // enemy's hero.
  walk(selfHero, GetSelfZ(), TargetSelfZ, false);
  walk(enemyHero, GetEnemyZ(), TargetEnemyZ, true);
}

}  // namespace torvane::war
