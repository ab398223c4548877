/*
 * Decides which lord quests to list, recommend and claim, and works out the titles and rewards of
 * lord quests and timed tasks. The lord quest methods join the task table with the player's
 * finished records: ScanFinished condenses the records, and ConfigTaskList holds the table's rows
 * in a cached list. Walks over that list go from the back, so the largest `OrderNum` comes first,
 * and two of them erase rows that need no more work, which later calls then no longer see. The
 * timed tasks use none of this state; their rewards are scaled by the castle's level.
 */
#include "rules/quest_common.h"

#include <algorithm>
#include <ranges>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "rules/lists.h"
#include "rules/things.h"

namespace torvane {
namespace {

using TaskRow = Ptr<const config::Task>;
using BuildingState = proto::Building::BuildingState;

// A building at level 4 that is being upgraded counts for target 5, but not for 6.
bool IsUpgradingTo(const proto::Building& building, int level) {
  return building.state == BuildingState::STATE_UPGRADING && building.level + 1 == level;
}

int64_t CountBuildings(std::string_view bid) {
  return std::ranges::count_if(Data::Buildings(),
                               [&](const auto& building) { return building->bid == bid; });
}

// GetClaimTask and IsContainFinished both apply this test, so a record whose quest has left the
// table is neither offered nor reported as waiting.
bool IsKnownTask(const proto::Task& record) { return Config::TaskHash().Contains(record.tid); }

}  // namespace

// Returns the cache itself, not a copy: what a caller erases stays erased until the player or the
// language changes and the list is built again from the table.
std::vector<TaskRow>& QuestCommon::ConfigTaskList() {
  const int64_t uid = Data::User()->uid;
  const std::string& language = Language();
  if (built_ && uid == uid_ && language == lanId_) return configTaskList_;

  configTaskList_ = Config::TaskHash().Values();
  std::ranges::stable_sort(configTaskList_, {}, &config::Task::OrderNum);
  built_ = true;
  uid_ = uid;
  lanId_ = language;
  return configTaskList_;
}

// Joins the two fields with a dash, so quests on the same hash but another sub-field are counted
// apart. GetTaskTitle looks up the player's statistics by the same key, so the form must match
// their `sid`.
std::string QuestCommon::TempTaskDataHashKey(const config::Task& task) {
  if (task.FinishHashSubField.empty()) return task.FinishHash;
  return task.FinishHash + "-" + task.FinishHashSubField;
}

// Records without a row in the task table are skipped, which is why the callers can look up the
// row of a `claimable` record and use it without a check.
FinishedTasks QuestCommon::ScanFinished() {
  FinishedTasks scan;
  for (const auto& record : Data::Tasks()) {
    const auto& row = Config::TaskHash().Find(record->tid);
    if (!row) continue;
    scan.finished[record->tid] = TempTaskData{record->tid, record->receiveAward};
    // The first record of a key inserts its target and later ones get the stored value back, so
    // targets 5, 20 and 10 leave 20.
    int& best =
        scan.bestTargets.try_emplace(TempTaskDataHashKey(*row), row->FinishValue).first->second;
    best = std::max(best, row->FinishValue);
    if (!record->receiveAward) scan.claimable.push_back(record);
  }
  return scan;
}

// A gradual quest is also covered by a finished record with the same key and an equal or higher
// target, whether or not that award was taken: a record for 10 settles the quest for 5.
bool QuestCommon::IsAlreadClaimedTask(const config::Task& task, const FinishedTasks& scan) {
  const auto finished = scan.finished.find(task.Id);
  if (finished != scan.finished.end() && finished->second.claimed) return true;
  if (task.IsGradual != 1) return false;
  const auto best = scan.bestTargets.find(TempTaskDataHashKey(task));
  return best != scan.bestTargets.end() && best->second >= task.FinishValue;
}

// Tells whether the quest's goal is already reached or under way, so that the lists can pass over
// it. What `FinishHash` names decides the test; a hash of no known sort is never passed over.
bool QuestCommon::IsJumpOverTaskWhenDoing(const config::Task& task) {
  const std::string& hash = task.FinishHash;
  // Here the goal is a number of buildings of one kind, whatever their levels, and the sub-field
  // names the kind.
  if (hash == Config::TaskFinishHashIds().BuildingsId) {
    return CountBuildings(task.FinishHashSubField) >= task.FinishValue;
  }
  if (Config::BuildingHash().Contains(hash)) {
    return std::ranges::any_of(Data::Buildings(), [&](const auto& building) {
      return building->bid == hash && IsUpgradingTo(*building, task.FinishValue);
    });
  }
  // One running recruitment of this soldier is enough; its size is not compared with the quest's
  // target.
  if (Config::SoldierHash().Contains(hash)) {
    const int now = GameUtils::NowUTC();
    return std::ranges::any_of(Data::SoldierRecruits(), [&](const auto& recruit) {
      return recruit->sid == hash && now < recruit->stateEndTime;
    });
  }
  if (Config::TechnologyHash().Contains(hash)) {
    const auto technology = Data::TechnologyByTid(hash);
    return technology && technology->level + 1 == task.FinishValue &&
           technology->state == proto::Technology::TechnologyState::STATE_UPGRADING;
  }
  return false;
}

// Builds the quest screen's groups: the recommended quest, the claimable ones, then one group per
// category. Claimable quests are taken from the scan and not from the cached rows, because a
// finished gradual quest counts as settled there and is erased.
std::vector<LordTaskGroup> QuestCommon::GetDicLordTask() {
  const FinishedTasks scan = ScanFinished();

  LordTaskGroup complete{std::string(COMPLETE), {}};
  Records<proto::Task> claimable = scan.claimable;
  std::ranges::stable_sort(claimable, std::greater{}, [](const auto& record) {
    return Config::TaskHash()[record->tid]->OrderNum;
  });
  for (const auto& record : claimable) {
    if (static_cast<int>(complete.entries.size()) > TASK_SHOW_COUNT) break;
    complete.entries.push_back({Config::TaskHash()[record->tid], record});
  }

  const auto isClaimable = [&](const config::Task& row) {
    const auto finished = scan.finished.find(row.Id);
    return finished != scan.finished.end() && !finished->second.claimed;
  };

  // The keys are numbers written as text, so they are compared as numbers: as text, "10" would
  // come before "2". A key that is no number sorts as 0.
  auto categories = Config::TaskCategoryHash().Keys();
  std::ranges::stable_sort(categories, {},
                           [](const std::string& key) { return ParseInt(key).value_or(0); });

  // Kept across the categories: the first row that passes the checks is recommended whatever its
  // type, and the later passes leave it out by its id.
  TaskRow recommended;
  std::vector<LordTaskGroup> groups;
  auto& rows = ConfigTaskList();
  for (const std::string& category : categories) {
    LordTaskGroup group{category, {}};
    // Walking by index from the back allows erasing on the way: only rows already visited move
    // down.
    for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
      const TaskRow row = rows[static_cast<size_t>(i)];
      if (IsAlreadClaimedTask(*row, scan)) {
        rows.erase(rows.begin() + i);
        continue;
      }
      if (IsJumpOverTaskWhenDoing(*row)) continue;
      // Claimable quests have their own group and must not be listed twice.
      if (isClaimable(*row)) continue;
      if (!recommended) {
        recommended = row;
        continue;
      }
      if (row->Id == recommended->Id || row->Type != category) continue;
      group.entries.push_back({row, nullptr});
      if (static_cast<int>(group.entries.size()) >= TASK_SHOW_COUNT) break;
    }
    if (!group.entries.empty()) groups.push_back(std::move(group));
  }

  // The claimable quests always follow the recommended one, even when nothing is left to
  // recommend: an award that is not listed could never be claimed.
  std::vector<LordTaskGroup> result;
  if (recommended) result.push_back({std::string(RECOMMEND), {{recommended, nullptr}}});
  if (!complete.entries.empty()) result.push_back(std::move(complete));
  std::ranges::move(groups, std::back_inserter(result));
  return result;
}

// Weighs the best claimable quest against the best open one. The claimable one wins only with a
// larger `OrderNum`: 70 against 50 returns it, while 50 against 50 returns the open row.
Ptr<const config::Task> QuestCommon::GetRecommendTask() {
  const FinishedTasks scan = ScanFinished();
  TaskRow candidate;
  for (const auto& record : scan.claimable) {
    const TaskRow& row = Config::TaskHash()[record->tid];
    if (!candidate || row->OrderNum > candidate->OrderNum) candidate = row;
  }

  auto& rows = ConfigTaskList();
  if (!forTestTid_.empty()) {
    // The forced id serves one call: it is cleared as it is read, even if no row matches it.
    const std::string tid = std::exchange(forTestTid_, "");
    return FirstWhere(rows, [&](const TaskRow& row) { return row->Id == tid; });
  }
  for (int i = static_cast<int>(rows.size()) - 1; i >= 0; --i) {
    // A copy of the pointer, since the erase below removes the list's own element.
    const TaskRow row = rows[static_cast<size_t>(i)];
    if (IsJumpOverTaskWhenDoing(*row)) continue;
    if (IsAlreadClaimedTask(*row, scan)) {
      rows.erase(rows.begin() + i);
      continue;
    }
    return candidate && candidate->OrderNum > row->OrderNum ? candidate : row;
  }
  return nullptr;
}

// Goes from a table row back to the player's record, which holds the claim state; null if the
// quest is unfinished or its award was taken.
Ptr<proto::Task> QuestCommon::GetClaimTask(const Ptr<const config::Task>& task) const {
  if (!task) return nullptr;
  return FirstWhere(Data::Tasks(), [&](const auto& record) {
    return !record->receiveAward && IsKnownTask(*record) && record->tid == task->Id;
  });
}

bool QuestCommon::IsContainFinished() const {
  return std::ranges::any_of(Data::Tasks(), [](const auto& record) {
    return !record->receiveAward && IsKnownTask(*record);
  });
}

// Judges by the buildings alone and does not read the finished records. Quests about anything but
// buildings are skipped, and rows erased by the other walks are not seen.
Ptr<const config::Task> QuestCommon::GetHighestScoreBuildingTask() {
  const auto& rows = ConfigTaskList();
  for (const TaskRow& row : rows | std::views::reverse) {
    const std::string& hash = row->FinishHash;
    if (hash == Config::TaskFinishHashIds().BuildingsId) {
      if (CountBuildings(row->FinishHashSubField) < row->FinishValue) return row;
      continue;
    }
    if (!Config::BuildingHash().Contains(hash)) continue;
    // Target 5 is met by a building at level 5 or above, or by one on its way from 4 to 5.
    const bool metOrUnderWay = std::ranges::any_of(Data::Buildings(), [&](const auto& building) {
      return building->bid == hash &&
             (IsUpgradingTo(*building, row->FinishValue) || building->level >= row->FinishValue);
    });
    if (!metOrUnderWay) return row;
  }
  return nullptr;
}

// A quest without a name of its own uses its category's text, which gets the goal's name and the
// target but no progress. The order of the arguments is what the translated texts rely on.
std::string QuestCommon::GetTaskTitle(const config::Task& task) const {
  const std::string key = TempTaskDataHashKey(task);
  int progress = 0;
  if (!key.empty()) {
    if (const auto statistic = FirstWhere(Data::UserTaskStatisticss(),
                                          [&](const auto& record) { return record->sid == key; })) {
      progress = statistic->value;
    }
  }
  if (task.Name.empty()) {
    const std::string& text = Config::TaskCategoryHash()[task.Type]->Text;
    if (text.empty()) return "";
    return Format(text, FindName(task.FinishHash), GameUtils::FormatNumber(task.FinishValue));
  }
  // Progress is capped at the target, so 12 out of 10 shows as 10.
  return Format(task.Name, GameUtils::FormatNumber(task.FinishValue),
                GameUtils::FormatNumber(std::min(progress, task.FinishValue)),
                GameUtils::FormatNumber(task.FinishValue));
}

// The first table that knows the id gives the name; an id in none of them comes back unchanged.
std::string QuestCommon::FindName(std::string_view finishHash) {
  if (finishHash.empty()) return "";
  if (const auto& building = Config::BuildingHash().Find(finishHash)) return building->Name;
  if (const auto& technology = Config::TechnologyHash().Find(finishHash)) return technology->Name;
  if (const auto& stage = Config::ChallengeStageHash().Find(finishHash)) return stage->Name;
  return std::string(finishHash);
}

// Started tasks come first, in reverse data order, then the waiting ones in data order: A started,
// B waiting and C started give C, A, B.
Records<proto::TimeTask> QuestCommon::GetQuestIds(std::string_view type) {
  Records<proto::TimeTask> started;
  Records<proto::TimeTask> waiting;
  for (const auto& task : Data::TimeTasks()) {
    if (task->type != type) continue;
    (task->startTime != 0 ? started : waiting).push_back(task);
  }
  std::ranges::reverse(started);
  std::ranges::move(waiting, std::back_inserter(started));
  return started;
}

bool QuestCommon::IsDoingTask(std::string_view type) {
  return std::ranges::any_of(Data::TimeTasks(), [&](const auto& task) {
    return task->type == type && task->startTime != 0;
  });
}

// Every type other than "interior" is checked against the union tasks' unlock.
bool QuestCommon::IsAutoFinish(std::string_view type) {
  const auto& ids = Config::VIPUnlockIds();
  const std::string& unlock =
      type == "interior" ? ids.InteriorTaskAutoFinishId : ids.UnionTaskAutoFinishId;
  return Data::User()->vipLevel >= Config::VIPUnlockHash()[unlock]->UnlockLevel;
}

// The indexes must stay in step with the switch in Flag, which gives the amount for the same
// index.
std::string QuestCommon::GetResIdByIndex(int index, std::string_view type) {
  const auto& resources = Config::ResourceIds();
  switch (index) {
    case 0:
      return resources.ExpId;
    case 1:
      return resources.FoodId;
    case 2:
      return resources.WoodId;
    case 3:
      return resources.RockId;
    case 4:
      return resources.IronId;
    case 5:
      return resources.CrystalId;
    case 6:
      return type == "interior" ? "" : resources.UnionCoinsId;
    default:
      return "";
  }
}

// Returns the amount and puts the resource's id into `thingId`, which is set even when the amount
// is 0. Without a castle, or with a level beyond the rate list, every amount is 0.
int QuestCommon::Flag(std::string& thingId, int index, std::string_view type,
                      const config::TimeTaskResourceAward& award) {
  thingId = GetResIdByIndex(index, type);
  const auto castle = FirstWhere(Data::Buildings(), [](const auto& building) {
    return building->bid == Config::BuildingIds().CastleId;
  });
  const int level = castle ? castle->level : 0;
  const auto& rates = Config::TimeTaskCastleLevelRateList();
  if (rates.size() < level || level < 1) return 0;
  // Levels start at 1 and the list at 0, so a castle at level 1 uses the first rate. A resource
  // rate of 1.5 turns 100 food into 150.
  const auto& rate = *rates[level - 1];
  const auto scaled = [&](int amount) { return TruncToInt(rate.ResourceRate * amount); };
  switch (index) {
    case 0:
      // Experience has its own rate, and the lord's experience buff is applied after the scaling.
      return OtherBuff::LordExp(TruncToInt(rate.ExpRate * award.Exp));
    case 1:
      return scaled(award.Food);
    case 2:
      return scaled(award.Wood);
    case 3:
      return scaled(award.Rock);
    case 4:
      return scaled(award.Iron);
    case 5:
      return scaled(award.Crystal);
    case 6:
      // Union coins are paid as the table gives them, whatever the castle's rate.
      return type == "interior" ? 0 : award.UnionCoins;
    default:
      return 0;
  }
}

std::vector<std::string> QuestCommon::GetReWardListById(std::vector<int>& amounts,
                                                        const proto::TimeTask& task) {
  const auto& row = Config::TimeTaskHash()[task.tid];
  const auto& group = Config::TimeTaskResourceAwardHashList()[row->Quality];
  if (!group.Find(task.resourceIndex)) return {};
  const auto& award = *group[task.resourceIndex];

  std::vector<std::string> ids;
  amounts.clear();
  for (int index = 0; index <= 6; ++index) {
    std::string thingId;
    const int amount = Flag(thingId, index, task.type, award);
    // Skipped in both lists, so that `ids` and `amounts` stay parallel. This also drops the empty
    // id that an interior task gets at index 6.
    if (amount == 0) continue;
    ids.push_back(thingId);
    amounts.push_back(amount);
  }
  return ids;
}

// The task's own thing is added last and has no amount, so only the ids are returned.
std::vector<std::string> QuestCommon::GetTimeTaskRewardList(const proto::TimeTask& task) {
  std::vector<int> amounts;
  auto ids = GetReWardListById(amounts, task);
  if (!task.thingId.empty()) ids.push_back(task.thingId);
  return ids;
}

// The power id leads the list although it is not in the award table; a quest without awards shows
// no power either.
std::vector<std::string> QuestCommon::GetLordTaskRewardList(std::string_view tid) {
  if (tid.empty()) return {};
  const auto& awards = Config::TaskAwardHashList()[tid];
  if (awards.empty()) return {};
  std::vector<std::string> ids{Config::Constants().PowerId};
  for (const auto& award : awards) ids.push_back(award->ThingId);
  return ids;
}

// The tables are tried in turn and the first match wins; an id that none of them holds gives the
// fixed text "None".
std::string QuestCommon::GetAwardNameByTid(std::string_view thingId) {
  if (const auto& resource = Config::ResourceHash().Find(thingId)) return resource->Name;
  if (const auto& goods = Config::GoodsHash().Find(thingId)) return goods->Name;
  if (const auto& material = Config::MaterialHash().Find(thingId)) return material->Name;
  if (Config::HeroHash().Contains(thingId)) return UICommon::GetThingName(thingId);
  return "None";
}

}  // namespace torvane
