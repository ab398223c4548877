#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"
#include "toolkit/component.h"
#include "ui/widgets/tree_lines.h"

namespace torvane::test {
namespace {

using testing::ElementsAre;
using testing::Pair;
using TreeLines = UiTest;

constexpr TreeLayout kLayout{.lineGap = 80, .itemOffset = 14, .iconCenter = 55};

// What a piece is, where it stands and, for a one-sided piece, which side it joins.
std::string Describe(const TreeLine& piece) {
  std::string kind(piece.GetItem().name);
  if (const auto direction = piece.FindController("direction")) {
    kind += ":" + direction->SelectedPage();
  }
  return kind + "@" + std::to_string(static_cast<int>(piece.Position().y));
}

std::vector<std::string> Describe(const TreeRun& run) {
  std::vector<std::string> pieces;
  for (const auto& piece : run.connects) pieces.push_back(Describe(*piece));
  return pieces;
}

TEST_F(TreeLines, TwoPrerequisitesAboveAnItemShareOneLineWithACornerAtEachEnd) {
  auto& column = toolkit::Create<toolkit::Component>(RunOwner());
  column.SetSize({164, 700});
  const std::vector<TreeNode> previous{{"a", 10}, {"b", 200}, {"c", 400}};
  const auto links =
      DrawTreeLinks(RunOwner(), column, kLayout, previous, {{"d", 400, {"a", "b", "far"}}});
  ASSERT_EQ(links.runs.size(), 1u);
  EXPECT_THAT(links.runs[0].along, ElementsAre("a", "b", "c"));
  EXPECT_THAT(Describe(links.runs[0]),
              ElementsAre("CornerDown:left@65", "ConnectH:left@255", "CornerUp:right@455"));
  EXPECT_THAT(links.right, ElementsAre(Pair("a", testing::_), Pair("b", testing::_)));
  EXPECT_THAT(links.left, ElementsAre(Pair("d", testing::_)));
  // Neither row stands level, so the stubs stop short of the line.
  EXPECT_FLOAT_EQ(links.right[0].second->Position().x, -94);
  EXPECT_FLOAT_EQ(links.left[0].second->Position().x, -30);
  // A line is 10 thick, so a stub stops 10 short of the line's middle, and the vertical line
  // starts below the corner's piece.
  EXPECT_FLOAT_EQ(links.left[0].second->Scale().x * links.left[0].second->Width(), 44);
  EXPECT_FLOAT_EQ(links.runs[0].line->Position().y, 10 + 55 + 20);
  column.Dispose();
}

TEST_F(TreeLines, ALevelRowCrossesALineThatPassesItAndGetsNoCorner) {
  auto& column = toolkit::Create<toolkit::Component>(RunOwner());
  column.SetSize({164, 700});
  const std::vector<TreeNode> previous{{"a", 10}, {"b", 200}};
  // "x" stands level with its only prerequisite; "y", lower down, needs the one above.
  const auto links = DrawTreeLinks(RunOwner(), column, kLayout, previous,
                                   {{"x", 200, {"b"}}, {"y", 400, {"a"}}, {"z", 600}});
  ASSERT_EQ(links.runs.size(), 1u);
  EXPECT_THAT(Describe(links.runs[0]),
              ElementsAre("ConnectCross@255", "CornerDown:left@65", "CornerUp:right@455"));
  const auto stubOf = [](const auto& stubs, const std::string& id) {
    return std::ranges::find(stubs, id, [](const auto& pair) { return pair.first; })->second;
  };
  EXPECT_FLOAT_EQ(stubOf(links.left, "x")->Position().x, -40);  // runs on to the line
  EXPECT_FLOAT_EQ(stubOf(links.left, "y")->Position().x, -30);
  EXPECT_EQ(links.left.size(), 2u);  // "z" needs nothing
  column.Dispose();
}

TEST_F(TreeLines, TheFirstColumnHasNoLinksAndSpansThatMeetBecomeOne) {
  auto& column = toolkit::Create<toolkit::Component>(RunOwner());
  const auto links = DrawTreeLinks(RunOwner(), column, kLayout, {}, {{"a", 10, {"b"}}});
  EXPECT_TRUE(links.right.empty() && links.left.empty() && links.runs.empty());
  EXPECT_EQ(column.NumChildren(), 0);
  column.Dispose();

  const auto merged = MergeTreeSpans({{300, 400}, {10, 100}, {100, 200}, {150, 160}, {401, 500}});
  std::vector<std::pair<float, float>> ends;
  for (const auto& span : merged) ends.emplace_back(span.start, span.end);
  EXPECT_THAT(ends, ElementsAre(Pair(10, 200), Pair(300, 400), Pair(401, 500)));
}

}  // namespace
}  // namespace torvane::test
