/*
 * JustUseFly sets the goal, and Update then moves the node towards it at 50 units a second,
 * destroying the whole node once less than 5 units remain.
 */
#include "city/scene/dragon_fly.h"

#include "engine/animator.h"
#include "engine/loop.h"

namespace torvane::city {

void DragonFly::JustUseFly(Vector3 endPosition) {
  flyAwayPosition_ = endPosition;
  GetNode().LookAt(endPosition);
  if (const auto animator = GetNode().GetComponentInChildren<engine::Animator>()) {
    animator->SetTrigger("fly");
  }
}

void DragonFly::Update() {
  constexpr float kSpeed = 50, kNearEnough = 5;
  const Vector3 way = flyAwayPosition_ - GetNode().Position();
  const float distance = glm::length(way);
  if (distance < kNearEnough) return GetNode().Destroy();
  // Capped at the distance left, so a long frame ends on the goal rather than beyond it.
  const float step = std::min(kSpeed * engine::Time::DeltaTime(), distance);
  GetNode().SetPosition(GetNode().Position() + way * (step / distance));
}

}  // namespace torvane::city
