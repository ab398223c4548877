// Bodies that fly and spheres that meet, for the few things that need them: arrows and what they
// hit. Both work in fixed steps of kFixedDeltaTime, on scaled time.
//
//   Body& arrow = node.AddComponent<Body>();
//   arrow.AddForce({600, 690, 0});  // pushes for one step, then gravity alone
//   node.AddComponent<SphereTrigger>().radius = 0.3f;
//   dragon.AddComponent<SphereTrigger>().onEnter.Add(this, &Hunt::Hit);
//
// Threads: main thread only.
#pragma once

#include "base/callback.h"
#include "engine/behaviour.h"
#include "engine/math.h"

namespace torvane::engine {

namespace Physics {
// Units a second a second; down at 9.81 at first.
Vector3 Gravity();
void SetGravity(Vector3 gravity);
}  // namespace Physics

class Body : public Behaviour {
 public:
  float mass = 1;
  bool useGravity = true;
  // Turns the node's +z along its velocity after each step.
  bool facesVelocity = false;
  // Stands still while set, and gathers no force.
  bool frozen = false;
  // In world units a second.
  Vector3 velocity{0};

  // Acts for the next fixed step only: velocity grows by force / mass times the step.
  void AddForce(Vector3 force);
  // No velocity and no force waiting.
  void Stop();

 private:
  void FixedUpdate() override;

  Vector3 force_{0};
};

// A sphere round a point of its node, scaled as the node is. After each fixed step every pair of
// running triggers that has come to overlap tells both, once; they must part before they can meet
// again.
class SphereTrigger : public Behaviour {
 public:
  float radius = 0.5f;
  Vector3 center{0};
  Event<SphereTrigger&> onEnter, onExit;

  Vector3 WorldCenter() const;
  float WorldRadius() const;
  bool Overlaps(const SphereTrigger& other) const;

 private:
  void Awake() override;
};

}  // namespace torvane::engine
