// What a layout says about a widget's size and place, and about how a container arranges its
// members. An axis is 0 for x and 1 for y.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "engine/math.h"

namespace torvane::toolkit {

class Attributes;
class Widget;

inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();
inline constexpr int kX = 0, kY = 1;
inline constexpr std::array kAxes{kX, kY};

struct Length {
  enum class Kind { Auto, Units, Share, Fill, Screen };

  Kind kind = Kind::Auto;
  float value = 0;
};

struct Edges {
  Vector2 before{0}, after{0};  // left and top; right and bottom

  Vector2 Sum() const { return before + after; }
};

enum class Alignment { Auto, Start, Center, End, Fill };
enum class Justify { Start, Center, End, Between };

struct Placement {
  std::array<Length, 2> size;
  Vector2 min{0}, max{0};  // a maximum of zero is none
  Edges margin;
  float grow = 0;
  Alignment self = Alignment::Auto;
  std::optional<std::array<Alignment, 2>> dock;
  std::optional<Vector2> at;
  bool keep = false;      // takes room while hidden
  bool outside = false;   // docks to its container's edge, over the padding
  bool overhang = false;  // is meant to stick out
  // Set by the kind of widget.
  bool stretches = true;  // unlike a picture or a button, which keeps its own width
  bool vanishesWhenEmpty = false;

  void Read(const Attributes& attributes);
  float Limited(int axis, float length) const;
  // Whether it lies over the other members of a row or column, in place of among them.
  bool Floats() const { return dock || at; }
};

struct Box {
  enum class Kind { Stack, Row, Column, Grid, Wrap };

  Kind kind = Kind::Stack;
  Edges pad;
  Vector2 gap{0};
  Alignment align = Alignment::Auto;
  Justify justify = Justify::Start;
  int columns = 1;
  std::vector<Widget*> members;

  void ReadPad(const Attributes& attributes);
  // The gap, the alignments and the columns.
  void ReadFlow(const Attributes& attributes);
};

}  // namespace torvane::toolkit
