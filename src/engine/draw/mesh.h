// Flat-shaded, vertex-coloured triangles. Models are built into these; game code needs them only
// for geometry that it computes, such as borders.
//
//   MeshBuilder builder;
//   builder.AddFace(corners, {.glows = true});
//   node.AddComponent<MeshVisual>(builder.Build());
//
// Any thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math.h"

namespace torvane::engine {

struct Mesh {
  struct Vertex {
    Vector3 position;
    int8_t normal[3];
    int8_t glow;
    Pixel color;
  };

  std::vector<Vertex> vertices;
  // First the triangles that cast shadows, then the other solid ones, then the see-through ones.
  std::vector<uint32_t> indices;
  int casterEnd = 0, solidEnd = 0;
  Box bounds;
  float radius = 0;  // round the centre of the bounds
};

class MeshBuilder {
 public:
  struct Corner {
    Vector3 position;
    Color color;
  };
  struct Finish {
    bool glows = false;  // takes no light
    bool castsShadow = false;
    bool additive = false;
    bool painted = false;  // seen from both sides, and over what was added before, as in 2D
  };

  // A convex polygon, clockwise as seen from its front.
  void AddFace(std::span<const Corner> corners, Finish finish);
  // Null when nothing was added.
  std::shared_ptr<const Mesh> Build() const;

 private:
  std::vector<Mesh::Vertex> vertices_;
  std::vector<uint32_t> casters_, solid_, seeThrough_;
};

// Of length 1, or zero for a face without area.
Vector3 NormalOf(std::span<const MeshBuilder::Corner> corners);

}  // namespace torvane::engine
