#include "activity/board/register.h"

#include "activity/board/chess_board_view.h"
#include "activity/board/puzzle_view.h"
#include "activity/board/roll_dice_view.h"
#include "ui/views.h"

namespace torvane::activity {

void RegisterBoard() {
  RegisterViews<RollDiceActivityView, ChessBoardActivityView, ChessBoardChessView,
                PuzzleActivityView>();
}

}  // namespace torvane::activity
