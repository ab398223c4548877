/*
 * Draws a widget's background from a vector drawing. Draw paints it once at a limited size, keeps
 * the texture in RasterCache, and stretches it over the box as a nine-slice, so resizing a large
 * box can reuse the same texture.
 */
#include "toolkit/paint/skin.h"

#include <cairo.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/registry.h"
#include "engine/draw/canvas.h"
#include "toolkit/paint/drawing.h"
#include "toolkit/paint/raster_cache.h"

namespace torvane::toolkit {
namespace {

// A larger skin is painted with a middle of this size, which is then stretched.
constexpr Vector2 kPaintedMiddle{64, 96};
constexpr float kLargestPainted = 2048;
constexpr float kPressedShade = 0.82f;

}  // namespace

std::optional<Surface> Skin::GetSurface(bool selected) const {
  if (!drawing_) return std::nullopt;
  return selected ? drawing_->selectedSurface : drawing_->surface;
}

void Skin::Draw(Canvas& canvas, const Rect& box, SkinState state, Color multiply) const {
  if (!drawing_ || box.IsEmpty()) return;
  const float overhang = drawing_->Overhang();
  if (!canvas.IsVisible(box.Expanded(overhang))) return;

  auto& cache = Inst<RasterCache>();
  const float scale = cache.ScaleFor(canvas);
  // Without a slice the border is so large that the minimum below picks the full box size.
  const Vector2 border = drawing_->slice.value_or(Vector2(kLargestPainted));
  const auto pixels = [&](int axis) {
    // With a border of 20, a box 400 wide is painted only 104 wide, 2 * 20 + 64, and its middle is
    // stretched.
    const float units = std::min(box.Size()[axis], 2 * border[axis] + kPaintedMiddle[axis]);
    return std::clamp(std::round(units * scale), 1.f, kLargestPainted);
  };
  const Vector2 painted{pixels(0), pixels(1)};
  const float margin = std::ceil(overhang * scale) + 1;
  const int width = static_cast<int>(painted.x + 2 * margin);
  const int height = static_cast<int>(painted.y + 2 * margin);

  // The scale is part of the key because different scales can round to the same pixel size.
  // Pressed is left out, since it only changes the colour multiplied in at drawing.
  const uint64_t variant =
      MixHash(MixHash(std::bit_cast<uint32_t>(scale) * 2ull, state.selected), state.mirrored);
  const engine::Texture texture = cache.Get({id_, width, height, variant}, [&] {
    const Easel easel(width, height);
    cairo_translate(easel, margin, margin);
    cairo_scale(easel, scale, scale);
    PaintDrawing(easel, *drawing_, {0, 0, painted.x / scale, painted.y / scale},
                 state.selected ? drawing_->selectedTint.value_or(tint_) : tint_, state.selected,
                 state.mirrored);
    return easel.ToBitmap();
  });

  const Canvas::Scope scope(canvas);
  if (state.mirrored) {
    // Maps x to 2 * centre - x, which flips the box onto itself.
    canvas.Translate({2 * box.Center().x, 0});
    canvas.Scale({-1, 1});
  }
  const Vector2 from = SnapToPixel(canvas, box.Position());
  const Vector2 size = SnapToPixel(canvas, from + box.Size()) - from;
  const Rect target = Rect{from.x, from.y, size.x, size.y}.Expanded(margin / scale);
  const auto edge = [&](int axis) {
    // Limiting the edge to half of painted - 1 leaves the middle at least one pixel to stretch:
    // 101 painted pixels give edges of at most 50.
    return margin + std::floor(std::min(border[axis] * scale, (painted[axis] - 1) / 2));
  };
  const Rect middle{edge(0), edge(1), width - 2 * edge(0), height - 2 * edge(1)};
  canvas.DrawNineSlice(texture, target, middle, scale,
                       state.pressed ? multiply.Shaded(kPressedShade) : multiply);
}

}  // namespace torvane::toolkit
