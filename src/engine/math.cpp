/*
 * Converts rotations between angles, quaternions and matrix axes, and applies them to points, rays
 * and boxes. Angles become a quaternion through products of half-angle turns. The way back reads
 * them off the three turned axes in AnglesOf, which Look also uses after building axes from a
 * direction. A quaternion becomes axes in Matrix::Compose alone, so turning a vector goes through
 * it too.
 */
#include "engine/math.h"

#include <algorithm>
#include <cmath>

namespace torvane::engine {
namespace {

constexpr float kTiny = 1e-6f;

float WrappedDegrees(float radians) {
  constexpr float kRoundingNoise = 1e-3f;  // or else -0.0001 would read as 359.9999
  // atan2 gives -180 to 180, so -90 becomes 270, while -0.0001 becomes 0.
  const float degrees = radians / kRadiansPerDegree;
  return degrees < -kRoundingNoise ? degrees + 360 : std::max(degrees, 0.f);
}

// The Euler angles, in radians, of the rotation that has these axes.
Vector3 AnglesOf(Vector3 right, Vector3 up, Vector3 forward) {
  // Never negative, which keeps the pitch between -90 and 90.
  const float level = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, level);
  // Looking straight up or down, yaw and roll are one and the same.
  if (level < 1e-4f) return {pitch, std::atan2(-right.z, right.x), 0};
  // right.y and up.y both carry the cosine of the pitch as a factor, which cancels out and leaves
  // the roll.
  return {pitch, std::atan2(forward.x, forward.z), std::atan2(right.y, up.y)};
}

}  // namespace

Rotation Rotation::Euler(Vector3 degrees) {
  // A quaternion holds sines and cosines of half the angle: yaw 90 gives y = w = 0.7071.
  const Vector3 half = degrees * (kRadiansPerDegree / 2);
  const Rotation pitch{std::sin(half.x), 0, 0, std::cos(half.x)};
  const Rotation yaw{0, std::sin(half.y), 0, std::cos(half.y)};
  const Rotation roll{0, 0, std::sin(half.z), std::cos(half.z)};
  return yaw * pitch * roll;
}

Rotation Rotation::Look(Vector3 forward, Vector3 up) {
  forward = Normalized(forward);
  if (forward == Vector3(0)) return {};
  Vector3 right = Normalized(glm::cross(up, forward));
  // `up` runs along `forward` or is zero, so it settles no sideways direction.
  if (right == Vector3(0)) right = kRight;
  return Euler(AnglesOf(right, glm::cross(forward, right), forward) / kRadiansPerDegree);
}

Vector3 Rotation::EulerAngles() const {
  const Vector3 angles = AnglesOf(Apply(kRight), Apply(kUp), Apply(kForward));
  return {WrappedDegrees(angles.x), WrappedDegrees(angles.y), WrappedDegrees(angles.z)};
}

Vector3 Rotation::Apply(Vector3 vector) const {
  return Matrix::Compose(Vector3(0), *this).ApplyToDirection(vector);
}

Rotation Rotation::operator*(const Rotation& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
          w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

Matrix Matrix::Compose(Vector3 position, Rotation rotation, Vector3 scale) {
  const auto [x, y, z, w] = rotation;
  // Dividing by the length keeps a rotation that was turned a million times from scaling.
  const float s = 2 / (x * x + y * y + z * z + w * w);
  // Each inner group is one turned axis times its own scale, which makes the scale act before the
  // turn.
  return {{(1 - s * (y * y + z * z)) * scale.x, s * (x * y + w * z) * scale.x,
           s * (x * z - w * y) * scale.x},
          {s * (x * y - w * z) * scale.y, (1 - s * (x * x + z * z)) * scale.y,
           s * (y * z + w * x) * scale.y},
          {s * (x * z + w * y) * scale.z, s * (y * z - w * x) * scale.z,
           (1 - s * (x * x + y * y)) * scale.z},
          position};
}

Vector3 Matrix::Apply(Vector3 point) const {
  const Vector3 turned = ApplyToDirection(point);
  return {turned.x + origin.x, turned.y + origin.y, turned.z + origin.z};
}

Vector3 Matrix::ApplyToDirection(Vector3 v) const {
  return {xAxis.x * v.x + yAxis.x * v.y + zAxis.x * v.z,
          xAxis.y * v.x + yAxis.y * v.y + zAxis.y * v.z,
          xAxis.z * v.x + yAxis.z * v.y + zAxis.z * v.z};
}

Matrix Matrix::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return Compose(Vector3(0), {}, Vector3(0));
  // These are the rows of the inverse; the matrix stores columns, hence the regrouping by
  // component below.
  const Vector3 a = glm::cross(yAxis, zAxis) / determinant;
  const Vector3 b = glm::cross(zAxis, xAxis) / determinant;
  const Vector3 c = glm::cross(xAxis, yAxis) / determinant;
  Matrix inverse{{a.x, b.x, c.x}, {a.y, b.y, c.y}, {a.z, b.z, c.z}};
  // Needs the inverse axes in place. With scale 2 and origin 10, the inverse has scale 0.5 and
  // origin -5.
  inverse.origin = -inverse.ApplyToDirection(origin);
  return inverse;
}

float Matrix::Determinant() const { return glm::dot(xAxis, glm::cross(yAxis, zAxis)); }

float Matrix::LargestScale() const {
  return std::sqrt(
      std::max({glm::dot(xAxis, xAxis), glm::dot(yAxis, yAxis), glm::dot(zAxis, zAxis)}));
}

Matrix Matrix::operator*(const Matrix& first) const {
  // Axes are directions and must not pick up this matrix's origin; the other's origin is a point
  // and must.
  return {ApplyToDirection(first.xAxis), ApplyToDirection(first.yAxis),
          ApplyToDirection(first.zAxis), Apply(first.origin)};
}

std::optional<Vector3> Ray::HitGround(float height) const {
  if (std::abs(direction.y) < kTiny) return std::nullopt;
  // From height 10 with direction.y -0.5, the ground at 0 is 20 away. A negative distance means
  // that the plane lies behind the ray.
  const float distance = (height - origin.y) / direction.y;
  if (distance < 0) return std::nullopt;
  return GetPoint(distance);
}

Box Box::Union(const Box& other) const {
  return Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Box Box::Transformed(const Matrix& matrix) const {
  // Absolute values add up each edge's reach along every axis: a box 4 wide and 2 deep, turned 45
  // degrees about y, becomes 2.83 + 1.41 = 4.24 wide.
  return {matrix.Apply(center), glm::abs(matrix.xAxis * size.x) + glm::abs(matrix.yAxis * size.y) +
                                    glm::abs(matrix.zAxis * size.z)};
}

Vector3 Normalized(Vector3 vector) {
  const float length = glm::length(vector);
  return length > kTiny ? vector / length : Vector3(0);
}

Vector3 Lerp(Vector3 from, Vector3 to, float t) {
  return from + (to - from) * std::clamp(t, 0.f, 1.f);
}

}  // namespace torvane::engine
