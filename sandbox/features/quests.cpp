// The lord's quests, the timed tasks, and the guide's record of what the player has been shown.
#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/task.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using TaskRow = config::Task;
constexpr const char* kInterior = "interior";
constexpr const char* kUnion = "union";
constexpr int32_t kSecondsPerDiamond = 60;

// The guides that start by themselves once a feature opens. An established lord has seen them all.
constexpr const char* kTriggeredGuides[] = {
    "100000", "100201", "300000", "500000", "500103", "100101", "400000", "400004",
    "600000", "700000", "800201", "800301", "800000", "900001", "900011", "900021",
    "900031", "900041", "900061", "900071", "900081", "900091", "900095"};
constexpr const char* kLastForcedStep = "9999";

// The key of a goal's counter: "a" alone, or "a-b" when there is a sub-field. Whatever counts
// toward such a goal must build its key in the same form.
std::string HashKey(const TaskRow& row) {
  return row.FinishHashSubField.empty() ? std::string(row.FinishHash)
                                        : row.FinishHash + "-" + row.FinishHashSubField;
}

// A counter that was never written reads as 0, and reading does not create it.
int64_t Statistic(Player& player, const std::string& key) {
  const auto statistic = player.Find(&proto::UserTaskStatistics::sid, key);
  return statistic ? statistic->value : 0;
}

// The sum is made in 64 bits and held to the 32-bit range, so a large amount stops at the limit
// and does not wrap. Changing the record also sets off the check for met goals that RegisterQuests
// ties to statistics.
void Count(Player& player, const std::string& key, int64_t amount) {
  auto statistic = player.Ensure(&proto::UserTaskStatistics::sid, key);
  statistic->value = Saturate<int32_t>(statistic->value + amount);
}

// How far the player has come towards the row's goal.
int64_t Progress(Player& player, const TaskRow& row) {
  const auto& ids = player.Table<config::TaskFinishHashIds>();
  // The row's FinishHash decides where progress is read: a count of buildings of one kind, the
  // highest level of a building, the user's level, or else a stored counter. The first three are
  // worked out from the current state and need no counting.
  if (row.FinishHash == ids.BuildingsId) {
    return std::ranges::count_if(player.All<proto::Building>(), [&](const auto& building) {
      return building->bid == row.FinishHashSubField && building->level > 0;
    });
  }
  if (player.Table<config::Building>().Contains(row.FinishHash)) {
    return player.HighestLevel(row.FinishHash);
  }
  if (row.FinishHash == ids.UserLevelId) return player.One<proto::User>()->level;
  return Statistic(player, HashKey(row));
}

// The server's part of the quests: a record for every goal met.
void RecordMetGoals(Player& player) {
  // A row that already has a record is skipped, so calling this again neither duplicates it nor
  // resets a claimed award. A record also stays if progress falls later.
  for (const auto& row : player.Table<TaskRow>().Values()) {
    if (player.Find(&proto::Task::tid, row->Id)) continue;
    if (Progress(player, *row) >= row->FinishValue) player.Add(proto::Task{.tid = row->Id});
  }
}

// The task's record is itself the proof that the goal was met, so progress is not checked again
// here. The receiveAward flag is what stops a second claim.
void ClaimTask(Player& player, const proto::GetTaskAwardReq& request) {
  const auto task = player.Get<proto::Task>(request.taskId);
  Require(!task->receiveAward);
  for (const auto& award : player.Table<config::TaskAward>()[task->tid]) {
    player.Give(award->ThingId, award->Number);
  }
  // This is a reference into the player's power record, so the assignment below updates the record
  // itself; the power chest reads the same field.
  auto& power = player.One<proto::UserPower>()->taskPower;
  power = Saturate<int32_t>(power + int64_t{player.Table<TaskRow>()[task->tid]->Power});
  task->receiveAward = true;
}

// Timed tasks.

int MaxTimedTasks(Player& player, const std::string& type) {
  const auto& constants = player.Table<config::Constants>();
  const auto& buffs = player.Table<config::BuffIds>();
  const bool alliance = type == kUnion;
  const int origin =
      alliance ? constants.UnionTaskOriginNumber : constants.InteriorTaskOriginNumber;
  const std::string& buff = alliance ? buffs.UnionTaskNumberId : buffs.InteriorTaskNumberId;
  const int vip = player.One<proto::User>()->vipLevel;
  if (vip < 1) return origin;
  const auto& row = player.Table<config::UserVipLevel>()[vip];
  const auto ids = CommaList(row->Buffs);
  const auto values = CommaList(row->BuffValues);
  // The two lists run in parallel, and the first match decides: buffs "a,b" with values "1,2" add
  // 2 for b. Extra entries in the longer list are ignored, and a value that is not a number adds
  // 0.
  for (size_t i = 0; i < ids.size() && i < values.size(); ++i) {
    if (ids[i] == buff) return origin + ParseInt(values[i]).value_or(0);
  }
  return origin;
}

// Deals new tasks of those types in place of those not yet started.
void DealTimedTasks(Player& player,
                    std::initializer_list<const char*> types = {kInterior, kUnion}) {
  // Started tasks are kept, including those whose time is up but whose reward has not been taken.
  for (const auto& task : player.All<proto::TimeTask>()) {
    if (task->startTime == 0 && std::ranges::count(types, task->type) > 0) player.Remove(task);
  }
  const auto& rows = player.Table<config::TimeTask>();
  for (const std::string type : types) {
    std::vector<Ptr<const config::TimeTask>> offered;
    for (const auto& row : rows.Values()) {
      if (row->Type == type) offered.push_back(row);
    }
    if (offered.empty()) continue;
    const auto all = offered;
    // Tasks that were kept take up places: with a maximum of 5 and one started, four new ones are
    // dealt. This must be counted after the removal above.
    const int held = static_cast<int>(std::ranges::count_if(
        player.All<proto::TimeTask>(), [&](const auto& task) { return task->type == type; }));
    for (int i = held; i < MaxTimedTasks(player, type); ++i) {
      // Each kind of task once, while there are kinds enough.
      if (offered.empty()) offered = all;
      const auto pick = offered.begin() + player.Dice().Range(0, static_cast<int>(offered.size()));
      // The row is copied out of the list first, because erasing makes the iterator invalid.
      const auto row = *pick;
      offered.erase(pick);
      const auto& awards = player.Table<config::TimeTaskResourceAward>()[row->Quality];
      // A quality without awards still needs a range that is not empty, so index 0 is stored;
      // PayOut then finds no award there and skips the resources.
      player.Add(proto::TimeTask{
          .type = type,
          .tid = row->Id,
          .resourceIndex = player.Dice().Range(0, std::max(awards.size(), 1)),
      });
    }
  }
}

// Setting the time restarts the cooldown. The refresh scrolls call DealTimedTasks directly and so
// leave the cooldown as it is.
void RefreshAll(Player& player) {
  DealTimedTasks(player);
  player.One<proto::TaskRefreshLog>()->refreshTime = player.Now();
}

// Used both at login and for the player's request. A call that comes too early does nothing and is
// not refused: after a refresh at 1000 with a cooldown of 600, the next is due from 1600.
void RefreshWhenDue(Player& player) {
  const auto log = player.One<proto::TaskRefreshLog>();
  if (player.Now() >= log->refreshTime + player.Table<config::Constants>().TimeTaskCoolDown) {
    RefreshAll(player);
  }
}

bool AutoFinishes(Player& player, const proto::TimeTask& task) {
  const auto& ids = player.Table<config::VIPUnlockIds>();
  const std::string& unlock =
      task.type == kInterior ? ids.InteriorTaskAutoFinishId : ids.UnionTaskAutoFinishId;
  return player.One<proto::User>()->vipLevel >=
         player.Table<config::VIPUnlock>()[unlock]->UnlockLevel;
}

// What the task pays at the castle's level, as the quest screen shows it.
void PayOut(Player& player, const Ptr<proto::TimeTask>& task) {
  // PayOut checks nothing about time or payment, so each caller must do that first. It removes the
  // task at the end, which is what keeps it from paying twice.
  const auto& row = player.Table<config::TimeTask>()[task->tid];
  const auto& award =
      player.Table<config::TimeTaskResourceAward>()[row->Quality].Find(task->resourceIndex);
  // The rates are looked up by castle level less one, so level 1 uses key 0. When the rate or the
  // award is missing, the resources are skipped, but the extra thing is still given, the task
  // counted and then removed.
  const auto rate = player.Table<config::TimeTaskCastleLevelRate>().Find(player.CastleLevel() - 1);
  if (award && rate) {
    const auto& res = player.Table<config::ResourceIds>();
    // Each amount is scaled and cut separately: 5 at a rate of 1.5 gives 7. Union coins below are
    // given unscaled.
    const auto scaled = [&](int amount) { return TruncToInt(rate->ResourceRate * amount); };
    player.Give(res.ExpId, TruncToInt(rate->ExpRate * award->Exp));
    player.Give(res.FoodId, scaled(award->Food));
    player.Give(res.WoodId, scaled(award->Wood));
    player.Give(res.RockId, scaled(award->Rock));
    player.Give(res.IronId, scaled(award->Iron));
    player.Give(res.CrystalId, scaled(award->Crystal));
    if (task->type != kInterior) player.Give(res.UnionCoinsId, award->UnionCoins);
  }
  if (!task->thingId.empty()) player.Give(task->thingId, 1);
  const auto& hashes = player.Table<config::TaskFinishHashIds>();
  Count(player, task->type == kInterior ? hashes.InteriorTimeTaskId : hashes.UnionTimeTaskId, 1);
  player.Remove(task);
}

// Refuses a task that has not started or whose time is already up, so callers use this before they
// take goods or payment for a speed-up.
Ptr<proto::TimeTask> RunningTask(Player& player, int64_t id) {
  const auto task = player.Get<proto::TimeTask>(id);
  Require(task->startTime > 0 && player.Now() < task->endTime);
  return task;
}

void SpeedUp(Player& player, const Ptr<proto::TimeTask>& task, int64_t seconds) {
  // The end never moves before now: at 1000, a task ending at 1500 and sped up by 600 ends at 1000
  // and is paid at once. After that the task is gone, so callers must not use it again.
  task->endTime = Saturate<int32_t>(std::max<int64_t>(player.Now(), task->endTime - seconds));
  if (task->endTime <= player.Now()) PayOut(player, task);
}

void SeedLord(Player& player) {
  for (const char* guide : kTriggeredGuides) {
    player.Add(proto::Guide{.guideId = guide, .type = proto::Guide::GuideType::TYPE_TRIGGER});
  }
  player.Add(proto::Guide{.guideId = kLastForcedStep});
  Count(player, "13000001", 1'200);
  Count(player, player.Table<config::TaskFinishHashIds>().InteriorTimeTaskId, 14);
}

// The lord has claimed what the years have brought, except the latest award.
void SeedLastLord(Player& player) {
  // The records must exist before the loop below can mark them as claimed.
  RecordMetGoals(player);
  const auto& rows = player.Table<TaskRow>();
  Ptr<proto::Task> latest;
  for (const auto& task : player.All<proto::Task>()) {
    task->receiveAward = true;
    // The record left unclaimed is the one with the lowest OrderNum: of 5, 2 and 9 it is 2.
    if (!latest || rows[task->tid]->OrderNum < rows[latest->tid]->OrderNum) latest = task;
  }
  if (latest) latest->receiveAward = false;
}

}  // namespace

// Quests are driven by changes: buildings, the user's level and the counters each lead to
// RecordMetGoals, and soldiers get there through Count. The handlers only claim what has been
// recorded, so a new source of progress needs its own hook here or a call to Count.
void RegisterQuests(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.SeedLast([](Player& player) {
    // A beginner skips the claimed quests but still gets a first deal of timed tasks.
    if (!player.IsBeginner()) SeedLastLord(player);
    RefreshAll(player);
  });
  feature.OnLogin(RefreshWhenDue);
  // A refresh scroll deals its tab's tasks again at once.
  feature.OnUse([](Player& player, const std::string& goodsId, int) {
    const auto& goods = player.Table<config::GoodsIds>();
    if (goodsId == goods.RefreshInteriorTaskGoodsId) {
      DealTimedTasks(player, {kInterior});
    } else if (goodsId == goods.RefreshUnionTaskGoodsId) {
      DealTimedTasks(player, {kUnion});
    } else {
      return false;
    }
    return true;
  });

  feature.OnChange<proto::Building>(
      [](Player& player, const auto*, const auto*) { RecordMetGoals(player); });
  feature.OnChange<proto::User>(
      [](Player& player, const proto::User* before, const proto::User* after) {
        // The user's record changes for many reasons, and only a new record or a new level can
        // move a quest, so other changes skip the walk through the table.
        if (after && (!before || before->level != after->level)) RecordMetGoals(player);
      });
  feature.OnChange<proto::UserTaskStatistics>(
      [](Player& player, const auto*, const auto*) { RecordMetGoals(player); });
  // Soldiers that join the army count for the quests that ask for them.
  feature.OnChange<proto::Soldier>(
      [](Player& player, const proto::Soldier* before, const proto::Soldier* after) {
        if (!after) return;
        // Only growth counts, and losses are not taken back: going from 100 to 130 adds 30,
        // falling to 90 adds nothing, and a return to 130 adds 40 more.
        const int64_t joined = int64_t{after->count} - (before ? before->count : 0);
        if (joined > 0) Count(player, after->sid, joined);
      });

  feature.On(MsgId::ID_GET_TASK_AWARD, ClaimTask);

  feature.On(MsgId::ID_REFRESH_TIME_TASK, RefreshWhenDue);
  feature.On(MsgId::ID_START_TIME_TASK, [](Player& player, const proto::StartTimeTaskReq& req) {
    const auto task = player.Get<proto::TimeTask>(req.taskId);
    Require(task->startTime == 0);
    // One task of each type runs at a time. A finished task still has its start time, so its
    // reward must be taken before another of that type can start.
    Require(std::ranges::none_of(player.All<proto::TimeTask>(), [&](const auto& other) {
      return other->type == task->type && other->startTime != 0;
    }));
    task->startTime = player.Now();
    // Speed-ups move endTime only, so originalEndTime keeps the end as it was at the start.
    task->endTime = task->originalEndTime =
        player.Now() + player.Table<config::TimeTask>()[task->tid]->Time;
  });
  feature.On(MsgId::ID_GET_TIME_TASK_REWARD, [](Player& player,
                                                const proto::GetTimeTaskRewardReq& req) {
    const auto task = player.Get<proto::TimeTask>(req.taskId);
    // A player whose VIP level reaches the unlock is paid without waiting, even for a task that
    // was never started.
    Require(AutoFinishes(player, *task) || (task->startTime > 0 && player.Now() >= task->endTime));
    PayOut(player, task);
  });
  feature.On(MsgId::ID_COMPLETE_TIME_TASK,
             [](Player& player, const proto::CompleteTimeTaskReq& req) {
               // A task whose time is up completes for nothing.
               const auto task = player.Get<proto::TimeTask>(req.taskId);
               Require(task->startTime > 0);
               const int left = std::max(0, task->endTime - player.Now());
               // A part of a minute costs a whole diamond: 90 seconds left cost 2, and 0 seconds
               // cost 0.
               player.PayDiamonds(CeilToInt(static_cast<float>(left) / kSecondsPerDiamond));
               PayOut(player, task);
             });
  feature.On(MsgId::ID_SPEED_UP_TIME_TASK,
             [](Player& player, const proto::SpeedUpTimeTaskReq& req) {
               const auto task = RunningTask(player, req.taskId);
               SpeedUp(player, task, UseSpeedUp(player, req.goodsId, req.number, "speedup"));
             });
  feature.On(MsgId::ID_SPEED_UP_TIME_TASK_WITH_BUY,
             [](Player& player, const proto::SpeedUpTimeTaskWithBuyReq& req) {
               const auto task = RunningTask(player, req.taskId);
               SpeedUp(player, task, BuySpeedUp(player, req.sid, "speedup"));
             });

  feature.On(MsgId::ID_SAVE_GUIDE, [](Player& player, const proto::SaveGuideReq& req) {
    // One record of the forced guide's latest step; one for each triggered step.
    if (req.type == proto::SaveGuideReq::GuideType::TYPE_TRIGGER) {
      player.Ensure(&proto::Guide::guideId, req.guideId)->type =
          proto::Guide::GuideType::TYPE_TRIGGER;
    } else {
      // Here the record is found by its type and its id is overwritten, the reverse of the branch
      // above, so the forced guide moves on within a single record.
      player.Ensure(&proto::Guide::type, proto::Guide::GuideType::TYPE_NOVICE)->guideId =
          req.guideId;
    }
  });
}

}  // namespace torvane::sandbox
