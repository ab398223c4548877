// Arithmetic that is defined for every input, for values that a server or a table decides.
//
//   RoundToInt(2.5f)          2: halves go to the even neighbour
//   TruncToInt(1e30f)         INT_MAX: conversions saturate, and NaN gives 0
//   SafeDiv(count, perHour)   0 when perHour is 0
//   AddHeld(INT_MAX, 1)       INT_MAX: sums stop at the ends of their type
//
// Safe on any thread.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

namespace torvane {

// The nearest value that `To` can hold. A fraction is cut toward zero.
template <std::integral To, class From>
constexpr To Saturate(From value) {
  using Limits = std::numeric_limits<To>;
  if constexpr (std::floating_point<From>) {
    if (value != value) return 0;
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
  } else {
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
  }
  return static_cast<To>(value);
}

// a + b and a - b in a's type, held at its ends where the exact result lies beyond them: for
// counts that a server sends, which may be anything. b may be of any integral type.
template <std::integral T, std::integral U>
constexpr T AddHeld(T a, U b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <std::integral T, std::integral U>
constexpr T SubHeld(T a, U b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// Halves go to the even neighbour.
template <std::floating_point T>
T Round(T value) {
  return std::nearbyint(value);
}

// To `decimals` places, halves to the even neighbour.
inline double Round(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(value * scale) / scale;
}

inline int TruncToInt(double value) { return Saturate<int>(value); }
inline int RoundToInt(double value) { return Saturate<int>(std::nearbyint(value)); }
inline int FloorToInt(double value) { return Saturate<int>(std::floor(value)); }
inline int CeilToInt(double value) { return Saturate<int>(std::ceil(value)); }

inline int64_t TruncToLong(double value) { return Saturate<int64_t>(value); }
inline int64_t RoundToLong(double value) { return Saturate<int64_t>(std::nearbyint(value)); }
inline int64_t FloorToLong(double value) { return Saturate<int64_t>(std::floor(value)); }
inline int64_t CeilToLong(double value) { return Saturate<int64_t>(std::ceil(value)); }

// a / b in the type that `a / b` has, or `ifZero` when b is zero.
template <class A, class B, class Result = decltype(A() / B())>
constexpr Result SafeDiv(A a, B b, std::type_identity_t<Result> ifZero = 0) {
  if (b == 0) return ifZero;
  if constexpr (std::signed_integral<Result>) {
    using Limits = std::numeric_limits<Result>;
    if (std::cmp_equal(b, -1) && std::cmp_equal(a, Limits::min())) return Limits::max();
  }
  return static_cast<Result>(a) / static_cast<Result>(b);
}

// a % b, or 0 when b is zero.
template <std::integral A, std::integral B, class Result = decltype(A() % B())>
constexpr Result SafeMod(A a, B b) {
  if (b == 0 || std::cmp_equal(b, -1)) return 0;
  return static_cast<Result>(a) % static_cast<Result>(b);
}

// part / whole in single precision, or 0 when whole is zero.
template <class A, class B>
constexpr float Ratio(A part, B whole) {
  return SafeDiv(static_cast<float>(part), static_cast<float>(whole));
}

// Unlike std::clamp, defined when min exceeds max: min is checked first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> min, std::type_identity_t<T> max) {
  return value < min ? min : value > max ? max : value;
}

constexpr float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

// From `from` at t = 0 to `to` at t = 1, and no further.
constexpr float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

}  // namespace torvane
