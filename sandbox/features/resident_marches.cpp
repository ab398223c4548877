// The residents' troops: they gather from the mines near their cities, rally on barbarian camps,
// and now and then a rival marches on the player. Each leg is a troop on the map, pushed as the
// server pushes map elements.
#include <algorithm>
#include <cstdint>

#include "base/text.h"
#include "config/tables/world.h"
#include "data/buffs/military_buff.h"
#include "proto/alert.h"
#include "proto/battle.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/login.h"
#include "proto/map.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/buff_state.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using Troop = proto::MarchingTroops;

constexpr const char* kLegTimer = "resident-march";
constexpr int kGatherReach = 40;
constexpr int kRallyReach = 80;
constexpr int32_t kSecondsATile = 6;
constexpr int32_t kShortestLeg = 30;
constexpr int32_t kGatherTime = 20 * kMinute;

int32_t LegTime(int32_t from, int32_t to) {
  return std::max(kShortestLeg, static_cast<int32_t>(Distance(from, to) * kSecondsATile));
}

// As the server does, only to a client that looks at that kingdom's map, and only while it is news.
void Tell(Player& player, Kingdom& kingdom, proto::MapElementNotify notify) {
  if (!IsLive(player) || !kingdom.IsWatched()) return;
  notify.kingdom = kingdom.Id();
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
}

Ptr<Troop> Send(Resident& resident, int32_t target, Troop::TroopTask task, bool toElementOf4) {
  const auto& lord = *resident.lord;
  const int32_t legTime = LegTime(lord.xy, target);
  const int soldiers = resident.dice.Range(2, 20) * 500;
  const auto troop = resident.kingdom.Kept<Troop>().Add(
      {.id = resident.player.NewId(),
       .uid = lord.uid,
       .xy = lord.xy,
       .targetXy = target,
       .soldiers = "13000009," + std::to_string(soldiers),
       .endTime = resident.player.Now() + legTime,
       .speed = Distance(lord.xy, target) / static_cast<float>(legTime),
       .task = task,
       .state = Troop::TroopState::STATE_MARCH,
       .unionId = lord.unionId,
       .soldierNumber = soldiers,
       .source4Grid = true,
       .target4Grid = toElementOf4,
       .name = lord.userName,
       .unionTag = lord.unionTag,
       .userKingdom = lord.kingdom,
       .kingdom = resident.kingdom.Id()});
  resident.player.StartTimer(kLegTimer, troop->id, troop->endTime);
  Tell(resident.player, resident.kingdom, {.marchingTroopss = {troop}});
  return troop;
}

void Return(Player& player, Kingdom& kingdom, Troop& troop) {
  const auto lord = kingdom.Lord(troop.uid);
  const int32_t home = lord ? lord->xy : troop.xy;
  const int32_t legTime = LegTime(troop.targetXy, home);
  troop.xy = troop.targetXy;
  troop.targetXy = home;
  troop.state = Troop::TroopState::STATE_RETURN;
  troop.endTime = player.Now() + legTime;
  troop.speed = Distance(troop.xy, home) / static_cast<float>(legTime);
  std::swap(troop.source4Grid, troop.target4Grid);
  troop.target4Grid = true;
  player.StartTimer(kLegTimer, troop.id, troop.endTime);
  // A shown model keeps its first record, so the changed march replaces it.
  Tell(player, kingdom, {.removeTroopsIds = {troop.id}, .marchingTroopss = {MakePtr(troop)}});
}

bool Gather(Resident& resident) {
  const auto& lord = *resident.lord;
  Ptr<proto::WorldMine> nearest;
  for (const auto& mine : resident.kingdom.All<proto::WorldMine>()) {
    if (mine->collectingUid != 0 || Distance(mine->xy, lord.xy) > kGatherReach) continue;
    if (!nearest || Distance(mine->xy, lord.xy) < Distance(nearest->xy, lord.xy)) nearest = mine;
  }
  if (!nearest) return false;
  // Claimed as it leaves, so that two residents do not head for one mine.
  nearest->collectingUid = lord.uid;
  Send(resident, nearest->xy, Troop::TroopTask::TASK_OTHER, false);
  return true;
}

bool Rally(Resident& resident) {
  const auto& lord = *resident.lord;
  for (const auto& camp : resident.kingdom.All<proto::WorldBarbarian>()) {
    if (Distance(camp->xy, lord.xy) > kRallyReach) continue;
    Send(resident, camp->xy, Troop::TroopTask::TASK_RALLY_MARCH, false);
    return true;
  }
  return false;
}

// The watchtower hears of a troop that marches on the player's city.
bool Attack(Resident& resident) {
  const auto city = resident.player.One<proto::City>();
  if (!resident.kingdom.IsHome() || city->protectEndTime > resident.player.Now()) return false;
  auto troop = Send(resident, city->xy, Troop::TroopTask::TASK_OTHER, true);
  troop->isEnemy = true;
  resident.Push(MsgId::ID_RELATED_TROOPS_NOTIFY,
                proto::RelatedTroopsNotify{.marchingTroopss = {troop}});
  return true;
}

// Relief for a city whose defence was broken: resources to build again with, and an hour of healing
// for each thousand wounded, which the main screen offers until the lord collects them. A city that
// beat the attack off gets none.
constexpr int32_t kReliefPerFallen = 20;
constexpr int32_t kWoundedPerHealHour = 1000;

void SendRelief(Player& player, int32_t fallen) {
  if (fallen <= 0) return;
  const auto relief = player.One<proto::ReliefResource>();
  const int64_t each = MilitaryBuff::ReliefResource(
      PlayerBuffs(player),
      static_cast<int>(std::min<int64_t>(int64_t{fallen} * kReliefPerFallen, 1'000'000)));
  relief->food += each;
  relief->wood += each;
  relief->rock += each;
  relief->iron += each;
  relief->healSpeedupNumber += std::max(1, fallen / kWoundedPerHealHour);
  relief->reliefTime = player.Now();
}

// A rival's troop fights the city's defence behind its wall. The defenders that fall lie wounded,
// and the troop goes home with its survivors.
void FightCity(Player& player, Troop& troop) {
  proto::BattleResultSide attack{
      .uids = {troop.uid}, .unionTag = troop.unionTag, .userName = troop.name};
  const auto parts = Split(troop.soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    attack.soldiers.push_back(MakePtr(proto::BattleSoldier{
        .configId = parts[i], .original = ParseInt(parts[i + 1]).value_or(0)}));
  }
  proto::BattleResultSide defence{.uids = {player.Uid()}};
  if (const auto user = player.One<proto::User>()) defence.lineup = user->lineup;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    if (soldier->count <= 0) continue;
    defence.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = soldier->sid, .original = soldier->count}));
  }
  const auto rounds =
      GenerateBattle(attack, {defence}, {.hasWall = true, .timestamp = player.Now()},
                     TableLookup(player), player.Dice());
  if (rounds.empty()) return;
  int32_t lost = 0;
  for (const auto& fought : rounds[0]->defenceSide->soldiers) {
    const auto soldier = player.Find(&proto::Soldier::sid, fought->configId);
    if (!soldier) continue;
    const int32_t fallen = fought->original - fought->survive;
    soldier->count -= fallen;
    soldier->woundedCount += fallen;
    lost += fallen;
  }
  if (rounds[0]->warResult) SendRelief(player, lost);
  std::vector<std::string> survivors;
  int32_t left = 0;
  for (const auto& fought : rounds[0]->attackSide->soldiers) {
    survivors.push_back(fought->configId + "," + std::to_string(fought->survive));
    left += fought->survive;
  }
  troop.soldiers = Join(survivors, ",");
  troop.soldierNumber = left;
  FileCityDefence(player, troop.uid, troop.id, rounds);
}

// A leg has ended: a troop arrives, or is home again.
void LegEnds(Player& player, int64_t troopId) {
  Kingdom home(player);
  const auto troop = home.Kept<Troop>().Find(troopId);
  if (!troop) return;
  if (troop->state == Troop::TroopState::STATE_RETURN) {
    home.Kept<Troop>().Remove(troop);
    return Tell(player, home, {.removeTroopsIds = {troopId}});
  }
  if (troop->state == Troop::TroopState::STATE_STAY) {
    // Done gathering: the mine is free again, less what was taken.
    if (const auto mine = home.At<proto::WorldMine>(troop->targetXy)) {
      mine->collectedNumber += mine->collectSpeed * (player.Now() - mine->startTime);
      mine->collectingUid = mine->unionId = mine->collectSpeed = mine->startTime = 0;
      mine->name = mine->tag = "";
      Tell(player, home, {.worldMines = {mine}});
    }
    return Return(player, home, *troop);
  }
  if (const auto mine = home.At<proto::WorldMine>(troop->targetXy);
      mine && troop->task == Troop::TroopTask::TASK_OTHER && !troop->isEnemy) {
    const auto& level = player.Table<config::WorldResource>()[mine->resourceId][mine->level - 1];
    mine->collectingUid = troop->uid;
    mine->unionId = troop->unionId;
    mine->name = troop->name;
    mine->tag = troop->unionTag;
    mine->collectSpeed = std::max(1, level->CollectSpeed);
    mine->startTime = player.Now();
    troop->state = Troop::TroopState::STATE_STAY;
    troop->endTime = player.Now() + kGatherTime;
    player.StartTimer(kLegTimer, troop->id, troop->endTime);
    return Tell(player, home, {.removeTroopsIds = {troopId}, .worldMines = {mine}});
  }
  if (troop->task == Troop::TroopTask::TASK_RALLY_MARCH) {
    // The camp falls to the rally.
    if (const auto camp = home.At<proto::WorldBarbarian>(troop->targetXy)) {
      home.Kept<proto::WorldBarbarian>().Remove(camp);
      Tell(player, home, {.removeXys = {troop->targetXy}});
    }
  }
  if (troop->isEnemy && troop->targetXy == player.One<proto::City>()->xy) FightCity(player, *troop);
  Return(player, home, *troop);
}

}  // namespace

void RegisterResidentMarches(Feature& feature) {
  AddActs(feature, {
                       {"gather", 5 * kMinute, Who::Anyone, &Gather},
                       {"rally", 40 * kMinute, Who::Ally, &Rally},
                       {"attack", 90 * kMinute, Who::Rival, &Attack},
                   });
  feature.OnTimer(kLegTimer, &LegEnds);
  // A march on the city that set out before the login is news to the client that logs in.
  feature.OnLazyLogin([](Player& player, proto::LazyLoginDataResp& reply) {
    Kingdom home(player);
    const int32_t city = player.One<proto::City>()->xy;
    for (const auto& troop : home.All<Troop>()) {
      if (troop->isEnemy && troop->targetXy == city &&
          troop->state == Troop::TroopState::STATE_MARCH) {
        reply.marchingTroopss.push_back(troop);
      }
    }
  });
}

}  // namespace torvane::sandbox
