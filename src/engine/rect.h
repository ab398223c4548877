// Rectangles and transforms of the plane.
//
//   const Affine place = Affine::Translation({40, 20}) * Affine::Rotation(90);
//   const Rect onScreen = place.Bounds({0, 0, 100, 30});
//
// Plain values: any thread.
#pragma once

#include <glm/vec2.hpp>

namespace torvane::engine {

using Vector2 = glm::vec2;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  Vector2 Position() const { return {x, y}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  bool IsEmpty() const { return !(width > 0 && height > 0); }
  // The right and bottom edges are outside.
  bool Contains(Vector2 p) const { return p.x >= x && p.x < Right() && p.y >= y && p.y < Bottom(); }
  bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
  Rect Expanded(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  Rect Intersection(const Rect& other) const;
  Rect Union(const Rect& other) const;

  friend bool operator==(const Rect&, const Rect&) = default;
};

// Takes a point p to xAxis * p.x + yAxis * p.y + origin. In `a * b`, b is applied first.
struct Affine {
  Vector2 xAxis{1, 0}, yAxis{0, 1}, origin{0, 0};

  static Affine Translation(Vector2 by) { return {{1, 0}, {0, 1}, by}; }
  static Affine Scaling(Vector2 by) { return {{by.x, 0}, {0, by.y}, {0, 0}}; }
  // Clockwise where y points down.
  static Affine Rotation(float degrees);

  Vector2 Apply(Vector2 p) const {
    return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
  }
  // The smallest upright rectangle around the transformed one.
  Rect Bounds(const Rect& rect) const;
  // A transform that flattens the plane has no inverse; it gives one that takes all to (0, 0).
  Affine Inverse() const;
  Affine operator*(const Affine& first) const;
};

}  // namespace torvane::engine
