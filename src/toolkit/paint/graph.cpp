/*
 * Draws a rectangle, ellipse or free polygon as a flat fill with bands along its edge, and tells
 * whether a point lies within it. Outline turns each form into a list of corners, which Draw and
 * IsSolidAt share, so that both go by the same form. DrawBand makes the line and the softened
 * edges from that list.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/text.h"
#include "engine/draw/canvas.h"
#include "toolkit/attributes.h"
#include "toolkit/paint/theme.h"
#include "toolkit/picture.h"

namespace torvane::toolkit {
namespace {

constexpr int kStepsPerCorner = 12;
constexpr float kLongestMitre = 3;

// For each corner, the step that moves its two sides outwards by one unit.
std::vector<Vector2> OutwardSteps(const std::vector<Vector2>& outline) {
  const size_t count = outline.size();
  // Twice the signed area; its sign tells which way round the corners run, so either order gives
  // outward normals.
  float area = 0;
  for (size_t i = 0; i < count; ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  // Divides by the side's length, so neighbouring corners must differ, which Outline sees to.
  const auto normal = [&](size_t side) {
    const Vector2 along = outline[(side + 1) % count] - outline[side];
    return Vector2(along.y, -along.x) * (area > 0 ? 1.f : -1.f) / glm::length(along);
  };
  std::vector<Vector2> steps;
  for (size_t i = 0; i < count; ++i) {
    const Vector2 before = normal((i + count - 1) % count), after = normal(i);
    // At a square corner the normals (0, -1) and (-1, 0) give (-1, -1), moving both sides by one.
    // The lower bound on the divisor keeps sharp corners from growing long spikes.
    steps.push_back((before + after) / std::max(1 + glm::dot(before, after), 1 / kLongestMitre));
  }
  return steps;
}

// The band between two distances outside the outline.
void DrawBand(Canvas& canvas, const std::vector<Vector2>& outline, float inner, Color innerColor,
              float outer, Color outerColor) {
  const std::vector<Vector2> steps = OutwardSteps(outline);
  // Neighbouring quads share their corner steps, so the band has no gaps. Negative distances lie
  // inside the outline.
  for (size_t i = 0; i < outline.size(); ++i) {
    const size_t next = (i + 1) % outline.size();
    const Canvas::Vertex quad[] = {{outline[i] + steps[i] * inner, {}, innerColor},
                                   {outline[i] + steps[i] * outer, {}, outerColor},
                                   {outline[next] + steps[next] * outer, {}, outerColor},
                                   {outline[next] + steps[next] * inner, {}, innerColor}};
    canvas.DrawFan({}, quad);
  }
}

}  // namespace

void Graph::Configure(const Attributes& attributes) {
  Widget::Configure(attributes);
  // The choice is cast to Shape, so the order of these names must match the enum.
  if (auto shape = attributes.Choice("shape", {"rect", "ellipse"})) shape_ = Shape(*shape);
  color_ = ReadInk(attributes, "color").value_or(color_);
  lineColor_ = ReadInk(attributes, "line-color").value_or(lineColor_);
  lineWidth_ = attributes.Number("line").value_or(lineWidth_);
  radius_ = attributes.Number("radius").value_or(radius_);
  // Read after the shape, so points win over it. An odd number at the end is dropped.
  if (auto text = attributes.Text("points")) {
    const std::vector<float> numbers = FloatList(*text, ' ');
    std::vector<Vector2> points;
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
      points.emplace_back(numbers[i], numbers[i + 1]);
    SetPolygon(std::move(points));
  }
}

void Graph::SetPolygon(std::vector<Vector2> points) {
  shape_ = Shape::Polygon;
  points_ = std::move(points);
}

Color Graph::GetColor() const { return color_.On(GetSurface()); }

void Graph::SetLine(float width, Color color) {
  lineWidth_ = width;
  lineColor_ = color;
}

std::vector<Vector2> Graph::Outline() const {
  std::vector<Vector2> outline = points_;
  if (shape_ != Shape::Polygon) {
    outline.clear();
    const Vector2 half = Size() / 2.f;
    // An ellipse is treated as a rectangle whose corners take up all of it. A radius of 40 in 200
    // by 56 is cut to 28, which gives round ends.
    const Vector2 radius =
        shape_ == Shape::Ellipse ? half : Vector2(std::min({radius_, half.x, half.y}));
    const Vector2 corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner) {
      for (int step = 0; step <= (radius.x > 0 ? kStepsPerCorner : 0); ++step) {
        const float angle = (corner + 1.f * step / kStepsPerCorner) * std::numbers::pi_v<float> / 2;
        outline.push_back(half + (half - radius) * corners[corner] +
                          radius * Vector2(std::cos(angle), std::sin(angle)));
      }
    }
  }
  // A side without length has no direction.
  const auto coincide = [](Vector2 a, Vector2 b) { return glm::distance(a, b) < 0.01f; };
  // Arcs that meet, as in an ellipse, leave the same point twice.
  outline.erase(std::unique(outline.begin(), outline.end(), coincide), outline.end());
  if (outline.size() > 1 && coincide(outline.front(), outline.back())) outline.pop_back();
  return outline;
}

void Graph::Draw(engine::Canvas& canvas) const {
  const Color fill = GetColor();
  if (fill.a == 0 && lineWidth_ == 0) return;
  const std::vector<Vector2> outline = Outline();
  // A scale of zero would also make the pixel size below a division by zero.
  if (outline.size() < 3 || canvas.PixelScale() == 0) return;
  if (fill.a > 0) canvas.FillPolygon(outline, fill);
  const Color rim = lineWidth_ > 0 ? lineColor_.On(GetSurface()) : fill;
  if (lineWidth_ > 0) DrawBand(canvas, outline, -lineWidth_, rim, 0, rim);
  // Upright, straight edges need no softening.
  if (shape_ == Shape::Rect && radius_ == 0) return;
  // Slanted edges fade out over one pixel.
  const float pixel = 1 / canvas.PixelScale();
  // Fades to the same colour at alpha 0, so that no other hue shows in the edge.
  DrawBand(canvas, outline, 0, rim, pixel, rim.WithAlpha(0));
  if (lineWidth_ > 0)
    DrawBand(canvas, outline, -lineWidth_ - pixel, rim.WithAlpha(0), -lineWidth_, rim);
}

bool Graph::IsSolidAt(Vector2 local) const {
  const std::vector<Vector2> outline = Outline();
  bool inside = false;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    // Counts the sides crossed to the right of the point; an odd number means inside. The strict
    // comparison counts a shared corner once and skips level sides, which would divide by zero
    // below.
    if ((a.y > local.y) == (b.y > local.y)) continue;
    if (local.x < a.x + (b.x - a.x) * (local.y - a.y) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

}  // namespace torvane::toolkit
