// Turns a <model> or <scene> into a template of nodes, merging all that neither moves nor has a
// name into one mesh. Internal to the engine.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/model/expression.h"
#include "engine/node.h"

namespace torvane::engine {

using Arguments = std::vector<std::pair<std::string, Value>>;

struct NodeTemplate {
  // `base` is the node at whose height shadows lie.
  using AddComponent = std::function<void(Node& node, Node& base)>;

  // Gives `node` this template's place, children and components.
  void Apply(Node& node, Node& base) const;

  std::string name, tag;
  std::optional<int> layer;
  bool isActive = true;
  bool isBase = false;
  Vector3 position{0}, scale{1};
  Rotation rotation;
  std::optional<Box> collider;
  std::vector<AddComponent> components;
  std::vector<NodeTemplate> children;
};

// Both throw AssetError.
NodeTemplate BuildModel(const XmlElement& model, const Arguments& arguments);
NodeTemplate BuildSceneNodes(const XmlElement& scene);

}  // namespace torvane::engine
