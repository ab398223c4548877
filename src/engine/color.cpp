/*
 * Reads colours from hex text and packs them into premultiplied bytes.
 */
#include "engine/color.h"

#include <charconv>

namespace torvane::engine {
namespace {

// Written so that a NaN comes out as 0.
float Saturate(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

// Rounds to the nearest, so 0.5 gives 128. The value must already lie from 0 to 1.
uint8_t ToByte(float value) { return static_cast<uint8_t>(value * 255 + 0.5f); }

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) return std::nullopt;
  text.remove_prefix(1);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Parsing stops at the first character that is no hex digit, so "#12g" is caught by the end
  // check.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  switch (text.size()) {
    case 3:
      // Doubles each digit: in "#f80", 8 becomes 0x88, and the result equals "#ff8800".
      return Bytes((value >> 8) * 0x11, (value >> 4 & 0xf) * 0x11, (value & 0xf) * 0x11);
    case 6:
      return Rgb(value);
    case 8:
      return Rgb(value >> 8, (value & 0xff) / 255.f);
    default:
      return std::nullopt;
  }
}

Pixel Pixel::From(Color color) {
  const float alpha = Saturate(color.a);
  return {ToByte(Saturate(color.r) * alpha), ToByte(Saturate(color.g) * alpha),
          ToByte(Saturate(color.b) * alpha), ToByte(alpha)};
}

}  // namespace torvane::engine
