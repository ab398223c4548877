// The jungle's screen, for the flights that land on its board.
//
//   if (auto* board = dynamic_cast<JungleBoard*>(view.get())) board->DragonLanded();
//
// Threads: main thread only.
#pragma once

namespace torvane {

class JungleBoard {
 public:
  // A dragon has flown onto the board's dragon slot: the slot shows it.
  virtual void DragonLanded() = 0;

 protected:
  ~JungleBoard() = default;
};

}  // namespace torvane
