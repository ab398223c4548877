// Keeps what has been rasterised, so that an unchanged screen only draws textures again.
//
//   auto& cache = Inst<RasterCache>();
//   const float scale = cache.ScaleFor(canvas);
//   canvas.DrawImage(cache.Get({id, width, height}, [&] { return Paint(width, height); }), box);
//
// Main thread only.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "engine/draw/bitmap.h"
#include "toolkit/paint/ink.h"

namespace torvane::toolkit {

// Forgets what has not been asked for while entries of a whole budget were.
template <typename Key, typename Value, typename Hash = std::hash<Key>>
class AgingCache {
 public:
  explicit AgingCache(size_t budget) : budget_(budget) {}

  template <typename Make, typename Cost>
  Value Get(const Key& key, Make make, Cost cost) {
    if (const auto found = young_.find(key); found != young_.end()) return found->second;
    auto aged = old_.extract(key);
    Value value = aged ? std::move(aged.mapped()) : make();
    if (spent_ > budget_) Age();
    spent_ += cost(value);
    young_.emplace(key, value);
    return value;
  }

  void Age() {
    old_ = std::exchange(young_, {});
    spent_ = 0;
  }

 private:
  size_t budget_;
  size_t spent_ = 0;
  std::unordered_map<Key, Value, Hash> young_, old_;
};

class RasterCache {
 public:
  struct Key {
    uint64_t source = 0;  // from NewSourceId()
    int width = 0, height = 0;
    uint64_t variant = 0;

    bool operator==(const Key&) const = default;
  };

  uint64_t NewSourceId() { return ++lastSourceId_; }

  template <typename Paint>
  engine::Texture Get(const Key& key, Paint paint) {
    const auto make = [&] {
      ++rasterCount_;
      return engine::Texture(paint());
    };
    return textures_.Get(key, make, [](const engine::Texture& texture) {
      return sizeof(engine::Pixel) * texture.Width() * texture.Height();
    });
  }

  // Frees the textures that have not been drawn since the last call.
  void Trim() { textures_.Age(); }
  // How many textures have been rasterised so far.
  int RasterCount() const { return rasterCount_; }

  // Pixels to a design unit on the screen; the root keeps it current.
  void SetRootScale(float scale) { rootScale_ = scale; }
  // The scale at which to rasterise for `canvas`: the root's, or a coarse step from it, so that a
  // widget whose scale is being tweened does not rasterise on every frame.
  float ScaleFor(const Canvas& canvas) const;

 private:
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  static constexpr size_t kBudgetBytes = 64 << 20;

  AgingCache<Key, engine::Texture, KeyHash> textures_{kBudgetBytes};
  uint64_t lastSourceId_ = 0;
  int rasterCount_ = 0;
  float rootScale_ = 1;
};

constexpr uint64_t MixHash(uint64_t hash, uint64_t value) {
  constexpr uint64_t kGoldenRatio = 0x9e3779b97f4a7c15;
  hash = (hash ^ value) * kGoldenRatio;
  return hash ^ (hash >> 32);
}

// `point`, moved onto the nearest corner of a pixel. Textures are only sharp when drawn from one.
Vector2 SnapToPixel(const Canvas& canvas, Vector2 point);

}  // namespace torvane::toolkit
