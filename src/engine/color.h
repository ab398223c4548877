// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
//
//   constexpr Color kGold = Color::Rgb(0xe8b84a);
//   const Color faded = Color::Parse("#e8b84a").value().WithAlpha(0.5f);
//
// A plain value: any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace torvane::engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  }
  static constexpr Color Rgb(uint32_t rgb, float alpha = 1) {
    return Bytes(rgb >> 16 & 0xff, rgb >> 8 & 0xff, rgb & 0xff).WithAlpha(alpha);
  }
  // Reads "#rgb", "#rrggbb" or "#rrggbbaa".
  static std::optional<Color> Parse(std::string_view text);

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Darker below 1, brighter above; the alpha stays.
  constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }

  friend constexpr bool operator==(Color, Color) = default;
  friend constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
};

constexpr Color Mix(Color from, Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// A colour as bitmaps and vertices store it: bytes, premultiplied by the alpha.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static Pixel From(Color color);
  friend constexpr bool operator==(Pixel, Pixel) = default;
};

}  // namespace torvane::engine
