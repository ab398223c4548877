/*
 * Takes the player from a task to the place where it can be done: a screen, the world map or a
 * building in the city. TaskJump matches the task's id, then its finish hash, and hands building,
 * research and training tasks to their own jumps. Those pick a building with the Select functions
 * and, where its work queue matters, ask CheckBuildingTimeTick whether it is free. If the work can
 * start, the camera goes there with the pointing finger, often with a context left in the
 * LocalCache for the menu; if not, a tip gives the reason. Jumps to a building do nothing without
 * a city scene.
 */
#include "hud/quest/jump_assist.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "config/tables/buildings.h"
#include "config/tables/challenge.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/quests.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "core/game_notification.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/local_cache.h"
#include "data/ui_context.h"
#include "rules/building_common.h"
#include "rules/lists.h"
#include "rules/quest_common.h"
#include "ui/param_keys.h"
#include "ui/ports/city_scene.h"
#include "ui/ports/world_scene.h"
#include "ui/rename.h"
#include "ui/scene_switch.h"
#include "ui/tips.h"
#include "ui/views.h"

namespace torvane::JumpAssist {
namespace {

using BuildingState = proto::Building::BuildingState;

int Now() { return GameUtils::NowUTC(); }

// Within the free finishing time, which must be above 0.
bool FreeToFinish(const proto::Building& building) {
  // Without the test for above 0, a building whose time is just up would pass even with no free
  // time. With a free time of 300 and an end at 1000, the test passes from 700 on; at 699 there
  // are 301 seconds left and it fails.
  const int freeTime = BuildingCommon::GetBuildingFreeTime();
  return freeTime > 0 && building.stateEndTime - Now() <= freeTime;
}

void SetContext(ContextType type, const std::string& hash = {}) {
  // Replaces the whole set, so no value from an earlier jump remains when this one has no hash.
  Params context{{kContextType, type}};
  if (!hash.empty()) context.Set(kContextValue, ContextValue{hash});
  Inst<LocalCache>().UIContextParams = std::move(context);
}

void JumpTip(LocaleKey key) { PlainTips(LocaleText(key), TIPSICON::ALERT); }

// Moves the camera to the building; with `finger`, its next tap points at the right entry.
void Focus(const proto::Building& building, bool finger = true) {
  if (const auto city = Find<CityScene>()) {
    city->GotoBuild(building.level, building.bid, building.id, !finger);
  }
}

void FocusFreeLand(const std::string& bid, bool finger = true) {
  // Only the kind is known here, so level and id are passed as 0.
  if (const auto city = Find<CityScene>()) city->GotoBuild(0, bid, 0, !finger);
}

void FocusStatic(const std::string& bid) {
  if (const auto city = Find<CityScene>()) city->GotoStaticBuild(bid);
}

// The highest building of the kind, with the context for the menu; nothing without one.
void FocusHighest(const std::string& bid, std::optional<ContextType> context = {}) {
  if (!Find<CityScene>()) return;
  const auto building = SelectABuilding(bid);
  // Leaves before the context is set, so that none is left behind for a building that was not
  // found.
  if (!building) return;
  Focus(*building);
  if (context) SetContext(*context);
}

void GotoWorldMap() {
  if (Find<WorldScene>()) return;
  UICommon::GotoMap(Data::City()->kingdom, kOwnCityXy);
}

// For tasks that ask for a number of buildings: the sub-field names the kind and FinishValue the
// number. Once that many stand, there is nothing to jump to.
void BuildCountJump(const config::Task& task) {
  const std::string& bid = task.FinishHashSubField;
  if (!Find<CityScene>()) return;
  if (static_cast<int>(Data::GetBuildingsByBid(bid).size()) >= task.FinishValue) return;
  // A limit of 0 or less means no castle requirement. With a limit of 10, a castle at level 8 gets
  // the tip and no finger, while one at level 10 is shown where to build.
  const int limit = BuildingCommon::CastleLevelLimitBuild(bid);
  if (limit > 0 && BuildingCommon::CastleLevel() < limit) {
    FocusFreeLand(bid, false);
    JumpTip(LocaleKey::TaskJump_buildWithoutLand);
  } else {
    FocusFreeLand(bid);
  }
}

void BuildingJump(const config::Task& task) {
  const std::string& bid = task.FinishHash;
  if (!Find<CityScene>()) return;
  // A target of 1 goes straight to free land, without looking for a standing building.
  if (task.FinishValue == 1) return FocusFreeLand(bid);
  // Three cases follow: a building that can take the upgrade unless its queue is at work, one that
  // stands but is busy with its own construction, and none at all, which leads to free land. The
  // first may also be an upgrade that can be finished for free.
  if (const auto building = SelectAIdleBuilding(bid)) {
    if (CheckBuildingTimeTick(bid, building->id)) {
      Focus(*building);
      SetContext(ContextType::UPGRADE_BUILDING, task.FinishHash);
    } else {
      Focus(*building, false);
      JumpTip(LocaleKey::TaskJump_buildInWork);
    }
  } else if (const auto any = SelectABuilding(bid)) {
    Focus(*any, false);
    JumpTip(LocaleKey::TaskJump_buildInBuilding);
  } else {
    FocusFreeLand(bid);
  }
}

void ResearchJump(const config::Task& task) {
  const std::string& academy = Config::BuildingIds().AcademyId;
  if (!Find<CityScene>()) return;
  if (const auto building = SelectAIdleBuilding(academy)) {
    if (CheckBuildingTimeTick(academy, building->id)) {
      Focus(*building);
      SetContext(ContextType::UPGRADE_TECHNIC, task.FinishHash);
    } else {
      Focus(*building, false);
      JumpTip(LocaleKey::TaskJump_researchInWork);
    }
    return;
  }
  if (const auto any = SelectABuilding(academy)) Focus(*any, false);
  // Outside the condition, so the tip appears even when there is no academy to move to.
  JumpTip(LocaleKey::TaskJump_researchInBuilding);
}

void TrainingJump(const config::Task& task) {
  const std::string& barracksId = Config::BuildingIds().BarracksId;
  if (!Find<CityScene>()) return;
  // SelectIdleBarracks has already looked at the recruit queues, so no separate queue check is
  // needed here.
  if (const auto barracks = SelectIdleBarracks()) {
    Focus(*barracks);
    SetContext(ContextType::TRAIN_SOLDIER, task.FinishHash);
    return;
  }
  const auto highest = SelectABuilding(barracksId);
  if (!highest) return JumpTip(LocaleKey::TaskJump_recruitInBuilding);
  Focus(*highest, false);
  // No barracks was usable, so the highest one supplies the reason: if its queue is free,
  // construction is in the way; otherwise it is still training.
  JumpTip(CheckBuildingTimeTick(barracksId, highest->id) ? LocaleKey::TaskJump_recruitInBuilding
                                                         : LocaleKey::TaskJump_recruitInWork);
}

std::string ResourceBuildingOf(const std::string& resourceId) {
  const auto& res = Config::ResourceIds();
  const auto& kinds = Config::BuildingIds();
  const std::array<std::pair<const std::string*, const std::string*>, 5> pairs{{
      {&res.FoodId, &kinds.ResourceFoodId},
      {&res.WoodId, &kinds.ResourceWoodId},
      {&res.RockId, &kinds.ResourceRockId},
      {&res.IronId, &kinds.ResourceIronId},
      {&res.CrystalId, &kinds.ResourceCrystalId},
  }};
  for (const auto& [resource, building] : pairs) {
    if (*resource == resourceId) return *building;
  }
  // An unknown resource falls back to the food building, so the caller always has a kind to look
  // for.
  return kinds.ResourceFoodId;
}

}  // namespace

Ptr<proto::Building> SelectABuilding(std::string_view bid) {
  return BuildingCommon::GetHighestBuilding(bid);
}

// Prefers the highest building in its normal state; on a tie the first stays, so of levels 5, 8
// and 8 it returns the first 8. Failing that, it takes the first upgrade in list order that can be
// finished for free. Null when neither exists. Work queues are not looked at, which is why callers
// follow with CheckBuildingTimeTick.
Ptr<proto::Building> SelectAIdleBuilding(std::string_view bid) {
  const auto buildings = Data::GetBuildingsByBid(bid);
  Ptr<proto::Building> idle;
  for (const auto& building : buildings) {
    if (building->state != BuildingState::STATE_NORMAL) continue;
    if (!idle || building->level > idle->level) idle = building;
  }
  if (idle) return idle;
  return FirstWhere(buildings, [](const auto& building) {
    return building->state == BuildingState::STATE_UPGRADING && FreeToFinish(*building);
  });
}

// True when the building's work queue is free. This is apart from its construction state, which
// the Select functions judge.
bool CheckBuildingTimeTick(std::string_view bid, int64_t buildingId) {
  const auto& kinds = Config::BuildingIds();
  const int now = Now();
  if (bid == kinds.BarracksId) {
    // Only barracks are told apart by building id; the kinds below share one queue each, so
    // buildingId does not matter for them. A recruitment is over from its end second on, even if
    // its entry is still in the list.
    return std::ranges::none_of(Data::SoldierRecruits(), [&](const auto& recruit) {
      return recruit->buildingId == buildingId && now < recruit->stateEndTime;
    });
  }
  if (bid == kinds.HospitalId) {
    return std::ranges::none_of(Data::SoldierHeals(),
                                [&](const auto& heal) { return now < heal->stateEndTime; });
  }
  if (bid == kinds.AcademyId) {
    // Research and forging go by state and not by the clock, so they count as busy until the state
    // changes.
    return std::ranges::none_of(Data::Technologys(), [](const auto& technology) {
      return technology->state == proto::Technology::TechnologyState::STATE_UPGRADING;
    });
  }
  if (bid == kinds.BlacksmithId) {
    return std::ranges::none_of(Data::Armors(), [](const auto& armor) {
      return armor->state == proto::Armor::ArmorState::STATE_FORGING;
    });
  }
  // Other kinds have no queue to wait for.
  return true;
}

// Chooses in three steps: a normal barracks with finished recruits, then a normal one without a
// recruit entry, then one without an entry whose upgrade can be finished for free. Each step takes
// the first match in list order, not the highest level. Null when all fail.
Ptr<proto::Building> SelectIdleBarracks() {
  const int now = Now();
  std::map<int64_t, bool> finished;  // by barracks
  for (const auto& recruit : Data::SoldierRecruits()) {
    // Three cases by barracks: true for finished, false for still training, no key for no entry.
    // At 600, an entry ending at 500 gives true and one ending at 700 gives false, which rules
    // that barracks out of every step.
    finished[recruit->buildingId] = now >= recruit->stateEndTime;
  }
  const auto barracks = Data::GetBuildingsByBid(Config::BuildingIds().BarracksId);
  const auto idle = [](const auto& building) {
    return building->state == BuildingState::STATE_NORMAL;
  };
  if (const auto done = FirstWhere(barracks, [&](const auto& building) {
        const auto found = finished.find(building->id);
        return idle(building) && found != finished.end() && found->second;
      })) {
    return done;
  }
  if (const auto empty = FirstWhere(barracks, [&](const auto& building) {
        return idle(building) && !finished.contains(building->id);
      })) {
    return empty;
  }
  return FirstWhere(barracks, [&](const auto& building) {
    return building->state == BuildingState::STATE_UPGRADING && !finished.contains(building->id) &&
           FreeToFinish(*building);
  });
}

// The first match wins, so the order matters: task ids, then known finish hashes, then the config
// tables. A task that matches nothing does nothing.
void TaskJump(const config::Task& task) {
  const auto& taskIds = Config::TaskIds();
  const auto& hashes = Config::TaskFinishHashIds();
  const auto& kinds = Config::BuildingIds();
  const std::string& hash = task.FinishHash;
  const auto is = [&](std::initializer_list<const std::string*> ids) {
    return std::ranges::any_of(ids, [&](const std::string* id) { return hash == *id; });
  };

  if (task.Id == taskIds.RenameId) return UICommon::ShowRenameView(true);
  if (task.Id == taskIds.GoToMapId) {
    return SendNotifiaction(NotificationType::CHECK_TRIGGER_GUIDE,
                            {{kGuideId, "800000"}, {kTrigImmediately, true}});
  }
  // The cast to void drops the result of OpenFull, so the call can stand in the return of a void
  // function.
  if (task.Id == taskIds.BeUnionMemberId) return void(OpenFull(ViewId::UnionGuideView));
  if (hash == hashes.TalentPointId) return void(OpenFull(ViewId::MainRoleView));
  if (hash == hashes.WheelId) return void(OpenFull(ViewId::LuckyWheelView));
  if (hash == hashes.HeroLevelId) return void(OpenFull(ViewId::HeroView));
  if (hash == hashes.CollectResourceId) return GotoWorldMap();
  if (is({&hashes.ColosseumChallengeId, &hashes.ColosseumRankId})) {
    return FocusStatic(kinds.ArenaId);
  }
  if (hash == hashes.TransportResourceId) return GotoWorldMap();
  if (hash == hashes.UserLevelId) {
    return void(OpenFull(Inst<QuestCommon>().IsContainFinished() ? ViewId::MainQuestView
                                                                 : ViewId::MainRoleView));
  }
  if (is({&hashes.HuntTimesId, &hashes.KilledMonsterId, &hashes.ScoutPlayerId,
          &hashes.AttackPlayerId, &hashes.AttackBarbarianId, &hashes.ScoutBarbarianId})) {
    return GotoWorldMap();
  }
  if (hash == hashes.OpenBarbarianGoodsId) return FocusStatic(kinds.RelicId);
  if (hash == hashes.HealSoldierId) return FocusHighest(kinds.HospitalId, ContextType::HEALING);
  if (hash == hashes.AfkHeroSoulId) {
    // Set before the challenge opens, so that the context is already there for it to read.
    SetContext(ContextType::GET_AFK_AWARD);
    return UICommon::GotoChallenge(true);
  }
  if (is({&hashes.HeroNumberId, &hashes.HeroStarId, &hashes.HeroQualityId})) {
    return void(OpenWindow(ViewId::HeroView));
  }
  if (is({&hashes.ForgeQualityId, &hashes.ForgeLevelId, &hashes.FuseGemId})) {
    return FocusHighest(kinds.BlacksmithId, hash == hashes.FuseGemId
                                                ? ContextType::UPGRADE_ARMOR_OR_FUSE_GEM
                                                : ContextType::FORGE_ARMOR);
  }
  if (hash == hashes.DragonNumberId) return FocusStatic(kinds.DragonCaveId);
  if (hash == hashes.CallHeroId) return FocusStatic(kinds.SummonId);
  if (hash == hashes.GetResourceId) {
    return FocusHighest(ResourceBuildingOf(task.FinishHashSubField));
  }
  if (hash == hashes.InteriorTimeTaskId) {
    return void(OpenFull(ViewId::MainQuestView, {{kTab, 1}}));
  }
  if (hash == hashes.UnionTimeTaskId) {
    // Without an alliance the tab would have no tasks to offer, so the alliance guide opens
    // instead.
    if (Data::User()->unionId == 0) return void(OpenFull(ViewId::UnionGuideView));
    return void(OpenFull(ViewId::MainQuestView, {{kTab, 2}}));
  }
  if (is({&hashes.FuseTreasureId, &hashes.DigTreasureId})) {
    return FocusHighest(kinds.WarehouseId, ContextType::FUSE_OR_DIGG_TREASURE);
  }
  if (hash == hashes.DonationId) return void(OpenWindow(ViewId::UnionHomeView));
  if (hash == hashes.AppointPositionId) {
    return FocusHighest(kinds.CastleId, ContextType::APPOINT_HERO);
  }
  // Here the hash only says that buildings are counted, and the kind is in the sub-field; in
  // BuildingJump below the hash is itself the kind.
  if (hash == hashes.BuildingsId) return BuildCountJump(task);
  // From here on the hash is a row id, and the table that contains it decides the jump.
  if (Config::BuildingHash().Contains(hash)) return BuildingJump(task);
  if (Config::TechnologyHash().Contains(hash)) return ResearchJump(task);
  if (Config::SoldierHash().Contains(hash)) return TrainingJump(task);
  if (Config::ChallengeStageHash().Contains(hash)) return UICommon::GotoChallenge(true);
  if (Config::NobilityHash().Contains(hash)) return void(OpenFull(ViewId::MainNobilityView));
}

}  // namespace torvane::JumpAssist
