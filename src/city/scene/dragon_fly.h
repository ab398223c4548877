#pragma once

#include "engine/node.h"

namespace torvane::city {

// Flies its dragon straight to a point, and removes it there.
class DragonFly : public engine::Behaviour {
 public:
  void JustUseFly(Vector3 endPosition);

 private:
  void Update() override;

  Vector3 flyAwayPosition_{0};
};

}  // namespace torvane::city
