// The lord's quests and the timed tasks: what the quest screen lists, which quest the main screen
// recommends, what a task pays.
//
//   auto& quests = Inst<QuestCommon>();
//   if (const auto task = quests.GetRecommendTask()) bar.SetText(quests.GetTaskTitle(*task));
//   if (const auto record = quests.GetClaimTask(task)) ...  // its award waits
//
// Lord quests are the rows of the Task table, worked through from the highest OrderNum down; the
// server adds a record when a quest's goal is met, and marks it when its award has been claimed.
// Timed tasks are records that the server deals, "interior" or "union".
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "base/ptr.h"
#include "data/record_list.h"
#include "proto/fwd.h"

namespace torvane {

namespace config {
struct Task;
struct TimeTaskResourceAward;
}  // namespace config

namespace quest {

// A thing in the extra-reward strip of the quest screen.
struct AdvRewardData {
  std::string typeId;
  int count = 0;
};

}  // namespace quest

// A finished quest's record, as a scan saw it.
struct TempTaskData {
  std::string tid;
  bool claimed = false;
};

// For one list of timed tasks: what was shown last time, so that only a growing or full list drops
// in again.
struct AnimateRecord {
  int oldCdTaskCount = 0;
  bool initAnimation = false;
};

// One quest of the lord's list: a table row, and for a claimable one also its record.
struct LordTaskEntry {
  Ptr<const config::Task> row;
  Ptr<proto::Task> record;  // Only in the "completeCategory" group.
};

// What a scan of the finished quests found.
struct FinishedTasks {
  TextMap<TempTaskData> finished;  // by tid; the later record wins
  TextMap<int> bestTargets;        // the highest FinishValue met, by hash key
  Records<proto::Task> claimable;  // in list order
};

struct LordTaskGroup {
  std::string key;  // RECOMMEND, COMPLETE or a TaskCategory id
  std::vector<LordTaskEntry> entries;
};

class QuestCommon {
 public:
  static constexpr std::string_view RECOMMEND = "recommendCategory";
  static constexpr std::string_view COMPLETE = "completeCategory";
  static constexpr int TASK_SHOW_COUNT = 5;

  // The rows still to be done, by OrderNum ascending. Built once for each player and language;
  // the scans below drop claimed rows from it as they meet them.
  std::vector<Ptr<const config::Task>>& ConfigTaskList();

  // The groups of the quest screen, in order: the recommended quest, the claimable ones (up to one
  // more than are shown), then each category with up to TASK_SHOW_COUNT rows.
  std::vector<LordTaskGroup> GetDicLordTask();
  // Null when every quest is done or under way.
  Ptr<const config::Task> GetRecommendTask();
  // The next GetRecommendTask gives this row, once.
  void ForTestRecommend(std::string tid) { forTestTid_ = std::move(tid); }
  // The record whose award waits, or null.
  Ptr<proto::Task> GetClaimTask(const Ptr<const config::Task>& task) const;
  bool IsContainFinished() const;
  // The first building quest that is neither met nor under way.
  Ptr<const config::Task> GetHighestScoreBuildingTask();

  std::string GetTaskTitle(const config::Task& task) const;
  // The name of what a quest counts: a building, a technology or a stage; else the hash itself.
  static std::string FindName(std::string_view finishHash);
  static std::string TempTaskDataHashKey(const config::Task& task);
  static FinishedTasks ScanFinished();
  // Claimed; or, for a row of a chain, any row of the chain with as high a target is finished.
  static bool IsAlreadClaimedTask(const config::Task& task, const FinishedTasks& scan);
  // Whether the quest's goal is already being worked on, or met.
  static bool IsJumpOverTaskWhenDoing(const config::Task& task);

  // Timed tasks of one type: the started ones first, newest first, then the rest by id.
  static Records<proto::TimeTask> GetQuestIds(std::string_view type);
  static bool IsDoingTask(std::string_view type);
  // The player's VIP level finishes that type at once.
  static bool IsAutoFinish(std::string_view type);
  // The resources that the task pays; `amounts` receives how much of each.
  static std::vector<std::string> GetReWardListById(std::vector<int>& amounts,
                                                    const proto::TimeTask& task);
  // The amount of reward slot `index` (0 to 6); `thingId` receives its thing.
  static int Flag(std::string& thingId, int index, std::string_view type,
                  const config::TimeTaskResourceAward& award);
  static std::string GetResIdByIndex(int index, std::string_view type);
  static std::vector<std::string> GetTimeTaskRewardList(const proto::TimeTask& task);
  // The power id, then the quest's award things in table order.
  static std::vector<std::string> GetLordTaskRewardList(std::string_view tid);
  static std::string GetAwardNameByTid(std::string_view thingId);

 private:
  std::vector<Ptr<const config::Task>> configTaskList_;
  bool built_ = false;
  int64_t uid_ = 0;
  std::string lanId_;
  std::string forTestTid_;
};

}  // namespace torvane
