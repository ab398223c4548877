// A Cairo surface with its context, and the effects that Cairo lacks. Internal to the toolkit.
//
//   Easel easel(64, 64);
//   cairo_arc(easel, 32, 32, 20, 0, 2 * pi);
//   DropShadow(easel, {0, 2}, 4, Color::Black());
//   return easel.ToBitmap();
//
// Main thread only.
#pragma once

#include "engine/draw/bitmap.h"
#include "toolkit/paint/ink.h"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

namespace torvane::toolkit {

class Easel {
 public:
  enum class Kind { Color, Mask };

  Easel(int width, int height, Kind kind = Kind::Color);
  Easel(const Easel&) = delete;
  ~Easel();

  operator cairo_t*() const { return context_; }
  cairo_surface_t* Target() const;
  engine::Bitmap ToBitmap() const;
  // Of a mask: spreads each pixel over `radius` pixels.
  void Blur(float radius);

 private:
  cairo_t* context_;
};

// Restores Cairo's state when it ends.
class SavedState {
 public:
  explicit SavedState(cairo_t* context);
  SavedState(const SavedState&) = delete;
  ~SavedState();

 private:
  cairo_t* context_;
};

void SetSource(cairo_t* context, Color color);

// Both take the current path, and keep it. Lengths are in user units.
void DropShadow(cairo_t* context, Vector2 offset, float blur, Color color);
void InnerGlow(cairo_t* context, float blur, Color color);

}  // namespace torvane::toolkit
