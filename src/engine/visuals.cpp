/*
 * Draws lines, decals, billboards, particles and meshes, and sways nodes. Each Draw() gets its
 * node's placement and hands quads, canvases or meshes to the DrawList; all but the meshes first
 * test here whether the view can see them. Nothing is stepped from frame to frame: particles and
 * motions are computed from the current time, so particles store just when they started and
 * stopped. Materials are read by name once and shared through the registry.
 */
#include "engine/visuals.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/guard.h"
#include "base/log.h"
#include "base/random.h"
#include "base/registry.h"
#include "engine/draw/draw_list.h"
#include "engine/model/expression.h"
#include "engine/model/library.h"
#include "engine/scene.h"

namespace torvane::engine {
namespace {

// Not the game's own, whose numbers must not depend on the scenery.
struct CosmeticRandom : Random {
  // The fixed seed repeats the same series of numbers in every run.
  CosmeticRandom() : Random(1) {}
};

// Keeps a picture's offset small, however long it has been scrolling.
Vector2 Wrapped(Vector2 offset) { return offset - glm::floor(offset); }

// Braces evaluate from left to right, so a seed always gives the same x, y and z; in a call's
// parentheses the order would be open.
Vector3 InCube(Random& random) {
  return {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
}

template <class F>
void ForAllParticles(const Node& root, const F& act) {
  for (Visual* visual : root.Visuals()) {
    if (auto* particles = dynamic_cast<Particles*>(visual)) act(*particles);
  }
  for (const Node* child : root.Children()) ForAllParticles(*child, act);
}

// Each material as it was first read.
struct Materials {
  // An empty value is a material that could not be read; keeping it means that its error is logged
  // once, not at each request.
  std::map<std::string, std::optional<Material>, std::less<>> read;
};

std::optional<Material> ReadMaterial(std::string_view name) {
  const XmlElement* element = Inst<ModelLibrary>().FindMaterial(name);
  if (!element) {
    LogError("There is no material '{0}'", name);
    return std::nullopt;
  }
  std::optional<Material> material;
  Guarded([&] {
    // Seeded alike for each material, so that the order in which they are read cannot change what
    // their expressions yield.
    Random random(0);
    const Scope scope(Inst<ModelLibrary>().GetPalette(), random);
    Material read{.color = scope.GetColor(*element, "color", Color::White()),
                  .tileLength = scope.Number(*element, "tile", 1)};
    if (element->Has("image")) {
      const std::string image = scope.Text(*element, "image");
      read.texture = LoadTexture(image);
      if (!read.texture) element->Fail("no picture '" + image + "'");
    }
    // Assigned last: if anything above throws, the result stays empty instead of half read.
    material = read;
  });
  return material;
}

}  // namespace

std::optional<Material> FindMaterial(std::string_view name) {
  auto& read = Inst<Materials>().read;
  auto known = read.find(name);
  if (known == read.end()) known = read.emplace(std::string(name), ReadMaterial(name)).first;
  return known->second;
}

// An unknown material leaves the line as it was.
bool Line::SetMaterial(std::string_view name) {
  const std::optional<Material> material = FindMaterial(name);
  if (!material) return false;
  texture = material->texture;
  color = material->color;
  tileLength = material->tileLength;
  return true;
}

void MeshVisual::Draw(DrawList& list, const Placement& placement) {
  const Node* base = standsOn.get();
  if (!mesh) return;
  // A negative index means no lightmap, so the tint stays as it is. The height passed on is that
  // of the node it stands on, or 0 without one.
  if (lightmapIndex < 0) return list.AddMesh(mesh, placement, base ? base->Position().y : 0);
  Placement lit = placement;
  lit.tint = lit.tint * BakedLight();
  list.AddMesh(mesh, lit, base ? base->Position().y : 0);
}

// Averages the mesh's part of the lightmap into one colour and keeps it until the bitmap or the
// part changes. Without a usable lightmap it gives white, which leaves the tint unchanged when
// multiplied.
Color MeshVisual::BakedLight() const {
  const auto& lightmaps = Scenes::ActiveAtmosphere().lightmaps;
  const auto index = static_cast<size_t>(lightmapIndex);
  const auto& bitmap = index < lightmaps.size() ? lightmaps[index].lightmapColor.Source() : nullptr;
  if (!bitmap || bitmap->IsEmpty()) return Color::White();
  if (bitmap == bakedFrom_ && lightmapScaleOffset == bakedPart_) return baked_;
  // A bundle's part may lie anywhere: it is clamped before it becomes a pixel.
  const auto pixelAt = [](float at, int low, int high) {
    // NaN fails the comparison and becomes `low`. The upper bound comes before the cast, as
    // converting a float too large for an int is undefined.
    return at >= static_cast<float>(low) ? static_cast<int>(std::min(at, static_cast<float>(high)))
                                         : low;
  };
  // Rounds outwards: 0.5 with length 0.25 on 64 pixels covers 32 up to, not including, 48. The end
  // is at least first + 1, so there is always a pixel to count and no division by zero below.
  const auto side = [&](float from, float length, int pixels) {
    const int first = pixelAt(std::floor(from * pixels), 0, pixels - 1);
    const int last = pixelAt(std::ceil((from + length) * pixels), first + 1, pixels);
    return std::pair(first, last);
  };
  const Vector4& part = lightmapScaleOffset;
  const auto [x0, x1] = side(part.z, part.x, bitmap->Width());
  const auto [y0, y1] = side(part.w, part.y, bitmap->Height());
  double r = 0, g = 0, b = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Pixel pixel = bitmap->At(x, y);
      r += pixel.r, g += pixel.g, b += pixel.b;
    }
  }
  const double count = 255.0 * (x1 - x0) * (y1 - y0);
  bakedFrom_ = bitmap;
  bakedPart_ = part;
  baked_ = {static_cast<float>(r / count), static_cast<float>(g / count),
            static_cast<float>(b / count), 1};
  return baked_;
}

void Line::Draw(DrawList& list, const Placement& placement) {
  const Pixel pixel = Pixel::From(color * placement.tint);
  // The strip is widened at right angles to this: towards the camera it faces the viewer, with kUp
  // it lies flat.
  const Vector3 facing = facesCamera ? -list.GetView().eye.zAxis : kUp;
  Vector2 uv = Wrapped(placement.textureOffset);
  for (size_t i = 1; i < points.size(); ++i) {
    const Vector3 from = points[i - 1], to = points[i];
    const float length = glm::distance(from, to);
    // The picture runs on from segment to segment: with tiles of 2, a segment of length 3 adds
    // 1.5. It moves on before the visibility test, or the pattern would shift whenever an earlier
    // segment left the view. Without a tile length each segment gets one whole picture.
    const float u = std::exchange(uv.x, uv.x + (tileLength > 0 ? length / tileLength : 1));
    if (!list.Sees((from + to) / 2.f, length / 2 + width)) continue;
    const Vector3 side = Normalized(glm::cross(facing, to - from)) * (width / 2);
    list.AddQuad(facesCamera ? DrawList::Layer::Air : DrawList::Layer::Ground, texture,
                 {{{from - side, {u, uv.y}, pixel},
                   {to - side, uv, pixel},
                   {to + side, {uv.x, uv.y + 1}, pixel},
                   {from + side, {u, uv.y + 1}, pixel}}},
                 /*tiled=*/true);
  }
}

void Decal::Draw(DrawList& list, const Placement& placement) {
  const Matrix& matrix = placement.matrix;
  // Half the diagonal is the radius of the circle around the decal.
  if (!list.Sees(matrix.origin, glm::length(size) / 2 * matrix.LargestScale())) return;
  const Pixel pixel = Pixel::From(color * placement.tint);
  const Vector2 offset = Wrapped(placement.textureOffset);
  const auto corner = [&](float u, float v) {
    return DrawList::SpriteVertex{matrix.Apply({(u - 0.5f) * size.x, 0, (0.5f - v) * size.y}),
                                  offset + Vector2(u, v) * repeats, pixel};
  };
  // Tiling is needed only when the corners' coordinates leave the range 0 to 1.
  list.AddQuad(DrawList::Layer::Ground, texture,
               {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)},
               /*tiled=*/repeats != Vector2(1) || offset != Vector2(0));
}

void Billboard::Draw(DrawList& list, const Placement& placement) {
  const float scale = unitsPerPixel * placement.matrix.LargestScale();
  // The test comes before `draw` runs, so `reach` must cover all that it draws, or the picture
  // vanishes at the edge of the view.
  if (!list.Sees(placement.matrix.origin, reach * scale)) return;
  canvas_.Reset();
  Guarded([this] { draw(canvas_); });
  if (!hiddenByModels) {
    return list.AddCanvas(canvas_, placement.matrix.origin, scale, placement.tint);
  }
  // Drawn smaller as much nearer the eye, it covers the same pixels.
  const View& view = list.GetView();
  Vector3 origin = placement.matrix.origin;
  float shrink = 1;
  if (view.isFlat) {
    // Without perspective, distance does not change the size, so it is moved towards the eye and
    // not shrunk.
    origin -= view.eye.zAxis * nearer;
  } else {
    const Vector3 fromEye = origin - view.eye.origin;
    const float distance = glm::length(fromEye);
    // At distance 10 with `nearer` 2 this is 0.8: it is drawn 8 away at 0.8 of its size. The floor
    // of a hundredth keeps it in front of the eye when `nearer` exceeds the distance, and at
    // distance 0 there is nothing to divide by.
    if (distance > 0) shrink = std::max(distance - nearer, distance / 100) / distance;
    origin = view.eye.origin + fromEye * shrink;
  }
  list.AddCanvas(canvas_, origin, scale * shrink, placement.tint, DrawList::Layer::Air);
}

void Particles::OnEnable() {
  if (!style.playsWhenEnabled) return;
  Play();
  if (!style.loops) return;
  // A chimney is already smoking when it comes into view.
  start_->scaled -= style.life;
  start_->unscaled -= style.life;
}

// Particles still in the air vanish, as their places are computed from the start.
void Particles::Play() {
  start_ = {Time::Now(Clock::Scaled), Time::Now(Clock::Unscaled)};
  stop_.reset();
}

// Clearing removes all of them at once; otherwise those already born live out their time. A second
// Stop() keeps the first moment.
void Particles::Stop(bool clear) {
  if (clear) start_.reset();
  if (!stop_) stop_ = {Time::Now(Clock::Scaled), Time::Now(Clock::Unscaled)};
}

bool Particles::IsPlaying() const {
  if (!start_) return false;
  // Looping particles are born until the stop, the others all at the start. The last are gone one
  // life after that, and a loop that was not stopped plays on.
  const std::optional<Moment>& lastBirth = style.loops ? stop_ : start_;
  return !lastBirth || Time::Now() < lastBirth->scaled + style.life;
}

void Particles::Draw(DrawList& list, const Placement& placement) {
  if (!start_ || style.life <= 0) return;
  const float scale = placement.matrix.LargestScale();
  // The farthest that a particle can get: with speed 2, spread 1, gravity 1 and a life of 2 it is
  // (2 + 1 + 1) * 2 = 8.
  const float travel =
      (glm::length(style.velocity) + style.spread + std::abs(style.gravity) * style.life / 2) *
      style.life;
  const float reach = travel + glm::length(style.area) + std::max(style.startSize, style.endSize);
  if (!list.Sees(placement.matrix.origin, reach * scale)) return;

  const View& view = list.GetView();
  const auto on = [&](Moment moment) {
    return view.clock == Clock::Scaled ? moment.scaled : moment.unscaled;
  };
  for (int i = 0; i < style.count; ++i) {
    // The whole part counts the lives a particle has behind it, the fraction is its progress in
    // this one. Looping births are staggered: with 4 particles of life 2, after 3 seconds number 1
    // is at 1.5 - 0.25 = 1.25, so 0.5 seconds into its second life.
    const double lives =
        (list.Now() - on(*start_)) / style.life - (style.loops ? 1.0 * i / style.count : 0);
    if (lives < 0 || (!style.loops && lives >= 1)) continue;
    const auto generation = static_cast<uint64_t>(lives);
    const auto progress = static_cast<float>(lives - generation);
    const float age = progress * style.life;
    // Now less its age is when it was born; after the stop there are no more births.
    if (style.loops && stop_ && list.Now() - age > on(*stop_)) continue;

    // The seed differs for each particle and life but not between frames, so a particle keeps its
    // path without being stored.
    Random random(generation * style.count + i);
    const Vector3 start = InCube(random) * style.area / 2.f;
    const Vector3 velocity =
        style.velocity + Normalized(InCube(random)) * (style.spread * random.Range(0.4f, 1.f));
    const Vector3 center =
        placement.matrix.Apply(start + velocity * age - kUp * (style.gravity * age * age / 2));
    const float half = std::lerp(style.startSize, style.endSize, progress) * scale / 2;
    const Vector3 right = view.eye.xAxis * half, up = view.eye.yAxis * half;

    Color color = Mix(style.startColor, style.endColor, progress) * placement.tint;
    // Opacity is full from progress 0.1 to 0.6, then falls to 0 at 1.
    color.a *= std::min({1.f, progress * 10, (1 - progress) * 2.5f});  // in quickly, out slowly
    Pixel pixel = Pixel::From(color);
    if (style.additive) pixel.a = 0;
    list.AddQuad(DrawList::Layer::Air, style.texture,
                 {{{center - right + up, {0, 0}, pixel},
                   {center + right + up, {1, 0}, pixel},
                   {center + right - up, {1, 1}, pixel},
                   {center - right - up, {0, 1}, pixel}}},
                 /*tiled=*/false);
  }
}

void PlayParticles(const Node& root) {
  ForAllParticles(root, [](Particles& particles) { particles.Play(); });
}

void StopParticles(const Node& root, bool clear) {
  ForAllParticles(root, [clear](Particles& particles) { particles.Stop(clear); });
}

// A random start of up to 60 seconds keeps nodes of the same style from swaying in step.
Motion::Motion(const Style& style)
    : style(style), headStart_(Inst<CosmeticRandom>().Range(0.f, 60.f)) {}

void Motion::Pose(const DrawList& list, Placement& placement) {
  const double time = list.Now() + headStart_;
  // Without a period the wave is 0, and only the spin is left.
  const float wave =
      style.period > 0 ? static_cast<float>(std::sin(2 * kPi * time / style.period)) : 0;
  Vector3 angles = style.sway * wave;
  // Reduced to one turn while still a double, as a float would turn jerkily once the angle has
  // grown large.
  for (int axis = 0; axis < 3; ++axis)
    angles[axis] += static_cast<float>(std::fmod(style.spin[axis] * time, 360));
  // A pulse of 0.1 scales the node between 0.9 and 1.1.
  placement.matrix =
      placement.matrix * Matrix::Compose({0, style.bob * wave, 0}, Rotation::Euler(angles),
                                         Vector3(1 + style.pulse * wave));
}

}  // namespace torvane::engine
