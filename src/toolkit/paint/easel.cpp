/*
 * Wraps a Cairo image surface and its context, and makes soft shadows and inner glows by blurring
 * a mask. PaintBlurred copies the caller's path into a mask Easel in device pixels, blurs it there
 * and paints the colour through it. SavedState brackets its changes to the caller's context, while
 * the path stays for further use.
 */
#include "toolkit/paint/easel.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace torvane::toolkit {
namespace {

// Three box blurs in a row are close to a Gaussian one.
constexpr int kBlurPasses = 3;

// Running sums make the cost independent of the radius, and as they are complete before the first
// write, the line can be changed in place. Edge pixels are repeated beyond the ends. With radius
// 1, 0 0 90 0 0 becomes 0 30 30 30 0.
void BoxBlur(unsigned char* line, int count, int step, int radius, std::vector<int>& sums) {
  sums.assign(1, 0);
  for (int i = -radius; i < count + radius; ++i) {
    sums.push_back(sums.back() + line[std::clamp(i, 0, count - 1) * step]);
  }
  const int window = 2 * radius + 1;
  for (int i = 0; i < count; ++i) {
    line[i * step] = static_cast<unsigned char>((sums[i + window] - sums[i]) / window);
  }
}

// Paints `color` through a blurred copy of the current path, or of all that lies outside it.
void PaintBlurred(cairo_t* context, Vector2 offset, float blur, Color color, bool outside) {
  cairo_matrix_t matrix;
  cairo_get_matrix(context, &matrix);
  const auto scale = static_cast<float>(std::hypot(matrix.xx, matrix.yx));
  const SavedState saved(context);
  // Without a matrix, Cairo reports the path in pixels, the units of the mask.
  cairo_identity_matrix(context);

  double left, top, right, bottom;
  cairo_path_extents(context, &left, &top, &right, &bottom);
  const double margin = std::ceil(blur * scale) + kBlurPasses;
  left = std::floor(left - margin);
  top = std::floor(top - margin);
  Easel mask(static_cast<int>(right + margin - left) + 1,
             static_cast<int>(bottom + margin - top) + 1, Easel::Kind::Mask);
  // For a glow the mask starts full and the shape is cleared from it; the clip keeps the colour
  // inside the shape.
  if (outside) {
    cairo_paint(mask);
    cairo_set_operator(mask, CAIRO_OPERATOR_CLEAR);
    cairo_clip_preserve(context);
  }
  cairo_translate(mask, -left, -top);
  cairo_path_t* path = cairo_copy_path(context);
  cairo_append_path(mask, path);
  cairo_path_destroy(path);
  cairo_fill(mask);
  mask.Blur(blur * scale);

  // The offset is scaled but not turned, so a shadow falls the same way in a flipped copy. Whole
  // pixels keep the mask on the pixel grid.
  SetSource(context, color);
  cairo_mask_surface(context, mask.Target(), left + std::round(offset.x * scale),
                     top + std::round(offset.y * scale));
}

}  // namespace

Easel::Easel(int width, int height, Kind kind) {
  const auto side = [](int pixels) { return std::clamp(pixels, 1, engine::Bitmap::kMaxSide); };
  cairo_surface_t* surface = cairo_image_surface_create(
      kind == Kind::Mask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, side(width), side(height));
  context_ = cairo_create(surface);
  // The context holds its own reference, so the surface lives until the context is destroyed.
  cairo_surface_destroy(surface);
  cairo_set_line_join(context_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(context_, CAIRO_LINE_CAP_ROUND);
}

Easel::~Easel() { cairo_destroy(context_); }

cairo_surface_t* Easel::Target() const { return cairo_get_target(context_); }

engine::Bitmap Easel::ToBitmap() const {
  cairo_surface_t* surface = Target();
  cairo_surface_flush(surface);
  return engine::Bitmap::FromArgb32(
      cairo_image_surface_get_data(surface), cairo_image_surface_get_width(surface),
      cairo_image_surface_get_height(surface), cairo_image_surface_get_stride(surface));
}

void Easel::Blur(float radius) {
  cairo_surface_t* surface = Target();
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<int> sums;
  for (int pass = 0; pass < kBlurPasses; ++pass) {
    // The radii of the passes add up to the whole one: 4 gives 1, 1 and 2. PaintBlurred's margin
    // relies on this.
    const int box = (static_cast<int>(std::lround(radius)) + pass) / kBlurPasses;
    if (box == 0) continue;
    for (int y = 0; y < height; ++y) BoxBlur(data + y * stride, width, 1, box, sums);
    for (int x = 0; x < width; ++x) BoxBlur(data + x, height, stride, box, sums);
  }
  // Cairo has to be told that its pixels were changed directly.
  cairo_surface_mark_dirty(surface);
}

SavedState::SavedState(cairo_t* context) : context_(context) { cairo_save(context); }
SavedState::~SavedState() { cairo_restore(context_); }

void SetSource(cairo_t* context, Color color) {
  cairo_set_source_rgba(context, color.r, color.g, color.b, color.a);
}

void DropShadow(cairo_t* context, Vector2 offset, float blur, Color color) {
  PaintBlurred(context, offset, blur, color, false);
}

void InnerGlow(cairo_t* context, float blur, Color color) {
  PaintBlurred(context, {0, 0}, blur, color, true);
}

}  // namespace torvane::toolkit
