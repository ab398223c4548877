/*
 * Checks how a crowd of soldiers is laid out and moved, first in parts and then as a running show.
 * The plain tests cover the point lists of squares and triangles, the sharing of points among
 * soldiers, and the text that stores the points of a slogan letter by letter. The scene tests put
 * a PositionManager and a GroupControl on one node, set their fields before the first Wait, and
 * then look at the soldiers and the battle line as time passes.
 */
#include "war/flocking/soldier_show.h"

#include <gmock/gmock.h>

#include "engine/scene.h"
#include "tests/support/game/game.h"

namespace torvane::war::flocking {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

TEST(SoldierShow, FormationsHaveTheSizesOfTheirSlogan) {
  Random random(1);
  float lastx = 0, lasty = 0;
  EXPECT_THAT(CreateSquareVecList(4, {}, lastx, lasty, random), SizeIs(16));
  // Rows of 1, 3, 5 and so on add up to square numbers, so a count is raised to the next square:
  // 10 becomes 16, while 9 fits exactly.
  EXPECT_EQ(getTriangleVecCount(10), 16);
  EXPECT_EQ(getTriangleVecCount(9), 9);
  EXPECT_THAT(CreateTriangleVecList(10, 5, 0.5f, random), SizeIs(16)) << "rows of 1, 3, 5 and 7";
  EXPECT_THAT(CreateTriangleVecList(9, 5, 0.5f, random), SizeIs(9));
  EXPECT_THAT(CreateTriangleVecList(0, 5, 0.5f, random), SizeIs(1))
      << "the first row is always made";
  EXPECT_THAT(CreateSquareVecList2(3, 5), SizeIs(2 * 6));
  EXPECT_THAT(CreateSquareVecList3(3, 5), SizeIs(6 * 2));
}

TEST(SoldierShow, OnlyInnerPointsOfASquareAreJittered) {
  Random random(2);
  float lastx = 0, lasty = 0;
  const auto points =
      CreateSquareVecList(3, {.distance = 5, .squirePosRandom = 0.8f}, lastx, lasty, random);
  for (size_t k = 0; k < points.size(); ++k) {
    const Vector3 grid{static_cast<float>(k / 3 * 5), 0, static_cast<float>(k % 3 * 5)};
    // Of the nine points, number 4 at (5, 0, 5) is the only one that is not on the border.
    if (k == 4) {
      EXPECT_NE(points[k], grid);
      EXPECT_LE(std::abs(points[k].x - grid.x), 0.8f);
    } else {
      EXPECT_EQ(points[k], grid) << k;
    }
  }
  float x = 0, z = 0;
  EXPECT_THAT(CreateSquareVecList(1, {.squareBorderIsRandom = true}, x, z, random),
              ElementsAre(Vector3(0)))
      << "a lone corner keeps its place";
}

TEST(SoldierShow, SurplusSoldiersTakePointsFromTheEndBackward) {
  std::vector<size_t> taken;
  for (size_t soldier = 0; soldier < 8; ++soldier) taken.push_back(PointOf(soldier, 5));
  // Soldiers 0 to 4 have a point each; 5, 6 and 7 share points 4, 3 and 2.
  EXPECT_THAT(taken, ElementsAre(0, 1, 2, 3, 4, 4, 3, 2));
}

TEST(SoldierShow, ThePositionFileReadsEveryFieldAsALetter) {
  PosTable table{{std::string(kJoinTheBattle), {}}};
  ReadPosText("JOIN THE BATTLE|1,0,2,|1,2|4,x,6,7,8,9,|\nNOT A SLOGAN|1,1,1,|\n", table);
  const auto& letters = table[std::string(kJoinTheBattle)];
  ASSERT_THAT(letters, SizeIs(4));
  EXPECT_THAT(letters[0], ElementsAre(Vector3(1, 0, 2)));
  // An incomplete triple gives no point, but the letter keeps its place, so the later letters do
  // not shift.
  EXPECT_THAT(letters[1], SizeIs(0));
  // The "x" spoils only its own triple, 4,x,6; the next one is still read.
  EXPECT_THAT(letters[2], ElementsAre(Vector3(7, 8, 9)));
  // The bar at the end of the line opens one more, empty letter.
  EXPECT_THAT(letters[3], SizeIs(0));
  EXPECT_EQ(getPosStr("JOIN THE BATTLE", {{{1, 0, 2}}, {{3, 0, 4}, {5, 0, 6}}}),
            "JOIN THE BATTLE|1,0,2,|3,0,4,5,0,6,|");
}

using Show = test::GameTest;

TEST_F(Show, TheCrowdSpellsTheSloganAndChargesTheLine) {
  engine::Node& line = engine::CreateNode("line");
  engine::Node& show = engine::CreateNode("show");
  show.AddComponent<PositionManager>();
  auto& control = show.AddComponent<GroupControl>();
  control.lineObj = &line;
  game.Wait(1);
  // "JOIN THE BATTLE" in its letters' points, as a square of soldiers.
  const size_t soldiers = control.Soldiers().size();
  EXPECT_GT(soldiers, 100u);
  // Rounding matters here: cutting off a root that came out just under a whole number would give a
  // side one too small.
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(soldiers))));
  EXPECT_EQ(static_cast<size_t>(side * side), soldiers);
  game.Wait(16);
  // On the letters, whose words stand one under the other.
  float lowest = 0;
  for (const auto& soldier : control.Soldiers()) lowest = std::min(lowest, soldier->Position().z);
  EXPECT_LT(lowest, -30);
  game.Wait(6);
  EXPECT_LT(line.Position().z, -10) << "the battle line sweeps the field";
}

// Without the position file the slogan has no points: the square makes nobody, and the triangle's
// first row its one soldier, who then stands and charges alone.
TEST_F(Show, WithoutPointsTheSquareIsEmptyAndTheTriangleHasOneSoldier) {
  for (const bool square : {true, false}) {
    SCOPED_TRACE(square ? "square" : "triangle");
    engine::Node& line = engine::CreateNode("line");
    engine::Node& show = engine::CreateNode("show");
    show.AddComponent<PositionManager>().posReadPath = "NoSuchFile";
    auto& control = show.AddComponent<GroupControl>();
    control.lineObj = &line;
    control.isSquare = square;
    game.Wait(1);
    EXPECT_THAT(control.Soldiers(), SizeIs(square ? 0 : 1));
    // Longer than the 23 seconds that the full show is watched for above, so the later stages also
    // run with nobody or with a single soldier.
    game.Wait(30);
    show.Destroy();
    line.Destroy();
    game.Wait(0.1f);
  }
}

}  // namespace
}  // namespace torvane::war::flocking
