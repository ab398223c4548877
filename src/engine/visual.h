// A component that draws. Visuals get no Start and no updates, and cost nothing in a frame that is
// not drawn. The usual ones are in engine/visuals.h.
//
// Threads: main thread only.
#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace torvane::engine {

class DrawList;

// How a node is drawn, after all that its parents did to it.
struct Placement {
  Matrix matrix;
  Color tint;
  Vector2 textureOffset{0};
};

class Visual : public Behaviour {
 public:
  // Neither may alter the scene. `Pose` comes first, and what it does holds for the node and its
  // children: that is how parts sway and limbs swing without the game's own positions changing.
  virtual void Pose(const DrawList& /*list*/, Placement& /*placement*/) {}
  virtual void Draw(DrawList& /*list*/, const Placement& /*placement*/) {}
};

}  // namespace torvane::engine
