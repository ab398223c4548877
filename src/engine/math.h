// Vectors and rotations. Space is left-handed with y up: yaw 0 faces +z, yaw 90 faces +x, and a
// positive pitch looks down. Angles are degrees, as (pitch, yaw, roll), applied roll first and yaw
// last.
//
//   const Vector3 ahead = position + Rotation::Euler({30, 90, 0}).Apply(kForward) * 10.f;
//
// Plain values: any thread.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/color.h"
#include "engine/rect.h"

namespace torvane::engine {

using Vector3 = glm::vec3;
using Vector4 = glm::vec4;

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kRadiansPerDegree = kPi / 180;

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

// A unit quaternion. In `a * b`, b is applied first.
struct Rotation {
  float x = 0, y = 0, z = 0, w = 1;

  static Rotation Euler(Vector3 degrees);
  // Faces along `forward`; no rotation if that is zero.
  static Rotation Look(Vector3 forward, Vector3 up = kUp);

  // Each angle from 0 up to 360.
  Vector3 EulerAngles() const;
  Vector3 Apply(Vector3 vector) const;
  Rotation Inverse() const { return {-x, -y, -z, w}; }
  Rotation operator*(const Rotation& first) const;
};

// Takes a point p to xAxis * p.x + yAxis * p.y + zAxis * p.z + origin. In `a * b`, b is applied
// first.
struct Matrix {
  Vector3 xAxis = kRight, yAxis = kUp, zAxis = kForward, origin{0};

  // Scales, then rotates, then moves.
  static Matrix Compose(Vector3 position, Rotation rotation = {}, Vector3 scale = Vector3(1));

  Vector3 Apply(Vector3 point) const;
  Vector3 ApplyToDirection(Vector3 direction) const;
  // A matrix that flattens space has no inverse; it gives one that takes all to zero.
  Matrix Inverse() const;
  // Negative for a matrix that mirrors.
  float Determinant() const;
  float LargestScale() const;
  Matrix operator*(const Matrix& first) const;
};

struct Ray {
  Vector3 origin;
  Vector3 direction;  // of length 1

  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
  // Where the ray meets the level plane at that height, if it does.
  std::optional<Vector3> HitGround(float height = 0) const;
};

struct Box {
  Vector3 center{0};
  Vector3 size{0};

  static Box Between(Vector3 low, Vector3 high) { return {(low + high) / 2.f, high - low}; }
  Vector3 Min() const { return center - size / 2.f; }
  Vector3 Max() const { return center + size / 2.f; }
  Box Union(const Box& other) const;
  // The smallest upright box around the transformed one.
  Box Transformed(const Matrix& matrix) const;
};

// Zero stays zero.
Vector3 Normalized(Vector3 vector);
// `t` is clamped to 0..1.
Vector3 Lerp(Vector3 from, Vector3 to, float t);

}  // namespace torvane::engine

namespace torvane {
using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;
}  // namespace torvane
