/*
 * Chooses raster scales in coarse steps and aligns points to pixels, so that cached textures can
 * be reused and stay sharp.
 */
#include "toolkit/paint/raster_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/draw/canvas.h"

namespace torvane::toolkit {

size_t RasterCache::KeyHash::operator()(const Key& key) const {
  return MixHash(MixHash(MixHash(MixHash(0, key.source), key.width), key.height), key.variant);
}

float RasterCache::ScaleFor(const Canvas& canvas) const {
  constexpr float kMostStretch = 1.15f;
  constexpr float kSmallestStep = 0.5f, kLargestStep = 4;
  const float ratio = canvas.PixelScale() / rootScale_ / kMostStretch;
  // Written as a negation so that NaN also ends here.
  if (!(ratio > kSmallestStep)) return rootScale_ * kSmallestStep;
  // Steps are factors of the square root of 2. With a root scale of 2, a canvas at 2 gets 2, and
  // one at 3 gets about 2.83.
  const float halfOctaves = std::ceil(2 * std::log2(ratio));
  return rootScale_ * std::min(std::exp2(halfOctaves / 2), kLargestStep);
}

Vector2 SnapToPixel(const Canvas& canvas, Vector2 point) {
  const engine::Affine& to = canvas.Current().transform;
  const bool upright = to.xAxis.y == 0 && to.yAxis.x == 0;
  if (!upright || to.xAxis.x == 0 || to.yAxis.y == 0) return point;
  const Vector2 pixel = to.Apply(point);
  return {point.x + (std::round(pixel.x) - pixel.x) / to.xAxis.x,
          point.y + (std::round(pixel.y) - pixel.y) / to.yAxis.y};
}

}  // namespace torvane::toolkit
