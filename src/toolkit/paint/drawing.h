// The vector art behind skins and shapes: layers of boxes, ellipses and paths, coloured relative to
// one tint. docs/theme.md describes the language. Internal to the toolkit.
//
//   PaintDrawing(easel, *theme.FindSkinDrawing("button"), {0, 0, 200, 56}, green, false);
//
// Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/xml.h"
#include "toolkit/paint/easel.h"

namespace torvane::toolkit {

using engine::XmlElement;
class Theme;

// A colour as art names it: "gold", "#e8bd5c" or "tint", then "+20" for lighter, "-20" for darker
// and "/50" for half as opaque.
struct Shade {
  // Splits off the changes and leaves the name in `text`.
  static Shade TakeChanges(std::string_view& text);
  Color Of(Color tint) const;

  std::optional<Color> fixed;  // none: the tint
  float lighten = 0;
  float alpha = 1;
};

struct Drawing {
  struct Stop {
    Shade shade;
    float at = 0;
  };
  using Gradient = std::vector<Stop>;

  struct PathStep {
    char command;  // M, L, C or Z
    Vector2 points[3];
  };

  struct Layer {
    enum class Kind { Box, Ellipse, Path, Use } kind = Kind::Box;
    std::optional<bool> whenSelected;

    float inset[4] = {};  // top, right, bottom, left
    std::optional<float> width, height;
    Vector2 anchor{0.5f, 0.5f};
    bool bothSides = false, bothEnds = false;  // repeated as its mirror image
    int turns = 1;

    float radius[4] = {};  // clockwise from the top left
    std::vector<PathStep> path;
    XmlElement use;  // the <use> element, until the theme has found what it names
    const Drawing* used = nullptr;
    std::optional<Shade> usedTint;

    enum class Flow { Down, Right, Radial } flow = Flow::Down;
    Gradient fill, stroke;
    float strokeWidth = 0, outlineWidth = 0, glowBlur = 0, shadowBlur = 0, shadowDrop = 0;
    std::optional<Shade> outline, glow, shadow;
  };

  // Throws with the file and line of a mistake.
  static Drawing Parse(const XmlElement& element, const Theme& theme);

  // How far shadows and ornaments reach beyond the box.
  float Overhang() const;

  std::vector<Layer> layers;
  Color tint;
  std::optional<Color> selectedTint;
  std::optional<Surface> surface, selectedSurface;
  std::optional<Vector2> slice;  // of a skin: the border that is not stretched
  bool isShape = false;          // its lengths are hundredths of the box's shorter side
  bool stretches = false;        // of a shape: takes any proportions
  bool covers = false;           // of a shape: a wide picture that is cropped to its box
  bool mirrors = false;          // of a shape: points along the reading direction
};

// `mirrored`: the painting will be shown turned over, as a skin is in a mirrored layout. The shapes
// it uses that do not point along the reading direction are then painted turned over already, so
// that they are shown the right way round.
void PaintDrawing(cairo_t* context, const Drawing& drawing, Rect box, Color tint, bool selected,
                  bool mirrored = false);

}  // namespace torvane::toolkit
