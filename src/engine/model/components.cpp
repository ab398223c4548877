/*
 * Turns elements of a model into functions that later add the matching component to a node.
 * Attributes are evaluated while reading, so mistakes in them surface then, and the functions hold
 * the results rather than the element or the scope. One function can therefore serve many nodes,
 * which share its values, even those drawn at random. FindComponentKind picks a reader by tag from
 * a table; ReadMotion and ReadAnimation have no row in it and are called directly.
 */
#include "engine/model/components.h"

#include "base/registry.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/model/clips.h"
#include "engine/model/library.h"
#include "engine/visuals.h"

namespace torvane::engine {
namespace {

using AddComponent = NodeTemplate::AddComponent;

constexpr float kMostParticles = 500;

// An 'image' attribute wins over `otherwise`, even if its text comes out empty. An empty path
// means no picture and gives an empty Texture, while a failed load is an error at the element.
Texture ReadImage(const XmlElement& element, const Scope& scope, std::string_view otherwise) {
  const std::string path =
      element.Has("image") ? scope.Text(element, "image") : std::string(otherwise);
  if (path.empty()) return {};
  const Texture texture = LoadTexture(path);
  if (!texture) element.Fail("no picture '" + path + "'");
  return texture;
}

// Two numbers, or one for both.
Vector2 ReadPair(const XmlElement& element, const Scope& scope, std::string_view attribute,
                 float otherwise) {
  const std::vector<float> n = scope.Numbers(element, attribute);
  if (n.size() > 2) element.Fail("'" + std::string(attribute) + "' takes one number or two");
  return n.empty() ? Vector2(otherwise) : Vector2(n.front(), n.back());
}

AddComponent ReadParticles(const XmlElement& element, const Scope& scope, Color color) {
  Particles::Style style;
  // Clamped before the cast, so the value fits an int: 900 becomes 500, -3 becomes 0, and 12.7 is
  // cut to 12.
  style.count = static_cast<int>(
      std::clamp(scope.Number(element, "count", style.count), 0.f, kMostParticles));
  style.life = scope.Number(element, "life", style.life);
  style.loops = scope.Number(element, "burst") == 0;
  style.playsWhenEnabled = scope.Number(element, "play", 1) != 0;
  style.area = scope.Vector(element, "area");
  // Vector would return its fallback for a missing attribute and so overwrite the velocity that
  // Style starts with.
  if (element.Has("velocity")) style.velocity = scope.Vector(element, "velocity");
  style.spread = scope.Number(element, "spread", style.spread);
  style.gravity = scope.Number(element, "gravity");
  // "2 0" shrinks from 2 to 0. One number keeps the size constant, and so does a missing
  // attribute, which uses the start size of Style for both ends.
  const Vector2 size = ReadPair(element, scope, "size", style.startSize);
  style.startSize = size.x;
  style.endSize = size.y;
  style.startColor = color;
  style.endColor = scope.GetColor(element, "to", color);
  style.additive = scope.Number(element, "additive") != 0;
  style.texture = ReadImage(element, scope, "glow");
  return [style](Node& node, Node&) { node.AddComponent<Particles>(style); };
}

AddComponent ReadLine(const XmlElement& element, const Scope& scope, Color color) {
  // The captures are worked out here, while reading; the body runs later for each node.
  return
      [color, texture = ReadImage(element, scope, ""), width = scope.Number(element, "width", 0.5f),
       tile = scope.Number(element, "tile", 1)](Node& node, Node&) {
        Line& line = node.AddComponent<Line>();
        line.color = color;
        line.texture = texture;
        line.width = width;
        line.tileLength = tile;
      };
}

AddComponent ReadDecal(const XmlElement& element, const Scope& scope, Color color) {
  return [color, texture = ReadImage(element, scope, "glow"),
          size = ReadPair(element, scope, "size", 1),
          repeats = ReadPair(element, scope, "repeats", 1)](Node& node, Node&) {
    Decal& decal = node.AddComponent<Decal>();
    decal.color = color;
    decal.texture = texture;
    decal.size = size;
    decal.repeats = repeats;
  };
}

AddComponent ReadCamera(const XmlElement& element, const Scope& scope, Color) {
  std::optional<Vector3> look;
  if (element.Has("look")) look = scope.Vector(element, "look");
  return [look, fov = scope.Number(element, "fov", 30), near = scope.Number(element, "near", 5),
          far = scope.Number(element, "far", 1500)](Node& node, Node&) {
    // Only blanks are filled in, so a name or tag the node already has stays.
    if (node.name.empty()) node.name = "Main Camera";
    if (node.tag.empty()) node.tag = "MainCamera";
    if (look) node.LookAt(*look);
    Camera& camera = node.AddComponent<Camera>();
    camera.fieldOfView = fov;
    camera.nearClip = near;
    camera.farClip = far;
  };
}

// FindComponentKind searches these rows by tag, so a new kind needs a reader and a row.
constexpr ComponentKind kComponentKinds[] = {
    {"particles", "count life burst play area velocity spread gravity size to image",
     ReadParticles},
    {"line", "image width tile", ReadLine},
    {"decal", "image size repeats", ReadDecal},
    {"camera", "look fov near far", ReadCamera},
};

}  // namespace

const ComponentKind* FindComponentKind(std::string_view tag) {
  const ComponentKind* kind = std::ranges::find(kComponentKinds, tag, &ComponentKind::tag);
  return kind == std::end(kComponentKinds) ? nullptr : kind;
}

AddComponent ReadMotion(const XmlElement& element, const Scope& scope) {
  if (!element.Has("spin") && !element.Has("sway") && !element.Has("bob") &&
      !element.Has("pulse")) {
    // This makes an empty function, which the caller must test for, since calling it throws. An
    // attribute that is present but 0 still yields a Motion.
    return nullptr;
  }
  const Motion::Style style{scope.Vector(element, "spin"), scope.Vector(element, "sway"),
                            scope.Number(element, "bob"), scope.Number(element, "pulse"),
                            scope.Number(element, "period", Motion::Style().period)};
  return [style](Node& node, Node&) { node.AddComponent<Motion>(style); };
}

AddComponent ReadAnimation(const XmlElement& element, const Scope& scope) {
  element.AllowOnly("with if");
  const std::string name = scope.Text(element, "with");
  // Looked up while reading, so an unknown name is reported at the <animate> element and not when
  // a node is made.
  const auto clips = Inst<ModelLibrary>().FindClips(name);
  if (!clips) element.Fail("no animator or skeleton '" + name + "'");
  return [clips](Node& node, Node&) {
    // The last <animate> holds, so a model can replace that of one it uses.
    node.GetComponent<ClipPlayer>().Dispose();
    if (clips->isSkeleton) {
      node.AddComponent<SkeletalPlayer>().Use(clips);
    } else {
      node.AddComponent<Animator>().Use(clips);
    }
  };
}

}  // namespace torvane::engine
