#pragma once

namespace torvane::activity {

// The board games: the dice board, the chess board and its pieces, and the puzzle collection.
void RegisterBoard();

}  // namespace torvane::activity
