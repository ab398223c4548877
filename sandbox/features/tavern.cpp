// The tavern: the day's tasks for heroes, drawn by the tavern's level; starting, finishing at once,
// collecting and locking them, and the count of finished tasks by star.
#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "proto/event_records.h"
#include "proto/hero.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using proto::PubTask;
using proto::PubTaskLog;

// A star without a log entry counts as zero finished tasks.
int Finished(Player& player, int star) {
  const auto log = player.Find(&PubTaskLog::star, star);
  return log ? log->number : 0;
}

// The highest level whose requirements the finished tasks meet.
int TavernLevel(Player& player) {
  // Level 1 has no requirements. The climb goes one level at a time and stops at the first one
  // with an unmet row, so a later level cannot be reached past it.
  int level = 1;
  const auto& conds = player.Table<config::PubUpgradeConds>();
  while (true) {
    // No rows for the next level means the top of the table, which is also what ends the loop.
    const auto& rows = conds[std::to_string(level + 1)];
    if (rows.empty()) return level;
    for (const auto& row : rows) {
      if (Finished(player, row->Star) < row->FinishNumber) return level;
    }
    ++level;
  }
}

// A weighted draw among the tasks of the current tavern level. With weights 20, 30 and 50, a roll
// of 35 drops to 15 and then to -15, which picks the second row.
std::string DrawTask(Player& player) {
  const auto& rows =
      player.Table<config::PubTaskProbability>()[std::to_string(TavernLevel(player))];
  Require(!rows.empty());
  int total = 0;
  for (const auto& row : rows) total += std::max(0, row->Probability);
  // The bound is at least 1 so that the range is not empty when no row has a positive weight.
  // Negative weights count as zero here and in the loop below, which keeps the sum and the walk in
  // step.
  int roll = player.Dice().Range(0, std::max(1, total));
  for (const auto& row : rows) {
    roll -= std::max(0, row->Probability);
    if (roll < 0) return row->PubTask;
  }
  // Reached when the weights add up to zero, since the roll then never falls below zero.
  return rows[rows.size() - 1]->PubTask;
}

int DailyNumber(Player& player) {
  const auto& levels = player.Table<config::UserVipLevel>();
  return levels[player.One<proto::User>()->vipLevel]->DailyPubTaskNumber;
}

// Unlocked tasks that have not begun make way for new ones; the list is filled to the day's number.
void Refresh(Player& player, const proto::RefreshPubTaskReq&) {
  auto log = player.One<proto::DailyLog>();
  // The first refresh of a day is free: either the record is from another day or its flag is not
  // set yet. This must be read before the record is replaced below.
  const bool freeToday = log->recordDay != player.Today() || !log->refreshPubTask;
  int unlocked = 0;
  for (const auto& task : player.All<PubTask>()) unlocked += task->lock ? 0 : 1;
  if (!freeToday) {
    player.PayDiamonds(int64_t{unlocked} *
                       player.Table<config::Constants>().RefreshOnePubTaskDiamond);
  }
  // A new day starts a blank record. The flag is set after this, as the replacement would wipe it.
  if (log->recordDay != player.Today()) *log = proto::DailyLog{.recordDay = player.Today()};
  log->refreshPubTask = true;
  for (const auto& task : player.All<PubTask>()) {
    // An endTime other than zero means the task was started, so running tasks and finished ones
    // still to be collected stay, as do locked ones.
    if (!task->lock && task->endTime == 0) player.Remove(task);
  }
  const int want = DailyNumber(player);
  // Tasks that stayed count towards the day's number: with 5 wanted and 2 kept, 3 are drawn. If
  // enough stayed, none is added.
  for (int count = static_cast<int>(player.All<PubTask>().size()); count < want; ++count) {
    player.Add(PubTask{.tid = DrawTask(player)});
  }
}

// The end time is not looked at, so heroes stay busy after their task is over, until Award removes
// it.
bool IsBusy(Player& player, int64_t heroId) {
  for (const auto& task : player.All<PubTask>()) {
    for (const std::string& part : Split(task->heroIds, ',')) {
      if (ParseLong(part).value_or(0) == heroId) return true;
    }
  }
  return false;
}

void Start(Player& player, const proto::StartPubTaskReq& request) {
  const auto task = player.Get<PubTask>(request.taskId);
  // Zero means not begun, so a task cannot be started twice.
  Require(task->endTime == 0);
  const auto row = player.Table<config::PubTask>()[task->tid];
  Require(std::ssize(request.heroIds) == row->HeroNumber);
  for (const int64_t id : request.heroIds) {
    player.Get<proto::Hero>(id);
    Require(!IsBusy(player, id));
  }
  // Writing the heroes here is what makes IsBusy find them from now on.
  task->heroIds = Join(request.heroIds, ",");
  task->endTime = player.Now() + row->Time;
}

// Collects a finished task, or finishes a running one for its diamonds first.
void Award(Player& player, const proto::GetPubTaskAwardReq& request) {
  const auto task = player.Get<PubTask>(request.taskId);
  Require(task->endTime > 0);
  const auto row = player.Table<config::PubTask>()[task->tid];
  // Diamonds are asked only while the end still lies ahead; once it is reached, collecting costs
  // nothing.
  if (task->endTime > player.Now() && row->CompleteDiamond > 0) {
    player.PayDiamonds(row->CompleteDiamond);
  }
  player.GiveList(row->ThingIds, row->Numbers);
  // This count feeds TavernLevel, so collecting a task can raise the level that later draws use.
  player.Ensure(&PubTaskLog::star, row->Star)->number++;
  // Removing the task also frees its heroes for IsBusy.
  player.Remove(task);
}

void Lock(Player& player, const proto::LockPubTaskReq& request) {
  const auto task = player.Get<PubTask>(request.taskId);
  // Locking is allowed at any time, but unlocking only before the task has started.
  Require(request.lock || task->endTime == 0);
  task->lock = request.lock;
}

}  // namespace

void RegisterTavern(Feature& feature) {
  feature.SeedLord([](Player& player) {
    // Set before the first draw, because DrawTask works out the tavern level from these counts.
    player.Ensure(&PubTaskLog::star, 1)->number = 2;
    for (int count = 0; count < DailyNumber(player); ++count) {
      player.Add(PubTask{.tid = DrawTask(player)});
    }
    auto log = player.One<proto::DailyLog>();
    if (log->recordDay != player.Today()) *log = proto::DailyLog{.recordDay = player.Today()};
    // The seeded list takes the place of the day's free refresh, so the first one the player asks
    // for today is paid.
    log->refreshPubTask = true;
  });
  feature.On(MsgId::ID_REFRESH_PUB_TASK, Refresh);
  feature.On(MsgId::ID_START_PUB_TASK, Start);
  feature.On(MsgId::ID_GET_PUB_TASK_AWARD, Award);
  feature.On(MsgId::ID_LOCK_PUB_TASK, Lock);
}

}  // namespace torvane::sandbox
