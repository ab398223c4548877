// Facts about models, for tools and for code that fits a label or a camera to one. To make one, see
// Instantiate in engine/node.h.
//
//   const float top = BoundsOf(*building).value_or(Box()).Max().y;
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace torvane::engine {

// The names of all the models in assets/models/, sorted.
std::vector<std::string> ModelNames();
// The upright box, in the world, round the active meshes at and below a node.
std::optional<Box> BoundsOf(const Node& node);
int TriangleCount(const Node& node);

}  // namespace torvane::engine
