/*
 * Answers questions about research from the config's upgrade steps and the player's technology
 * records, and keeps no state of its own. The step at index `level` describes the research from
 * that level to the next, and both the condition list and the upgrade checks read it through
 * StepFrom. They also share the helpers for unmet technologies and buffed costs, so a change there
 * moves the list and the checks together. The queue functions compare the records being upgraded
 * with the one or two queues open.
 */
#include "rules/academy_common.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/indexes.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/data.h"
#include "rules/building_common.h"
#include "rules/things.h"

namespace torvane::AcademyCommon {
namespace {

using Step = config::TechnologyUpgrade;
using State = proto::Technology::TechnologyState;
using Needs = std::vector<std::pair<std::string, int>>;

// Clamped to the technology's first and last step.
const Step& StepFrom(std::string_view tid, int level) {
  return *Config::TechnologyUpgradeHashList()[tid][level];
}

Needs UnmetTechnologies(const Step& step) {
  // Ids and levels are paired by position. A technology without a record stays in the result
  // whatever level is asked.
  Needs needs = PairLists(step.TechConds, step.TechLevelConds);
  std::erase_if(needs, [](const auto& need) {
    const auto technology = Data::TechnologyByTid(need.first);
    return technology && technology->level >= need.second;
  });
  return needs;
}

// After buffs, without those that come to nothing.
Needs ResourceCosts(const Step& step) {
  const auto& ids = Config::ResourceIds();
  Needs costs{{ids.FoodId, step.Food},
              {ids.WoodId, step.Wood},
              {ids.RockId, step.Rock},
              {ids.IronId, step.Iron},
              {ids.CrystalId, step.Crystal}};
  // The fraction is dropped before the filter runs, so a cost of 1 at a rate of 0.9 becomes 0 and
  // disappears from the list.
  for (auto& [resId, amount] : costs) amount = TruncToInt(ResourceRealNum(amount));
  std::erase_if(costs, [](const auto& cost) { return cost.second <= 0; });
  return costs;
}

}  // namespace

bool IsTecSecondQueueOpen() {
  if (!IsSwitchOn(LocaleKey::AAA_isTecSecondQueueOpen)) return false;
  // The switch alone is not enough: without an unlock row, or below its VIP level, the second
  // queue stays closed.
  const auto unlock = Config::VIPUnlockHash().Find(Config::VIPUnlockIds().ExtraResearchQueueId);
  return unlock && Data::User()->vipLevel >= unlock->UnlockLevel;
}

// The test is for equality, so two running researches with one queue open compare 2 with 1 and
// give false.
bool IsTecQueueFull() { return GetTechnologysInQueue().size() == (IsTecSecondQueueOpen() ? 2 : 1); }

Records<proto::Technology> GetTechnologysInQueue() {
  Records<proto::Technology> running;
  for (const auto& technology : Data::Technologys()) {
    if (technology->state == State::STATE_UPGRADING) running.push_back(technology);
  }
  return running;
}

Ptr<proto::Technology> GetMinTimeInTecQueue() {
  const int now = GameUtils::NowUTC();
  Ptr<proto::Technology> next;
  for (const auto& technology : GetTechnologysInQueue()) {
    // INT32_MAX stands in until a first candidate is found. At time 100, ends of 90, 150 and 120
    // pick 120; of two equal ends the earlier record is kept.
    const int endTime = technology->stateEndTime;
    if (endTime > now && endTime < (next ? next->stateEndTime : INT32_MAX)) next = technology;
  }
  return next;
}

int GetTechnologyLevel(std::string_view tid) {
  const auto technology = Data::TechnologyByTid(tid);
  return technology ? technology->level : 0;
}

int GetTechnologyMaxLevel(std::string_view tid) {
  return Config::TechnologyUpgradeHashList()[tid].size();
}

bool IsResearching(std::string_view tid) {
  const auto technology = Data::TechnologyByTid(tid);
  // Wider than the queue's test: any state but the normal one counts here, while
  // GetTechnologysInQueue takes only STATE_UPGRADING.
  return technology && technology->state != State::STATE_NORMAL;
}

int64_t GetTechnologyId(std::string_view tid) {
  const auto technology = Data::TechnologyByTid(tid);
  return technology ? technology->id : -1;
}

std::string FindTechnologyType(std::string_view tid) {
  return Config::Indexes().technologyTypeDict[tid];
}

bool IsTotalTechMaxLevel() {
  return std::ranges::all_of(Config::TechnologyHash().Keys(), [](const std::string& tid) {
    // A technology without steps has a maximum of 0 and so counts as finished.
    return GetTechnologyLevel(tid) >= GetTechnologyMaxLevel(tid);
  });
}

// Buildings, goods and resources are listed whether or not they are met, so a list with entries
// does not by itself mean that the research is blocked. With both queues busy there are two
// "queue" entries, one for each running research.
std::vector<ResearchCondition> GetConditionParamsList(std::string_view tid) {
  std::vector<ResearchCondition> list;
  if (IsTecQueueFull()) {
    for (const auto& technology : GetTechnologysInQueue()) {
      list.push_back({"queue", LocaleText(LocaleKey::Common_queueFull), technology->id});
    }
  }
  const auto add = [&list](const char* type, const Needs& needs) {
    for (const auto& [key, value] : needs) list.push_back({type, key, value});
  };
  const Step& step = StepFrom(tid, GetTechnologyLevel(tid));
  add("preBuildings", PairLists(step.BuildingConds, step.BuildingLevelConds));
  add("preTechnologys", UnmetTechnologies(step));
  add("preGoods", PairLists(step.GoodsConds, step.GoodsNumConds));
  add("resources", ResourceCosts(step));
  return list;
}

bool TechIsCanUpgrade(std::string_view tid, int level) {
  // The level is compared first because StepFrom would answer for the last step again at the top.
  return level < GetTechnologyMaxLevel(tid) && UnmetTechnologies(StepFrom(tid, level)).empty();
}

bool BuildingIsCanUpgrade(std::string_view tid, int level) {
  if (level >= GetTechnologyMaxLevel(tid)) return true;
  const Step& step = StepFrom(tid, level);
  for (const auto& [bid, need] : PairLists(step.BuildingConds, step.BuildingLevelConds)) {
    if (BuildingCommon::GetBuildingMaxLevel(bid) < need) return false;
    // Having none of the building fails even where the needed level is 0.
    if (BuildingCommon::GetBuildingNumber(bid) == 0) return false;
  }
  return true;
}

bool ResourceIsCanUpgrade(std::string_view tid, int level) {
  if (level >= GetTechnologyMaxLevel(tid)) return true;
  // Compares with the same buffed, truncated amounts that the condition list shows. A step whose
  // costs all come to nothing passes.
  return std::ranges::all_of(ResourceCosts(StepFrom(tid, level)), [](const auto& cost) {
    return UICommon::GetCityResById(cost.first) >= cost.second;
  });
}

// Keeps the fraction; ResourceCosts is where it is cut off.
float ResourceRealNum(int num) { return static_cast<float>(num) * TechnologyBuff::ResourceRate(); }

int ResearchRealTime(int time) { return TechnologyBuff::TechnologyTime(time); }

int ResearchRealDiamond(int time) { return TechnologyBuff::TechnologyTimeDiamond(time); }

}  // namespace torvane::AcademyCommon
