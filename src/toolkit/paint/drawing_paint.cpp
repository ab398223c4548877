/*
 * Paints the layers of a drawing with Cairo, in list order, so that later ones cover earlier ones.
 * PaintDrawing moves into a shape's own units where needed, picks the layers for the selection
 * state, and sends each mirror copy through Place and PaintLayer. PaintLayer either hands a used
 * drawing back to PaintDrawing or lays shadow, outline, fill, glow and stroke over one another.
 * The context's current path is shared state: Trace replaces it, and the painting steps read it.
 */
#include <cairo.h>

#include <algorithm>
#include <numbers>

#include "toolkit/paint/drawing.h"

namespace torvane::toolkit {
namespace {

using Layer = Drawing::Layer;

constexpr double kQuarterTurn = std::numbers::pi / 2;
constexpr float kShapeSide = 100;
// A wide picture stretches between these proportions, and is cropped beyond them.
constexpr float kNarrowest = 1.4f, kWidest = 4.2f;
// A wide picture keeps this height of itself in view when it is cropped: its horizon.
constexpr float kWideFocus = 0.62f;

// The anchor shares out the room left over: in a box 200 wide with insets of 10 and a width of 40,
// the room is 180 and a middle anchor gives x = 10 + 140 * 0.5 = 80.
Rect Place(const Layer& layer, const Rect& box) {
  const auto [top, right, bottom, left] = layer.inset;
  const Rect room{box.x + left, box.y + top, box.width - left - right, box.height - top - bottom};
  const Vector2 size{layer.width.value_or(room.width), layer.height.value_or(room.height)};
  const Vector2 at = room.Position() + (room.Size() - size) * layer.anchor;
  return {at.x, at.y, size.x, size.y};
}

// Goes clockwise from the top left; cairo_arc joins each arc to the one before with a straight
// line, which makes the sides. A radius of 12 becomes 10 for a contour 2 further in, so the two
// curves stay concentric.
void TraceBox(cairo_t* context, const Layer& layer, const Rect& box, float shrunkBy) {
  const float roundest = std::min(box.width, box.height) / 2;
  for (int corner = 0; corner < 4; ++corner) {
    const float radius = std::clamp(layer.radius[corner] - shrunkBy, 0.f, roundest);
    const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
    cairo_arc(context, right ? box.Right() - radius : box.x + radius,
              bottom ? box.Bottom() - radius : box.y + radius, radius, (corner + 2) * kQuarterTurn,
              (corner + 3) * kQuarterTurn);
  }
  cairo_close_path(context);
}

void TracePath(cairo_t* context, const Layer& layer) {
  for (const auto& [command, p] : layer.path) {
    if (command == 'M') cairo_move_to(context, p[0].x, p[0].y);
    if (command == 'L') cairo_line_to(context, p[0].x, p[0].y);
    if (command == 'C') cairo_curve_to(context, p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
    if (command == 'Z') cairo_close_path(context);
  }
}

// Boxes and ellipses shrink by `shrinkBy`, which keeps their stroke inside them.
void Trace(cairo_t* context, const Layer& layer, Rect box, float shrinkBy) {
  cairo_new_path(context);
  if (layer.kind != Layer::Kind::Path) box = box.Expanded(-shrinkBy);
  if (box.IsEmpty()) return;
  if (layer.kind == Layer::Kind::Box) return TraceBox(context, layer, box, shrinkBy);

  // Putting back the matrix leaves the path as it is, so a later stroke has an even width however
  // much the box stretched the outline.
  const SavedState saved(context);
  constexpr double kMiddle = kShapeSide / 2;
  cairo_translate(context, box.x, box.y);
  cairo_scale(context, box.width / kShapeSide, box.height / kShapeSide);
  if (layer.kind == Layer::Kind::Ellipse) {
    cairo_arc(context, kMiddle, kMiddle, kMiddle, 0, 4 * kQuarterTurn);
    return cairo_close_path(context);
  }
  for (int turn = 0; turn < layer.turns; ++turn) {
    TracePath(context, layer);
    cairo_translate(context, kMiddle, kMiddle);
    cairo_rotate(context, 4 * kQuarterTurn / layer.turns);
    cairo_translate(context, -kMiddle, -kMiddle);
  }
}

void SetGradient(cairo_t* context, const Drawing::Gradient& stops, Layer::Flow flow,
                 const Rect& box, Color tint) {
  if (stops.size() == 1) return SetSource(context, stops.front().shade.Of(tint));
  const bool across = flow == Layer::Flow::Right;
  cairo_pattern_t* pattern = flow == Layer::Flow::Radial
                                 ? cairo_pattern_create_radial(0.5, 0.5, 0, 0.5, 0.5, 0.5)
                                 : cairo_pattern_create_linear(0, 0, across, !across);
  // A pattern's matrix leads from user space to the pattern, hence the division: in a box at x =
  // 10 and 200 wide, x = 110 becomes 0.5. In an oblong box the radial gradient turns elliptical.
  cairo_matrix_t toUnitSquare;
  cairo_matrix_init_scale(&toUnitSquare, 1 / box.width, 1 / box.height);
  cairo_matrix_translate(&toUnitSquare, -box.x, -box.y);
  cairo_pattern_set_matrix(pattern, &toUnitSquare);
  for (const auto& [shade, at] : stops) {
    const Color color = shade.Of(tint);
    cairo_pattern_add_color_stop_rgba(pattern, at, color.r, color.g, color.b, color.a);
  }
  cairo_set_source(context, pattern);
  cairo_pattern_destroy(pattern);
}

void PaintLayer(cairo_t* context, const Layer& layer, const Rect& box, Color tint, bool selected,
                bool mirrored) {
  if (box.IsEmpty()) return;
  if (layer.used) {
    // Without a tint of its own, a used drawing takes its user's.
    const Color usedTint = layer.usedTint.value_or(Shade{}).Of(tint);
    if (!layer.used->isShape) {
      return PaintDrawing(context, *layer.used, box, usedTint, selected, mirrored);
    }
    // A shape turns over whole or not at all. A tick or a lock reads the same in either
    // direction: painted back to front here, it comes out the right way round when the whole
    // drawing is turned over.
    if (!mirrored || layer.used->mirrors) {
      return PaintDrawing(context, *layer.used, box, usedTint, selected);
    }
    const SavedState saved(context);
    cairo_translate(context, 2 * box.Center().x, 0);
    cairo_scale(context, -1, 1);
    return PaintDrawing(context, *layer.used, box, usedTint, selected);
  }
  Trace(context, layer, box, 0);
  if (layer.shadow) {
    DropShadow(context, {0, layer.shadowDrop}, layer.shadowBlur, layer.shadow->Of(tint));
  }
  // For a box with a stroke of 4 and an outline of 3, this line is 10 wide and centred 2 inside
  // the edge, so it reaches 3 beyond it. The fill then covers its inner part.
  Trace(context, layer, box, layer.strokeWidth / 2);
  if (layer.outline) {
    SetSource(context, layer.outline->Of(tint));
    cairo_set_line_width(context, layer.strokeWidth + 2 * layer.outlineWidth);
    cairo_stroke_preserve(context);
  }
  Trace(context, layer, box, 0);
  if (!layer.fill.empty()) {
    SetGradient(context, layer.fill, layer.flow, box, tint);
    cairo_fill_preserve(context);
  }
  if (layer.glow) InnerGlow(context, layer.glowBlur, layer.glow->Of(tint));
  if (!layer.stroke.empty()) {
    Trace(context, layer, box, layer.strokeWidth / 2);
    SetGradient(context, layer.stroke, Layer::Flow::Down, box, tint);
    cairo_set_line_width(context, layer.strokeWidth);
    cairo_stroke(context);
  }
  // SavedState does not put the path back, and a leftover one would join the rectangle that
  // EnterShape clips to.
  cairo_new_path(context);
}

// Moves into the shape's own units and returns its box in them.
Rect EnterShape(cairo_t* context, const Drawing& shape, const Rect& box) {
  // A covering picture in a box of 600 by 100 grows to 600 by 142.9 and starts 26.6 above the box,
  // the clip hiding the rest; its own box is then 420 by 100 units. A plain shape in 200 by 56
  // becomes a centred square of 56, which is 100 by 100 units.
  Vector2 size = box.Size();
  Vector2 anchor{0.5f, 0.5f};
  if (shape.covers) {
    cairo_rectangle(context, box.x, box.y, box.width, box.height);
    cairo_clip(context);
    size.y = std::max(size.y, size.x / kWidest);
    size.x = std::max(size.x, size.y * kNarrowest);
    anchor.y = kWideFocus;
  } else if (!shape.stretches) {
    size = Vector2(std::min(size.x, size.y));
  }
  const Vector2 at = box.Position() + (box.Size() - size) * anchor;
  const float unit = std::min(size.x, size.y) / kShapeSide;
  cairo_translate(context, at.x, at.y);
  cairo_scale(context, unit, unit);
  return {0, 0, size.x / unit, size.y / unit};
}

}  // namespace

void PaintDrawing(cairo_t* context, const Drawing& drawing, Rect box, Color tint, bool selected,
                  bool mirrored) {
  if (box.IsEmpty()) return;
  const SavedState saved(context);
  if (drawing.isShape) box = EnterShape(context, drawing, box);
  for (const Layer& layer : drawing.layers) {
    if (layer.whenSelected.value_or(selected) != selected) continue;
    // The flags count as 0 or 1, so a layer is painted once, twice or, with both set, four times.
    // A flip maps x to twice the centre less x.
    for (int flipX = 0; flipX <= layer.bothSides; ++flipX) {
      for (int flipY = 0; flipY <= layer.bothEnds; ++flipY) {
        const SavedState unflipped(context);
        cairo_translate(context, flipX * 2 * box.Center().x, flipY * 2 * box.Center().y);
        cairo_scale(context, flipX ? -1 : 1, flipY ? -1 : 1);
        PaintLayer(context, layer, Place(layer, box), tint, selected, mirrored);
      }
    }
  }
}

}  // namespace torvane::toolkit
