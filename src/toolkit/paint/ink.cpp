/*
 * Shifts a colour's brightness just far enough to be read on a dark or light surface.
 */
#include "toolkit/paint/ink.h"

namespace torvane::toolkit {
namespace {

constexpr float kDarkestOnDark = 0.57f;
constexpr float kLightestOnLight = 0.44f;

float Brightness(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace

Color Legible(Color color, Surface surface) {
  const float brightness = Brightness(color);
  if (surface == Surface::Dark && brightness < kDarkestOnDark) {
    // The share of white that lifts the brightness exactly to the limit: black needs 0.57, a
    // brightness of 0.4 about 0.28.
    const float missing = (kDarkestOnDark - brightness) / (1 - brightness);
    return Mix(color, Color::White().WithAlpha(color.a), missing);
  }
  if (surface == Surface::Light && brightness > kLightestOnLight) {
    return color.Shaded(kLightestOnLight / brightness);
  }
  return color;
}

}  // namespace torvane::toolkit
