// The pieces that link the items of a talent or technology tree. All are kTreeLineSize square, with
// the line through their middle; the straight ones can be sized or scaled to any length.
//
//   UILineH& link = tree.Add<UILineH>();
//   link.SetPosition(from);
//   link.SetWidth(to.x - from.x);
//   link.light.Select(learned ? "on" : "off");
#pragma once

#include "toolkit/component.h"

namespace torvane {

inline constexpr float kTreeLineSize = 16;

struct TreeLine : toolkit::Component {
  using Component::Component;

  toolkit::Controller& light = Child("light");  // "off", "on"
};

// A piece of a vertical run that has branches on one side only.
struct SidedTreeLine : TreeLine {
  using TreeLine::TreeLine;

  toolkit::Controller& direction = Child("direction");  // "right", "left"
};

struct UILineH : TreeLine {
  static constexpr toolkit::Item kItem{"components", "LineH"};
  using TreeLine::TreeLine;
};

struct UILineV : TreeLine {
  static constexpr toolkit::Item kItem{"components", "LineV"};
  using TreeLine::TreeLine;
};

// The top, the inside and the bottom of a run with branches on both sides.
struct UIConnectVDown : TreeLine {
  static constexpr toolkit::Item kItem{"components", "ConnectVDown"};
  using TreeLine::TreeLine;
};

struct UIConnectCross : TreeLine {
  static constexpr toolkit::Item kItem{"components", "ConnectCross"};
  using TreeLine::TreeLine;
};

struct UIConnectVUp : TreeLine {
  static constexpr toolkit::Item kItem{"components", "ConnectVUp"};
  using TreeLine::TreeLine;
};

// The same of a run with branches on one side.
struct UICornerDown : SidedTreeLine {
  static constexpr toolkit::Item kItem{"components", "CornerDown"};
  using SidedTreeLine::SidedTreeLine;
};

struct UIConnectH : SidedTreeLine {
  static constexpr toolkit::Item kItem{"components", "ConnectH"};
  using SidedTreeLine::SidedTreeLine;
};

struct UICornerUp : SidedTreeLine {
  static constexpr toolkit::Item kItem{"components", "CornerUp"};
  using SidedTreeLine::SidedTreeLine;
};

}  // namespace torvane
