// The primitives that models are made of. Internal to the engine.
#pragma once

#include <string_view>
#include <vector>

#include "engine/draw/mesh.h"
#include "engine/model/expression.h"

namespace torvane::engine {

using Face = std::vector<MeshBuilder::Corner>;

struct Shape {
  std::vector<Face> faces;
  bool isLevel = false;  // lies on the ground, so it casts no shadow and stands up in a <flat>
};

// The attributes of this kind of shape, between blanks; empty if `tag` names no shape.
std::string_view ShapeAttributes(std::string_view tag);
Shape MakeShape(const XmlElement& element, const Scope& scope, Color color);

// "width height depth", "width height" for a square base, or one number for all three.
Vector3 ReadSize(const XmlElement& element, const Scope& scope);

}  // namespace torvane::engine
