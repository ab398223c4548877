// The border of one alliance's territory on the world map: a piece on every tile at the edge of its
// tiles, blue for the player's own alliance and red for the others. The pieces are children of the
// territory's node, which the scene names "Territory_" and the alliance id.
//
//   auto& border = node.AddComponent<TerritoryAction>();
//   border.SetIsMine(unionId == Data::Union()->unionId);
//   border.SetXys(tiles);  // draws at once; each later set replaces every piece
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <set>

#include "engine/behaviour.h"

namespace torvane::world {

class TerritoryAction : public engine::Behaviour {
 public:
  // The model and turn of the piece on a tile, from which of its four neighbours lie outside.
  struct Piece {
    int kind = 0;      // 1, 2, 22, 3 or 4 sides open
    int rotation = 0;  // degrees about the vertical axis
    bool operator==(const Piece&) const = default;
  };
  // None for a tile inside the territory.
  static std::optional<Piece> PieceFor(bool xMinusOpen, bool yMinusOpen, bool xPlusOpen,
                                       bool yPlusOpen);

  bool IsMine() const { return isMine_; }
  // The colour of the pieces drawn from the next SetXys() on.
  void SetIsMine(bool isMine) { isMine_ = isMine; }

  const std::set<int>& Xys() const { return xys_; }
  void SetXys(std::set<int> xys);

 private:
  void DrawTerritory();

  bool isMine_ = false;
  std::set<int> xys_;
};

}  // namespace torvane::world
