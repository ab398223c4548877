/*
 * Moves bodies by force and gravity, and tells sphere triggers when they begin or cease to
 * overlap. Triggers list themselves in Awake(), and Check() tests them after each fixed step. The
 * pairs remembered in touching_ from one step to the next are what make each meeting and parting
 * count once.
 */
#include "engine/physics.h"

#include <algorithm>
#include <vector>

#include "base/registry.h"
#include "engine/loop.h"
#include "engine/loop_state.h"
#include "engine/node.h"

namespace torvane::engine {
namespace {

struct Gravity {
  Vector3 value{0, -9.81f, 0};
};

// The triggers and the pairs of them that overlap, checked after each fixed step.
class Triggers : public Object {
 public:
  Triggers() { Inst<Loop>().Internals().onFixedStep.Add(this, &Triggers::Check); }

  std::vector<Ref<SphereTrigger>> all;

 private:
  struct Pair {
    Ref<SphereTrigger> a, b;
  };

  void Check() {
    std::erase(all, Ref<SphereTrigger>());
    std::vector<Pair> met;
    std::vector<Pair> parted;
    for (Pair& pair : touching_) {
      const bool still = pair.a && pair.b && pair.a->IsRunning() && pair.b->IsRunning() &&
                         pair.a->Overlaps(*pair.b);
      if (!still) parted.push_back(pair);
    }
    std::erase_if(touching_, [&](const Pair& pair) {
      return std::ranges::any_of(parted,
                                 [&](const Pair& p) { return p.a == pair.a && p.b == pair.b; });
    });
    for (size_t i = 0; i < all.size(); ++i) {
      SphereTrigger* a = all[i].get();
      if (!a || !a->IsRunning()) continue;
      // Starting after i tests each pair once and no trigger against itself.
      for (size_t j = i + 1; j < all.size(); ++j) {
        SphereTrigger* b = all[j].get();
        if (!b || !b->IsRunning() || !a->Overlaps(*b) || IsTouching(*a, *b)) continue;
        touching_.push_back({a, b});
        met.push_back({a, b});
      }
    }
    // Handlers may move, switch off or dispose either side, so each is called through a Ref.
    for (const Pair& pair : parted) {
      // A trigger that was switched off still causes onExit on both sides; one that was disposed
      // leaves an empty Ref, and neither side is told.
      if (pair.a && pair.b) Guarded([&] { pair.a->onExit.Emit(*pair.b); });
      if (pair.a && pair.b) Guarded([&] { pair.b->onExit.Emit(*pair.a); });
    }
    for (const Pair& pair : met) {
      if (pair.a && pair.b) Guarded([&] { pair.a->onEnter.Emit(*pair.b); });
      if (pair.a && pair.b) Guarded([&] { pair.b->onEnter.Emit(*pair.a); });
    }
  }

  bool IsTouching(const SphereTrigger& a, const SphereTrigger& b) const {
    return std::ranges::any_of(touching_, [&](const Pair& pair) {
      return (pair.a.get() == &a && pair.b.get() == &b) ||
             (pair.a.get() == &b && pair.b.get() == &a);
    });
  }

  std::vector<Pair> touching_;
};

}  // namespace

namespace Physics {
Vector3 Gravity() { return Inst<engine::Gravity>().value; }
void SetGravity(Vector3 gravity) { Inst<engine::Gravity>().value = gravity; }
}  // namespace Physics

void Body::AddForce(Vector3 force) {
  // Forces given before the next step add up.
  if (!frozen) force_ += force;
}

void Body::Stop() {
  velocity = Vector3(0);
  force_ = Vector3(0);
}

void Body::FixedUpdate() {
  // Velocity and any force already waiting are kept, and act again once the body is released.
  if (frozen) return;
  const float step = Time::DeltaTime();
  const Vector3 pull = useGravity ? Physics::Gravity() : Vector3(0);
  // A force of 600 on mass 2 over a step of 0.02 adds 6 to the velocity. The lower bound keeps a
  // zero mass from dividing by zero, and gravity stands outside the division, so mass does not
  // change the fall.
  velocity += (force_ / std::max(mass, 1e-6f) + pull) * step;
  force_ = Vector3(0);
  Node& node = GetNode();
  // Uses the velocity just updated, so a force moves the body within the same step.
  node.SetPosition(node.Position() + velocity * step);
  if (facesVelocity && glm::length(velocity) > 0) node.LookAt(node.Position() + velocity);
}

Vector3 SphereTrigger::WorldCenter() const { return GetNode().TransformPoint(center); }
// Under uneven scaling the largest one counts, so the shape stays a sphere.
float SphereTrigger::WorldRadius() const { return radius * GetNode().WorldMatrix().LargestScale(); }

bool SphereTrigger::Overlaps(const SphereTrigger& other) const {
  const float reach = WorldRadius() + other.WorldRadius();
  const Vector3 apart = WorldCenter() - other.WorldCenter();
  // Compares squares, which avoids a square root. Spheres that just touch count as overlapping.
  return glm::dot(apart, apart) <= reach * reach;
}

void SphereTrigger::Awake() { Inst<Triggers>().all.push_back(this); }

}  // namespace torvane::engine
