/*
 * Turns drawing calls into one list of triangles, grouped into batches in drawing order. Shapes
 * are broken into convex fans for AddFan(), which applies the transform, clips, multiplies in the
 * alpha and appends the vertices. BatchFor() lets a shape join the last batch when texture, tiling
 * and greying agree. Views of nodes are batches of their own in the same list, so they keep their
 * place between the shapes before and after them.
 */
#include "engine/draw/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace torvane::engine {
namespace {

using Vertex = Canvas::Vertex;

// Stands for no clipping, yet is finite, so that the clip rectangle's width and far edges remain
// ordinary numbers.
constexpr float kFarAway = 1 << 16;

// Keeps the part of a convex polygon where `sign * (position[axis] - limit)` is not negative.
void CutPolygon(const std::vector<Vertex>& in, int axis, float sign, float limit,
                std::vector<Vertex>& out) {
  // `out` must not be the same vector as `in`, which is still to be read.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const Vertex& from = in[i];
    const Vertex& to = in[(i + 1) % in.size()];
    const float fromDepth = sign * (from.position[axis] - limit);
    const float toDepth = sign * (to.position[axis] - limit);
    if (fromDepth >= 0) out.push_back(from);
    // The edge crosses the limit, so the crossing point is added with its uv and colour
    // interpolated. Depths of 3 and -1 give t = 3 / 4. The divisor cannot be zero here, since
    // exactly one of the depths is negative.
    if ((fromDepth >= 0) != (toDepth >= 0)) {
      const float t = fromDepth / (fromDepth - toDepth);
      out.push_back({from.position + (to.position - from.position) * t,
                     from.uv + (to.uv - from.uv) * t, Mix(from.color, to.color, t)});
    }
  }
}

// The four edges of the three slices along one axis.
std::array<float, 4> SliceEdges(float start, float length, float before, float after) {
  // Borders that do not fit are shrunk together: for a length of 30 with borders of 20 and 40 the
  // fit is 0.5, the borders become 10 and 20, and the middle vanishes. A negative length turns the
  // scale negative, so the slices run backwards from the start and the picture is mirrored.
  const float fit = before + after > 0 ? std::min(1.f, std::abs(length) / (before + after)) : 1;
  const float scale = std::copysign(fit, length);
  return {start, start + before * scale, start + length - after * scale, start + length};
}

}  // namespace

void Canvas::Reset() {
  state_ = {};
  state_.clip = {-kFarAway, -kFarAway, 2 * kFarAway, 2 * kFarAway};
  vertices_.clear();
  batches_.clear();
}

void Canvas::Reset(Vector2 size) {
  Reset();
  state_.clip = {0, 0, size.x, size.y};
}

void Canvas::Clip(const Rect& rect) {
  // Clips can only narrow. The clip stays an upright rectangle, so under a rotation it is the box
  // round the turned one.
  state_.clip = state_.clip.Intersection(state_.transform.Bounds(rect));
}

bool Canvas::IsVisible(const Rect& rect) const {
  return state_.alpha > 0 && state_.clip.Overlaps(state_.transform.Bounds(rect));
}

float Canvas::PixelScale() const {
  const Affine& t = state_.transform;
  // The longer of the two transformed axes: a scale of 2 by 3 gives 3.
  return std::max(std::hypot(t.xAxis.x, t.xAxis.y), std::hypot(t.yAxis.x, t.yAxis.y));
}

void Canvas::FillRect(const Rect& rect, Color color) { FillGradient(rect, color, color); }

void Canvas::FillGradient(const Rect& rect, Color top, Color bottom) {
  AddQuad({}, rect, {}, top, bottom);
}

void Canvas::FillPolygon(std::span<const Vector2> points, Color color) {
  std::vector<Vertex> fan;
  // The fan spreads from the first point, so a concave outline is filled properly only if that
  // point sees the whole of it.
  for (const Vector2 point : points) fan.push_back({.position = point, .color = color});
  DrawFan({}, fan);
}

void Canvas::DrawImage(const Texture& texture, const Rect& target, Color tint) {
  DrawImage(texture, target, texture.Area(), tint);
}

void Canvas::DrawImage(const Texture& texture, const Rect& target, const Rect& source, Color tint) {
  if (!texture) return;
  const Vector2 size = texture.Size();
  // Texture coordinates are fractions of the whole picture: texel 16 of 64 becomes 0.25.
  AddQuad(texture, target,
          {source.x / size.x, source.y / size.y, source.width / size.x, source.height / size.y},
          tint, tint);
}

void Canvas::DrawNineSlice(const Texture& texture, const Rect& target, const Rect& center,
                           float texelsPerUnit, Color tint) {
  // One test here saves nine slices from being worked out for a target that is out of sight.
  if (!texture || !IsVisible(target)) return;
  const Vector2 size = texture.Size();
  const std::array us{0.f, center.x, center.Right(), size.x};
  const std::array vs{0.f, center.y, center.Bottom(), size.y};
  // Borders are measured in texels and drawn in units: 12 texels at 2 per unit take 6 units.
  const auto xs = SliceEdges(target.x, target.width, center.x / texelsPerUnit,
                             (size.x - center.Right()) / texelsPerUnit);
  const auto ys = SliceEdges(target.y, target.height, center.y / texelsPerUnit,
                             (size.y - center.Bottom()) / texelsPerUnit);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Slices without width or height are dropped later by AddQuad(), so a border of zero needs
      // no special case.
      DrawImage(texture, {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]},
                {us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]}, tint);
    }
  }
}

void Canvas::DrawTiled(const Texture& texture, const Rect& target, Vector2 tileSize, Color tint) {
  if (!texture || tileSize.x <= 0 || tileSize.y <= 0) return;
  // Coordinates run past 1 to repeat the picture: a target 100 wide with tiles 40 wide ends at
  // 2.5, in the middle of the third tile.
  AddQuad(texture, target, {0, 0, target.width / tileSize.x, target.height / tileSize.y}, tint,
          tint, /*tiled=*/true);
}

void Canvas::DrawTriangles(const Texture& texture, std::span<const Vertex> corners) {
  // One or two corners left over at the end are ignored.
  for (size_t i = 0; i + 2 < corners.size(); i += 3) AddFan(texture, corners.subspan(i, 3), false);
}

void Canvas::DrawFan(const Texture& texture, std::span<const Vertex> fan) {
  // One by one, since only a convex polygon can be clipped whole.
  for (size_t i = 1; i + 1 < fan.size(); ++i) {
    AddFan(texture, std::array{fan[0], fan[i], fan[i + 1]}, false);
  }
}

void Canvas::DrawNode(const Node& node) { AddView(node, nullptr, {}); }

void Canvas::DrawNode(const Node& node, const Camera& camera, const Rect& target) {
  const Scope scope(*this);
  Clip(target);
  AddView(node, &camera, target);
}

void Canvas::AddView(const Node& node, const Camera* camera, const Rect& target) {
  if (state_.alpha <= 0 || state_.clip.IsEmpty()) return;
  // Only the addresses of the node and the camera are kept, so both must live until the batches
  // have been used. The state goes along, since later calls may change it.
  batches_.emplace_back().view = NodeView{&node, camera, target, state_};
}

void Canvas::AddQuad(const Texture& texture, const Rect& target, const Rect& uv, Color top,
                     Color bottom, bool tiled) {
  // Negative sizes pass and mirror the quad. A gradient is dropped only when both of its ends are
  // clear.
  if (target.width == 0 || target.height == 0 || (top.a <= 0 && bottom.a <= 0)) return;
  const std::array<Vertex, 4> quad{{
      {{target.x, target.y}, {uv.x, uv.y}, top},
      {{target.Right(), target.y}, {uv.Right(), uv.y}, top},
      {{target.Right(), target.Bottom()}, {uv.Right(), uv.Bottom()}, bottom},
      {{target.x, target.Bottom()}, {uv.x, uv.Bottom()}, bottom},
  }};
  AddFan(texture, quad, tiled);
}

// Clipping here, not with the scissor, lets a batch run on across clip rectangles and works on a
// canvas that stands in the 3D scene.
void Canvas::AddFan(const Texture& texture, std::span<const Vertex> fan, bool tiled) {
  // The fan must be convex and have at least three corners. Both working polygons are members, so
  // their storage is reused from one shape to the next.
  const Rect& clip = state_.clip;
  if (state_.alpha <= 0 || clip.IsEmpty()) return;
  polygon_.assign(fan.begin(), fan.end());
  bool inside = true;
  for (Vertex& vertex : polygon_) {
    const Vector2 p = vertex.position = state_.transform.Apply(vertex.position);
    inside =
        inside && p.x >= clip.x && p.x <= clip.Right() && p.y >= clip.y && p.y <= clip.Bottom();
  }
  // Cutting is needed only if some corner lies outside, because a convex shape with all its
  // corners inside lies inside as a whole. Each cut reads one buffer and writes the other, and
  // after four of them the result is back in `polygon_`.
  if (!inside) {
    CutPolygon(polygon_, 0, 1, clip.x, clipped_);
    CutPolygon(clipped_, 0, -1, clip.Right(), polygon_);
    CutPolygon(polygon_, 1, 1, clip.y, clipped_);
    CutPolygon(clipped_, 1, -1, clip.Bottom(), polygon_);
    // Leaving before BatchFor() avoids starting a batch with no vertices.
    if (polygon_.size() < 3) return;
  }

  const auto pack = [this](const Vertex& vertex) {
    // The canvas alpha must go in before packing, which multiplies the colour by the alpha.
    Pixel color = Pixel::From(vertex.color.WithAlpha(vertex.color.a * state_.alpha));
    return PackedVertex{vertex.position, vertex.uv, color};
  };
  // Must come before the vertices are appended, since a new batch records the current vertex count
  // as its start.
  Batch& batch = BatchFor(texture, tiled);
  const PackedVertex hub = pack(polygon_[0]);
  PackedVertex previous = pack(polygon_[1]);
  // Clipping can add corners: a quad cut to five becomes three triangles, or nine vertices, around
  // the first corner.
  for (size_t i = 2; i < polygon_.size(); ++i) {
    const PackedVertex next = pack(polygon_[i]);
    vertices_.push_back(hub);
    vertices_.push_back(previous);
    vertices_.push_back(next);
    batch.vertexCount += 3;
    previous = next;
  }
}

Canvas::Batch& Canvas::BatchFor(const Texture& texture, bool tiled) {
  // Only the last batch can grow. Joining an earlier one would change what covers what, and a
  // batch's vertices would no longer be contiguous.
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (!last.view && last.texture == texture && last.tiled == tiled &&
        last.grayed == state_.grayed) {
      return last;
    }
  }
  return batches_.emplace_back(
      Batch{texture, tiled, state_.grayed, static_cast<int>(vertices_.size()), 0, std::nullopt});
}

}  // namespace torvane::engine
