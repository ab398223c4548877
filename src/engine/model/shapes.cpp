/*
 * Turns a shape element into coloured faces. MakeShape looks the tag up in kShapeKinds, runs the
 * matching method of a ShapeMaker to fill shape_, and then calls Finish, which roughens and
 * recolours the faces and hands them over. Most solids describe rings of corners, which Loft joins
 * through Add; level shapes, extrusions and terrain call Add directly. Faces run clockwise as seen
 * from outside, and this order must be kept when adding one. Colours fade from color_ to to_ along
 * each shape, except in terrain.
 */
#include "engine/model/shapes.h"

#include <algorithm>
#include <numeric>

namespace torvane::engine {
namespace {

using Points = std::vector<Vector2>;

constexpr int kMostSides = 64;
// Limits each direction, so a terrain has at most 128 * 128 * 2 = 32768 triangles.
constexpr int kMostCells = 128;

// Twice the signed area of the triangle the two vectors span: positive when b lies anticlockwise
// of a.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Cuts a simple, anticlockwise polygon into triangles by clipping its ears.
std::vector<std::array<Vector2, 3>> Triangulate(Points points) {
  std::vector<std::array<Vector2, 3>> triangles;
  // Counts the tips rejected in a row, so the loop also ends when no ear is left, as can happen if
  // the outline crosses itself. The triangles found until then are returned.
  for (size_t i = 0, misses = 0; points.size() >= 3 && misses < points.size(); ++misses) {
    i %= points.size();
    const size_t tip = (i + 1) % points.size();
    const Vector2 a = points[i], b = points[tip], c = points[(i + 2) % points.size()];
    const auto isInside = [&](Vector2 p) {
      return p != a && p != b && p != c && Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 &&
             Cross(a - c, p - c) >= 0;
    };
    // A tip is an ear if it does not bend inwards and no other point lies in its triangle or on
    // its edge. A square gives 0-1-2, then 2-3-0.
    if (Cross(b - a, c - b) >= 0 && std::ranges::none_of(points, isInside)) {
      triangles.push_back({a, b, c});
      points.erase(points.begin() + tip);
      misses = 0;
    }
    ++i;
  }
  return triangles;
}

// Good for one shape: call one of the shape methods, then Finish once. It keeps references to the
// element and the scope, which must outlive it.
class ShapeMaker {
 public:
  ShapeMaker(const XmlElement& element, const Scope& scope, Color color)
      : element_(element),
        scope_(scope),
        color_(color),
        to_(scope.GetColor(element, "to", color)) {}

  void Box() { Block(Number("taper", 1), Number("taper", 1)); }
  // All four top corners meet in one point, so Add turns the sides into triangles and drops the
  // top.
  void Pyramid() { Block(0, 0); }
  // The top shrinks to an edge above the far side of the base. With a depth of 4 the base runs
  // from -2 to 2 and the edge lies at z = 2.
  void Wedge() { Block(1, 0, /*topShift=*/0.5f); }

  void Roof() {
    // The ridge runs along x. A hip of 0 leaves it as long as the base, and 1 shrinks it to a
    // point.
    Block(1 - Number("hip", 0), 0);
    if (!element_.Has("ends")) return;
    const Color ends = scope_.GetColor(element_, "ends", color_);
    for (Face& face : shape_.faces) {
      // The two slopes and the underside have no x in their normal, so only the two ends are
      // painted.
      if (std::abs(NormalOf(face).x) > 0.01f) Paint(face, ends);
    }
  }

  // The radius of 0.5 makes the size a diameter, measured across the corners.
  void Cylinder() { Turn({{0.5f, 0}, {0.5f * Number("taper", 1), 1}}, Size()); }
  void Cone() { Turn({{0.5f, 0}, {0, 1}}, Size()); }
  // Centred on the origin, unlike the solids that stand on the ground. Eight sides give four steps
  // of 45 degrees.
  void Sphere() { Turn(Arc(-90, {0.5f, 0.5f}, std::max(Sides() / 2, 2)), Size()); }
  void Dome() { Turn(Arc(0, {0.5f, 1}, std::max(Sides() / 4, 2)), Size()); }
  // The points are radius and height in real units, the lowest first, as Loft needs.
  void Lathe() { Turn(ReadPoints(2), Vector3(1)); }

  void Beam() {
    const Vector3 from = scope_.Vector(element_, "from"),
                  along = scope_.Vector(element_, "until") - from;
    const float width = Number("width", 0.1f);
    // Built upright with its foot at the origin, then laid along the line, so taper and fade run
    // from `from` to `until`. With four sides a width of 0.1 is the diagonal, and each side is
    // about 0.07 wide.
    Turn({{0.5f, 0}, {0.5f * Number("taper", 1), 1}}, {width, glm::length(along), width}, Sides(4));
    const Matrix place = Matrix::Compose(from, Rotation::Look(along) * Rotation::Euler({90, 0, 0}));
    for (Face& face : shape_.faces) {
      for (auto& corner : face) corner.position = place.Apply(corner.position);
    }
  }

  void Extrude() {
    Points points = ReadPoints(3);
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i)
      area += Cross(points[i], points[(i + 1) % points.size()]);
    // Triangulate and the walls below need the points anticlockwise, but the element may list them
    // either way round.
    if (area < 0) std::ranges::reverse(points);
    const float height = Number("height", 0);
    shape_.isLevel = height == 0;
    const auto at = [&](Vector2 p, float t) { return Corner({p.x, t * height, p.y}, t); };
    for (const auto& [a, b, c] : Triangulate(points)) {
      // The triangles are anticlockwise in x and z, so the top takes them backwards to face up. At
      // height 0 it is the only face.
      Add({at(c, 1), at(b, 1), at(a, 1)});
      if (!shape_.isLevel) Add({at(a, 0), at(b, 0), at(c, 0)});
    }
    for (size_t i = 0; i < points.size() && !shape_.isLevel; ++i) {
      const Vector2 a = points[i], b = points[(i + 1) % points.size()];
      Add({at(a, 0), at(a, 1), at(b, 1), at(b, 0)});
    }
  }

  void Plane() {
    const Vector2 half = LevelSize() / 2.f;
    Add({Corner({-half.x, 0, -half.y}, 0), Corner({-half.x, 0, half.y}, 1),
         Corner({half.x, 0, half.y}, 1), Corner({half.x, 0, -half.y}, 0)});
  }

  void Disc() {
    const Vector2 half = LevelSize() / 2.f;
    const float hole = Number("hole", 0), notch = Number("notch", 1);
    // A notch pulls every second corner inwards, so the count doubles: 5 sides with a notch of 0.5
    // make 10 corners, a star of five points.
    const int corners = Sides(16) * (notch == 1 ? 1 : 2);
    const auto at = [&](int i, float t) {
      const float angle = 2 * kPi * i / corners;
      // The hole is a fraction of the radius. At 0 the inner corners meet and Add leaves
      // triangles.
      const float reach = std::lerp(hole, 1.f, t) * (i % 2 ? notch : 1);
      return Corner({std::sin(angle) * half.x * reach, 0, std::cos(angle) * half.y * reach}, t);
    };
    for (int i = 0; i < corners; ++i) Add({at(i, 0), at(i, 1), at(i + 1, 1), at(i + 1, 0)});
  }

  void Blob() {
    // Both colours must be set before Disc, which reads them for each corner.
    color_ = scope_.GetColor(element_, "color", {0.04f, 0.06f, 0.14f, 0.5f});
    to_ = color_.WithAlpha(0);
    Disc();
    // Keeps the blob out of the plane of a ground at y = 0.
    constexpr float kAboveTheGround = 0.04f;
    for (Face& face : shape_.faces) {
      for (auto& corner : face) corner.position.y = kAboveTheGround;
    }
  }

  void Terrain() {
    const Vector2 size = LevelSize();
    const float cell = std::max(Number("cell", 4), 0.01f);
    const auto cells = [&](float length) {
      // A length of 10 with cells of 4 gives 2.5, rounded to 3 cells of about 3.3. Clamping before
      // the cast keeps huge quotients within int.
      return static_cast<int>(std::clamp<float>(std::round(length / cell), 1, kMostCells));
    };
    const int columns = cells(size.x), rows = cells(size.y);
    Scope local = scope_.Inner();
    std::vector<Vector3> grid;
    for (int row = 0; row <= rows; ++row) {
      for (int column = 0; column <= columns; ++column) {
        const Vector2 p = (Vector2(column, row) / Vector2(columns, rows) - 0.5f) * size;
        local.Set("x", p.x);
        local.Set("z", p.y);
        // The height is worked out once per grid point and shared by the triangles around it, so
        // even a random height leaves no gaps.
        grid.emplace_back(p.x, local.Number(element_, "height"), p.y);
      }
    }
    const auto addTriangle = [&](int a, int b, int c) {
      // The paint is worked out once at the middle, so each triangle has one flat colour.
      const Vector3 middle = (grid[a] + grid[b] + grid[c]) / 3.f;
      local.Set("x", middle.x);
      local.Set("y", middle.y);
      local.Set("z", middle.z);
      const Color color = local.GetColor(element_, "paint", color_);
      Add({{grid[a], color}, {grid[b], color}, {grid[c], color}});
    };
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const int near = row * (columns + 1) + column, far = near + columns + 1;
        // The diagonals alternate like a chequerboard. With 3 columns, cell 0 has near 0 and far 4
        // and gives 0-4-5 and 0-5-1; cell 1 gives 1-5-2 and 5-6-2.
        const bool leansRight = (row + column) % 2 == 0;
        addTriangle(near, far, leansRight ? far + 1 : near + 1);
        addTriangle(leansRight ? near : far, far + 1, near + 1);
      }
    }
  }

  Shape Finish() {
    const float rough = Number("rough", 0), vary = Number("vary", 0);
    const Color top = scope_.GetColor(element_, "top", color_);
    // One seed serves the whole shape, so that corners shared by faces move alike. Nothing is
    // drawn when rough is 0, which leaves the random sequence as it was.
    const float seed = rough != 0 ? scope_.GetRandom().Value() * 100 : 0;
    for (Face& face : shape_.faces) {
      if (rough != 0) Roughen(face, rough, seed);
      constexpr float kFacesUp = 0.7f;
      // Tested after roughening, so the moved corners decide. The limit takes in faces tilted up
      // to about 45 degrees, and the paint replaces any fade.
      if (element_.Has("top") && NormalOf(face).y > kFacesUp) Paint(face, top);
      if (vary == 0) continue;
      // One draw per face: a vary of 0.1 shades it by a factor between 0.9 and 1.1.
      const float shade = 1 + scope_.GetRandom().Range(-vary, vary);
      for (auto& corner : face) corner.color = corner.color.Shaded(shade);
    }
    return std::move(shape_);
  }

 private:
  float Number(std::string_view attribute, float otherwise) const {
    return scope_.Number(element_, attribute, otherwise);
  }
  Vector3 Size() const { return ReadSize(element_, scope_); }
  int Sides(int otherwise = 8) const {
    // Fractions are cut off, so 6.9 gives 6, and anything below 3 gives 3.
    return static_cast<int>(std::clamp<float>(Number("sides", otherwise), 3, kMostSides));
  }

  // Also marks the shape as level, which Finish relies on. A single number gives a square, as
  // front and back are then the same.
  Vector2 LevelSize() {
    shape_.isLevel = true;
    const std::vector<float> n = scope_.Numbers(element_, "size");
    if (n.size() > 2) element_.Fail("the size of a level shape is 'width depth'");
    return n.empty() ? Vector2(1) : Vector2(n.front(), n.back());
  }

  Points ReadPoints(size_t least) const {
    const std::vector<float> n = scope_.Numbers(element_, "points");
    if (n.size() % 2 != 0 || n.size() < 2 * least) {
      element_.Fail("'points' takes at least " + std::to_string(least) + " pairs of numbers");
    }
    Points points;
    for (size_t i = 0; i < n.size(); i += 2) points.emplace_back(n[i], n[i + 1]);
    return points;
  }

  // Up to the pole.
  static Points Arc(float fromDegrees, Vector2 radii, int steps) {
    Points points;
    for (int i = 0; i <= steps; ++i) {
      const float angle = std::lerp(fromDegrees, 90.f, 1.f * i / steps) * kRadiansPerDegree;
      // The cosine of 90 degrees is not quite zero in floats. Made exact, the corners at the pole
      // coincide and Add can merge them.
      const float across = std::cos(angle) < 1e-4f ? 0 : std::cos(angle);
      points.emplace_back(across * radii.x, std::sin(angle) * radii.y);
    }
    return points;
  }

  MeshBuilder::Corner Corner(Vector3 position, float towardsEnd) const {
    return {position, Mix(color_, to_, towardsEnd)};
  }

  static void Paint(Face& face, Color color) {
    for (auto& corner : face) corner.color = color;
  }

  // Corners that meet move together, so no gaps open; those on the ground stay on it.
  void Roughen(Face& face, float amount, float seed) const {
    for (auto& corner : face) {
      const Vector3 p = corner.position;
      const auto shift = [&](float salt) {
        // Maps the hash to between -amount and amount: 0.75 gives half the amount. The salts 1, 2
        // and 3 give each axis a shift of its own.
        return (2 * HashOfPoint(p + Vector3(seed + salt)) - 1) * amount;
      };
      corner.position += Vector3(shift(1), p.y == 0 || shape_.isLevel ? 0 : shift(2), shift(3));
    }
  }

  // Corners that fall together, as at the tip of a cone, count once.
  void Add(Face face) {
    const auto same = [](const auto& a, const auto& b) { return a.position == b.position; };
    face.erase(std::unique(face.begin(), face.end(), same), face.end());
    // std::unique compares neighbours only, so the last corner is checked against the first
    // separately.
    if (same(face.front(), face.back())) face.pop_back();
    if (face.size() >= 3) shape_.faces.push_back(std::move(face));
  }

  // Joins rings of corners, each clockwise from above and the lowest first, and caps the ends.
  void Loft(const std::vector<Face>& rings) {
    for (size_t r = 1; r < rings.size(); ++r) {
      const Face &low = rings[r - 1], &high = rings[r];
      for (size_t i = 0; i < low.size(); ++i) {
        const size_t next = (i + 1) % low.size();
        Add({low[i], low[next], high[next], high[i]});
      }
    }
    // Reversed, so that the lowest ring faces down.
    Add(Face(rings.front().rbegin(), rings.front().rend()));
    Add(rings.back());
  }

  void Block(float topWidth, float topDepth, float topShift = 0) {
    const Vector3 size = Size();
    const auto ring = [&](float width, float depth, float shift, float t) {
      const float x = width * size.x / 2, y = t * size.y;
      const float near = (shift - depth / 2) * size.z, far = (shift + depth / 2) * size.z;
      return Face{Corner({-x, y, near}, t), Corner({-x, y, far}, t), Corner({x, y, far}, t),
                  Corner({x, y, near}, t)};
    };
    Loft({ring(1, 1, 0, 0), ring(topWidth, topDepth, topShift, 1)});
  }

  // Turns a profile of (radius, height) round the y axis. A flat side faces each way along z.
  void Turn(const Points& profile, Vector3 scale) { Turn(profile, scale, Sides()); }
  void Turn(const Points& profile, Vector3 scale, int sides) {
    std::vector<Face> rings(profile.size());
    for (int i = 0; i < sides; ++i) {
      // The half step puts four corners at 45, 135, 225 and 315 degrees.
      const float angle = 2 * kPi * (i + 0.5f) / sides;
      const float x = std::sin(angle) * scale.x, z = std::cos(angle) * scale.z;
      for (size_t r = 0; r < profile.size(); ++r) {
        const Vector2 p = profile[r];
        // The fade goes by the place in the profile, not by height, and needs at least two points
        // to avoid dividing by zero.
        rings[r].push_back(Corner({x * p.x, p.y * scale.y, z * p.x}, r / (profile.size() - 1.f)));
      }
    }
    Loft(rings);
  }

  const XmlElement& element_;
  const Scope& scope_;
  Color color_, to_;
  Shape shape_;
};

struct ShapeKind {
  std::string_view tag, attributes;
  void (ShapeMaker::*make)();
};

// Attributes that the constructor and Finish read for every kind, such as "to" and "rough", are
// not listed.
constexpr ShapeKind kShapeKinds[] = {
    {"box", "size taper", &ShapeMaker::Box},
    {"pyramid", "size", &ShapeMaker::Pyramid},
    {"wedge", "size", &ShapeMaker::Wedge},
    {"roof", "size hip ends", &ShapeMaker::Roof},
    {"cylinder", "size sides taper", &ShapeMaker::Cylinder},
    {"cone", "size sides", &ShapeMaker::Cone},
    {"sphere", "size sides", &ShapeMaker::Sphere},
    {"dome", "size sides", &ShapeMaker::Dome},
    {"lathe", "points sides", &ShapeMaker::Lathe},
    {"beam", "from until width sides taper", &ShapeMaker::Beam},
    {"extrude", "points height", &ShapeMaker::Extrude},
    {"plane", "size", &ShapeMaker::Plane},
    {"disc", "size sides hole notch", &ShapeMaker::Disc},
    {"blob", "size sides", &ShapeMaker::Blob},
    {"terrain", "size cell height paint", &ShapeMaker::Terrain},
};

const ShapeKind* FindKind(std::string_view tag) {
  const ShapeKind* kind = std::ranges::find(kShapeKinds, tag, &ShapeKind::tag);
  return kind == std::end(kShapeKinds) ? nullptr : kind;
}

}  // namespace

std::string_view ShapeAttributes(std::string_view tag) {
  const ShapeKind* kind = FindKind(tag);
  return kind ? kind->attributes : "";
}

Shape MakeShape(const XmlElement& element, const Scope& scope, Color color) {
  const ShapeKind* kind = FindKind(element.name);
  // Fail must not return, since kind is used below.
  if (!kind) element.Fail("unknown element <" + element.name + ">");
  ShapeMaker maker(element, scope, color);
  (maker.*kind->make)();
  return maker.Finish();
}

Vector3 ReadSize(const XmlElement& element, const Scope& scope) {
  const std::vector<float> n = scope.Numbers(element, "size");
  if (n.size() > 3) element.Fail("'size' takes at most three numbers");
  if (n.size() <= 1) return Vector3(n.empty() ? 1 : n[0]);
  return {n[0], n[1], n.size() == 2 ? n[0] : n[2]};
}

}  // namespace torvane::engine
