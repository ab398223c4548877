// A list of 2D drawing for one frame, in pixels with y down. Filling it needs no graphics context;
// the renderer plays it back, one draw call for each run of triangles with the same texture.
//
//   const Canvas::Scope scope(canvas);  // undoes the next three lines when it ends
//   canvas.Translate({200, 80});
//   canvas.Clip({0, 0, 300, 120});
//   canvas.MultiplyAlpha(0.5f);
//   canvas.DrawNineSlice(panel, {0, 0, 300, 200}, {16, 16, 32, 32});
//   canvas.DrawNode(hero);
//
// Main thread only.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/draw/bitmap.h"
#include "engine/rect.h"

namespace torvane::engine {

class Camera;
class Node;

class Canvas {
 public:
  struct Vertex {
    Vector2 position;
    Vector2 uv{0, 0};  // (0, 0) is the texture's top left corner and (1, 1) its bottom right
    Color color = Color::White();
  };

  // What applies to everything drawn next.
  struct State {
    Affine transform;
    Rect clip;  // in the canvas's own pixels
    float alpha = 1;
    bool grayed = false;
  };

  // Puts the state back when it ends.
  class Scope {
   public:
    explicit Scope(Canvas& canvas) : canvas_(canvas), saved_(canvas.state_) {}
    Scope(const Scope&) = delete;
    ~Scope() { canvas_.state_ = saved_; }

   private:
    Canvas& canvas_;
    State saved_;
  };

  // A canvas without edges, as on a 3D node.
  Canvas() { Reset(); }
  explicit Canvas(Vector2 size) { Reset(size); }
  // Forgets the drawing and the state, and keeps the memory.
  void Reset();
  void Reset(Vector2 size);

  const State& Current() const { return state_; }
  void Transform(const Affine& local) { state_.transform = state_.transform * local; }
  void Translate(Vector2 by) { state_.transform.origin = state_.transform.Apply(by); }
  void Scale(Vector2 by) { Transform(Affine::Scaling(by)); }
  void Rotate(float degrees) { Transform(Affine::Rotation(degrees)); }
  void MultiplyAlpha(float alpha) { state_.alpha *= alpha; }
  void SetGrayed(bool grayed) { state_.grayed = grayed; }
  // Narrows the clip to `rect`, or to its upright bounds under a rotation.
  void Clip(const Rect& rect);
  // False when nothing drawn in `rect` could be seen, so that it need not be rasterised.
  bool IsVisible(const Rect& rect) const;
  // Pixels to a unit under the current transform: the scale at which to rasterise.
  float PixelScale() const;

  void FillRect(const Rect& rect, Color color);
  void FillGradient(const Rect& rect, Color top, Color bottom);
  // A convex polygon, or any that can be seen whole from its first point.
  void FillPolygon(std::span<const Vector2> points, Color color);

  // `source` is in the texture's pixels. A negative width or height of `target` flips the picture.
  void DrawImage(const Texture& texture, const Rect& target, Color tint = Color::White());
  void DrawImage(const Texture& texture, const Rect& target, const Rect& source,
                 Color tint = Color::White());
  // Stretches `center` (in the texture's pixels) and keeps the border round it at its size, which
  // is `texelsPerUnit` pixels to a unit. The border shrinks where the target is too small for it.
  void DrawNineSlice(const Texture& texture, const Rect& target, const Rect& center,
                     float texelsPerUnit = 1, Color tint = Color::White());
  void DrawTiled(const Texture& texture, const Rect& target, Vector2 tileSize,
                 Color tint = Color::White());
  // Three vertices to a triangle, or a fan round the first. Without a texture they are plain.
  void DrawTriangles(const Texture& texture, std::span<const Vertex> vertices);
  void DrawFan(const Texture& texture, std::span<const Vertex> vertices);

  // Draws a 3D node and all below it, seen along +z without perspective: the world point (x, y, z)
  // lands on (x, -y) of the current transform. Clip, alpha and greying apply. The node must live
  // until the frame is drawn.
  void DrawNode(const Node& node);
  // The same through a camera, whose picture fills `target`.
  void DrawNode(const Node& node, const Camera& camera, const Rect& target);

  // The rest is what the renderer, or a test, reads.

  struct PackedVertex {
    Vector2 position;
    Vector2 uv;
    Pixel color;
  };
  struct NodeView {
    const Node* node;
    const Camera* camera;  // null: without perspective
    Rect target;
    State state;
  };
  // Either a run of triangles or a view of a node.
  struct Batch {
    Texture texture;
    bool tiled = false;
    bool grayed = false;
    int firstVertex = 0;
    int vertexCount = 0;
    std::optional<NodeView> view;
  };
  const std::vector<PackedVertex>& Vertices() const { return vertices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  void AddQuad(const Texture& texture, const Rect& target, const Rect& uv, Color top, Color bottom,
               bool tiled = false);
  void AddFan(const Texture& texture, std::span<const Vertex> fan, bool tiled);
  void AddView(const Node& node, const Camera* camera, const Rect& target);
  Batch& BatchFor(const Texture& texture, bool tiled);

  State state_;
  std::vector<PackedVertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<Vertex> polygon_, clipped_;  // scratch space of AddFan
};

}  // namespace torvane::engine
