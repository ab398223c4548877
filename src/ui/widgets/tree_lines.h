// The pieces that link the items of a talent or technology tree. All are kTreeLineSize square, with
// the line through their middle; the straight ones can be sized or scaled to any length.
//
//   UILineH& link = tree.Add<UILineH>();
//   link.SetPosition(from);
//   link.SetWidth(to.x - from.x);
//   link.light.Select(learned ? "on" : "off");
//
// A tree laid out in columns draws the links between each column and the one before it at once:
//
//   const TreeLinks links = DrawTreeLinks(this, column, layout, previousNodes, nodes);
//   for (const auto& [id, stub] : links.right) ...  // lit once the prerequisite is learnt
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "toolkit/component.h"

namespace torvane {

inline constexpr float kTreeLineSize = 20;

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

// Laying a tree out.

// The measures of a tree whose items stand in columns, each column `lineGap` after the last and
// each item at x 0 of its column.
struct TreeLayout {
  float lineGap = 80;     // between two columns; their vertical lines run down its middle
  float itemOffset = 14;  // how far a stub reaches into its item
  float iconCenter = 0;   // from an item's top to the height of its stubs
  float lineThick = kTreeLineSize / 2;
};

// An item of a column: its id, the top of its slot, and the ids of the items that it needs.
struct TreeNode {
  std::string id;
  float y = 0;
  std::vector<std::string> prerequisites;
};

// A vertical span between two item heights.
struct TreeSpan {
  float start = 0;
  float end = 0;
};

// A vertical line between two columns: the items of the column before whose stubs lie along it, top
// to bottom, and the pieces that join the stubs to it.
struct TreeRun {
  Ref<UILineV> line;
  std::vector<std::string> along;
  std::vector<Ref<TreeLine>> connects;
};

struct TreeLinks {
  // The stub on the right of each prerequisite in the column before, by its id.
  std::vector<std::pair<std::string, Ref<UILineH>>> right;
  // The stub on the left of each item of the column that needs another, by its id.
  std::vector<std::pair<std::string, Ref<UILineH>>> left;
  std::vector<TreeRun> runs;
};

// Sorted by start, with those that overlap or touch made one.
std::vector<TreeSpan> MergeTreeSpans(std::vector<TreeSpan> spans);

// Draws into `column` the lines that join its nodes to those of their prerequisites that stand in
// the column before. A node that needs something gets its left stub even when what it needs stands
// further back. Mirrored columns are drawn right to left.
TreeLinks DrawTreeLinks(Object* owner, toolkit::Component& column, const TreeLayout& layout,
                        const std::vector<TreeNode>& previous, const std::vector<TreeNode>& nodes);

}  // namespace torvane
