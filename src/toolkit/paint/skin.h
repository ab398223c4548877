// A background from the theme that fits any size: a panel, a card, a button's plate.
//
//   const Skin plate = Inst<Theme>().FindSkin("button:green");
//   plate.Draw(canvas, {0, 0, 200, 56}, {.pressed = true});
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>

#include "toolkit/paint/ink.h"

namespace torvane::toolkit {

struct Drawing;

// Greying is the canvas's business.
struct SkinState {
  bool pressed = false;
  bool selected = false;
  bool mirrored = false;
};

// Cheap to copy. A default one is null and draws nothing.
class Skin {
 public:
  Skin() = default;

  explicit operator bool() const { return drawing_ != nullptr; }
  // What a text on it stands on; nothing for a skin that lets the one behind it show through.
  std::optional<Surface> GetSurface(bool selected = false) const;
  // Shadows and ornaments may reach beyond `box`.
  void Draw(Canvas& canvas, const Rect& box, SkinState state = {},
            Color multiply = Color::White()) const;

 private:
  friend class Theme;

  const Drawing* drawing_ = nullptr;
  Color tint_;
  uint64_t id_ = 0;
};

}  // namespace torvane::toolkit
