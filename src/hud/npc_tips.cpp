/*
 * Decides from the player's data which tips of the guiding character apply, and which one to
 * offer. NpcTipExtraClient judges a single id: nothing means that the tip does not apply, while
 * IsQueueFull marks one that applies but cannot be acted on now. NpcTipWaitToDo runs candidates
 * through it and returns the first that applies and is not full. The results depend on the current
 * time, so they hold only for the moment of the call.
 */
#include "hud/npc_tips.h"

#include <algorithm>

#include "base/random.h"
#include "city/castle/castle_common.h"
#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/texts.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/building_buff.h"
#include "data/buffs/other_buff.h"
#include "data/data.h"
#include "rules/academy_common.h"
#include "rules/blacksmith_common.h"
#include "rules/building_common.h"
#include "rules/role_hud.h"
#include "rules/sweep_rules.h"
#include "rules/things.h"
#include "rules/troops_common.h"
#include "rules/union_common.h"
#include "rules/world_common.h"

namespace torvane::RoleCommon {
namespace {

using BuildingState = proto::Building::BuildingState;
constexpr int kSecondsPerHour = 3600;

// Takes the first building of the kind in the data's order, whatever its level, or null when the
// player has none.
Ptr<proto::Building> First(const std::string& bid) {
  const auto buildings = Data::GetBuildingsByBid(bid);
  return buildings.empty() ? nullptr : buildings.front();
}

bool IsIdle(const proto::Building& building) {
  return building.state == BuildingState::STATE_NORMAL;
}

bool Recruiting(const proto::Building& barracks, int now) {
  const auto recruit = Data::SoldierRecruitByBuildingId(barracks.id);
  // A recruit whose end time has come no longer counts as running, even while its record still
  // exists.
  return recruit && recruit->stateEndTime > now;
}

// The colosseum's daily counts start again on a new day, before the server says so.
void ResetColosseumDay() {
  const auto colosseum = Data::Colosseum();
  const auto today = GameUtils::TodayUTC();
  // An empty recordDay means that there is no day to compare with, so the counts stay untouched.
  // Otherwise this writes to the shared colosseum data, and setting recordDay keeps a second call
  // on the same day from resetting again.
  if (colosseum->recordDay.empty() || colosseum->recordDay == today) return;
  colosseum->entries = Config::Constants().FreeEntries;
  colosseum->buyEntriesTimes = 0;
  colosseum->changeOpponent = 0;
  colosseum->recordDay = today;
}

bool IdleAwardIsFull(int now) {
  const auto log = Data::UserChallengeLog();
  const auto stage = Config::ChallengeStageHash().Find(log->stage);
  // Without a stage, or with a rate of 0, nothing can be worked out; the check also keeps the
  // division below from dividing by zero.
  if (!stage || stage->AfkExp == 0) return false;
  const double hours = static_cast<double>(log->afkExp / stage->AfkExp) * kSecondsPerHour;
  return hours + (now - log->afkStartTime) >=
         static_cast<double>(Config::Constants().AfkAwardFullTime) * kSecondsPerHour;
}

}  // namespace

// Each branch handles one id and returns, so the order of the branches does not matter; an unknown
// id ends at the last line with nothing. refBuilding, where set, is the building that the player
// is to be led to.
std::optional<TipExtraClient> NpcTipExtraClient(std::string_view tipId) {
  const auto& ids = Config::NPCTipIds();
  const auto& kinds = Config::BuildingIds();
  const auto& constants = Config::Constants();
  const int now = GameUtils::NowUTC();
  TipExtraClient tip{.Id = std::string(tipId)};

  if (tipId == ids.ArmorUpgradeId) {
    const auto smith = First(kinds.BlacksmithId);
    if (!smith || !IsIdle(*smith)) return std::nullopt;
    const auto& armors = Data::Armors();
    const auto forging = std::ranges::find_if(armors, [](const auto& armor) {
      return armor->state == proto::Armor::ArmorState::STATE_FORGING;
    });
    // An armor still marked as forging blocks the tip only until its end time; after that the
    // blacksmith counts as free.
    if (forging != armors.end() && (*forging)->stateEndTime > now) return std::nullopt;
    if (std::ranges::none_of(armors, [](const auto& armor) {
          return BlacksmithCommon::ArmorIsCanUpgrade(armor->aid);
        })) {
      return std::nullopt;
    }
    tip.refBuilding = smith;
    return tip;
  }
  if (tipId == ids.GetSoldierId) {
    for (const auto& barracks : Data::GetBuildingsByBid(kinds.BarracksId)) {
      const auto recruit = Data::SoldierRecruitByBuildingId(barracks->id);
      // An end time below 1 means that no recruitment is under way, so only one from 1 up to now
      // counts as finished. The first such barracks is taken.
      if (recruit && recruit->stateEndTime >= 1 && recruit->stateEndTime <= now) {
        tip.refBuilding = barracks;
        return tip;
      }
    }
    return std::nullopt;
  }
  if (tipId == ids.GetResourceId) {
    const auto& resources = Config::ResourceIds();
    std::vector<std::string> full;
    for (const auto& resId : {resources.FoodId, resources.WoodId, resources.RockId,
                              resources.IronId, resources.CrystalId}) {
      const auto production = Data::ResourceProductionByResId(resId);
      // A resource without a production record counts as full. With a ResourceFullTime of 10, one
      // that has a record is full once 36000 seconds have passed since its start.
      if (!production ||
          now - production->startTime >= constants.ResourceFullTime * kSecondsPerHour) {
        full.push_back(resId);
      }
    }
    if (full.empty()) return std::nullopt;
    // One of the full resources is picked at random, so repeated calls may lead to different
    // buildings.
    const auto building =
        BuildingCommon::GetMaxLevelBuilding(UICommon::GetResBuildingId(Inst<Random>().Pick(full)));
    if (!building) return std::nullopt;
    tip.refBuilding = building;
    return tip;
  }
  if (tipId == ids.AppointHeroId) {
    const int officers = static_cast<int>(Data::CityOfficers().size());
    const int posts = CastleCommon::TotalUnlockPosition();
    const int heroes = static_cast<int>(Data::Heros().size());
    // Both the posts and the heroes limit the appointments. With 3 officers, 5 posts and 4 heroes
    // the tip applies and its title gets 3 and 4; with 4 officers no hero is left and it does not.
    if (officers >= posts || officers >= heroes) return std::nullopt;
    tip.TitleParam = {officers, std::min(posts, heroes)};
    tip.refBuilding = First(kinds.CastleId);
    return tip;
  }
  if (tipId == ids.HealWoundedSoldierId) {
    // A healing in progress, or one waiting to be collected, rules this tip out;
    // GetWoundedSoldierId deals with the finished one.
    if (Data::WoundedSoldiers().empty() || !Data::SoldierHeals().empty()) return std::nullopt;
    for (const auto& hospital : Data::GetBuildingsByBid(kinds.HospitalId)) {
      if (IsIdle(*hospital)) {
        tip.refBuilding = hospital;
        return tip;
      }
    }
    return std::nullopt;
  }
  if (tipId == ids.GetWoundedSoldierId) {
    const auto hospital = First(kinds.HospitalId);
    const auto& heals = Data::SoldierHeals();
    if (!hospital || heals.empty()) return std::nullopt;
    // Only the first healing is looked at, and it counts as finished when its end lies between 1
    // and now.
    const int end = heals.front()->stateEndTime;
    if (end < 1 || end > now) return std::nullopt;
    tip.refBuilding = hospital;
    return tip;
  }
  if (tipId == ids.GetAFKAwardId) {
    if (!IdleAwardIsFull(now)) return std::nullopt;
    return tip;
  }
  if (tipId == ids.SummonHeroId) {
    const auto log = Data::HeroCallLog();
    const bool today = log->normalCallDay == GameUtils::TodayUTC();
    // The stored count belongs to normalCallDay, so on any other day it is read as 0 and the
    // cooldown is not consulted. On the same day both the limit and the cooldown must allow a
    // call.
    const int calls = today ? log->normalCallTimes : 0;
    const bool free = !today || (calls < constants.NormalCallTimes &&
                                 now >= log->coolDownStartTime + constants.NormalCallCoolDown);
    if (!free) return std::nullopt;
    tip.TitleParam = {calls, constants.NormalCallTimes};
    tip.IsQueueFull = calls >= constants.NormalCallTimes;
    return tip;
  }
  if (tipId == ids.StaminaFullId) {
    if (WorldCommon::CurrentStamina() < OtherBuff::StaminaLimit()) return std::nullopt;
    return tip;
  }
  if (tipId == ids.BuildingQueueId) {
    // With nothing left to build the tip vanishes, whereas busy queues only mark it as full, so
    // that the list can still show it.
    if (BuildingCommon::IsTotalBuildingMaxLevel()) return std::nullopt;
    const int busy = static_cast<int>(BuildingCommon::GetBuildingQueues().size());
    const int queues = BuildingBuff::MaxBuildingQueueValid();
    tip.TitleParam = {busy, queues};
    tip.IsQueueFull = busy == queues;
    return tip;
  }
  if (tipId == ids.TechnologyQueueId) {
    if (AcademyCommon::IsTotalTechMaxLevel()) return std::nullopt;
    tip.TitleParam = {static_cast<int>(AcademyCommon::GetTechnologysInQueue().size()),
                      AcademyCommon::IsTecSecondQueueOpen() ? 2 : 1};
    tip.IsQueueFull = AcademyCommon::IsTecQueueFull();
    if (const auto academy = First(kinds.AcademyId)) {
      tip.refBuilding = academy;
      // An academy under upgrade makes the tip full even if a research queue is free, and its text
      // explains why.
      if (academy->state == BuildingState::STATE_UPGRADING) {
        tip.IsQueueFull = true;
        tip.QueueFullDescript = LocaleText(LocaleKey::Academy_upgrading);
      }
    }
    return tip;
  }
  if (tipId == ids.RecruitSoldierId) {
    const auto barracks = Data::GetBuildingsByBid(kinds.BarracksId);
    int recruiting = 0;
    for (const auto& building : barracks) {
      if (Recruiting(*building, now)) {
        ++recruiting;
      } else {
        // Each barracks that is not recruiting overwrites the one before, so the last free one is
        // the target. With 3 barracks of which 2 recruit, the title gets 2 and 3; when all
        // recruit, refBuilding stays null and the tip is full.
        tip.refBuilding = building;
      }
    }
    tip.TitleParam = {recruiting, static_cast<int>(barracks.size())};
    tip.IsQueueFull = recruiting == static_cast<int>(barracks.size());
    return tip;
  }
  if (tipId == ids.TroopsQueueId) {
    const int out = static_cast<int>(TroopsCommon::GetOutCityTroops().size());
    const int queues = TroopsCommon::MaxTroopQueue();
    tip.TitleParam = {out, queues};
    tip.IsQueueFull = out == queues;
    return tip;
  }
  if (tipId == ids.DonateUnionTechnologyId) {
    // An id of 0 or below stands for no union, so there is nothing to donate to.
    if (Data::User()->unionId <= 0) return std::nullopt;
    const int left = UnionCommon::DonateLeftResourceTimes();
    tip.TitleParam = {left};
    tip.IsQueueFull = left == 0;
    return tip;
  }
  if (tipId == ids.SweepId) {
    if (!MainCommon::HasCanMopUpStage() || !MainCommon::IsEnergyFull()) return std::nullopt;
    return tip;
  }
  if (tipId == ids.ColosseumChallengeId) {
    const auto colosseum = Data::Colosseum();
    // No recorded day together with rank 0 shows no trace of the colosseum yet, so the tip is not
    // offered.
    if (colosseum->recordDay.empty() && colosseum->rank == 0) return std::nullopt;
    // Without an unlock level the value falls back to 0, which the next line treats as no castle
    // requirement.
    const auto level = CastleUnlockLevel(Config::CastleUnlockIds().OpenColosseumId).value_or(0);
    if (level >= 1 && BuildingCommon::CastleLevel() < level) return std::nullopt;
    // Must come before the entries are compared: with 5 free entries and 2 left from yesterday,
    // the stale 2 would hide the tip, while the reset makes it 5. The tip is offered only while no
    // free entry has been used.
    ResetColosseumDay();
    if (colosseum->entries < constants.FreeEntries) return std::nullopt;
    return tip;
  }
  return std::nullopt;
}

// checkAll takes the whole table and overrides the other two arguments; reverse takes the table
// without npcTipIds; otherwise npcTipIds themselves are tried. Table order or the given order
// decides between several that fit, and "" means that none does.
std::string NpcTipWaitToDo(bool checkAll, bool reverse, const std::vector<std::string>& npcTipIds) {
  std::vector<std::string> candidates;
  const auto& keys = Config::NPCTipHash().Keys();
  if (checkAll) {
    candidates = keys;
  } else if (reverse) {
    for (const auto& key : keys) {
      if (std::ranges::find(npcTipIds, key) == npcTipIds.end()) candidates.push_back(key);
    }
  } else {
    candidates = npcTipIds;
  }
  for (const auto& id : candidates) {
    const auto tip = NpcTipExtraClient(id);
    // A full tip is passed over here although the list still shows it, as the player could not act
    // on it now.
    if (tip && !tip->IsQueueFull) return id;
  }
  return "";
}

}  // namespace torvane::RoleCommon
