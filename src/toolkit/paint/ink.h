// Colours that know what they stand on, so that one style reads well on slate and on parchment.
//
//   const Ink warning = Inst<Theme>().FindInk("warning").value();
//   const Color color = warning.On(Surface::Light);
//
// Plain values: any thread.
#pragma once

#include "engine/color.h"
#include "engine/rect.h"

namespace torvane::engine {
class Canvas;
}

namespace torvane::toolkit {

using engine::Canvas;
using engine::Color;
using engine::Rect;
using engine::Vector2;

enum class Surface { Dark, Light };

struct Ink {
  constexpr Ink() = default;
  constexpr Ink(Color both) : onDark(both), onLight(both) {}
  constexpr Ink(Color onDark, Color onLight) : onDark(onDark), onLight(onLight) {}

  constexpr Color On(Surface surface) const { return surface == Surface::Dark ? onDark : onLight; }
  bool operator==(const Ink&) const = default;

  Color onDark;
  Color onLight;
};

// `color`, made just light or dark enough to be read on `surface`. Tables and servers name text
// colours without knowing the background; the hue is what carries their meaning, and it stays.
Color Legible(Color color, Surface surface);

}  // namespace torvane::toolkit
