// What one view of some nodes shows in a frame: culled, sorted and batched, ready for the renderer.
// Filling it needs no graphics context.
//
//   list.Begin(View::Through(camera, aspect), Scenes::ActiveAtmosphere());
//   list.Add(root);
//   list.End();
//
// Threads: main thread only.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/draw/canvas.h"
#include "engine/draw/mesh.h"
#include "engine/loop.h"
#include "engine/scene.h"
#include "engine/visual.h"

namespace torvane::engine {

// The rows of a 4x4 matrix that takes a point to clip space.
using Projection = std::array<glm::vec4, 4>;

struct View {
  static View Through(const Camera& camera, float aspect);
  // Along +z without perspective, into a canvas of that size. See Canvas::DrawNode.
  static View Flat(const Affine& toPixels, Vector2 canvasSize);
  // Straight down without perspective on to a rectangle of the ground: x and z of the world to x
  // and y of clip space.
  static View FromAbove(const Rect& ground);

  Projection projection;
  Matrix eye;
  uint32_t layers = kAllLayers;
  // Of the layers drawn, those whose shadows are drawn too.
  uint32_t shadowLayers = kAllLayers;
  bool isFlat = false;
  Clock clock = Clock::Scaled;  // of swaying parts and particles
};

class DrawList {
 public:
  // Pictures are drawn in this order: under the shadows, over all models, and through everything.
  enum class Layer { Ground, Air, Top };
  static constexpr int kLayerCount = 3;

  struct SpriteVertex {
    Vector3 position;
    Vector2 uv;
    Pixel color;
  };
  struct SpriteBatch {
    Texture texture;
    bool tiled, grayed;
    int firstVertex, vertexCount;
  };
  struct Sprites {
    std::vector<SpriteVertex> vertices;
    std::vector<SpriteBatch> batches;
  };
  struct Instance {
    Matrix matrix;
    Color tint;
    float ground;  // the height at which its shadow lies
  };
  // Some instances of one mesh.
  struct MeshBatch {
    const std::shared_ptr<const Mesh>* mesh;
    int firstIndex, indexCount;
    int firstInstance, instanceCount;
    bool mirrored, writesDepth;
  };

  void Begin(const View& view, const Atmosphere& atmosphere, Color tint = Color::White());
  // The node and all below it. They must live until the list is drawn.
  void Add(const Node& root);
  void End();
  // All three, for the active scene through its main camera. Empty without one.
  void CollectScene(float aspect, uint32_t shadowLayers = kAllLayers);

  // For visuals.
  const View& GetView() const { return view_; }
  double Now() const { return now_; }
  bool Sees(Vector3 center, float radius) const;
  void AddMesh(const std::shared_ptr<const Mesh>& mesh, const Placement& placement, float ground);
  void AddQuad(Layer layer, const Texture& texture, const std::array<SpriteVertex, 4>& corners,
               bool tiled);
  // Faces the camera, with the canvas's (0, 0) at `origin`; over all models, or in `Air` among
  // them.
  void AddCanvas(const Canvas& canvas, Vector3 origin, float unitsPerPixel, Color tint,
                 Layer layer = Layer::Top);

  // For the renderer, after End().
  const Atmosphere& GetAtmosphere() const { return atmosphere_; }
  Vector3 SunDirection() const { return sunDirection_; }
  // How far a shadow moves along x and z for each unit of height.
  Vector2 ShadowSlope() const { return shadowSlope_; }
  std::vector<Instance> instances;
  std::vector<MeshBatch> solid, shadows, seeThrough;
  std::array<Sprites, kLayerCount> sprites;

 private:
  struct MeshItem {
    const std::shared_ptr<const Mesh>* mesh;
    Instance instance;
    float depth;
    bool mirrored;
    bool castsShadow;
  };
  struct CanvasItem {
    const Canvas* canvas;
    Vector3 origin;
    float unitsPerPixel;
    Color tint;
    float depth;
    Layer layer;
  };

  void Visit(const Node& node, const Placement& outer);
  float DepthOf(Vector3 point) const;
  void BatchSolid();
  void BatchSeeThrough();
  void BatchCanvases();
  Sprites& Extend(Layer layer, const Texture& texture, bool tiled, bool grayed, int vertexCount);

  View view_;
  Atmosphere atmosphere_;
  Color tint_;
  double now_ = 0;
  Vector3 sunDirection_{0};
  Vector2 shadowSlope_{0};
  std::array<glm::vec4, 6> frustum_;  // planes that face inwards
  int layer_ = 0;                     // of the node being visited
  std::vector<MeshItem> meshItems_;
  std::vector<CanvasItem> canvasItems_;
};

}  // namespace torvane::engine
