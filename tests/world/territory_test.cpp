// An alliance's territory border: which piece each edge tile gets, and how the pieces are laid out
// and replaced.
#include "world/scene/territory_action.h"

#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <utility>

#include "base/registry.h"
#include "core/game_utils.h"
#include "engine/loop.h"
#include "engine/scene.h"

namespace torvane::world {
namespace {

using Piece = TerritoryAction::Piece;

// Checks how a set of tiles becomes border models, first as a plain choice of piece from four open
// sides, then as nodes under a TerritoryAction. The drawing tests hand tiles to SetXys and read
// the result back through Pieces(), which steps the engine loop and keys what stands by encoded
// location. At builds the same keys, so expected and drawn tiles compare directly. SetIsMine must
// come before SetXys for its colour to show.
int At(int x, int y) { return GameUtils::EncodeLocation(x, y); }

// The sixteen rows cover every combination of the four flags. The turn grows by 90 as a shape
// moves one side on in the order xMinus, yMinus, xPlus, yPlus: a corner open at xMinus and yMinus
// is {2, 0}, one at yMinus and xPlus is {2, 90}. Kind 22 has two opposite sides open, so two turns
// are enough for it.
TEST(TerritoryBorder, EachSetOfOpenSidesHasItsPieceAndTurn) {
  struct Case {
    bool xMinus, yMinus, xPlus, yPlus;
    std::optional<Piece> piece;
  };
  const Case cases[] = {
      {false, false, false, false, std::nullopt}, {true, false, false, false, Piece{1, 0}},
      {false, true, false, false, Piece{1, 90}},  {false, false, true, false, Piece{1, 180}},
      {false, false, false, true, Piece{1, 270}}, {true, true, false, false, Piece{2, 0}},
      {false, true, true, false, Piece{2, 90}},   {false, false, true, true, Piece{2, 180}},
      {true, false, false, true, Piece{2, 270}},  {true, false, true, false, Piece{22, 0}},
      {false, true, false, true, Piece{22, 90}},  {false, true, true, true, Piece{3, 90}},
      {true, false, true, true, Piece{3, 180}},   {true, true, false, true, Piece{3, 270}},
      {true, true, true, false, Piece{3, 0}},     {true, true, true, true, Piece{4, 0}},
  };
  for (const auto& c : cases) {
    const auto piece = TerritoryAction::PieceFor(c.xMinus, c.yMinus, c.xPlus, c.yPlus);
    EXPECT_EQ(piece.has_value(), c.piece.has_value()) << c.xMinus << c.yMinus << c.xPlus << c.yPlus;
    // A mismatch in presence is already reported above without ending the loop, so this guard
    // keeps an empty optional from being read.
    if (piece && c.piece) {
      EXPECT_EQ(piece->kind, c.piece->kind) << c.xMinus << c.yMinus << c.xPlus << c.yPlus;
      EXPECT_EQ(piece->rotation, c.piece->rotation) << c.xMinus << c.yMinus << c.xPlus << c.yPlus;
    }
  }
}

class TerritoryDrawing : public testing::Test {
 protected:
  // The pieces that stand, by tile: the model's name and its turn about the vertical axis.
  std::map<int, std::pair<std::string, int>> Pieces() {
    Inst<engine::Loop>().Step();  // old pieces go at the end of the frame
    std::map<int, std::pair<std::string, int>> pieces;
    for (const engine::Node* piece : node.Children()) {
      const Vector3 at = piece->Position();
      const int xy = GameUtils::Point2Location(at.x, at.z);
      // The way back from the location must give the same position, so a piece standing off its
      // tile's point fails here.
      EXPECT_EQ(GameUtils::Location2Point(xy), at) << piece->name;
      // The angle is a float and may be negative, so it is rounded and then brought into 0 to 359:
      // -90 becomes 270.
      const int yaw = static_cast<int>(std::lround(piece->EulerAngles().y)) % 360;
      EXPECT_TRUE(pieces.emplace(xy, std::pair(piece->name, (yaw + 360) % 360)).second)
          << "one piece a tile";
    }
    return pieces;
  }

  engine::Node& node = engine::CreateNode("Territory_7");
  TerritoryAction& border = node.AddComponent<TerritoryAction>();
};

TEST_F(TerritoryDrawing, ARunOfTilesIsOutlinedAndABlockKeepsItsMiddleBare) {
  border.SetIsMine(true);
  border.SetXys({At(10, 20), At(11, 20), At(12, 20)});
  using P = std::pair<std::string, int>;
  // Tile (10, 20) has its one neighbour at x + 1, so the other three sides are open, which is {3,
  // 270}; the middle tile is open at both y sides, {22, 90}.
  EXPECT_THAT(Pieces(), testing::ElementsAre(std::pair(At(10, 20), P("territory3_blue", 270)),
                                             std::pair(At(11, 20), P("territory22_blue", 90)),
                                             std::pair(At(12, 20), P("territory3_blue", 90))));

  std::set<int> block;
  for (int x = 30; x <= 32; ++x) {
    for (int y = 40; y <= 42; ++y) block.insert(At(x, y));
  }
  border.SetXys(block);
  const auto pieces = Pieces();
  EXPECT_EQ(pieces.size(), 8u) << "the old run is gone, and the middle tile has no piece";
  EXPECT_FALSE(pieces.contains(At(31, 41)));
  EXPECT_EQ(pieces.at(At(30, 40)), P("territory2_blue", 0));
  EXPECT_EQ(pieces.at(At(32, 42)), P("territory2_blue", 180));
  EXPECT_EQ(pieces.at(At(31, 40)), P("territory1_blue", 90));
  EXPECT_EQ(pieces.at(At(32, 41)), P("territory1_blue", 180));
  for (const engine::Node* piece : node.Children()) {
    EXPECT_FALSE(piece->Children().empty() && piece->Visuals().empty()) << "a real model";
  }
}

TEST_F(TerritoryDrawing, TheColourChangesOnlyWithTheNextTiles) {
  border.SetXys({At(5, 5)});
  EXPECT_EQ(Pieces().at(At(5, 5)).first, "territory4_red");
  border.SetIsMine(true);
  EXPECT_EQ(Pieces().at(At(5, 5)).first, "territory4_red");
  // Handing over the same tiles again still redraws them, which brings in the new colour.
  border.SetXys({At(5, 5)});
  EXPECT_EQ(Pieces().at(At(5, 5)).first, "territory4_blue");
}

TEST_F(TerritoryDrawing, TheMapsEdgeIsAnOpenSide) {
  // (4, 1000) and (5, 1) lie one location apart but at opposite edges of the map.
  border.SetXys({At(4, 1000), At(5, 1), At(1, 8), At(2, 8), At(1000, 9)});
  const auto pieces = Pieces();
  EXPECT_EQ(pieces.at(At(4, 1000)).first, "territory4_red");
  EXPECT_EQ(pieces.at(At(5, 1)).first, "territory4_red");
  // No tile lies below x = 1, so xMinus is open along with both y sides, and the side towards (2,
  // 8) is closed.
  EXPECT_EQ(pieces.at(At(1, 8)), std::pair(std::string("territory3_red"), 270));
  EXPECT_EQ(pieces.at(At(1000, 9)).first, "territory4_red");
}

}  // namespace
}  // namespace torvane::world
