// One member of a flock whose settings a GroupBehavior holds: each frame it steers by the group's
// mode and rates towards its target, faces the target while it moves, and moves; without a group
// or a target it only goes on as it goes. A scene that places it sets its group
// and target; none of the game's scenes does yet.
//
//   auto& member = node.AddComponent<MemberBehavior>();
//   member.group = &groupNode.GetComponent<GroupBehavior>();
//   member.target = &goal;
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "base/random.h"
#include "engine/behaviour.h"
#include "engine/node.h"
#include "war/flocking/flocking.h"

namespace torvane::war::flocking {

class MemberBehavior : public engine::Behaviour {
 public:
  Ref<GroupBehavior> group;
  Ref<engine::Node> target;
  Vector3 velocity{0};
  float maxSpeed = 5;

  // What the steering reads of a member and of the others in its group.
  struct Flock {
    Vector3 position{0}, forward{0, 0, 1}, velocity{0};
    float maxSpeed = 5;
    std::vector<Vector3> others, othersForward;
    // Of the group, the member itself included.
    size_t memberCount = 0;
  };
  static Vector3 Seek(const Flock& flock, Vector3 point);
  static Vector3 Separation(const Flock& flock);
  static Vector3 Cohesion(const Flock& flock);
  static Vector3 Alignment(const Flock& flock);
  struct Rates {
    float seek = 0, separate = 0, cohesion = 0, alignment = 0;
  };
  // The four weighted by the group's rates and summed: the mode "f1".
  static Vector3 Flocking1(const Flock& flock, Rates rates, Vector3 goal);

 private:
  void Update() override;
  Flock Read() const;
  // One of the four, by fresh draws against the group's rates in turn: the mode "f".
  Vector3 Flocking(const Flock& flock, Vector3 goal);

  Random random_;
};

}  // namespace torvane::war::flocking
