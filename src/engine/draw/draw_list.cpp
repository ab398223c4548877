/*
 * Turns trees of nodes into batches that can be drawn in order. Begin fixes the view, clock, sun
 * and frustum and empties the lists; each Add walks a tree and hands the list to its visuals,
 * which add to it. Quads go straight into the sprite batches, while meshes and canvases wait as
 * items until End can group or sort them all. End appends without clearing, so it runs once for
 * each Begin.
 */
#include "engine/draw/draw_list.h"

#include <algorithm>

#include "engine/camera.h"

namespace torvane::engine {
namespace {

constexpr float kFlatViewDepth = 20'000;  // pixels, to either side of the screen
constexpr float kLowestSun = 0.2f;        // the sine of its height; shadows grow no longer

// Lengthens the last batch if `batch` only adds its next instance.
void Append(std::vector<DrawList::MeshBatch>& batches, const DrawList::MeshBatch& batch) {
  if (batch.indexCount == 0) return;
  if (!batches.empty()) {
    DrawList::MeshBatch& last = batches.back();
    // indexCount is not compared, as within one list the other fields settle it. Instances must
    // follow on without a gap: 3, 4 and 6 give a batch of two and a batch of one.
    if (last.mesh->get() == batch.mesh->get() && last.firstIndex == batch.firstIndex &&
        last.writesDepth == batch.writesDepth && last.mirrored == batch.mirrored &&
        last.firstInstance + last.instanceCount == batch.firstInstance) {
      ++last.instanceCount;
      return;
    }
  }
  batches.push_back(batch);
}

Pixel Tinted(Pixel pixel, Pixel tint) {
  const auto times = [](int a, int b) { return static_cast<uint8_t>(a * b / UINT8_MAX); };
  return {times(pixel.r, tint.r), times(pixel.g, tint.g), times(pixel.b, tint.b),
          times(pixel.a, tint.a)};
}

}  // namespace

View View::Through(const Camera& camera, float aspect) {
  const Node& node = camera.GetNode();
  const Matrix eye = Matrix::Compose(node.Position(), node.GetRotation());
  // A row that gives a point's distance from the eye along one axis. This replaces inverting the
  // eye's matrix, and holds because that matrix has no scale.
  const auto along = [&](Vector3 axis) { return glm::vec4(axis, -glm::dot(axis, eye.origin)); };
  const float zoom = 1 / std::tan(camera.fieldOfView * kRadiansPerDegree / 2);
  const float near = camera.nearClip, far = camera.farClip;
  // After division by w, which is the distance z, near lands on -1 and far on 1: for 1 and 3, z =
  // 1 gives (4 - 6) / 2 / 1 = -1 and z = 3 gives (12 - 6) / 2 / 3 = 1.
  const glm::vec4 depth =
      (along(eye.zAxis) * (far + near) - glm::vec4(0, 0, 0, 2 * far * near)) / (far - near);
  return {{along(eye.xAxis) * (zoom / aspect), along(eye.yAxis) * zoom, depth, along(eye.zAxis)},
          eye,
          camera.cullingMask};
}

View View::FromAbove(const Rect& ground) {
  constexpr float kLowest = -100, kHighest = 1000;  // the heights seen
  // The lower limit keeps an empty rectangle from dividing by zero below.
  const Vector2 center = ground.Center(), half = glm::max(ground.Size() / 2.f, Vector2(1e-3f));
  View view;
  view.projection = {
      {{1 / half.x, 0, 0, -center.x / half.x},
       {0, 0, 1 / half.y, -center.y / half.y},
       {0, -2 / (kHighest - kLowest), 0, (kHighest + kLowest) / (kHighest - kLowest)},
       {0, 0, 0, 1}}};
  view.eye = Matrix::Compose({center.x, kHighest, center.y}, Rotation::Euler({90, 0, 0}));
  return view;
}

View View::Flat(const Affine& toPixels, Vector2 canvasSize) {
  // Reads from right to left: turn y down, go to pixels, then to clip space. On a canvas 200 wide,
  // pixel x = 50 becomes 0.5 - 1 = -0.5.
  const Affine toClip = Affine::Translation({-1, 1}) *
                        Affine::Scaling(Vector2(2, -2) / canvasSize) * toPixels *
                        Affine::Scaling({1, -1});
  return {.projection = {{{toClip.xAxis.x, toClip.yAxis.x, 0, toClip.origin.x},
                          {toClip.xAxis.y, toClip.yAxis.y, 0, toClip.origin.y},
                          {0, 0, 1 / kFlatViewDepth, 0},
                          {0, 0, 0, 1}}},
          .isFlat = true,
          .clock = Clock::Unscaled};
}

void DrawList::Begin(const View& view, const Atmosphere& atmosphere, Color tint) {
  view_ = view;
  atmosphere_ = atmosphere;
  tint_ = tint;
  now_ = Time::Now(view.clock);
  sunDirection_ = Rotation::Euler(atmosphere.sunAngles).Apply(kForward);
  // A sun 30 degrees up gives 0.87 / 0.5, or 1.7 units of shift for each unit of height. The limit
  // of 0.2 keeps the slope within 5.
  shadowSlope_ = Vector2(sunDirection_.x, sunDirection_.z) / std::max(-sunDirection_.y, kLowestSun);
  for (size_t i = 0; i < frustum_.size(); ++i) {
    // Clip space ends at -w and w, so each pair of planes is the last row plus and minus another.
    // Dividing by the normal's length gives distances in world units, which Sees compares with a
    // radius.
    const glm::vec4 plane = view.projection[3] + view.projection[i / 2] * (i % 2 ? -1.f : 1.f);
    const float length = glm::length(Vector3(plane));
    frustum_[i] = length > 0 ? plane / length : plane;
  }

  meshItems_.clear();
  canvasItems_.clear();
  instances.clear();
  for (auto* batches : {&solid, &shadows, &seeThrough}) batches->clear();
  for (Sprites& layer : sprites) {
    layer.vertices.clear();
    layer.batches.clear();
  }
}

void DrawList::Add(const Node& root) {
  if (!root.IsAlive() || !root.IsActiveInHierarchy() || view_.layers == 0) return;
  // Visit applies the root's own matrix, so it starts from the parent's. The parent's tint is not
  // taken in; the one from Begin stands in its place.
  Visit(root, {root.Parent() ? root.Parent()->WorldMatrix() : Matrix(), tint_});
}

void DrawList::End() {
  BatchSolid();
  BatchSeeThrough();
  BatchCanvases();
}

void DrawList::CollectScene(float aspect, uint32_t shadowLayers) {
  const Ref<Camera> camera = Camera::Main();
  // Without a camera no layer is drawn: Add turns each root away, but Begin still clears the last
  // frame.
  View view = camera ? View::Through(*camera, aspect) : View{.layers = 0};
  view.shadowLayers = shadowLayers;
  Begin(view, Scenes::ActiveAtmosphere());
  for (const Node* root : Scenes::Roots()) Add(*root);
  End();
}

void DrawList::Visit(const Node& node, const Placement& outer) {
  Placement placement{outer.matrix * node.LocalMatrix(), outer.tint * node.Tint(),
                      outer.textureOffset + node.TextureOffset()};
  // Poses come before the tests of alpha and layer, so enabled visuals get theirs even on a node
  // that is not drawn.
  for (Visual* visual : node.Visuals()) {
    if (visual->IsEnabled()) visual->Pose(*this, placement);
  }
  // Tints multiply on the way down, so nothing below could show either. The layer test skips only
  // the node itself, not its children.
  if (placement.tint.a <= 0) return;
  if (view_.layers >> node.Layer() & 1) {
    layer_ = node.Layer();
    for (Visual* visual : node.Visuals()) {
      if (visual->IsEnabled()) visual->Draw(*this, placement);
    }
  }
  for (const Node* child : node.Children()) {
    if (child->IsActiveSelf()) Visit(*child, placement);
  }
}

// Written so that a place that is not a number is not seen, and so never sorted.
bool DrawList::Sees(Vector3 center, float radius) const {
  for (const glm::vec4& p : frustum_) {
    if (!(p.x * center.x + p.y * center.y + p.z * center.z + p.w >= -radius)) return false;
  }
  return true;
}

// Measured along the view axis, not straight to the eye. In a flat view all depths are equal, and
// the stable sorts keep the order of adding.
float DrawList::DepthOf(Vector3 point) const {
  return view_.isFlat ? 0 : glm::dot(point - view_.eye.origin, view_.eye.zAxis);
}

void DrawList::AddMesh(const std::shared_ptr<const Mesh>& mesh, const Placement& placement,
                       float ground) {
  const Vector3 center = placement.matrix.Apply(mesh->bounds.center);
  const float radius = mesh->radius * placement.matrix.LargestScale();
  const bool castsShadow =
      mesh->casterEnd > 0 && atmosphere_.shadow.a > 0 && (view_.shadowLayers >> layer_ & 1);
  // A caster out of view can still throw its shadow into it. A low sun stretches the shadow of a
  // sphere: at 30 degrees, radius 1 needs 1 / 0.5 = 2.
  if (!Sees(center, radius)) {
    if (!castsShadow) return;
    const Vector2 shift = shadowSlope_ * (center.y - ground);
    const Vector3 shadow{center.x + shift.x, ground, center.z + shift.y};
    if (!Sees(shadow, radius / std::max(-sunDirection_.y, kLowestSun))) return;
  }
  // Keeps the address of the caller's shared_ptr, not a share in it, so that pointer must stay in
  // place until the list is drawn.
  meshItems_.push_back({&mesh,
                        {placement.matrix, placement.tint, ground + atmosphere_.shadowLift},
                        DepthOf(center),
                        placement.matrix.Determinant() < 0,
                        castsShadow});
}

void DrawList::AddQuad(Layer layer, const Texture& texture,
                       const std::array<SpriteVertex, 4>& corners, bool tiled) {
  auto& vertices = Extend(layer, texture, tiled, /*grayed=*/false, 6).vertices;
  for (const int corner : {0, 1, 2, 0, 2, 3}) vertices.push_back(corners[corner]);
}

void DrawList::AddCanvas(const Canvas& canvas, Vector3 origin, float unitsPerPixel, Color tint,
                         Layer layer) {
  canvasItems_.push_back({&canvas, origin, unitsPerPixel, tint, DepthOf(origin), layer});
}

// Counts vertices before they exist: the caller must push exactly vertexCount of them next. Only
// the last batch grows, since joining an earlier one would change the drawing order.
DrawList::Sprites& DrawList::Extend(Layer layer, const Texture& texture, bool tiled, bool grayed,
                                    int vertexCount) {
  Sprites& target = sprites[static_cast<int>(layer)];
  auto& batches = target.batches;
  if (batches.empty() || batches.back().texture != texture || batches.back().tiled != tiled ||
      batches.back().grayed != grayed) {
    batches.push_back({texture, tiled, grayed, static_cast<int>(target.vertices.size()), 0});
  }
  batches.back().vertexCount += vertexCount;
  return target;
}

void DrawList::BatchSolid() {
  // Meshes go in the order first seen, not by address, so that every run draws the same picture.
  std::unordered_map<const Mesh*, size_t> groupOf;
  std::vector<std::vector<const MeshItem*>> groups;
  for (const MeshItem& item : meshItems_) {
    // Faded meshes are left to BatchSeeThrough, and so throw no shadow.
    if (item.instance.tint.a < 1) continue;
    const auto [entry, isNew] = groupOf.try_emplace(item.mesh->get(), groups.size());
    // Two groups to a mesh, plain and mirrored, as a batch cannot mix them: the third mesh seen
    // gets groups 4 and 5.
    if (isNew) groups.resize(groups.size() + 2);
    groups[entry->second + item.mirrored].push_back(&item);
  }
  for (const auto& group : groups) {
    for (const MeshItem* item : group) {
      const Mesh& mesh = **item->mesh;
      MeshBatch batch{item->mesh,     0,   mesh.solidEnd, static_cast<int>(instances.size()), 1,
                      item->mirrored, true};
      instances.push_back(item->instance);
      Append(solid, batch);
      batch.indexCount = mesh.casterEnd;
      batch.writesDepth = false;
      if (item->castsShadow) Append(shadows, batch);
    }
  }
}

void DrawList::BatchSeeThrough() {
  std::vector<const MeshItem*> items;
  for (const MeshItem& item : meshItems_) {
    const Mesh& mesh = **item.mesh;
    // Indices from solidEnd on are see-through. An opaque mesh that has some is in both passes,
    // with a second instance here because this order goes by depth.
    if (item.instance.tint.a < 1 || mesh.solidEnd < std::ssize(mesh.indices))
      items.push_back(&item);
  }
  std::ranges::stable_sort(items, std::greater(), &MeshItem::depth);
  for (const MeshItem* item : items) {
    const Mesh& mesh = **item->mesh;
    const int instance = static_cast<int>(instances.size());
    instances.push_back(item->instance);
    // A faded solid part still writes depth and goes first; the see-through part writes none, so
    // it cannot hide what is drawn later.
    if (item->instance.tint.a < 1) {
      Append(seeThrough, {item->mesh, 0, mesh.solidEnd, instance, 1, item->mirrored, true});
    }
    const int count = static_cast<int>(mesh.indices.size()) - mesh.solidEnd;
    Append(seeThrough, {item->mesh, mesh.solidEnd, count, instance, 1, item->mirrored, false});
  }
}

void DrawList::BatchCanvases() {
  std::ranges::stable_sort(canvasItems_, std::greater(), &CanvasItem::depth);
  for (const CanvasItem& item : canvasItems_) {
    // The canvas lies along the eye's axes and so faces the camera. Its y counts downwards, hence
    // the minus.
    const Matrix place{view_.eye.xAxis * item.unitsPerPixel, view_.eye.yAxis * -item.unitsPerPixel,
                       Vector3(0), item.origin};
    const Pixel tint = Pixel::From(item.tint);
    for (const Canvas::Batch& batch : item.canvas->Batches()) {
      if (batch.view) continue;
      auto& out =
          Extend(item.layer, batch.texture, batch.tiled, batch.grayed, batch.vertexCount).vertices;
      for (const auto& vertex :
           std::span(item.canvas->Vertices()).subspan(batch.firstVertex, batch.vertexCount)) {
        out.push_back({place.Apply({vertex.position, 0}), vertex.uv, Tinted(vertex.color, tint)});
      }
    }
  }
}

}  // namespace torvane::engine
