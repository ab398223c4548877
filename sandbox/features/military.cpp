// The barracks: training batches of soldiers, one batch a barracks, finishing, speeding up,
// cancelling and collecting them, and sending idle soldiers home. Costs, times and prices are the
// client's own rules, so that what the barracks screen quotes is what is charged.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "proto/challenge.h"
#include "proto/city_records.h"
#include "proto/event_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/march.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

// What an established lord has at home: many of the first kinds, fewer of the later ones.
constexpr std::pair<const char*, int> kLordSoldiers[] = {
    {"13000001", 6000}, {"13000002", 4000}, {"13000003", 4000}, {"13000004", 1500},
    {"13000005", 3000}, {"13000006", 2000}, {"13000007", 2000}, {"13000008", 800},
};
// Speed-ups of training that finish the first batch, which the guide has the player use.
constexpr int kBeginnerSpeedUps = 2;
constexpr const char* kHourOfTraining = "30100018";

// Gives a pointer into the city record, so writing through it changes the stock itself. The index
// order is food, wood, rock, iron, crystal, and UnitCosts, BatchCosts and kShortages must keep to
// it. The index is not checked and has to be 0 to 4.
int64_t* Stock(proto::City& city, int resource) {
  int64_t* stocks[] = {&city.food, &city.wood, &city.rock, &city.iron, &city.crystal};
  return stocks[resource];
}

std::array<int64_t, 5> UnitCosts(const config::Soldier& soldier) {
  return {soldier.Food, soldier.Wood, soldier.Rock, soldier.Iron, soldier.Crystal};
}

// The boost ends at the very second of activeEndTime. Both the cost and the time of a batch ask
// here, so they agree on whether it runs.
bool TrainingBoostRuns(Player& player) {
  const auto log = player.One<proto::CrazyTrainingLog>();
  return player.Now() < log->activeEndTime;
}

// What a batch costs of each resource, with the training boost and the cost buffs, as the
// barracks screen shows it.
std::array<int64_t, 5> BatchCosts(Player& player, const config::Soldier& soldier, int number) {
  const PlayerBuffs buffs(player);
  const bool boosted = TrainingBoostRuns(player);
  const float ratio = player.One<proto::CrazyTrainingLog>()->resourceRatio;
  std::array<int64_t, 5> costs{};
  const auto units = UnitCosts(soldier);
  for (size_t i = 0; i < units.size(); ++i) {
    int64_t unit = units[i];
    // The boosted cost is rounded up for one soldier, before multiplying by the number. At a ratio
    // of 0.5 a unit cost of 15 becomes 8, so 100 soldiers cost 800 and not 750, before the cost
    // buffs.
    if (boosted) unit = static_cast<int64_t>(std::ceil(ratio * static_cast<float>(unit)));
    // A resource the soldier doesn't need keeps its zero and isn't put through the buffs.
    if (unit <= 0) continue;
    costs[i] = MilitaryBuff::RecruitSoldierResource(buffs, soldier.CostBuff, number * unit);
  }
  return costs;
}

int BatchTime(Player& player, const config::Soldier& soldier, int number) {
  int64_t raw = int64_t{number} * soldier.Time;
  if (TrainingBoostRuns(player)) {
    const int discount = player.One<proto::CrazyTrainingLog>()->timeDiscount;
    // Here the rounding is done once, on the whole batch, unlike the costs: 10 soldiers at 15
    // seconds make 150, and a discount of 25 gives 112.5, so 113. The buffs for the soldier's type
    // are applied after that.
    raw = static_cast<int64_t>(std::ceil(static_cast<double>(raw) * (100 - discount) / 100));
  }
  return MilitaryBuff::RecruitSoldierTime(PlayerBuffs(player), raw, soldier.Type);
}

// Reads the row for the barracks' level, where level 1 is the first row. A level above the table
// uses the last row: level 30 with 25 rows reads row 25. With no level or no rows the base is 0,
// and the buffs are still applied to it.
int TrainingLimit(Player& player, const proto::Building& barracks) {
  const auto& levels = player.Table<config::BarrackUpgrade>();
  const int base =
      barracks.level < 1 || levels.empty()
          ? 0
          : levels[std::min<int>(barracks.level, std::ssize(levels)) - 1]->TrainingLimit;
  return MilitaryBuff::TrainingLimit(PlayerBuffs(player), base);
}

// Adds soldiers without announcing them, which suits soldiers seeded or back from the shelter, as
// they were not trained just now. Counts of zero or less change nothing. This function hides the
// text helper of the same name, which is why that one is called as ::torvane::Join below.
void Join(Player& player, const std::string& sid, int count) {
  if (count > 0) player.Ensure(&proto::Soldier::sid, sid)->count += count;
}

// Soldiers that a batch has finished training, which other features count.
void Trained(Player& player, const std::string& sid, int count) {
  Join(player, sid, count);
  if (count > 0) player.Announce({"train", sid, count});
}

// Checks the request, then either trains at once for diamonds or takes the resources and queues
// the batch. Costs and time are worked out once, before any stock changes, and serve both ways.
void Recruit(Player& player, const proto::RecruitSoldierReq& request) {
  const auto soldier = player.Table<config::Soldier>().Find(request.sid);
  Require(soldier != nullptr);
  const auto barracks = player.Get<proto::Building>(request.buildingId);
  Require(barracks->bid == player.Table<config::BuildingIds>().BarracksId);
  Require(request.number >= 1, RetCode::NUMBER_NOT_SELECT);
  Require(request.number <= TrainingLimit(player, *barracks));
  // One batch per barracks, and a finished one still counts until it is collected. Immediate
  // training is refused as well while a batch is there.
  Require(!player.Find(&proto::SoldierRecruit::buildingId, request.buildingId),
          RetCode::SOLDIER_QUEUE_FULL);
  const auto costs = BatchCosts(player, *soldier, request.number);
  const auto city = player.One<proto::City>();
  const int seconds = BatchTime(player, *soldier, request.number);
  if (request.immediately) {
    // The time and whatever the city lacks are paid in diamonds, at the price quoted.
    const PlayerBuffs buffs(player);
    const int64_t price =
        MilitaryBuff::RecruitTimeDiamond(buffs, seconds) +
        CommonBuff::CheckResourceToDiamond(buffs, costs[0], costs[1], costs[2], costs[3], costs[4]);
    player.PayDiamonds(price);
    // Takes what the city has, up to the cost, so a stock can't drop below zero: with a cost of
    // 500 and 300 in store, 300 are taken and 0 remain. It follows the pricing, which has to see
    // the stocks as they were.
    for (int i = 0; i < 5; ++i) *Stock(*city, i) -= std::min(costs[i], *Stock(*city, i));
    return Trained(player, request.sid, request.number);
  }
  constexpr RetCode kShortages[] = {RetCode::FOOD_SHORTAGE, RetCode::WOOD_SHORTAGE,
                                    RetCode::ROCK_SHORTAGE, RetCode::IRON_SHORTAGE,
                                    RetCode::CRYSTAL_SHORTAGE};
  // Every resource is checked before the first is taken, so a shortage of crystal doesn't cost the
  // player his food. When several are short, the first in order gives the error.
  for (int i = 0; i < 5; ++i) Require(*Stock(*city, i) >= costs[i], kShortages[i]);
  for (int i = 0; i < 5; ++i) *Stock(*city, i) -= costs[i];
  auto queue = player.Add(proto::SoldierRecruit{
      .buildingId = request.buildingId, .sid = request.sid, .count = request.number});
  player.StartJob(*queue, seconds);
}

// Fetches a batch that still has time left and refuses one that is done. The end second itself
// counts as done, which matches the test in Collect, so a batch is at each moment either running
// or collectable.
Ptr<proto::SoldierRecruit> Running(Player& player, int64_t recruitId) {
  auto queue = player.Get<proto::SoldierRecruit>(recruitId);
  Require(queue->stateEndTime > player.Now());
  return queue;
}

void Complete(Player& player, const proto::CompleteRecruitReq& request) {
  const auto queue = player.Get<proto::SoldierRecruit>(request.recruitId);
  // A batch already past its end is priced at 0 seconds left rather than a negative time; unlike
  // cancelling and speeding up, this request doesn't demand that it still runs.
  const int left = std::max(0, queue->stateEndTime - player.Now());
  player.PayDiamonds(MilitaryBuff::RecruitTimeDiamond(PlayerBuffs(player), left));
  Trained(player, queue->sid, queue->count);
  player.Remove(queue);
}

// A batch whose time is up waits in the barracks until it is collected.
void Collect(Player& player, const proto::GetSoldierReq& request) {
  const auto queue = player.Get<proto::SoldierRecruit>(request.recruitId);
  Require(queue->stateEndTime <= player.Now());
  Trained(player, queue->sid, queue->count);
  player.Remove(queue);
}

// Gives back the agreed share of what the batch cost.
void Cancel(Player& player, const proto::CancelRecruitReq& request) {
  // Only a running batch can be cancelled; one whose time is up has its soldiers and can only be
  // finished or collected.
  const auto queue = Running(player, request.recruitId);
  const auto soldier = player.Table<config::Soldier>().Find(queue->sid);
  Require(soldier != nullptr);
  // The setting is a percentage: 50 becomes a share of 0.5, and anything outside 0 to 100 is
  // brought to the nearer end.
  const float share =
      std::clamp(player.Table<config::Constants>().StopRecruitReturnRatio, 0.f, 100.f) / 100;
  const auto city = player.One<proto::City>();
  const auto units = UnitCosts(*soldier);
  for (int i = 0; i < 5; ++i) {
    *Stock(*city, i) +=
        static_cast<int64_t>(static_cast<float>(int64_t{queue->count} * units[i]) * share);
  }
  player.Remove(queue);
}

void Dismiss(Player& player, const proto::DismissSoldierReq& request) {
  const auto soldier = player.Get<proto::Soldier>(request.soldierId);
  // The upper bound keeps the count from going below zero. Dismissing all of them leaves the
  // record in place with a count of 0.
  Require(request.number >= 1 && request.number <= soldier->count, RetCode::NUMBER_NOT_SELECT);
  soldier->count -= request.number;
}

// Goods that reach the end finish the batch: its soldiers join at once, as when it is finished for
// diamonds. A batch whose time runs out by itself waits to be collected.
void FinishIfDone(Player& player, const Ptr<proto::SoldierRecruit>& queue) {
  // Does nothing while time remains. Both speed-up handlers call it after SpeedUpJob has moved the
  // end time of the same record, so it has to see the new value.
  if (queue->stateEndTime > player.Now()) return;
  Trained(player, queue->sid, queue->count);
  player.Remove(queue);
}

void SpeedUp(Player& player, const proto::SpeedUpRecruitReq& request) {
  // Comes before the goods are used, so that none are spent on a batch that has already finished.
  const auto queue = Running(player, request.recruitId);
  player.SpeedUpJob(*queue, UseSpeedUp(player, request.goodsId, request.number, "trainSpeedup"));
  FinishIfDone(player, queue);
}

void SpeedUpWithBuy(Player& player, const proto::SpeedUpRecruitWithBuyReq& request) {
  const auto queue = Running(player, request.recruitId);
  player.SpeedUpJob(*queue, BuySpeedUp(player, request.sid, "trainSpeedup"));
  FinishIfDone(player, queue);
}

// The lord's soldiers count toward his power at home and out on the map alike: a march takes
// none of it away, only the soldiers that die.
void CountPower(Player& player) {
  // Recounts everything from the records instead of adding and subtracting differences, so it can
  // run after any change and in any order without drifting.
  const auto& table = player.Table<config::Soldier>();
  int64_t total = 0;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    // Widened before multiplying, since a large army times its power can exceed 32 bits: 300,000
    // soldiers at 10,000 each make 3,000,000,000. Kinds the table doesn't know add nothing.
    if (const auto row = table.Find(soldier->sid)) total += int64_t{soldier->count} * row->Power;
  }
  for (const auto& troop : player.All<proto::Troops>()) {
    // A pair of id and count for each kind.
    const auto parts = Split(troop->soldiers, ',');
    // Text such as "13000001,50,13000004,20," is read as 50 of the first kind and 20 of the
    // second. The bound i + 1 skips an unpaired last part, such as the empty one a closing comma
    // may leave. A count that isn't a number adds 0.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
      if (const auto row = table.Find(std::string(parts[i]))) {
        total += ParseLong(parts[i + 1]).value_or(0) * row->Power;
      }
    }
  }
  auto& power = player.One<proto::UserPower>()->soldierPower;
  // The record is written only when the total differs, so a recount with the same result leaves it
  // untouched.
  if (power != total) power = total;
}

// Formation slots: three, empty until the player sets them up.
constexpr int kFormationSlots = 3;

// Stores a formation as text, after all its parts have been checked. The numbers aren't compared
// with the soldiers at home, so a formation may name more than the lord has now.
void SetBattalionSaver(Player& player, const proto::SetBattalionSaverReq& request) {
  const auto saver = player.Get<proto::BattalionSaver>(request.battalionSaverId);
  Require(!request.soldiers.empty(), RetCode::NUMBER_NOT_SELECT);
  std::vector<std::string> soldiers;
  for (const auto& soldier : request.soldiers) {
    Require(soldier->number >= 1 && player.Table<config::Soldier>().Contains(soldier->sid));
    // Each pair ends with its own comma, so the pairs can simply be strung together: 50 and 20 of
    // two kinds give "13000001,50,13000004,20,". The hero ids, by contrast, get commas only
    // between them.
    soldiers.push_back(soldier->sid + "," + std::to_string(soldier->number) + ",");
  }
  std::vector<std::string> heroes;
  for (const int64_t id : request.heroIds) {
    // Called only as a check that the player has this hero; the result is not used. The dragon is
    // checked in the same way, and an id of 0 or less stands for no dragon.
    player.Get<proto::Hero>(id);
    heroes.push_back(std::to_string(id));
  }
  if (request.dragonId > 0) player.Get<proto::Dragon>(request.dragonId);
  saver->heroId = ::torvane::Join(heroes, ",");
  saver->dragonId = request.dragonId;
  std::string text;
  for (const auto& pair : soldiers) text += pair;
  saver->soldiers = text;
}

void SetBattalionSaverName(Player& player, const proto::SetBattalionSaverNameReq& request) {
  // The limit counts bytes, not characters: a letter that takes three bytes in UTF-8 uses up three
  // of the 40.
  Require(!request.name.empty() && request.name.size() <= 40);
  player.Get<proto::BattalionSaver>(request.battalionSaverId)->name = request.name;
}

// The lord's dragon, which marches with the troops and holds the garrison's military post.
constexpr const char* kLordDragon = "70000001";
constexpr int kLordDragonLevel = 12;

void SeedLord(Player& player) {
  for (int i = 0; i < kFormationSlots; ++i) player.Add(proto::BattalionSaver{.id = player.NewId()});
  // Added only if the tables know this dragon and the player has none, so an existing dragon isn't
  // doubled.
  if (player.Table<config::Dragon>().Contains(kLordDragon) && player.All<proto::Dragon>().empty()) {
    player.Add(proto::Dragon{.id = player.NewId(),
                             .gid = kLordDragon,
                             .level = kLordDragonLevel,
                             .position = proto::Dragon::DragonPosition::POSITION_MILITARY});
  }
  for (const auto& [sid, count] : kLordSoldiers) {
    // Kinds missing from the table are passed over. The counts are added to what is there, so
    // seeding the same player twice would double them.
    if (player.Table<config::Soldier>().Contains(sid)) Join(player, sid, count);
  }
}

// The shelter: the soldiers, and the lord's hero if asked, leave the city for the hours chosen.

constexpr const char* kShelterTimer = "shelter-ends";

// Ends a stay for both the timer and the player's own request: soldiers rejoin, the hero is free
// again, and the record is emptied.
void LeaveShelter(Player& player) {
  const auto shelter = player.One<proto::Shelter>();
  // An end time below 1 means that nobody is in the shelter. A second call therefore stops here
  // and can't return the same soldiers twice.
  if (shelter->endTime < 1) return;
  const auto parts = Split(shelter->soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!parts[i].empty()) Join(player, parts[i], ParseInt(parts[i + 1]).value_or(0));
  }
  if (shelter->withLeader) {
    const auto& leader = player.One<proto::UserRole>()->leader;
    if (const auto hero = player.Find(&proto::Hero::hid, leader)) {
      hero->state = proto::Hero::HeroState::STATE_FREE;
    }
  }
  *shelter = proto::Shelter{};
  // Matters when the player leaves early: a timer left over from this stay could otherwise end a
  // later one before its time.
  player.CancelTimer(kShelterTimer, 0);
}

void Shelter(Player& player, const proto::ShelterReq& request) {
  const auto time = player.Table<config::ShelterTime>().Find(request.shelterTimeId);
  Require(time != nullptr && time->Hour > 0);
  // The record holds a single stay, so a second one would overwrite the list of soldiers still
  // inside.
  Require(player.One<proto::Shelter>()->endTime < 1, RetCode::FAIL);
  Require(!request.soldiers.empty(), RetCode::NUMBER_NOT_SELECT);
  std::vector<std::string> parts;
  for (const auto& soldier : request.soldiers) {
    const auto own = player.Find(&proto::Soldier::sid, soldier->sid);
    Require(soldier->number >= 1 && own && own->count >= soldier->number,
            RetCode::NUMBER_NOT_SELECT);
    // Taken off inside the loop, so a kind listed twice is measured against what is left: of 100
    // soldiers, a first entry of 60 passes and a second of 60 finds only 40.
    own->count -= soldier->number;
    parts.push_back(soldier->sid + "," + std::to_string(soldier->number));
  }
  if (request.withLeader) {
    const auto& leader = player.One<proto::UserRole>()->leader;
    const auto hero = player.Find(&proto::Hero::hid, leader);
    // The hero has to be free, and the state set next keeps him from passing this check again
    // until LeaveShelter frees him.
    Require(hero && hero->state == proto::Hero::HeroState::STATE_FREE);
    hero->state = proto::Hero::HeroState::STATE_EXPEDITION;
  }
  const auto shelter = player.One<proto::Shelter>();
  shelter->withLeader = request.withLeader;
  shelter->soldiers = ::torvane::Join(parts, ",");
  shelter->startTime = player.Now();
  // Hours become seconds, so 8 hours end 28,800 seconds from now. The timer gets this same end
  // time, and any value above 0 marks the shelter as occupied.
  shelter->endTime = player.Now() + time->Hour * 3600;
  player.StartTimer(kShelterTimer, 0, shelter->endTime);
}

// The line-up, which a technology may have to unlock first.
void ChangeLineup(Player& player, const proto::ChangeLineupReq& request) {
  const auto lineup = player.Table<config::Lineup>().Find(request.lid);
  Require(lineup != nullptr);
  // A line-up that names no technology is open to everyone; otherwise the technology must be at
  // level 1 or higher, not merely on record.
  if (!lineup->UnlockTech.empty()) {
    const auto technology = player.Find(&proto::Technology::tid, lineup->UnlockTech);
    Require(technology && technology->level >= 1, RetCode::TECHNOLOGY_NOT_EXIST);
  }
  player.One<proto::User>()->lineup = request.lid;
}

void SeedBeginner(Player& player) {
  // Gives the speed-ups only if the goods table has them, so a configuration without this item
  // still seeds the player.
  if (player.Table<config::Goods>().Contains(kHourOfTraining)) {
    player.Give(kHourOfTraining, kBeginnerSpeedUps);
  }
}

}  // namespace

void RegisterMilitary(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.SeedBeginner(SeedBeginner);
  feature.On(MsgId::ID_RECRUIT_SOLDIER, Recruit);
  feature.On(MsgId::ID_GET_SOLDIER, Collect);
  feature.On(MsgId::ID_COMPLETE_RECRUIT, Complete);
  feature.On(MsgId::ID_CANCEL_RECRUIT, Cancel);
  feature.On(MsgId::ID_DISMISS_SOLDIER, Dismiss);
  feature.On(MsgId::ID_SPEED_UP_RECRUIT, SpeedUp);
  feature.On(MsgId::ID_SPEED_UP_RECRUIT_WITH_BUY, SpeedUpWithBuy);
  // The old and new records are ignored because CountPower recounts the whole. Soldiers and troops
  // are both watched, as a march moves men from one to the other.
  feature.OnChange<proto::Soldier>(
      [](Player& player, const proto::Soldier*, const proto::Soldier*) { CountPower(player); });
  feature.OnChange<proto::Troops>(
      [](Player& player, const proto::Troops*, const proto::Troops*) { CountPower(player); });
  feature.On(MsgId::ID_SHELTER, Shelter);
  feature.On(MsgId::ID_CHANGE_LINEUP, ChangeLineup);
  feature.On(MsgId::ID_SET_BATTALION_SAVER, SetBattalionSaver);
  feature.On(MsgId::ID_SET_BATTALION_SAVER_NAME, SetBattalionSaverName);
  feature.On(MsgId::ID_CANCEL_SHELTER, [](Player& player, const proto::CancelShelterReq&) {
    // LeaveShelter returns quietly when nobody is inside, so the check here is what tells the
    // player that there was nothing to cancel. The timer calls it without one, as it has nobody to
    // answer.
    Require(player.One<proto::Shelter>()->endTime > 0, RetCode::FAIL);
    LeaveShelter(player);
  });
  feature.OnTimer(kShelterTimer, [](Player& player, int64_t) { LeaveShelter(player); });
}

}  // namespace torvane::sandbox
