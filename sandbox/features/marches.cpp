// The player's own marches: out to the target, what happens there, and home again. A barbarian
// camp or a monster is beaten and leaves the map, a mine is gathered from, a reinforcement stays
// until it is called back, and every troop brings its soldiers, heroes and dragon home. Each leg
// is also a troop on the map, pushed as the server pushes map elements.
#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/lord.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "data/buffs/military_buff.h"
#include "data/buffs/other_buff.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/map.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/buff_state.h"
#include "sandbox/features/barbarian_goods.h"
#include "sandbox/features/marches.h"
#include "sandbox/features/treasures.h"
#include "sandbox/goods.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {

// What a scout to the tile costs in crystal (features/world_views.cpp).
int32_t ScoutCrystal(Player& player, int32_t targetXy);

namespace {

using Task = proto::Troops::TroopTask;
using State = proto::Troops::TroopState;
using MapTroop = proto::MarchingTroops;

constexpr const char* kLegTimer = "march-leg";

// A city, a monster and an alliance's castle stand on 2 by 2 tiles, and a march is measured to
// their centre.
bool CoversFourTiles(Player& player, int32_t xy) {
  auto home = Kingdom::OfCity(player);
  if (const auto own = home.PlayersCastle(); own && own->xy == xy) return true;
  return home.At<proto::WorldCastle>(xy) || home.At<proto::WorldMonster>(xy) ||
         home.At<proto::WorldUnionCastle>(xy);
}

// The march's time between a city at `near` and `far`, by the rule that the march screen shows:
// its task, its soldiers' speed, its heroes and the player's buffs.
int32_t MarchLegTime(Player& player, MilitaryBuff::March march, int32_t near, int32_t far) {
  using Target = MilitaryBuff::March::Target;
  auto home = Kingdom::OfCity(player);
  if (home.At<proto::WorldBarbarian>(far)) {
    march.rallyTarget = Target::Barbarian;
  } else if (std::ranges::any_of(home.All<proto::WorldTemple>(), [&](const auto& temple) {
               const auto& row = player.Table<config::Temple>()[temple->tid];
               return Xy(row->X, row->Y) == far;
             })) {
    march.rallyTarget = Target::Temple;
  }
  march.distance = MilitaryBuff::MarchDistance(near, far, CoversFourTiles(player, far));
  return std::max(1, MilitaryBuff::MarchTime(PlayerBuffs(player), march));
}

bool LeadsRally(Player& player, const proto::Troops& troop);

// A lord who has not logged in for as long as a leader may be away answers no rally.
bool LongAway(Player& player, const proto::UserInfo& lord) {
  return int64_t{lord.lastLoginTime} +
             player.Table<config::Constants>().TransferUnionLeaderAFKTime <=
         player.Now();
}

// A member's troop that has reached the rally ground by now.
bool AtRallyGround(Player& player, const proto::TroopsData& member) {
  return member.state == proto::TroopsData::TroopsState::TROOPS_STATE_STAY ||
         (member.state == proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING &&
          member.endTime <= player.Now());
}

// What a beaten monster leaves: each thing of its level's award pack with that row's chance in
// percent, given to the lord at once.
std::vector<Ptr<proto::ThingInfo>> MonsterSpoils(Player& player,
                                                 const proto::WorldMonster& monster) {
  std::vector<Ptr<proto::ThingInfo>> spoils;
  const auto& levels = player.Table<config::WorldMonster>()[monster.mid];
  if (monster.level < 1 || monster.level > std::ssize(levels)) return spoils;
  const auto& pack = levels[monster.level - 1]->AwardPack;
  if (pack.empty()) return spoils;
  for (const auto& row : player.Table<config::WorldMonsterAwardPack>()[pack]) {
    if (row->ThingId.empty() || row->Number <= 0) continue;
    if (!player.Dice().Chance(static_cast<float>(row->Probability) / 100.f)) continue;
    player.Give(row->ThingId, row->Number);
    spoils.push_back(MakePtr(proto::ThingInfo{.tid = row->ThingId, .number = row->Number}));
  }
  return spoils;
}

int32_t LegTime(Player& player, const proto::Troops& troop, int32_t near, int32_t far) {
  return MarchLegTime(
      player,
      {.task = troop.task,
       .heroIds = troop.heroId,
       .soldiers = troop.soldiers,
       .launchesRally = troop.task == Task::TASK_RALLY && LeadsRally(player, troop)},
      near, far);
}

std::string SoldierText(const std::vector<Ptr<proto::SoldierData>>& soldiers) {
  std::vector<std::string> parts;
  for (const auto& soldier : soldiers) {
    parts.push_back(soldier->sid + "," + std::to_string(soldier->number));
  }
  return Join(parts, ",");
}

int SoldierCount(std::string_view soldiers) {
  int total = 0;
  const auto parts = Split(soldiers, ',');
  for (size_t i = 1; i < parts.size(); i += 2) total += ParseInt(parts[i]).value_or(0);
  return total;
}

// The soldiers leave the city, or come back to it.
void MoveSoldiers(Player& player, std::string_view soldiers, int sign) {
  const auto parts = Split(soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) continue;
    player.Ensure(&proto::Soldier::sid, parts[i])->count +=
        sign * ParseInt(parts[i + 1]).value_or(0);
  }
}

void SetAway(Player& player, const proto::Troops& troop, bool away) {
  for (const int64_t id : LongList(troop.heroId)) {
    if (const auto hero = player.Find<proto::Hero>(id)) {
      hero->state =
          away ? proto::Hero::HeroState::STATE_EXPEDITION : proto::Hero::HeroState::STATE_FREE;
    }
  }
  if (const auto dragon = player.Find<proto::Dragon>(troop.dragonId)) {
    dragon->state = away ? proto::Dragon::DragonState::STATE_EXPEDITION
                         : proto::Dragon::DragonState::STATE_FREE;
  }
}

MapTroop::TroopTask MapTask(Task task) {
  switch (task) {
    case Task::TASK_SCOUT:
      return MapTroop::TroopTask::TASK_SCOUT;
    case Task::TASK_REINFORCE:
      return MapTroop::TroopTask::TASK_REINFORCE;
    case Task::TASK_TRANSPORT:
      return MapTroop::TroopTask::TASK_TRANSPORT;
    default:
      return MapTroop::TroopTask::TASK_OTHER;
  }
}

// The troop as the map shows it, replacing what it showed before.
void ShowOnMap(Player& player, const proto::Troops& troop) {
  auto home = Kingdom::OfCity(player);
  auto& shelf = home.Kept<MapTroop>();
  proto::MapElementNotify notify{.kingdom = home.Id()};
  if (const auto shown = shelf.Find(troop.id)) {
    shelf.Remove(shown);
    notify.removeTroopsIds.push_back(troop.id);
  }
  if (troop.state != State::STATE_STAY) {
    const auto user = player.One<proto::User>();
    notify.marchingTroopss.push_back(
        shelf.Add({.id = troop.id,
                   .uid = player.Uid(),
                   .xy = troop.xy,
                   .targetXy = troop.targetXy,
                   .soldiers = troop.soldiers,
                   .endTime = troop.endTime,
                   .speed = troop.speed,
                   .task = MapTask(troop.task),
                   .state = troop.state == State::STATE_MARCH ? MapTroop::TroopState::STATE_MARCH
                                                              : MapTroop::TroopState::STATE_RETURN,
                   .soldierNumber = troop.soldierNum,
                   .source4Grid = troop.state == State::STATE_RETURN,
                   .target4Grid = troop.state == State::STATE_MARCH,
                   .name = user->name,
                   .userKingdom = kKingdom,
                   .kingdom = home.Id()}));
  }
  if (IsLive(player) && home.IsWatched()) player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY, notify);
}

// A leg out starts at a city, a leg home ends at one. A troop that marches with a rally keeps
// the rally's time.
void StartLeg(Player& player, proto::Troops& troop, int32_t from, int32_t to, State state,
              std::optional<int32_t> fixedTime = std::nullopt) {
  const int32_t legTime = fixedTime
                              ? *fixedTime
                              : (state == State::STATE_RETURN ? LegTime(player, troop, to, from)
                                                              : LegTime(player, troop, from, to));
  troop.xy = from;
  troop.targetXy = to;
  troop.state = state;
  troop.startTime = player.Now();
  troop.endTime = troop.originalEndTime = player.Now() + legTime;
  troop.speed = Distance(from, to) / static_cast<float>(legTime);
  player.StartTimer(kLegTimer, troop.id, troop.endTime);
  ShowOnMap(player, troop);
}

// A mine that a gatherer of the player's took or left, as the map then shows it.
void ShowMine(Player& player, Kingdom& home, const Ptr<proto::WorldMine>& mine) {
  if (!IsLive(player) || !home.IsWatched()) return;
  player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
              proto::MapElementNotify{.worldMines = {mine}, .kingdom = home.Id()});
}

// A gatherer carries what its soldiers carry, raised by the load buffs and its heroes', as the
// march screen quotes it; a diamond mine's reserve counts in load units, so many to a diamond.
int DiamondCarryRate(Player& player, const std::string& resourceId) {
  return resourceId == player.Table<config::ResourceIds>().DiamondId
             ? std::max(1, player.Table<config::Constants>().DiamondCarryRate)
             : 1;
}

// The troop settles on the mine: it gathers at the mine's rate with the gathering buffs and its
// heroes', until it carries all it can or the mine runs dry.
bool StartGathering(Player& player, proto::Troops& troop, proto::WorldMine& mine) {
  const auto& levels = player.Table<config::WorldResource>()[mine.resourceId];
  const auto level = levels.Find(mine.level - 1);
  if (!level) return false;
  const int rate = DiamondCarryRate(player, mine.resourceId);
  const int64_t reserve = int64_t{std::max(0, level->Number - mine.collectedNumber)} * rate;
  const int64_t load = MilitaryBuff::TroopLoad(PlayerBuffs(player), troop.heroId, troop.soldiers);
  const int64_t amount = std::min(load, reserve);
  if (amount < 1) return false;
  const int speed = std::max(1, MilitaryBuff::GatherSpeed(PlayerBuffs(player), troop.heroId,
                                                          level->CollectSpeed, mine.resourceId));
  mine.collectingUid = player.Uid();
  mine.name = player.One<proto::User>()->name;
  mine.collectSpeed = speed;
  mine.startTime = player.Now();
  mine.carry = Saturate<int32_t>(load);
  troop.state = State::STATE_STAY;
  troop.startTime = player.Now();
  troop.endTime = troop.originalEndTime =
      Saturate<int32_t>(int64_t{player.Now()} + (amount + speed - 1) / speed);
  return true;
}

// What a gatherer took while it stayed, which it carries home: never more than it carries or
// than the mine held.
void EndGathering(Player& player, proto::Troops& troop) {
  auto home = Kingdom::OfCity(player);
  const auto mine = home.At<proto::WorldMine>(troop.targetXy);
  if (!mine || mine->collectingUid != player.Uid()) return;
  const int rate = DiamondCarryRate(player, mine->resourceId);
  const auto& levels = player.Table<config::WorldResource>()[mine->resourceId];
  const auto level = levels.Find(mine->level - 1);
  const int64_t reserve =
      int64_t{std::max(0, (level ? level->Number : 0) - mine->collectedNumber)} * rate;
  const int32_t stayed = std::max(0, player.Now() - troop.startTime);
  const int64_t gathered =
      std::min({int64_t{mine->collectSpeed} * stayed, int64_t{mine->carry}, reserve});
  const int64_t taken = gathered / rate;
  mine->collectedNumber = Saturate<int32_t>(int64_t{mine->collectedNumber} + taken);
  mine->collectingUid = mine->collectSpeed = mine->startTime = mine->carry = 0;
  mine->name = "";
  troop.resource = mine->resourceId + "," + std::to_string(taken);
  ShowMine(player, home, mine);
}

// The camp's tents come down when its troop leaves.
void BreakCamp(Player& player, const proto::Troops& troop) {
  auto home = Kingdom::OfCity(player);
  auto& camps = home.Kept<proto::WorldOccupyTroop>();
  const auto camp = camps.Find(troop.id);
  if (!camp) return;
  const int32_t xy = camp->xy;
  camps.Remove(camp);
  if (IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.removeXys = {xy}, .kingdom = home.Id()});
  }
}

void GoHome(Player& player, proto::Troops& troop) {
  if (troop.state == State::STATE_STAY && troop.task == Task::TASK_OCCUPY_BLANK) {
    BreakCamp(player, troop);
  }
  if (troop.state == State::STATE_STAY && troop.task == Task::TASK_COLLECT) {
    EndGathering(player, troop);
  }
  if (troop.state == State::STATE_STAY && troop.task == Task::TASK_DIGG) LeaveDig(player, troop);
  const int32_t city = player.One<proto::City>()->xy;
  const int32_t from = troop.state == State::STATE_MARCH ? troop.xy : troop.targetXy;
  StartLeg(player, troop, from, city, State::STATE_RETURN);
}

void EndRally(Player& player, int64_t rallyId);
bool ReachesRallyGround(Player& player, proto::Troops& troop);
Shelf<proto::TroopsData>& RallyTroops(Player& player, int64_t rallyId);

// The raiders that hold a barbarian camp: more of them the higher its level.
constexpr const char* kCampRaiders = "17000003";
constexpr int32_t kRaidersALevel = 400;

proto::BattleResultSide CampGuard(const proto::WorldBarbarian& camp) {
  proto::BattleResultSide guard;
  guard.soldiers.push_back(MakePtr(proto::BattleSoldier{
      .configId = kCampRaiders, .original = std::max(1, camp.level) * kRaidersALevel}));
  return guard;
}

std::vector<Ptr<proto::BattleSoldier>> SoldiersOf(std::string_view soldiers) {
  std::vector<Ptr<proto::BattleSoldier>> rows;
  const auto parts = Split(soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    const int32_t number = static_cast<int32_t>(ParseInt(parts[i + 1]).value_or(0));
    if (parts[i].empty() || number <= 0) continue;
    rows.push_back(
        MakePtr(proto::BattleSoldier{.configId = std::string(parts[i]), .original = number}));
  }
  return rows;
}

std::string SurvivorText(const std::vector<Ptr<proto::BattleSoldier>>& soldiers) {
  std::vector<std::string> parts;
  for (const auto& soldier : soldiers) {
    parts.push_back(soldier->configId + "," + std::to_string(soldier->survive));
  }
  return Join(parts, ",");
}

// A fight's rounds, and each lord's troop in it as it went in and came out, the player's first.
struct Fight {
  std::vector<Ptr<proto::RoundBattleResultData>> rounds;
  std::vector<proto::BattleResultSide> troops;
};

// Gives each troop its share of the survivors of each kind, by what it brought of that kind; what
// rounding leaves goes to the first troops, the player's before his allies'.
void ShareSurvivors(const proto::BattleResultSide& fought,
                    std::vector<proto::BattleResultSide>& troops) {
  for (const auto& row : fought.soldiers) {
    int64_t left = row->survive;
    for (auto& troop : troops) {
      for (auto& soldier : troop.soldiers) {
        if (soldier->configId != row->configId) continue;
        soldier->survive =
            row->original > 0
                ? Saturate<int32_t>(int64_t{soldier->original} * row->survive / row->original)
                : 0;
        left -= soldier->survive;
      }
    }
    for (auto& troop : troops) {
      for (auto& soldier : troop.soldiers) {
        if (soldier->configId != row->configId || left <= 0) continue;
        const int64_t add = std::min<int64_t>(left, soldier->original - soldier->survive);
        soldier->survive += Saturate<int32_t>(add);
        left -= add;
      }
    }
  }
}

std::string WoundedNote(int64_t troopId) { return "march/wounded/" + std::to_string(troopId); }

// The troop fights what holds its target, beside the allies' troops of its rally: one side of
// every soldier that they brought, a row a kind. Each troop's survivors march home to their lord.
Fight FightThere(Player& player, proto::Troops& troop, const proto::BattleResultSide& defence,
                 BattleKind kind, const std::vector<Ptr<proto::TroopsData>>& allies = {},
                 std::optional<BattleLookup> lookup = std::nullopt) {
  Fight fight;
  fight.troops.push_back({.uids = {player.Uid()}, .soldiers = SoldiersOf(troop.soldiers)});
  for (const auto& ally : allies) {
    fight.troops.push_back({.uids = {ally->uid}, .soldiers = SoldiersOf(ally->soldiers)});
  }
  proto::BattleResultSide attack;
  if (const auto user = player.One<proto::User>()) attack.lineup = user->lineup;
  for (const auto& each : fight.troops) {
    if (std::ranges::find(attack.uids, each.uids[0]) == attack.uids.end()) {
      attack.uids.push_back(each.uids[0]);
    }
    for (const auto& soldier : each.soldiers) {
      const auto row = std::ranges::find(attack.soldiers, soldier->configId,
                                         [](const auto& kept) { return kept->configId; });
      if (row != attack.soldiers.end()) {
        (*row)->original = Saturate<int32_t>(int64_t{(*row)->original} + soldier->original);
      } else {
        attack.soldiers.push_back(MakePtr(*soldier));
      }
    }
  }
  if (attack.soldiers.empty()) return fight;
  // The heroes and the dragon that the march screen sent fight beside the soldiers, so that the
  // report and the replay show them.
  const auto role = player.One<proto::UserRole>();
  for (const int64_t id : LongList(troop.heroId)) {
    const auto hero = player.Find<proto::Hero>(id);
    if (!hero) continue;
    attack.heros.push_back(MakePtr(proto::BHero{
        .isLeader = role && !role->leader.empty() && hero->hid == role->leader,
        .hid = hero->hid,
        .quality = static_cast<proto::BHero::HeroQuality>(static_cast<int>(hero->quality)),
        .star = hero->star,
        .subStar = hero->subStar,
        .level = hero->level}));
  }
  if (const auto dragon = player.Find<proto::Dragon>(troop.dragonId)) {
    attack.gid = dragon->gid;
    attack.dragonLevel = dragon->level;
  }
  fight.rounds = GenerateBattle(attack, {defence}, {.kind = kind, .timestamp = player.Now()},
                                lookup ? *lookup : TableLookup(player), player.Dice());
  if (fight.rounds.empty() || !fight.rounds.front() || !fight.rounds.front()->attackSide) {
    return fight;
  }
  ShareSurvivors(*fight.rounds.front()->attackSide, fight.troops);
  // Half of those who fell lie wounded, as the report counts them, and come home with the troop.
  std::vector<std::string> wounded;
  for (const auto& soldier : fight.troops[0].soldiers) {
    const int32_t lying = (soldier->original - soldier->survive) / 2;
    if (lying > 0) wounded.push_back(soldier->configId + "," + std::to_string(lying));
  }
  player.Note(WoundedNote(troop.id)) = Join(wounded, ",");
  troop.soldiers = SurvivorText(fight.troops[0].soldiers);
  troop.soldierNum = 0;
  for (const auto& soldier : fight.troops[0].soldiers) troop.soldierNum += soldier->survive;
  for (size_t i = 0; i < allies.size(); ++i) {
    allies[i]->soldiers = SurvivorText(fight.troops[i + 1].soldiers);
  }
  return fight;
}

bool Won(const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  return !rounds.empty() && rounds.front() && rounds.front()->warResult;
}

// A victory carries off half of each resource that the lord keeps at home, as his scout reports
// it, food first, as far as what came through the fight can carry, as the march screen counts it.
proto::BResource Plunder(Player& player, proto::Troops& troop, const proto::UserInfo& lord) {
  const proto::BResource stock = CityStock(lord);
  int64_t room = MilitaryBuff::TroopLoad(PlayerBuffs(player), troop.heroId, troop.soldiers);
  proto::BResource carried;
  std::vector<std::string> loads;
  const auto& ids = player.Table<config::ResourceIds>();
  for (const auto& [id, has, takes] :
       {std::tuple{ids.FoodId, stock.food, &carried.food},
        std::tuple{ids.WoodId, stock.wood, &carried.wood},
        std::tuple{ids.RockId, stock.rock, &carried.rock},
        std::tuple{ids.IronId, stock.iron, &carried.iron},
        std::tuple{ids.CrystalId, stock.crystal, &carried.crystal}}) {
    *takes = std::clamp<int64_t>(has / 2, 0, std::max<int64_t>(0, room));
    room -= *takes;
    if (*takes > 0) loads.push_back(id + "," + std::to_string(*takes));
  }
  troop.resource = Join(loads, ",");
  return carried;
}

// A beast of the wilds takes several hunts. Each takes a share of its health for the share of it
// that the fight beat, times the repeats of the attack and raised by the damage bonus of the combo
// that runs on it, which its window shows; the hunt that takes the last of it slays it.
constexpr float kShareOfAHunt = 0.25f;

// A hunted monster stands in the battle as 10000 hundredths of its health, as the replay counts
// it.
constexpr int32_t kWholeMonster = 10000;

// The monster fights with the power of its level in the monster table, the measure that soldiers'
// power is counted in, spread over its hundredths: a level-1 beast is a match for a few militia,
// and the higher levels need more.
BattleLookup HuntLookup(Player& player, const proto::WorldMonster& monster) {
  auto lookup = TableLookup(player);
  const auto& levels = player.Table<config::WorldMonster>()[monster.mid];
  const auto level = levels.Find(monster.level - 1);
  if (!level) return lookup;
  const float each = static_cast<float>(std::max(1, level->Power)) / kWholeMonster;
  lookup.fighter = [base = lookup.fighter, mid = monster.mid, each](const std::string& id) {
    Fighter fighter = base(id);
    if (id == mid) fighter.attack = fighter.health = each;
    return fighter;
  };
  return lookup;
}

std::string BoostNote(int64_t troopId) { return "hunt/boost/" + std::to_string(troopId); }

struct HuntBlow {
  bool slain = false;
  float healthLeft = -1;  // in per cent; below 0 for an ordinary beast, as the fight left it
  float damageBonus = 0;
};

HuntBlow StrikeBeast(Player& player, proto::WorldMonster& monster,
                     const std::vector<Ptr<proto::RoundBattleResultData>>& rounds, int boost) {
  const auto& levels = player.Table<config::WorldMonster>()[monster.mid];
  const auto level = levels.Find(monster.level - 1);
  const float health = level ? level->Health : 0;
  if (health <= 0) return {.slain = Won(rounds)};
  float beaten = 0;
  if (!rounds.empty() && rounds.front() && rounds.front()->defenceSide &&
      !rounds.front()->defenceSide->soldiers.empty()) {
    const auto& prey = *rounds.front()->defenceSide->soldiers.front();
    if (prey.original > 0) {
      beaten = static_cast<float>(prey.original - prey.survive) / static_cast<float>(prey.original);
    }
  }
  const auto& rules = player.Table<config::Constants>();
  auto& combo = player.Counter("hunt/combo/" + std::to_string(monster.id));
  auto& last = player.Counter("hunt/combo-time/" + std::to_string(monster.id));
  if (player.Now() >= last + rules.HuntBatterLastTime) combo = 0;
  // The bonus of the combo as it stands when the hunt arrives, as the window shows it.
  const PlayerBuffs state(player);
  const float bonus = MilitaryBuff::HuntComboBonus(state, static_cast<int>(combo));
  const float damage =
      health * kShareOfAHunt * beaten * static_cast<float>(std::max(1, boost)) * (1 + bonus / 100);
  monster.loseHealth = std::min(health, monster.loseHealth + damage);
  if (damage > 0) {
    const int most = MilitaryBuff::HuntBatterTimes(state);
    combo = most > 0 ? std::min<int64_t>(combo + 1, most) : combo + 1;
    last = player.Now();
  }
  return {.slain = monster.loseHealth >= health,
          .healthLeft = 100 * (health - monster.loseHealth) / health,
          .damageBonus = bonus};
}

// Troops of another lord's camped on the tile fight the troop sent to occupy it; beaten, they
// leave the tile to it. Their camp holds what their lord's city would.
bool DriveOffCamp(Player& player, proto::Troops& troop) {
  auto home = Kingdom::OfCity(player);
  const auto camp = home.At<proto::WorldOccupyTroop>(troop.targetXy);
  if (!camp) return true;
  if (camp->uid == player.Uid()) return false;
  const auto lord = home.Lord(camp->uid);
  if (!lord) return false;
  const auto rounds =
      FightThere(player, troop, CityGarrison(player, *lord), BattleKind::Normal).rounds;
  FileCampAttack(player, troop.id, *camp, rounds);
  if (!Won(rounds)) return false;
  home.Kept<proto::WorldOccupyTroop>().Remove(camp);
  if (IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.removeXys = {troop.targetXy}, .kingdom = home.Id()});
  }
  return true;
}

// A troop sent to occupy open land camps there: its tents stand on the tile until it is called
// home. Land that something else took while it marched is not camped on.
bool Encamp(Player& player, proto::Troops& troop) {
  if (!DriveOffCamp(player, troop)) return false;
  auto home = Kingdom::OfCity(player);
  if (!home.IsFree(troop.targetXy, 1)) return false;
  const auto user = player.One<proto::User>();
  const auto alliance = user->unionId > 0 ? home.PlayersUnion() : nullptr;
  const auto camp =
      home.Kept<proto::WorldOccupyTroop>().Add({.id = troop.id,
                                                .xy = troop.targetXy,
                                                .uid = player.Uid(),
                                                .name = user->name,
                                                .tag = alliance ? alliance->tag : std::string(),
                                                .level = user->level,
                                                .unionId = std::max<int64_t>(0, user->unionId)});
  troop.state = State::STATE_STAY;
  troop.startTime = player.Now();
  troop.endTime = troop.originalEndTime = player.Now();
  if (IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.worldOccupyTroops = {camp}, .kingdom = home.Id()});
  }
  return true;
}

// The troop has reached its target.
void Arrive(Player& player, proto::Troops& troop) {
  auto home = Kingdom::OfCity(player);
  if (troop.task == Task::TASK_SCOUT) FileScouting(player, troop.targetXy);
  if (troop.task == Task::TASK_COLLECT) {
    const auto mine = home.At<proto::WorldMine>(troop.targetXy);
    if (mine && mine->collectingUid == 0) {
      if (StartGathering(player, troop, *mine)) {
        player.StartTimer(kLegTimer, troop.id, troop.endTime);
        ShowMine(player, home, mine);
        return ShowOnMap(player, troop);
      }
    }
  }
  if (troop.task == Task::TASK_REINFORCE) {
    troop.state = State::STATE_STAY;
    return ShowOnMap(player, troop);
  }
  if (troop.task == Task::TASK_DIGG && ArriveToDig(player, troop)) return ShowOnMap(player, troop);
  if (troop.task == Task::TASK_OCCUPY_BLANK && Encamp(player, troop)) {
    return ShowOnMap(player, troop);
  }
  if (troop.rallyTaskId > 0 && ReachesRallyGround(player, troop)) return;
  // The rally's other troops, which fight beside this one; its leader commands.
  std::vector<Ptr<proto::TroopsData>> allies;
  int64_t commander = player.Uid();
  if (troop.rallyTaskId > 0) {
    if (const auto rally = player.Find<proto::RallyTask>(troop.rallyTaskId)) {
      commander = rally->initiateUid;
    }
    for (const auto& member : RallyTroops(player, troop.rallyTaskId).All()) {
      if (member->id != troop.id && member->uid != player.Uid() && AtRallyGround(player, *member)) {
        allies.push_back(MakePtr(*member));
      }
    }
    EndRally(player, troop.rallyTaskId);
    troop.rallyTaskId = 0;
  }
  if (troop.task == Task::TASK_ATTACK_BARBARIAN || troop.task == Task::TASK_RALLY) {
    if (const auto camp = home.At<proto::WorldBarbarian>(troop.targetXy)) {
      const auto fight = FightThere(player, troop, CampGuard(*camp), BattleKind::Barbarian, allies);
      const auto& rounds = fight.rounds;
      const CampLoot loot = Won(rounds) ? LootCamp(player, camp->level) : CampLoot{};
      FileCampBattle(player, troop.id, camp->xy, camp->level, rounds,
                     {.troops = fight.troops,
                      .commanderUid = commander,
                      .things = loot.things,
                      .storeFull = loot.storeFull});
      if (Won(rounds)) {
        home.Kept<proto::WorldBarbarian>().Remove(camp);
        if (IsLive(player) && home.IsWatched()) {
          player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                      proto::MapElementNotify{.removeXys = {troop.targetXy}, .kingdom = home.Id()});
        }
      }
    }
  }
  if (troop.task == Task::TASK_ATTACK_CITY) {
    const auto castle = home.At<proto::WorldCastle>(troop.targetXy);
    const auto lord = castle && castle->uid != player.Uid() ? home.Lord(castle->uid) : nullptr;
    if (lord) {
      const auto rounds =
          FightThere(player, troop, CityGarrison(player, *lord), BattleKind::Normal).rounds;
      const proto::BResource carried =
          Won(rounds) ? Plunder(player, troop, *lord) : proto::BResource{};
      FileCityAttack(player, troop.id, *castle, rounds, carried);
    }
  }
  if (troop.task == Task::TASK_ATTACK_MONSTER) {
    const int boost = static_cast<int>(std::exchange(player.Counter(BoostNote(troop.id)), 0));
    if (const auto monster = home.At<proto::WorldMonster>(troop.targetXy)) {
      proto::BattleResultSide prey;
      prey.soldiers.push_back(
          MakePtr(proto::BattleSoldier{.configId = monster->mid, .original = kWholeMonster}));
      const auto rounds =
          FightThere(player, troop, prey, BattleKind::Hunt, {}, HuntLookup(player, *monster))
              .rounds;
      const auto& kind = player.Table<config::Monster>()[monster->mid];
      const bool ordinary = kind && kind->IsNormal == 1;
      const HuntBlow blow =
          ordinary ? HuntBlow{.slain = Won(rounds)} : StrikeBeast(player, *monster, rounds, boost);
      const auto spoils =
          blow.slain ? MonsterSpoils(player, *monster) : std::vector<Ptr<proto::ThingInfo>>{};
      FileMonsterHunt(player, troop.id, *monster, rounds, spoils,
                      {.healthLeft = blow.healthLeft,
                       .damageBoost = std::max(1, boost),
                       .damageBonus = blow.damageBonus});
      if (blow.slain) {
        // Only an ordinary beast counts toward the level that the hunter may search for next.
        if (ordinary) {
          const auto personal = player.One<proto::UserPersonalData>();
          personal->killMonsterLevel = std::max(personal->killMonsterLevel, monster->level);
        }
        player.Announce({"monster", monster->mid, 1});
        // The events' point rules count the hunts by the monster's level.
        player.Announce({"monsterLevel", std::to_string(monster->level), 1});
        home.Kept<proto::WorldMonster>().Remove(monster);
        if (IsLive(player) && home.IsWatched()) {
          player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                      proto::MapElementNotify{.removeXys = {monster->xy}, .kingdom = home.Id()});
        }
      } else if (!ordinary && IsLive(player) && home.IsWatched()) {
        player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                    proto::MapElementNotify{.worldMonsters = {monster}, .kingdom = home.Id()});
      }
    }
  }
  // It turns home from where it has arrived.
  troop.xy = troop.targetXy;
  GoHome(player, troop);
}

void BackHome(Player& player, const Ptr<proto::Troops>& troop) {
  MoveSoldiers(player, troop->soldiers, +1);
  // Its wounded go to the hospital, as those of a defence do.
  const auto wounded = Split(std::exchange(player.Note(WoundedNote(troop->id)), ""), ',');
  for (size_t i = 0; i + 1 < wounded.size(); i += 2) {
    player.Ensure(&proto::Soldier::sid, std::string(wounded[i]))->woundedCount +=
        Saturate<int32_t>(ParseInt(wounded[i + 1]).value_or(0));
  }
  SetAway(player, *troop, false);
  const auto parts = Split(troop->resource, ',');
  auto home = Kingdom::OfCity(player);
  // What it carries, a pair of id and count for each resource.
  for (size_t i = 2; i + 1 < parts.size(); i += 2) {
    player.Give(std::string(parts[i]), ParseInt(parts[i + 1]).value_or(0));
  }
  if (parts.size() >= 2) {
    const int64_t number = ParseInt(parts[1]).value_or(0);
    player.Give(parts[0], number);
    if (troop->task == Task::TASK_COLLECT) {
      // A gatherer's way home starts at its mine.
      const auto mine = home.At<proto::WorldMine>(troop->xy);
      FileGathering(player, {.resourceId = parts[0],
                             .resourceLevel = mine ? mine->level : 1,
                             .kingdom = home.Id(),
                             .xy = troop->xy,
                             .time = player.Now(),
                             .things = {MakePtr(proto::ThingInfo{
                                 .tid = parts[0], .number = static_cast<int32_t>(number)})}});
    }
  }
  auto& shelf = home.Kept<MapTroop>();
  if (const auto shown = shelf.Find(troop->id)) shelf.Remove(shown);
  if (IsLive(player) && home.IsWatched()) {
    player.Push(MsgId::ID_MAP_ELEMENTS_NOTIFY,
                proto::MapElementNotify{.removeTroopsIds = {troop->id}, .kingdom = home.Id()});
  }
  player.Remove(troop);
}

void LegEnds(Player& player, int64_t troopId) {
  const auto troop = player.Find<proto::Troops>(troopId);
  if (!troop) return;
  if (troop->state == State::STATE_RETURN) return BackHome(player, troop);
  if (troop->state == State::STATE_STAY) return GoHome(player, *troop);
  Arrive(player, *troop);
}

// As many marches as the lord's noble rank allows, with his buffs: the client's own count, so that
// the march screen opens only when the sandbox will take the march.
int QueueLimit(Player& player) {
  const auto rank = player.Table<config::Nobility>().Find(player.One<proto::User>()->nobility);
  return MilitaryBuff::MarchingLimit(PlayerBuffs(player), rank ? rank->MarchNumber : 1);
}

// Rallies. The members' troops are kept beside the rally, the player's first; an ally of the
// player's alliance answers a few seconds after the rally starts and marches to it.

constexpr const char* kRallyTimer = "rally-gathered";
constexpr const char* kAllyJoinTimer = "rally-ally-joins";
constexpr int32_t kAllyJoinDelay = 5;
constexpr int kRallyMembers = 5;
constexpr const char* kAllyRallyEndTimer = "ally-rally-ends";
constexpr int32_t kAllyRallyTime = 10 * kMinute;
constexpr int kAllyRallyCapacity = 60000;
constexpr int kAllyRallySoldiers = 5000;

Shelf<proto::TroopsData>& RallyTroops(Player& player, int64_t rallyId) {
  return player.Kept<proto::TroopsData>("rally/" + std::to_string(rallyId));
}

int RallyCapacity(Player& player) {
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().MassId);
  const auto& levels = player.Table<config::MassUpgrade>();
  if (levels.empty()) return 0;
  return levels[std::clamp<int>(level - 1, 0, std::ssize(levels) - 1)]->RallyCapacity;
}

void TellRallyTroops(Player& player, int64_t rallyId) {
  if (IsLive(player)) {
    player.Push(MsgId::ID_RALLY_REINFORCE_TROOPS_NOTIFY,
                proto::RallyReinforceTroopsNotify{.rallyId = rallyId});
  }
}

void StartRally(Player& player, proto::Troops& troop, const proto::MarchTroopReq& request) {
  const auto user = player.One<proto::User>();
  Require(user->unionId > 0, RetCode::TROOPS_RALLY_JOIN_UNION);
  for (const auto& rally : player.All<proto::RallyTask>()) {
    Require(rally->initiateUid != player.Uid(), RetCode::TROOPS_RALLY_UNIQUE);
    Require(rally->targetXy != request.targetXy, RetCode::TROOPS_RALLY_MASS);
  }
  const auto time = player.Table<config::RallyTime>().Find(request.rallyTimeId);
  Require(time != nullptr);
  const int32_t city = player.One<proto::City>()->xy;
  int mapType = static_cast<int>(proto::MapType::MAP_TYPE_BARBARIAN);
  if (Kingdom(player).At<proto::WorldCastle>(request.targetXy)) {
    mapType = static_cast<int>(proto::MapType::MAP_TYPE_CASTLE);
  }
  auto rally = player.Add(proto::RallyTask{.id = player.NewId(),
                                           .initiateUid = player.Uid(),
                                           .respondNumber = 1,
                                           .maxPlayerNum = kRallyMembers,
                                           .maxTroopsNum = RallyCapacity(player),
                                           .usedTroopsNum = troop.soldierNum,
                                           .targetXy = request.targetXy,
                                           .kingdom = kKingdom,
                                           .state = proto::RallyTask::RallyState::STATE_RALLY,
                                           .troopsId = troop.id,
                                           .targetMapType = mapType});
  player.StartJob(*rally, time->Minute * kMinute);
  troop.rallyTaskId = rally->id;
  troop.xy = troop.targetXy = city;
  troop.state = State::STATE_STAY;
  troop.startTime = player.Now();
  troop.endTime = troop.originalEndTime = rally->stateEndTime;
  RallyTroops(player, rally->id)
      .Add({.id = troop.id,
            .uid = player.Uid(),
            .name = user->name,
            .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
            .soldiers = troop.soldiers,
            .startTime = player.Now(),
            .endTime = player.Now(),
            .originalEndTime = player.Now()});
  player.StartTimer(kRallyTimer, rally->id, rally->stateEndTime);
  player.StartTimer(kAllyJoinTimer, rally->id, player.Now() + kAllyJoinDelay);
}

Ptr<proto::UserInfo> Lord(Player& player, int64_t uid);

// The first ally at hand who is not yet in the rally joins it with a troop as large as the room
// allows, marching from his city to the rally ground; one who could not be there before the rally
// marches out, or who is long away, does not.
bool AllyJoins(Player& player, int64_t rallyId) {
  const auto rally = player.Find<proto::RallyTask>(rallyId);
  if (!rally || rally->state != proto::RallyTask::RallyState::STATE_RALLY) return false;
  if (rally->respondNumber >= rally->maxPlayerNum) return false;
  Kingdom home(player);
  const auto alliance = home.PlayersUnion();
  if (!alliance) return false;
  auto& troops = RallyTroops(player, rallyId);
  // The rally gathers at its leader's city.
  int32_t ground = player.One<proto::City>()->xy;
  if (rally->initiateUid != player.Uid()) {
    const auto leader = Lord(player, rally->initiateUid);
    if (!leader) return false;
    ground = leader->xy;
  }
  for (const auto& lord : home.Members(alliance->unionId)) {
    if (lord->uid == player.Uid()) continue;
    const auto all = troops.All();
    const int64_t uid = lord->uid;
    if (std::ranges::any_of(all,
                            [uid](const Ptr<proto::TroopsData>& t) { return t->uid == uid; })) {
      continue;
    }
    const int room = rally->maxTroopsNum - rally->usedTroopsNum;
    if (room < 1) return false;
    const int soldiers = std::min(room, 3000);
    if (LongAway(player, *lord)) continue;
    const int32_t march = MarchLegTime(
        player, {.task = Task::TASK_RALLY, .soldiers = "13000002," + std::to_string(soldiers)},
        lord->xy, ground);
    if (player.Now() + march > rally->stateEndTime) continue;
    troops.Add({.id = player.NewId(),
                .uid = lord->uid,
                .name = lord->userName,
                .state = proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
                .soldiers = "13000002," + std::to_string(soldiers),
                .startTime = player.Now(),
                .endTime = player.Now() + march,
                .originalEndTime = player.Now() + march});
    ++rally->respondNumber;
    rally->usedTroopsNum += soldiers;
    TellRallyTroops(player, rallyId);
    return true;
  }
  return false;
}

void AllyRallyMarches(Player& player, proto::RallyTask& rally);

// The gathering is over: the rally marches on its target as one troop.
void RallyGathered(Player& player, int64_t rallyId) {
  const auto rally = player.Find<proto::RallyTask>(rallyId);
  if (!rally) return;
  if (rally->initiateUid != player.Uid()) return AllyRallyMarches(player, *rally);
  const auto troop = player.Find<proto::Troops>(rally->troopsId);
  if (!troop) return;
  rally->state = proto::RallyTask::RallyState::STATE_MARCH;
  StartLeg(player, *troop, troop->xy, rally->targetXy, State::STATE_MARCH);
  rally->stateStartTime = troop->startTime;
  rally->stateEndTime = rally->originalEndTime = troop->endTime;
}

bool LeadsRally(Player& player, const proto::Troops& troop) {
  const auto rally = player.Find<proto::RallyTask>(troop.rallyTaskId);
  return rally && rally->troopsId == troop.id;
}

void EndRally(Player& player, int64_t rallyId) {
  if (const auto rally = player.Find<proto::RallyTask>(rallyId)) player.Remove(rally);
  RallyTroops(player, rallyId).Clear();
  player.CancelTimer(kRallyTimer, rallyId);
  player.CancelTimer(kAllyJoinTimer, rallyId);
  player.CancelTimer(kAllyRallyEndTimer, rallyId);
}

// An ally's rally, which the player may join: the ally gathers for ten minutes on the camp nearest
// the ally's city, then marches on it. The player's troops in it march along and fight there.

Ptr<proto::UserInfo> Lord(Player& player, int64_t uid) {
  Kingdom home(player);
  for (const auto& lord : home.Lords()) {
    if (lord->uid == uid) return lord;
  }
  return nullptr;
}

bool AllyRallies(Resident& resident) {
  Player& player = resident.player;
  if (player.One<proto::User>()->unionId < 1) return false;
  const auto& lord = *resident.lord;
  Ptr<proto::WorldBarbarian> camp;
  for (const auto& one : resident.kingdom.All<proto::WorldBarbarian>()) {
    if (!camp || Distance(lord.xy, one->xy) < Distance(lord.xy, camp->xy)) camp = one;
  }
  if (!camp) return false;
  for (const auto& rally : player.All<proto::RallyTask>()) {
    if (rally->initiateUid == lord.uid || rally->targetXy == camp->xy) return false;
  }
  const int64_t troopsId = player.NewId();
  auto rally = player.Add(
      proto::RallyTask{.id = player.NewId(),
                       .initiateUid = lord.uid,
                       .respondNumber = 1,
                       .maxPlayerNum = kRallyMembers,
                       .maxTroopsNum = kAllyRallyCapacity,
                       .usedTroopsNum = kAllyRallySoldiers,
                       .targetXy = camp->xy,
                       .kingdom = kKingdom,
                       .state = proto::RallyTask::RallyState::STATE_RALLY,
                       .troopsId = troopsId,
                       .targetMapType = static_cast<int>(proto::MapType::MAP_TYPE_BARBARIAN)});
  player.StartJob(*rally, kAllyRallyTime);
  RallyTroops(player, rally->id)
      .Add({.id = troopsId,
            .uid = lord.uid,
            .name = lord.userName,
            .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
            .soldiers = "13000002," + std::to_string(kAllyRallySoldiers),
            .startTime = player.Now(),
            .endTime = player.Now(),
            .originalEndTime = player.Now()});
  player.StartTimer(kRallyTimer, rally->id, rally->stateEndTime);
  return true;
}

void AllyRallyMarches(Player& player, proto::RallyTask& rally) {
  const auto leader = Lord(player, rally.initiateUid);
  if (!leader) return EndRally(player, rally.id);
  rally.state = proto::RallyTask::RallyState::STATE_MARCH;
  rally.stateStartTime = player.Now();
  const std::string soldiers = "13000002," + std::to_string(kAllyRallySoldiers);
  const int32_t legTime =
      MarchLegTime(player, {.task = Task::TASK_RALLY, .soldiers = soldiers, .launchesRally = true},
                   leader->xy, rally.targetXy);
  rally.stateEndTime = rally.originalEndTime = player.Now() + legTime;
  for (const auto& troop : player.All<proto::Troops>()) {
    if (troop->rallyTaskId != rally.id) continue;
    if (troop->state == State::STATE_STAY) {
      StartLeg(player, *troop, leader->xy, rally.targetXy, State::STATE_MARCH, legTime);
    } else {
      // Too late for the march: it turns home.
      troop->rallyTaskId = 0;
      GoHome(player, *troop);
    }
  }
  player.StartTimer(kAllyRallyEndTimer, rally.id, rally.stateEndTime);
}

bool ReachesRallyGround(Player& player, proto::Troops& troop) {
  const auto rally = player.Find<proto::RallyTask>(troop.rallyTaskId);
  if (!rally || rally->state != proto::RallyTask::RallyState::STATE_RALLY ||
      troop.targetXy == rally->targetXy) {
    return false;
  }
  troop.state = State::STATE_STAY;
  troop.startTime = player.Now();
  troop.endTime = troop.originalEndTime = rally->stateEndTime;
  if (const auto data = RallyTroops(player, rally->id).Find(troop.id)) {
    data->state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY;
  }
  TellRallyTroops(player, rally->id);
  ShowOnMap(player, troop);
  return true;
}

// Attacks on the player's allies that the alliance can help defend: a rival rallies on an ally's
// city for the longest gathering that a rally may choose, so that as many as can join him, and
// another ally reinforces it at once.

constexpr const char* kAssaultTimer = "assault-ends";

int32_t AssaultTime(Player& player) {
  int minutes = 10;
  for (const auto& time : player.Table<config::RallyTime>())
    minutes = std::max(minutes, time->Minute);
  return minutes * kMinute;
}

Shelf<proto::ReinforceTaskData>& AssaultDatas(Player& player) {
  return player.Kept<proto::ReinforceTaskData>("assaults");
}

Shelf<proto::TroopsData>& AssaultTroops(Player& player, int64_t reinforceId) {
  return player.Kept<proto::TroopsData>("assault/" + std::to_string(reinforceId));
}

bool Assault(Resident& resident) {
  Player& player = resident.player;
  if (player.One<proto::User>()->unionId < 1) return false;
  const auto alliance = resident.kingdom.PlayersUnion();
  if (!alliance) return false;
  const auto members = resident.kingdom.Members(alliance->unionId);
  if (members.size() < 2) return false;
  const auto& target = members[resident.dice.Range(0, static_cast<int>(members.size()) - 1)];
  for (const auto& task : player.All<proto::ReinforceTask>()) {
    if (task->targetXy == target->xy) return false;
  }
  const auto& attacker = *resident.lord;
  auto task =
      player.Add(proto::ReinforceTask{.id = player.NewId(),
                                      .initiateUid = attacker.uid,
                                      .targetXy = target->xy,
                                      .kingdom = kKingdom,
                                      .state = proto::ReinforceTask::RallyState::STATE_RALLY});
  player.StartJob(*task, AssaultTime(player));
  AssaultDatas(player).Add({.reinforceId = task->id,
                            .initiateName = attacker.userName,
                            .initiateTag = attacker.unionTag,
                            .initiateLeader = attacker.leader,
                            .initiateLockedFigure = attacker.lockedFigure,
                            .initiateXy = attacker.xy,
                            .uid = target->uid,
                            .userName = target->userName,
                            .leader = target->leader,
                            .lockedFigure = target->lockedFigure,
                            .reinforce = 0,
                            .maxReinforce = 60000,
                            .targetMapType = static_cast<int>(proto::MapType::MAP_TYPE_CASTLE),
                            .userKingdom = kKingdom});
  // An ally who stands by the target at once.
  for (const auto& helper : members) {
    if (helper->uid == target->uid) continue;
    AssaultTroops(player, task->id)
        .Add({.id = player.NewId(),
              .uid = helper->uid,
              .name = helper->userName,
              .state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY,
              .soldiers = "13000001,2500",
              .startTime = player.Now(),
              .endTime = player.Now(),
              .originalEndTime = player.Now()});
    if (const auto data =
            AssaultDatas(player).Find(&proto::ReinforceTaskData::reinforceId, task->id))
      data->reinforce = 2500;
    break;
  }
  player.StartTimer(kAssaultTimer, task->id, task->stateEndTime);
  return true;
}

// What an assault's target has standing by it: the allies' troops and the player's own that are
// there count towards its room.
std::vector<Ptr<proto::ReinforceTaskData>> AssaultsAsTheyStand(Player& player) {
  std::vector<Ptr<proto::ReinforceTaskData>> datas;
  for (const auto& data : AssaultDatas(player).All()) {
    auto now = MakePtr(*data);
    if (const auto task = player.Find<proto::ReinforceTask>(data->reinforceId)) {
      for (const auto& own : OwnReinforcements(player, task->targetXy)) {
        if (own->state == proto::TroopsData::TroopsState::TROOPS_STATE_STAY) {
          now->reinforce += SoldierCount(own->soldiers);
        }
      }
    }
    datas.push_back(now);
  }
  return datas;
}

void AssaultEnds(Player& player, int64_t reinforceId) {
  if (const auto task = player.Find<proto::ReinforceTask>(reinforceId)) player.Remove(task);
  if (const auto data =
          AssaultDatas(player).Find(&proto::ReinforceTaskData::reinforceId, reinforceId))
    AssaultDatas(player).Remove(data);
  AssaultTroops(player, reinforceId).Clear();
}

// A hunt goes only at a monster that the lord may hunt, and takes its stamina as it leaves: a beast
// of a level that research has not opened stays out of reach, and an ordinary one no more than a
// level above the highest that the lord has beaten. A repeated attack takes as many times the
// stamina.
void PayForHunt(Player& player, const proto::MarchTroopReq& request) {
  const auto monster = Kingdom::OfCity(player).At<proto::WorldMonster>(request.targetXy);
  Require(monster != nullptr, RetCode::TROOPS_TARGET_CHANGE);
  const auto& kind = player.Table<config::Monster>()[monster->mid];
  if (kind && kind->IsNormal == 1) {
    // No reply code names this refusal; the client offers a search for a lesser beast instead of
    // the attack, so only a client that skips its own window meets the plain failure.
    Require(monster->level <= player.One<proto::UserPersonalData>()->killMonsterLevel + 1);
  } else {
    const auto& unlocks = player.Table<config::WorldMonsterUnlock>();
    const std::string tech = monster->level >= 1 && monster->level <= std::ssize(unlocks)
                                 ? unlocks[monster->level - 1]->UnlockTech
                                 : std::string();
    const auto researched = tech.empty() ? nullptr : player.Find(&proto::Technology::tid, tech);
    Require(tech.empty() || (researched && researched->level > 0), RetCode::TECHNOLOGY_PRE_COND);
  }
  const auto& levels = player.Table<config::WorldMonster>()[monster->mid];
  const auto level = levels.Find(monster->level - 1);
  const int need = OtherBuff::StaminaNeed(PlayerBuffs(player), level ? level->NeedStamina : 0);
  player.Pay(player.Table<config::ResourceIds>().StaminaId,
             int64_t{std::max(0, need)} * std::max(1, request.huntDmgBoost));
}

void March(Player& player, const proto::MarchTroopReq& request) {
  Require(!request.soldiers.empty(), RetCode::NUMBER_NOT_SELECT);
  Require(std::ssize(player.All<proto::Troops>()) < QueueLimit(player), RetCode::TROOPS_QUEUE_FULL);
  const auto city = player.One<proto::City>();
  Require(request.kingdom.empty() || request.kingdom == Kingdom::OfCity(player).Id(),
          RetCode::TROOPS_TARGET_KINGDOM_DIFF);
  for (const auto& soldier : request.soldiers) {
    const auto own = player.Find(&proto::Soldier::sid, soldier->sid);
    Require(soldier->number >= 1 && own && own->count >= soldier->number,
            RetCode::NUMBER_NOT_SELECT);
  }
  std::vector<int64_t> heroes;
  for (const int64_t id : request.heroIds) {
    if (id < 1) continue;
    const auto hero = player.Get<proto::Hero>(id);
    Require(hero->state == proto::Hero::HeroState::STATE_FREE &&
            std::ranges::find(heroes, id) == heroes.end());
    heroes.push_back(id);
  }
  if (request.dragonId > 0) {
    Require(player.Get<proto::Dragon>(request.dragonId)->state ==
            proto::Dragon::DragonState::STATE_FREE);
  }
  const bool hunt = static_cast<Task>(request.troopTask) == Task::TASK_ATTACK_MONSTER;
  if (hunt) PayForHunt(player, request);
  const std::string soldiers = SoldierText(request.soldiers);
  const auto troop = player.Add(proto::Troops{.id = player.NewId(),
                                              .task = static_cast<Task>(request.troopTask),
                                              .soldiers = soldiers,
                                              .dragonId = request.dragonId,
                                              .soldierNum = SoldierCount(soldiers),
                                              .heroId = Join(heroes, ",")});
  MoveSoldiers(player, soldiers, -1);
  SetAway(player, *troop, true);
  if (hunt) player.Counter(BoostNote(troop->id)) = std::max(1, request.huntDmgBoost);
  if (troop->task == Task::TASK_RALLY && !request.rallyTimeId.empty()) {
    return StartRally(player, *troop, request);
  }
  StartLeg(player, *troop, city->xy, request.targetXy, State::STATE_MARCH);
}

void CancelRally(Player& player, const proto::CancelRallyReq& request) {
  const auto rally = player.Get<proto::RallyTask>(request.rallyId);
  Require(rally->initiateUid == player.Uid() &&
              rally->state != proto::RallyTask::RallyState::STATE_MARCH,
          RetCode::FAIL);
  if (const auto troop = player.Find<proto::Troops>(rally->troopsId)) BackHome(player, troop);
  EndRally(player, request.rallyId);
  if (IsLive(player)) player.Push(MsgId::ID_CANCEL_RALLY_NOTIFY);
}

proto::GetRallyTroopsResp GetRallyTroops(Player& player, const proto::GetRallyTroopsReq& request) {
  player.Get<proto::RallyTask>(request.rallyId);
  auto troops = RallyTroops(player, request.rallyId).All();
  for (const auto& member : troops) {
    if (member->uid != player.Uid() && AtRallyGround(player, *member)) {
      member->state = proto::TroopsData::TroopsState::TROOPS_STATE_STAY;
    }
  }
  return {.troopsDatas = std::move(troops)};
}

// The player's troop joins an ally's rally: it marches to the leader's city and waits there.
void JoinRally(Player& player, const proto::JoinRallyReq& request) {
  const auto rally = player.Get<proto::RallyTask>(request.rallyId);
  Require(rally->state == proto::RallyTask::RallyState::STATE_RALLY, RetCode::TROOPS_TARGET_CHANGE);
  auto& troops = RallyTroops(player, rally->id);
  const auto all = troops.All();
  const int64_t uid = player.Uid();
  Require(
      std::ranges::none_of(all, [uid](const Ptr<proto::TroopsData>& t) { return t->uid == uid; }),
      RetCode::TROOPS_RALLY_UNIQUE);
  Require(!request.soldiers.empty(), RetCode::NUMBER_NOT_SELECT);
  for (const auto& soldier : request.soldiers) {
    const auto own = player.Find(&proto::Soldier::sid, soldier->sid);
    Require(soldier->number >= 1 && own && own->count >= soldier->number,
            RetCode::NUMBER_NOT_SELECT);
  }
  Require(std::ssize(player.All<proto::Troops>()) < QueueLimit(player), RetCode::TROOPS_QUEUE_FULL);
  Require(rally->respondNumber < rally->maxPlayerNum, RetCode::RALLY_USERS_FULL);
  const std::string soldiers = SoldierText(request.soldiers);
  const int count = SoldierCount(soldiers);
  Require(rally->usedTroopsNum + count <= rally->maxTroopsNum, RetCode::RALLY_SOLDIERS_FULL);
  const auto leader = Lord(player, rally->initiateUid);
  Require(leader != nullptr, RetCode::TROOPS_TARGET_CHANGE);
  const auto troop = player.Add(proto::Troops{
      .id = player.NewId(), .task = Task::TASK_RALLY, .soldiers = soldiers, .soldierNum = count});
  troop->rallyTaskId = rally->id;
  MoveSoldiers(player, soldiers, -1);
  SetAway(player, *troop, true);
  StartLeg(player, *troop, player.One<proto::City>()->xy, leader->xy, State::STATE_MARCH);
  troops.Add({.id = troop->id,
              .uid = uid,
              .name = player.One<proto::User>()->name,
              .state = proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
              .soldiers = soldiers,
              .startTime = troop->startTime,
              .endTime = troop->endTime,
              .originalEndTime = troop->originalEndTime});
  ++rally->respondNumber;
  rally->usedTroopsNum += count;
  TellRallyTroops(player, rally->id);
}

Ptr<proto::Troops> Own(Player& player, int64_t troopId) {
  const auto troop = player.Get<proto::Troops>(troopId);
  Require(troop->state != State::STATE_RETURN);
  return troop;
}

// A staying troop comes home at once; a marching one turns round with the recall goods.
void SendBack(Player& player, const proto::SendBackMyTroopsReq& request) {
  const auto troop = Own(player, request.troopsId);
  if (troop->state == State::STATE_MARCH) {
    const auto& goods = player.Table<config::GoodsIds>().ArmyRecallGoodsId;
    if (player.Owned(goods) >= 1) {
      player.Pay(goods, 1);
    } else {
      Require(request.buyAndUse, RetCode::GOODS_SHORTAGE);
      for (const auto& row : player.Table<config::Shop>()) {
        if (row->GoodsId != goods) continue;
        player.PayDiamonds(row->Price);
        break;
      }
    }
    // It comes back from where it has got to.
    const float done = troop->endTime > troop->startTime
                           ? static_cast<float>(player.Now() - troop->startTime) /
                                 static_cast<float>(troop->endTime - troop->startTime)
                           : 1.0f;
    const int x =
        TileX(troop->xy) + static_cast<int>((TileX(troop->targetXy) - TileX(troop->xy)) * done);
    const int y =
        TileY(troop->xy) + static_cast<int>((TileY(troop->targetXy) - TileY(troop->xy)) * done);
    troop->xy = Xy(x, y);
  }
  GoHome(player, *troop);
}

void EndAt(Player& player, int32_t xy) {
  for (const auto& troop : player.All<proto::Troops>()) {
    if (troop->targetXy == xy && troop->state == State::STATE_STAY) return GoHome(player, *troop);
  }
  Refuse(RetCode::FAIL);
}

// A march sped up by the goods' `percent` ends that share of its time left sooner.
int32_t HastenedEnd(Player& player, int32_t endTime, int64_t percent) {
  const int32_t left = std::max(0, endTime - player.Now());
  return endTime - static_cast<int32_t>(int64_t{left} * std::clamp<int64_t>(percent, 0, 100) / 100);
}

// Speeds up the leg under way.
void Hasten(Player& player, proto::Troops& troop, int64_t percent) {
  Require(troop.state != State::STATE_STAY);
  troop.endTime = HastenedEnd(player, troop.endTime, percent);
  const int32_t legTime = std::max(1, troop.endTime - troop.startTime);
  troop.speed = Distance(troop.xy, troop.targetXy) / static_cast<float>(legTime);
  player.StartTimer(kLegTimer, troop.id, troop.endTime);
  ShowOnMap(player, troop);
}

// An ally's troop on its way to the player's rally ground, which the rally's leader may hasten.
Ptr<proto::TroopsData> RallyMemberOnItsWay(Player& player, int64_t troopId) {
  for (const auto& rally : player.All<proto::RallyTask>()) {
    if (rally->initiateUid != player.Uid()) continue;
    const auto member = RallyTroops(player, rally->id).Find(troopId);
    if (member && member->uid != player.Uid() && !AtRallyGround(player, *member)) return member;
  }
  return nullptr;
}

void HastenRallyMember(Player& player, proto::TroopsData& member, int64_t percent) {
  member.endTime = HastenedEnd(player, member.endTime, percent);
  for (const auto& rally : player.All<proto::RallyTask>()) {
    if (RallyTroops(player, rally->id).Find(member.id)) TellRallyTroops(player, rally->id);
  }
}

}  // namespace

void ShowMarchOnMap(Player& player, const proto::Troops& troop) { ShowOnMap(player, troop); }

int32_t HuntCombo(Player& player, int64_t monsterId) {
  return static_cast<int32_t>(player.Counter("hunt/combo/" + std::to_string(monsterId)));
}

std::vector<Ptr<proto::TroopsData>> OwnReinforcements(Player& player, int32_t targetXy) {
  std::vector<Ptr<proto::TroopsData>> troops;
  const auto user = player.One<proto::User>();
  for (const auto& own : player.All<proto::Troops>()) {
    if (own->task != Task::TASK_REINFORCE || own->targetXy != targetXy ||
        own->state == State::STATE_RETURN) {
      continue;
    }
    troops.push_back(MakePtr(
        proto::TroopsData{.id = own->id,
                          .uid = player.Uid(),
                          .name = user->name,
                          .state = own->state == State::STATE_STAY
                                       ? proto::TroopsData::TroopsState::TROOPS_STATE_STAY
                                       : proto::TroopsData::TroopsState::TROOPS_STATE_MARCHING,
                          .soldiers = own->soldiers,
                          .startTime = own->startTime,
                          .endTime = own->endTime,
                          .originalEndTime = own->originalEndTime}));
  }
  return troops;
}

int32_t HuntComboTime(Player& player, int64_t monsterId) {
  return static_cast<int32_t>(player.Counter("hunt/combo-time/" + std::to_string(monsterId)));
}

void RegisterMarches(Feature& feature) {
  feature.On(MsgId::ID_MARCH_TROOPS, March);
  feature.On(MsgId::ID_SEND_BACK_MY_TROOPS, SendBack);
  feature.On(MsgId::ID_END_COLLECT, [](Player& player, const proto::EndCollectReq& request) {
    auto home = Kingdom::OfCity(player);
    const auto mine = home.Kept<proto::WorldMine>().Find(request.mineId);
    Require(mine != nullptr);
    EndAt(player, mine->xy);
  });
  feature.On(MsgId::ID_END_DIGG, [](Player& player, const proto::EndDiggReq& request) {
    auto home = Kingdom::OfCity(player);
    const auto treasure = home.Kept<proto::WorldTreasure>().Find(request.treasureId);
    Require(treasure != nullptr);
    EndAt(player, treasure->xy);
  });
  feature.On(MsgId::ID_SCOUT, [](Player& player, const proto::ScoutReq& request) {
    Require(request.kingdom.empty() || request.kingdom == Kingdom::OfCity(player).Id(),
            RetCode::TROOPS_TARGET_KINGDOM_DIFF);
    player.Pay(player.Table<config::ResourceIds>().CrystalId,
               ScoutCrystal(player, request.targetXy));
    const auto troop = player.Add(proto::Troops{.id = player.NewId(), .task = Task::TASK_SCOUT});
    StartLeg(player, *troop, player.One<proto::City>()->xy, request.targetXy, State::STATE_MARCH);
  });
  feature.On(MsgId::ID_SPEED_UP_TROOPS, [](Player& player, const proto::SpeedUpTroopsReq& request) {
    if (const auto member = RallyMemberOnItsWay(player, request.troopId)) {
      return HastenRallyMember(player, *member,
                               UseSpeedUp(player, request.goodsId, request.number, "troopSpeedup"));
    }
    const auto troop = Own(player, request.troopId);
    Hasten(player, *troop, UseSpeedUp(player, request.goodsId, request.number, "troopSpeedup"));
  });
  feature.On(MsgId::ID_SPEED_UP_TROOPS_WITH_BUY, [](Player& player,
                                                    const proto::SpeedUpTroopsWithBuyReq& request) {
    if (const auto member = RallyMemberOnItsWay(player, request.troopId)) {
      return HastenRallyMember(player, *member, BuySpeedUp(player, request.sid, "troopSpeedup"));
    }
    const auto troop = Own(player, request.troopId);
    Hasten(player, *troop, BuySpeedUp(player, request.sid, "troopSpeedup"));
  });
  feature.OnTimer(kLegTimer, &LegEnds);
  feature.On(MsgId::ID_CANCEL_RALLY, CancelRally);
  feature.On(MsgId::ID_GET_RALLY_TROOPS, GetRallyTroops);
  feature.On(MsgId::ID_JOIN_RALLY, JoinRally);
  feature.OnTimer(kRallyTimer, &RallyGathered);
  feature.OnTimer(kAllyJoinTimer,
                  [](Player& player, int64_t rallyId) { AllyJoins(player, rallyId); });
  feature.On(MsgId::ID_GET_REINFORCE_TASK, [](Player& player, const proto::GetReinforceTaskReq&) {
    return proto::GetReinforceTaskResp{.reinforceTaskDatas = AssaultsAsTheyStand(player)};
  });
  feature.On(MsgId::ID_GET_REINFORCE_TROOPS,
             [](Player& player, const proto::GetReinforceTroopsReq& request) {
               const auto task = player.Get<proto::ReinforceTask>(request.reinforceId);
               auto troops = AssaultTroops(player, request.reinforceId).All();
               for (auto& own : OwnReinforcements(player, task->targetXy)) {
                 troops.push_back(std::move(own));
               }
               return proto::GetReinforceTroopsResp{.troopsDatas = std::move(troops)};
             });
  feature.OnTimer(kAssaultTimer, &AssaultEnds);
  AddActs(feature, {{"assault", 60 * kMinute, Who::Rival, &Assault}});
  AddActs(feature, {{"alliance-rally", 90 * kMinute, Who::Ally, &AllyRallies}});
  feature.OnTimer(kAllyRallyEndTimer, [](Player& player, int64_t rallyId) {
    for (const auto& troop : player.All<proto::Troops>()) {
      if (troop->rallyTaskId == rallyId) return;  // it ends when the troop arrives
    }
    EndRally(player, rallyId);
  });
  // An ally who answers the player's rally.
  AddActs(feature, {{"join-rally", 30 * kMinute, Who::Ally, [](Resident& resident) {
                       for (const auto& rally : resident.player.All<proto::RallyTask>()) {
                         if (AllyJoins(resident.player, rally->id)) return true;
                       }
                       return false;
                     }}});
}

}  // namespace torvane::sandbox
