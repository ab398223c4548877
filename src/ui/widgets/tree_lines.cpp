/*
 * Draws the stubs, vertical lines and joints that link one column of a tree to the column before
 * it. DrawTreeLinks gathers the heights of the linked items and the spans between them, draws the
 * stubs, then puts a vertical line with its joints on each merged span. Drawer adds and scales a
 * piece before placing it, since a mirrored place depends on the scaled width. Heights serve as
 * keys throughout: items of one column at the same height share a stub, which goes under the id of
 * the first.
 */
#include "ui/widgets/tree_lines.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace torvane {
namespace {

// Heights are the same when they were worked out the same way.
bool Same(float a, float b) { return std::abs(a - b) < FLT_MIN; }

// FLT_MIN leaves no real tolerance, so 100 and 100.001 count as two rows.
bool Has(const std::vector<float>& heights, float y) {
  return std::ranges::any_of(heights, [y](float h) { return Same(h, y); });
}

void AddHeight(std::vector<float>& heights, float y) {
  if (!Has(heights, y)) heights.push_back(y);
}

void RemoveHeight(std::vector<float>& heights, float y) {
  std::erase_if(heights, [y](float h) { return Same(h, y); });
}

const std::string* IdAt(const std::vector<TreeNode>& column, float y) {
  for (const auto& node : column) {
    if (Same(node.y, y)) return &node.id;
  }
  return nullptr;
}

// Places a piece of a column at its left-to-right place, mirrored for a right-to-left language.
void Place(toolkit::Widget& widget, const toolkit::Component& column, Vector2 at) {
  // Mirroring measures from the column's right edge to the piece's right edge: in a column 200
  // wide, a piece at x 10 that is 40 wide once scaled goes to 150.
  if (column.IsMirrored()) at.x = column.Width() - at.x - widget.Width() * widget.Scale().x;
  widget.SetPosition(at);
}

// Keeps references to the column and the layout, so it must not outlive the call that made it.
class Drawer {
 public:
  Drawer(Object* owner, toolkit::Component& column, const TreeLayout& layout)
      : owner_(owner), column_(column), layout_(layout) {}

  // A stub; a straight one runs on to the vertical line's middle.
  Ref<UILineH> Stub(float x, float y, bool straight) {
    auto& line = toolkit::Create<UILineH>(owner_);
    column_.AddChild(line);
    const float thick = straight ? 0 : layout_.lineThick;
    // With the default layout and a piece 20 wide, a straight stub is 14 + 40 = 54 long. Any other
    // stops one lineThick short, at 44, to leave room for the corner.
    line.SetScale({(layout_.itemOffset + layout_.lineGap / 2 - thick) / line.Width(), 1});
    // Cross rounds its height in the same way, so a stub and its joint stay level.
    Place(line, column_, {x, std::floor(layout_.iconCenter + y)});
    return &line;
  }

  template <class Piece>
  Ref<TreeLine> Cross(float y) {
    auto& piece = toolkit::Create<Piece>(owner_);
    column_.AddChild(piece);
    Place(piece, column_, {Middle(), std::floor(layout_.iconCenter + y)});
    return &piece;
  }

  Ref<UILineV> Vertical(const TreeSpan& span) {
    auto& line = toolkit::Create<UILineV>(owner_);
    column_.AddChild(line);
    const float thick = layout_.lineThick;
    // The joints at both ends take up 2 * lineThick each, counted down from their own height. For
    // a span from 0 to 100 with lineThick 10, the line covers 20 to 100: it starts below the upper
    // joint and ends where the lower one begins.
    line.SetScale({1, (span.end - span.start - 2 * thick) / line.Height()});
    Place(line, column_, {Middle(), span.start + layout_.iconCenter + 2 * thick});
    return &line;
  }

 private:
  // Where the pieces on the vertical line start: its middle less half a piece.
  float Middle() const { return -layout_.lineGap / 2 - layout_.lineThick; }

  Object* owner_;
  toolkit::Component& column_;
  const TreeLayout& layout_;
};

}  // namespace

std::vector<TreeSpan> MergeTreeSpans(std::vector<TreeSpan> spans) {
  // Once sorted by start, a span can only meet the last merged one, so a single pass is enough.
  std::ranges::stable_sort(spans, {}, &TreeSpan::start);
  std::vector<TreeSpan> merged;
  for (const TreeSpan& span : spans) {
    // Both tests are strict, so spans that merely touch are joined: 0-100 and 100-200 become
    // 0-200, while 300-400 stays apart.
    if (!merged.empty() && !(merged.back().end < span.start || merged.back().start > span.end)) {
      // The larger end is kept because a span may lie inside the one before: 0-300 followed by
      // 50-100 stays 0-300.
      merged.back() = {std::min(merged.back().start, span.start),
                       std::max(merged.back().end, span.end)};
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

TreeLinks DrawTreeLinks(Object* owner, toolkit::Component& column, const TreeLayout& layout,
                        const std::vector<TreeNode>& previous, const std::vector<TreeNode>& nodes) {
  TreeLinks links;
  // With no column before, nothing is drawn, not even the left stubs.
  if (previous.empty()) return links;
  // The heights of the prerequisites found, of the items that need one, and of those rows where a
  // prerequisite and the item that needs it stand level.
  std::vector<float> preHeights, dependentHeights, straightHeights;
  std::vector<TreeSpan> spans;
  for (const TreeNode& node : nodes) {
    if (node.prerequisites.empty()) continue;
    for (const std::string& pre : node.prerequisites) {
      const auto found = std::ranges::find(previous, pre, &TreeNode::id);
      // A prerequisite that is not in `previous` adds no height and no span.
      if (found == previous.end()) continue;
      AddHeight(preHeights, found->y);
      if (!Same(found->y, node.y)) {
        spans.push_back({std::min(found->y, node.y), std::max(found->y, node.y)});
      }
    }
    AddHeight(dependentHeights, node.y);
    AddHeight(straightHeights, node.y);
  }
  // Starts from the heights of all items that need something and keeps those that are also a
  // prerequisite's height. The test is by height alone, whichever items the link joins.
  std::erase_if(straightHeights, [&](float y) { return !Has(preHeights, y); });

  Drawer draw(owner, column, layout);
  for (const float y : preHeights) {
    // By default this stub starts at -94, and a straight one ends at -40, the middle of the gap.
    const auto stub = draw.Stub(-(layout.lineGap + layout.itemOffset), y, Has(straightHeights, y));
    if (const auto* id = IdAt(previous, y)) links.right.emplace_back(*id, stub);
  }
  for (const float y : dependentHeights) {
    const bool straight = Has(straightHeights, y);
    // A straight left stub starts at -40, where the right one ends, so a level pair needs no
    // joint. Any other starts at -30, past the corner.
    const auto stub =
        draw.Stub(-layout.lineGap / 2 + (straight ? 0 : layout.lineThick), y, straight);
    if (const auto* id = IdAt(nodes, y)) links.left.emplace_back(*id, stub);
  }
  // Straight rows never get corners, on any line of the column.
  for (const float y : straightHeights) {
    RemoveHeight(preHeights, y);
    RemoveHeight(dependentHeights, y);
  }
  for (const TreeSpan& span : MergeTreeSpans(std::move(spans))) {
    TreeRun run{.line = draw.Vertical(span)};
    const auto along = [&](float y) {
      return Same(y, span.start) || Same(y, span.end) || (y > span.start && y < span.end);
    };
    for (const auto& node : previous) {
      // Picked by height alone, in the order of `previous`.
      if (along(node.y)) run.along.push_back(node.id);
    }
    for (const float y : straightHeights) {
      if (!along(y)) continue;
      // The joint follows from the place on the line: its top, its bottom or somewhere between.
      run.connects.push_back(Same(y, span.start) ? draw.Cross<UIConnectVDown>(y)
                             : Same(y, span.end) ? draw.Cross<UIConnectVUp>(y)
                                                 : draw.Cross<UIConnectCross>(y));
    }
    const auto sided = [&](const std::vector<float>& heights, const char* direction) {
      for (const float y : heights) {
        if (!along(y)) continue;
        const Ref<TreeLine> piece = Same(y, span.start) ? draw.Cross<UICornerDown>(y)
                                    : Same(y, span.end) ? draw.Cross<UICornerUp>(y)
                                                        : draw.Cross<UIConnectH>(y);
        // The Ref is to the base TreeLine, which has no `direction` member, so the controller is
        // looked up by name.
        if (const auto controller = piece->FindController("direction")) {
          controller->Select(direction);  // a mirrored piece turns by itself
        }
        run.connects.push_back(piece);
      }
    };
    sided(preHeights, "left");
    sided(dependentHeights, "right");
    links.runs.push_back(std::move(run));
  }
  return links;
}

}  // namespace torvane
