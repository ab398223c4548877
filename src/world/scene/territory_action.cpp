#include "world/scene/territory_action.h"

#include <array>

#include "base/text.h"
#include "core/game_utils.h"
#include "engine/node.h"

namespace torvane::world {

std::optional<TerritoryAction::Piece> TerritoryAction::PieceFor(bool xMinusOpen, bool yMinusOpen,
                                                                bool xPlusOpen, bool yPlusOpen) {
  // The sides in their cycle, each with the angle that turns a piece's first open side to it.
  const std::array<bool, 4> open{xMinusOpen, yMinusOpen, xPlusOpen, yPlusOpen};
  int count = 0;
  for (const bool side : open) count += side ? 1 : 0;
  const auto angle = [](int side) { return side * 90; };
  switch (count) {
    case 0:
      return std::nullopt;
    case 4:
      return Piece{4, 0};
    case 1:
      for (int side = 0; side < 4; ++side) {
        if (open[side]) return Piece{1, angle(side)};
      }
      break;
    case 2:
      for (int side = 0; side < 4; ++side) {
        if (!open[side]) continue;
        // Opposite sides make a corridor, turned by the smaller angle.
        if (open[(side + 2) % 4]) return Piece{22, angle(side)};
        // Two sides at a corner: the first of them along the cycle, which wraps from y + 1 to x
        // - 1.
        return Piece{2, angle(open[(side + 3) % 4] ? (side + 3) % 4 : side)};
      }
      break;
    case 3:
      for (int side = 0; side < 4; ++side) {
        // The first open side after the closed one.
        if (!open[side]) return Piece{3, angle((side + 1) % 4)};
      }
      break;
  }
  return std::nullopt;
}

void TerritoryAction::SetXys(std::set<int> xys) {
  xys_ = std::move(xys);
  DrawTerritory();
}

void TerritoryAction::DrawTerritory() {
  engine::Node& root = GetNode();
  const auto children = root.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Destroy();
  const char* colour = isMine_ ? "blue" : "red";
  for (const int xy : xys_) {
    const Vector2 tile = GameUtils::DecodeLocation(xy);
    const int x = static_cast<int>(tile.x);
    const int y = static_cast<int>(tile.y);
    // A side beyond the edge of the map is open.
    const auto has = [this](bool inside, int neighbour) {
      return inside && xys_.contains(neighbour);
    };
    const auto piece = PieceFor(!has(x > 1, GameUtils::EncodeLocation(x - 1, y)),
                                !has(y > 1, GameUtils::EncodeLocation(x, y - 1)),
                                !has(x < GameUtils::MAX_POS, GameUtils::EncodeLocation(x + 1, y)),
                                !has(y < GameUtils::MAX_POS, GameUtils::EncodeLocation(x, y + 1)));
    if (!piece) continue;
    const auto made =
        engine::Instantiate(Format("Prefabs/Map/territory{0}_{1}", piece->kind, colour));
    if (!made) continue;
    made->SetPosition(GameUtils::Location2Point(xy));
    made->SetEulerAngles({0, static_cast<float>(piece->rotation), 0});
    made->SetParent(&root, true);
  }
}

}  // namespace torvane::world
