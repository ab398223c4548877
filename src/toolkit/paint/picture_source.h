// What a picture is made of. Internal to the toolkit; main thread only.
#pragma once

#include <optional>
#include <string>

#include "engine/draw/bitmap.h"
#include "toolkit/paint/ink.h"

namespace torvane::toolkit {

struct Drawing;

// A shape or an emoji, or nothing.
struct Symbol {
  explicit operator bool() const { return shape || !emoji.empty(); }

  const Drawing* shape = nullptr;
  std::string emoji;
  std::optional<Color> tint;
};

struct PictureSource {
  // The shape that decides the picture's proportions, if one does.
  const Drawing* Outermost() const { return base ? base.shape : glyph.shape; }
  engine::Bitmap Paint(int width, int height) const;

  uint64_t id = 0;
  engine::Texture file;  // when set, the rest is empty
  // Kept as long as the picture is shown: for its giver to count its users.
  std::shared_ptr<const void> holder;
  Symbol base, glyph, corner;
  std::string caption;
};

}  // namespace torvane::toolkit
