// The tavern's rules: a task's state, and its level, which the finished tasks raise. The level is
// kept nowhere: each screen climbs it from the counts of finished tasks.
//
//   TavernLevel level;           // from level 1
//   level.Climb();               // as far as the finished tasks allow
//
// Threads: main thread only.
#pragma once

#include "proto/item_records.h"

namespace torvane::hero {

enum class PubTaskState { NotStarted, Running, Finished };

PubTaskState StateOf(const proto::PubTask& task, int now);

namespace TavernCommon {

// One step of the level rule: `level` becomes the next level when its requirements are met by the
// finished counts `more` (its first requirement's star) and `less` (its second's); at the top
// level, the top level when its own are met, and one below it otherwise.
void OnLevelUp(int more, int less, int& level);

}  // namespace TavernCommon

// A level and what its next level asks.
struct TavernLevel {
  int nowstarnum = 1;
  int nownum = 1;
  int morestarnum = 0;
  int lessstarnum = 0;
  int morevalue = 0;
  int lessvalue = 0;

  // The finished counts for the level after `nowstarnum`, or for it at the top.
  void Gather();
  // Up as far as the requirements are met, a level at a time.
  void Climb();
};

}  // namespace torvane::hero
