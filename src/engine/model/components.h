// The elements of a model that become components. Internal to the engine.
#pragma once

#include "engine/model/builder.h"

namespace torvane::engine {

struct ComponentKind {
  std::string_view tag, attributes;
  NodeTemplate::AddComponent (*read)(const XmlElement& element, const Scope& scope, Color color);
};

// For <particles>, <line>, <decal> and <camera>; null for any other tag.
const ComponentKind* FindComponentKind(std::string_view tag);
// From the attributes spin, sway, bob and pulse; empty if the element has none of them.
NodeTemplate::AddComponent ReadMotion(const XmlElement& element, const Scope& scope);
// From <animate>.
NodeTemplate::AddComponent ReadAnimation(const XmlElement& element, const Scope& scope);

}  // namespace torvane::engine
