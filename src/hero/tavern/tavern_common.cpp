/*
 * Works out a tavern task's state from its end time and the tavern's level from counts of finished
 * tasks. Gather loads the counts that a level's requirements ask for, and OnLevelUp judges a
 * single step with them. Climb repeats the step, gathering anew after each rise, until a step
 * brings none.
 */
#include "hero/tavern/tavern_common.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "config/tables/quests.h"
#include "data/data.h"

namespace torvane::hero {
namespace {

// The table is keyed by the level as text. An empty result is read below as a level that does not
// exist.
const auto& Conds(int level) { return Config::PubUpgradeCondsHashList()[std::to_string(level)]; }

// The count of the last log of that star.
int Finished(int star) {
  int number = 0;
  for (const auto& log : Data::PubTaskLogs()) {
    if (log->star == star) number = log->number;
  }
  return number;
}

}  // namespace

PubTaskState StateOf(const proto::PubTask& task, int now) {
  if (task.endTime < 1) return PubTaskState::NotStarted;
  // With an end time of 100 the task is running at 99 and finished at 100.
  return task.endTime - now >= 1 ? PubTaskState::Running : PubTaskState::Finished;
}

void TavernCommon::OnLevelUp(int more, int less, int& level) {
  if (level <= 1) level = 1;
  int candidate = level + 1;
  if (Conds(candidate).empty()) candidate = level;
  const auto& rows = Conds(candidate);
  const int mmax = !rows.empty() ? rows[0]->FinishNumber : 1;
  const int lmax = rows.size() >= 2 ? rows[1]->FinishNumber : 1;
  LogDebug("nowlevel:{0}mmax:{1}lmax{2}", candidate, mmax, lmax);
  // Two requirements must both hold: for 5 and 10, counts of 5 and 9 are not enough.
  const bool met = rows.size() >= 2 ? less >= lmax && more >= mmax : less >= lmax || more >= mmax;
  // Level 1 is where every tavern starts: a tavern without levels stays there.
  level = met ? candidate : std::max(1, candidate - 1);
}

void TavernLevel::Gather() {
  int target = 0;
  if (!Conds(nowstarnum + 1).empty()) {
    target = nowstarnum + 1;
  } else if (nowstarnum >= 2) {
    target = nowstarnum;
  }
  morevalue = lessvalue = 0;
  // At level 1 with no level 2 there is nothing to ask for, and both counts stay 0.
  if (target == 0) return;
  const auto& rows = Conds(target);
  if (rows.empty()) return;
  morestarnum = rows[0]->Star;
  morevalue = Finished(morestarnum);
  if (rows.size() >= 2) {
    lessstarnum = rows[1]->Star;
    lessvalue = Finished(lessstarnum);
  }
}

void TavernLevel::Climb() {
  while (true) {
    nownum = nowstarnum;
    TavernCommon::OnLevelUp(morevalue, lessvalue, nowstarnum);
    // Also covers a fall, since at the top an unmet requirement lowers the level by one.
    if (nowstarnum <= nownum) return;
    // Each level has its own stars and numbers, so the old counts would be judged against the
    // wrong requirements.
    Gather();
  }
}

}  // namespace torvane::hero
