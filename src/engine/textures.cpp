/*
 * Finds a picture by its path and keeps it for later calls. A PNG among the resources comes first,
 * then a picture of that name drawn here from an opacity formula, and failing both a null Texture.
 * Whatever comes out, null included, stays in one map held by the registry, so a PNG that arrives
 * after the first request for its path goes unnoticed.
 */
#include <algorithm>
#include <map>

#include "base/log.h"
#include "base/registry.h"
#include "engine/resources.h"
#include "engine/visuals.h"

namespace torvane::engine {
namespace {

constexpr int kBuiltInSide = 64;
constexpr float kEdge = 20;  // how steeply a sharp picture turns opaque

// The opacity at (x, y), each from -1 to 1.
struct BuiltIn {
  std::string_view name;
  float (*opacity)(float x, float y);
};

constexpr BuiltIn kBuiltIns[] = {
    {"glow", [](float x, float y) { return std::pow(std::max(1 - x * x - y * y, 0.f), 2.f); }},
    {"dot", [](float x, float y) { return (0.95f - std::hypot(x, y)) * kEdge; }},
    {"ring", [](float x, float y) { return (0.1f - std::abs(std::hypot(x, y) - 0.85f)) * kEdge; }},
    {"spark",
     [](float x, float y) { return (1 - std::sqrt(std::abs(x)) - std::sqrt(std::abs(y))) * 5; }},
    {"dash",
     [](float x, float y) { return std::min(0.6f - std::abs(x), 0.8f - std::abs(y)) * kEdge; }},
    {"arrow",
     [](float x, float y) {
       // The spine is x = 0.35 - 0.8 * |y|: its tip lies at 0.35 and its arms trail back to x =
       // -0.33 at |y| = 0.85.
       return std::min(0.3f - std::abs(x + 0.8f * std::abs(y) - 0.35f), 0.85f - std::abs(y)) *
              kEdge;
     }},
};

Texture Render(const BuiltIn& picture) {
  Bitmap bitmap(kBuiltInSide, kBuiltInSide);
  // Takes the middle of a pixel, so that both sides match: pixel 0 gives -0.984 and pixel 63 gives
  // 0.984.
  const auto centered = [](int pixel) { return (2 * pixel + 1.f) / kBuiltInSide - 1; };
  for (int y = 0; y < kBuiltInSide; ++y) {
    for (int x = 0; x < kBuiltInSide; ++x) {
      bitmap.At(x, y) =
          Pixel::From(Color::White().WithAlpha(picture.opacity(centered(x), centered(y))));
    }
  }
  return Texture(std::move(bitmap));
}

Texture Load(const std::string& path) {
  if (const auto bytes = Resources::Read(path + ".png")) {
    if (auto bitmap = Bitmap::DecodePng(*bytes)) return Texture(std::move(*bitmap));
    LogError("{0}.png is not a picture", path);
  }
  const BuiltIn* builtIn = std::ranges::find(kBuiltIns, path, &BuiltIn::name);
  return builtIn == std::end(kBuiltIns) ? Texture() : Render(*builtIn);
}

struct Textures : std::map<std::string, Texture> {};

}  // namespace

Texture LoadTexture(std::string_view path) {
  const auto [entry, isNew] = Inst<Textures>().try_emplace(std::string(path));
  if (isNew) entry->second = Load(entry->first);
  return entry->second;
}

}  // namespace torvane::engine
