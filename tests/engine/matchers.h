/*
 * Lets tests compare vectors within a distance of 0.01 and see the coordinates when a match fails.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/math.h"

namespace glm {
inline void PrintTo(const vec3& v, std::ostream* out) { *out << v.x << ' ' << v.y << ' ' << v.z; }
}  // namespace glm

namespace torvane::engine {

MATCHER_P3(IsAt, x, y, z, "") { return glm::distance(arg, Vector3(x, y, z)) < 0.01f; }

}  // namespace torvane::engine
