/*
 * Finds where rectangles meet and what encloses them, and turns, inverts, chains and bounds
 * transforms of the plane, each result being a new value.
 */
#include "engine/rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace torvane::engine {

Rect Rect::Intersection(const Rect& other) const {
  const float left = std::max(x, other.x);
  const float top = std::max(y, other.y);
  // Clamped at zero: x from 0 to 10 against 20 to 30 gives left 20 and width max(0, 10 - 20) = 0,
  // which `Overlaps` takes as apart.
  return {left, top, std::max(0.f, std::min(Right(), other.Right()) - left),
          std::max(0.f, std::min(Bottom(), other.Bottom()) - top)};
}

Rect Rect::Union(const Rect& other) const {
  // An empty rectangle still counts by its position: {0, 0, 0, 0} with {10, 10, 5, 5} gives {0, 0,
  // 15, 15}.
  const float left = std::min(x, other.x);
  const float top = std::min(y, other.y);
  return {left, top, std::max(Right(), other.Right()) - left,
          std::max(Bottom(), other.Bottom()) - top};
}

Affine Affine::Rotation(float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180;
  const float sine = std::sin(radians);
  const float cosine = std::cos(radians);
  return {{cosine, sine}, {-sine, cosine}, {0, 0}};
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vector2 center = Apply(rect.Center());
  // The sides' reaches add up whatever their signs: 100 by 30 turned by 90 degrees becomes 30 by
  // 100.
  const float width = std::abs(xAxis.x * rect.width) + std::abs(yAxis.x * rect.height);
  const float height = std::abs(xAxis.y * rect.width) + std::abs(yAxis.y * rect.height);
  return {center.x - width / 2, center.y - height / 2, width, height};
}

Affine Affine::Inverse() const {
  const float determinant = xAxis.x * yAxis.y - xAxis.y * yAxis.x;
  if (determinant == 0) return Scaling({0, 0});
  Affine inverse{{yAxis.y / determinant, -xAxis.y / determinant},
                 {-yAxis.x / determinant, xAxis.x / determinant},
                 {0, 0}};
  // The origin is still zero here, so `Apply` only turns and scales.
  inverse.origin = -inverse.Apply(origin);
  return inverse;
}

Affine Affine::operator*(const Affine& first) const {
  const auto turn = [this](Vector2 v) {
    return Vector2{xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
  };
  // Axes are directions and skip the shift; the origin is a point and takes it.
  return {turn(first.xAxis), turn(first.yAxis), Apply(first.origin)};
}

}  // namespace torvane::engine
