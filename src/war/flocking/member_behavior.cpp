/*
 * Moves one group member per frame by a velocity that its steering changes. Update has Read gather
 * the member's and the others' positions and headings into a Flock, then passes that to Flocking
 * or Flocking1 according to the group's type. The rules work from the Flock alone and touch no
 * node, and what they return is added to velocity before the node moves.
 */
#include "war/flocking/member_behavior.h"

#include "engine/loop.h"

namespace torvane::war::flocking {
namespace {

Vector3 Unit(Vector3 v) {
  const float length = glm::length(v);
  // Only an exact zero is held back, so unlike Normalise this still gives a direction for very
  // short vectors.
  return length > 0 ? v / length : Vector3(0);
}

}  // namespace

Vector3 MemberBehavior::Seek(const Flock& flock, Vector3 point) {
  // Added in full this gives maxSpeed towards the point; at the point itself it cancels the
  // velocity.
  return Unit(point - flock.position) * flock.maxSpeed - flock.velocity;
}

// Every other member pushes, the nearer the harder; there is no radius beyond which one stops.
Vector3 MemberBehavior::Separation(const Flock& flock) {
  Vector3 away{0};
  for (const Vector3 other : flock.others) {
    const Vector3 from = flock.position - other;
    const float squared = glm::dot(from, from);
    // Dividing by the squared distance leaves a push of one over the distance: 0.5 at 2 units, 2
    // at half a unit. A member on the same spot is skipped, as it would divide by zero.
    if (squared > 0) away += from / squared;
  }
  return away * flock.maxSpeed - flock.velocity;
}

Vector3 MemberBehavior::Cohesion(const Flock& flock) {
  if (flock.memberCount < 2) return Vector3(0);
  Vector3 sum{0};
  for (const Vector3 other : flock.others) sum += other;
  // The member itself is in memberCount but not in others, hence the minus one; the check above
  // keeps it from being zero.
  return Seek(flock, sum / static_cast<float>(flock.memberCount - 1));
}

Vector3 MemberBehavior::Alignment(const Flock& flock) {
  Vector3 sum{0};
  for (const Vector3 forward : flock.othersForward) sum += forward;
  if (flock.memberCount < 2) return sum;
  return sum / static_cast<float>(flock.memberCount - 1) - flock.forward;
}

Vector3 MemberBehavior::Flocking1(const Flock& flock, Rates rates, Vector3 goal) {
  return Seek(flock, goal) * rates.seek + Separation(flock) * rates.separate +
         Cohesion(flock) * rates.cohesion + Alignment(flock) * rates.alignment;
}

Vector3 MemberBehavior::Flocking(const Flock& flock, Vector3 goal) {
  // The order sets the odds, since a later rule is reached only when the earlier draws fail. With
  // even draws from 0 to 1 and rates of 0.5, Seek gets 1/2, Separation 1/4, Alignment 1/8,
  // Cohesion 1/16 and no steering 1/16.
  if (random_.Value() < group->SeekRate) return Seek(flock, goal);
  if (random_.Value() < group->SeparateRate) return Separation(flock);
  if (random_.Value() < group->AlignmentRate) return Alignment(flock);
  if (random_.Value() < group->CohensionRate) return Cohesion(flock);
  return Vector3(0);
}

MemberBehavior::Flock MemberBehavior::Read() const {
  Flock flock{.position = GetNode().Position(),
              .forward = GetNode().Forward(),
              .velocity = velocity,
              .maxSpeed = maxSpeed,
              .memberCount = group ? group->members.size() : 0};
  if (!group) return flock;
  for (const Ref<engine::Node>& member : group->members) {
    // Leaving out the own node keeps the member from steering by itself.
    if (!member || member.get() == &GetNode()) continue;
    flock.others.push_back(member->Position());
    flock.othersForward.push_back(member->Forward());
  }
  return flock;
}

void MemberBehavior::Update() {
  if (group && target) {
    const Flock flock = Read();
    const Vector3 goal = target->Position();
    // Another type adds no steering, and the member keeps its velocity.
    if (group->type == "f") {
      velocity += Flocking(flock, goal);
    } else if (group->type == "f1") {
      velocity += Flocking1(flock,
                            {.seek = group->SeekRate,
                             .separate = group->SeparateRate,
                             .cohesion = group->CohensionRate,
                             .alignment = group->AlignmentRate},
                            goal);
    }
  }
  if (glm::dot(velocity, velocity) > 0.000001f && target) GetNode().LookAt(target->Position());
  GetNode().SetPosition(GetNode().Position() + velocity * engine::Time::DeltaTime());
}

}  // namespace torvane::war::flocking
