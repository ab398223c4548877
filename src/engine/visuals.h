// The components that draw. Most come with a model (docs/engine.md); code may also add them.
//
//   Line& path = CreateNode("march").AddComponent<Line>();
//   path.points = {castle, mine};
//   path.texture = LoadTexture("arrow");
//
//   node.AddComponent<Billboard>().draw = {this, [this](Canvas& canvas) { label.Draw(canvas); }};
//
// Threads: main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/callback.h"
#include "engine/draw/canvas.h"
#include "engine/node.h"
#include "engine/visual.h"

namespace torvane::engine {

struct Mesh;

// The picture <path>.png of the assets, or one of the white ones that are built in: "glow", "dot",
// "ring", "spark", "dash" and "arrow". Null if there is no such.
Texture LoadTexture(std::string_view path);

// How a line or a decal looks, by the name of a <material> in the model files (docs/engine.md).
struct Material {
  Texture texture;
  Color color;
  float tileLength = 1;
};
// Null, with a line in the log, if there is no such material or it is malformed.
std::optional<Material> FindMaterial(std::string_view name);

class MeshVisual : public Visual {
 public:
  explicit MeshVisual(std::shared_ptr<const Mesh> mesh) : mesh(std::move(mesh)) {}
  void Draw(DrawList& list, const Placement& placement) override;

  std::shared_ptr<const Mesh> mesh;
  // The shadow lies at the height of this node, or without one at height 0.
  Ref<Node> standsOn;
  // The entry of the scene's lightmaps that holds this mesh's light, or -1, and the part of it:
  // (scale x, scale y, offset x, offset y) of the picture's side. The mesh is lit by the average
  // of that part, since flat shading has no finer place for it.
  int lightmapIndex = -1;
  Vector4 lightmapScaleOffset{1, 1, 0, 0};

  // What the lightmap makes of the mesh's colours: white without one.
  Color BakedLight() const;

 private:
  mutable std::shared_ptr<const Bitmap> bakedFrom_;
  mutable Vector4 bakedPart_{0};
  mutable Color baked_;
};

// A strip between points of the world. It lies level, or else faces the camera.
class Line : public Visual {
 public:
  void Draw(DrawList& list, const Placement& placement) override;

  std::vector<Vector3> points;
  float width = 0.5f;
  Color color;
  bool facesCamera = false;
  // Repeats along the line, and moves towards its end as the node's texture offset falls in x.
  Texture texture;
  float tileLength = 1;

  // Takes the texture, colour and tile length of a material; false, changing nothing, if there is
  // none of that name.
  bool SetMaterial(std::string_view name);
};

// A picture that lies level round its node.
class Decal : public Visual {
 public:
  void Draw(DrawList& list, const Placement& placement) override;

  Texture texture;
  Vector2 size{1};
  Vector2 repeats{1};
  Color color;
};

// 2D drawing that stands at its node, faces the camera and is hidden by nothing, or only by the
// models in front of it. It cannot show other nodes (Canvas::DrawNode).
class Billboard : public Visual {
 public:
  void Draw(DrawList& list, const Placement& placement) override;

  // Called in each frame that shows it. The canvas's (0, 0) is at the node; the node's scale
  // applies.
  Callback<void(Canvas&)> draw;
  float unitsPerPixel = 0.01f;
  // In pixels: how far from the node anything is drawn.
  float reach = 400;
  // Models in front hide it; it is tested as if it stood this much nearer the camera, so that the
  // model it stands on does not.
  bool hiddenByModels = false;
  float nearer = 0;

 private:
  Canvas canvas_;
};

// Sparks, smoke and flames. They move with their node. Where each one is follows from the time
// alone, so they need no updates.
class Particles : public Visual {
 public:
  struct Style {
    int count = 12;  // alive at once
    float life = 1;
    bool loops = true;  // or else all burst out together, once
    bool playsWhenEnabled = true;
    Vector3 area{0};  // the box that they start in
    Vector3 velocity = kUp;
    float spread = 0.3f;  // the greatest speed added in a random direction
    float gravity = 0;
    float startSize = 0.3f, endSize = 0.3f;
    Color startColor, endColor;
    bool additive = false;
    Texture texture;
  };

  explicit Particles(Style style) : style(std::move(style)) {}
  void Draw(DrawList& list, const Placement& placement) override;

  // From the beginning.
  void Play();
  // No more are born; those in the air live on unless `clear` is set.
  void Stop(bool clear = false);
  // While any is alive or still to come.
  bool IsPlaying() const;

  Style style;

 private:
  // A moment on both clocks, since it is the view that chooses one.
  struct Moment {
    double scaled, unscaled;
  };

  void OnEnable() override;

  std::optional<Moment> start_, stop_;
};

// Play or stop all particles at and below a node.
void PlayParticles(const Node& root);
void StopParticles(const Node& root, bool clear = false);

// Endless motion for the eye only: sails that turn, flags that sway, gems that bob.
class Motion : public Visual {
 public:
  struct Style {
    Vector3 spin{0};  // degrees a second
    Vector3 sway{0};  // degrees to either side
    float bob = 0;    // units up and down
    float pulse = 0;  // part of its size
    float period = 2;
  };

  explicit Motion(const Style& style);
  void Pose(const DrawList& list, Placement& placement) override;

  Style style;

 private:
  double headStart_;  // so that neighbours are out of step
};

}  // namespace torvane::engine
