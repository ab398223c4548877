/*
 * Computes easing curves from one formula each, the ease-in form. Eased derives the other two
 * forms by turning that curve round, and settles the ends itself, so every curve starts at exactly
 * 0 and ends at exactly 1.
 */
#include <cmath>

#include "engine/tween.h"

namespace torvane::engine {
namespace {

// In the order of Ease, which lists In, Out and InOut for each.
enum class Curve { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
constexpr int kFormsPerCurve = 3;

// Four parabolas, each a quarter as high as the one before.
float BounceOut(float t) {
  // The pieces meet at height 1, where x is 1, 2 and 2.5, and the last ends there at 2.75. Between
  // them the curve dips to 0.75, 0.9375 and 0.984375.
  constexpr float kSpan = 2.75f;
  const float x = t * kSpan;
  if (x < 1) return x * x;
  if (x < 2) return (x - 1.5f) * (x - 1.5f) + 0.75f;
  if (x < 2.5f) return (x - 2.25f) * (x - 2.25f) + 0.9375f;
  return (x - 2.625f) * (x - 2.625f) + 0.984375f;
}

float EaseIn(Curve curve, float t) {
  constexpr float kOvershoot = 1.70158f;  // by a tenth
  constexpr float kElasticPeriod = 0.3f;
  switch (curve) {
    case Curve::Sine:
      return 1 - std::cos(t * kPi / 2);
    case Curve::Quad:
      return t * t;
    case Curve::Cubic:
      return t * t * t;
    case Curve::Quart:
      return t * t * t * t;
    case Curve::Quint:
      return t * t * t * t * t;
    case Curve::Expo:
      return std::exp2(10 * (t - 1));
    case Curve::Circ:
      return 1 - std::sqrt(1 - t * t);
    case Curve::Back:
      return t * t * ((kOvershoot + 1) * t - kOvershoot);
    case Curve::Elastic:
      return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / kElasticPeriod);
    case Curve::Bounce:
      return 1 - BounceOut(1 - t);
  }
  return t;
}

}  // namespace

float Eased(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  // Index 5 gives curve 1, Quad, and form 2, InOut. At t = 0.25 that is 0.5² / 2 = 0.125, and at
  // 0.75 it is 0.875. Both enums must keep their order for this.
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const auto curve = static_cast<Curve>(index / kFormsPerCurve);
  switch (index % kFormsPerCurve) {
    case 0:
      return EaseIn(curve, t);
    case 1:
      return 1 - EaseIn(curve, 1 - t);
    default:
      return t < 0.5f ? EaseIn(curve, 2 * t) / 2 : 1 - EaseIn(curve, 2 - 2 * t) / 2;
  }
}

}  // namespace torvane::engine
