/*
 * Turns convex polygons into the vertex and index lists of a Mesh. AddFace gives every corner the
 * face's own normal and sorts the triangles into three index lists, which Build joins into one.
 * Build leaves the builder as it was, so more faces can follow.
 */
#include "engine/draw/mesh.h"

#include <algorithm>

namespace torvane::engine {

// Sums cross products over a fan from the first corner. Fewer than three corners leave the sum at
// zero, which AddFace takes as a face to skip.
Vector3 NormalOf(std::span<const MeshBuilder::Corner> corners) {
  Vector3 sum{0};
  for (size_t i = 2; i < corners.size(); ++i) {
    const Vector3 hub = corners[0].position;
    sum += glm::cross(corners[i - 1].position - hub, corners[i].position - hub);
  }
  const float length = glm::length(sum);
  return length > 0 ? sum / length : sum;
}

void MeshBuilder::AddFace(std::span<const Corner> corners, Finish finish) {
  const Vector3 normal = NormalOf(corners);
  if (normal == Vector3(0)) return;
  const auto toByte = [](float value) { return static_cast<int8_t>(value * INT8_MAX); };
  const auto first = static_cast<uint32_t>(vertices_.size());
  bool isSolid = !finish.painted;
  for (const Corner& corner : corners) {
    Pixel color = Pixel::From(corner.color);
    // With premultiplied blending, zero alpha adds the colour and keeps all that is behind it. It
    // also makes the face see-through, so it casts no shadow.
    if (finish.additive) color.a = 0;
    isSolid = isSolid && color.a == UINT8_MAX;
    vertices_.push_back({corner.position,
                         {toByte(normal.x), toByte(normal.y), toByte(normal.z)},
                         toByte(finish.glows),
                         color});
  }
  auto& indices = !isSolid ? seeThrough_ : finish.castsShadow ? casters_ : solid_;
  // A quad whose first vertex is 8 becomes 8, 9, 10 and 8, 10, 11.
  for (uint32_t i = first + 2; i < vertices_.size(); ++i) {
    indices.insert(indices.end(), {first, i - 1, i});
    if (finish.painted) indices.insert(indices.end(), {first, i, i - 1});
  }
}

std::shared_ptr<const Mesh> MeshBuilder::Build() const {
  if (vertices_.empty()) return nullptr;
  // With 6 caster, 3 solid and 12 see-through indices, casterEnd is 6 and solidEnd is 9.
  Mesh mesh{vertices_, casters_};
  mesh.casterEnd = static_cast<int>(mesh.indices.size());
  mesh.indices.insert(mesh.indices.end(), solid_.begin(), solid_.end());
  mesh.solidEnd = static_cast<int>(mesh.indices.size());
  mesh.indices.insert(mesh.indices.end(), seeThrough_.begin(), seeThrough_.end());

  Vector3 low = vertices_[0].position, high = low;
  for (const Mesh::Vertex& vertex : vertices_) {
    const Vector3& p = vertex.position;
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  mesh.bounds = Box::Between(low, high);
  mesh.radius = glm::length(mesh.bounds.size) / 2;
  return std::make_shared<const Mesh>(std::move(mesh));
}

}  // namespace torvane::engine
