// Building, upgrading, finishing, cancelling and speeding up the city's buildings, and the extra
// building queue. A job that runs out finishes on its timer and tells the client so.

#include "config/tables/buildings.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/building_levels.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/purchases.h"
#include "data/buffs/building_buff.h"
#include "proto/building.h"
#include "proto/city_records.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using Building = proto::Building;
using State = Building::BuildingState;
using Queue = Building::BuildingQueue;

// The guide that speeds up the beginner's castle points at one of these.
constexpr const char* kHalfHourOfBuilding = "30020009";
constexpr int kBeginnerBuildingSpeedUps = 2;

// The step at index n leads from level n to n + 1, so step 0 is the construction itself. Null
// means that there is no further step: with 30 rows, level 29 still has one and level 30 has none.
Ptr<const config::BuildingUpgrade> StepOf(const Player& player, const std::string& bid, int level) {
  const auto& steps = player.Table<config::BuildingUpgrade>()[bid];
  return level >= 0 && level < std::ssize(steps) ? steps[level] : nullptr;
}

// The lord has the extra queue for good from the VIP level in the unlock table on. Without a row
// for it, a rented queue is the remaining way.
bool ExtraQueueIsOurs(Player& player) {
  const auto& unlocks = player.Table<config::VIPUnlock>();
  const auto row = unlocks.Find(player.Table<config::VIPUnlockIds>().ExtraBuildQueueId);
  return row && player.One<proto::User>()->vipLevel >= row->UnlockLevel;
}

// The queue that a job of that length can go to; refuses when none is free for long enough.
Queue FreeQueue(Player& player, int32_t seconds) {
  int defaultBusy = 0;
  bool extraBusy = false;
  for (const auto& building : player.All<Building>()) {
    // A building in any state but the normal one holds a place in a queue, whatever kind of job it
    // has.
    if (building->state == State::STATE_NORMAL) continue;
    building->queue == Queue::QUEUE_EXTRA ? extraBusy = true : ++defaultBusy;
  }
  // The default queues are filled first, so the extra one is touched only when they are full.
  if (defaultBusy < player.Table<config::Constants>().BuildingQueueNum) return Queue::QUEUE_DEFAULT;
  // Negative once the rent has run out. The rent must last for the whole job: with 3600 seconds
  // left, a job of 3600 is accepted and one of 3601 is not.
  const int64_t rentLeft =
      int64_t{player.One<proto::City>()->extraBuildQueueEndTime} - player.Now();
  // The extra queue holds a single job, whether it is rented or comes with the VIP level.
  Require(!extraBusy && (ExtraQueueIsOurs(player) || rentLeft >= seconds),
          RetCode::BUILDING_QUEUE_FULL);
  return Queue::QUEUE_EXTRA;
}

// The two lists run in parallel, a kind of building and the level it needs. The highest building
// of a kind decides, so one that is high enough will do.
void RequirePrerequisites(Player& player, const config::BuildingUpgrade& step) {
  for (const auto& [bid, level] : PairLists<int>(step.BuildingConds, step.BuildingLevelConds)) {
    Require(player.HighestLevel(bid) >= level, RetCode::BUILDING_PRE_COND);
  }
}

// Takes the step's resources and goods, after the boosts on their cost; at once, diamonds stand in
// for what is lacking and for the time, at the price that the client quotes.
void PayForStep(Player& player, const config::BuildingUpgrade& step, bool immediately) {
  const PlayerBuffs buffs(player);
  // Priced before anything is taken, since the price covers what the lord lacks and the payments
  // below reduce what he has.
  const int64_t diamonds = immediately ? BuildingBuff::BuildingStepDiamond(buffs, step) : 0;
  const float rate = BuildingBuff::getResourceRate(buffs);
  const auto& ids = player.Table<config::ResourceIds>();
  for (const auto& [resId, cost] : {std::pair{ids.FoodId, step.Food},
                                    {ids.WoodId, step.Wood},
                                    {ids.RockId, step.Rock},
                                    {ids.IronId, step.Iron}}) {
    // Fractions are dropped in the lord's favour: a cost of 1001 at a rate of 0.75 is 750.75, and
    // 750 is taken.
    int64_t taken = TruncToLong(static_cast<float>(cost) * rate);
    // At once, no more is taken than the lord has: with 500 of the 750 needed, the 500 go and the
    // diamonds cover the other 250. Otherwise the full amount is asked of Pay.
    if (immediately) taken = std::min<int64_t>(taken, player.Owned(resId));
    if (taken > 0) player.Pay(resId, taken);
  }
  // The rate applies to the resources alone; goods are taken at the number in the table.
  for (const auto& [gid, number] : PairLists<int>(step.GoodsConds, step.GoodsNumConds)) {
    int64_t taken = number;
    if (immediately) taken = std::min<int64_t>(number, player.Owned(gid));
    if (taken > 0) player.Pay(gid, taken);
  }
  if (diamonds > 0) player.PayDiamonds(diamonds);
}

// A castle's new level comes with its reward.
void RaiseLevel(Player& player, Building& building) {
  ++building.level;
  if (building.bid != player.Table<config::BuildingIds>().CastleId) return;
  // The awards are filed under the level just reached, so the level must be raised first: going
  // from 4 to 5 gives the rows of "5".
  for (const auto& award :
       player.Table<config::CastleUpgradeAward>()[std::to_string(building.level)]) {
    player.Give(award->ThingId, award->ThingNumber);
  }
}

// The common end of a job, reached from Complete when the lord pays and from the timer when the
// time runs out. The state has to be read before it is reset, because it decides whether a level
// was earned; other kinds of job end without one.
void Finish(Player& player, Building& building) {
  if (building.state == State::STATE_UPGRADING) RaiseLevel(player, building);
  building.state = State::STATE_NORMAL;
  building.queue = Queue::QUEUE_DEFAULT;
  building.helpId = 0;
  player.EndJob(building);
}

// Carries out a step that has been paid for: at once it raises the level on the spot, with no
// queue or timer, so it works even while the queues are full.
void Start(Player& player, Building& building, const config::BuildingUpgrade& step,
           bool immediately) {
  if (immediately) {
    RaiseLevel(player, building);
    return;
  }
  const int32_t seconds = BuildingBuff::BuildingTime(PlayerBuffs(player), step.Time);
  // Must come before the state changes: FreeQueue counts the buildings that are not in the normal
  // state and would otherwise count this one against itself.
  building.queue = FreeQueue(player, seconds);
  building.state = State::STATE_UPGRADING;
  player.StartJob(building, seconds);
}

// What each level of a kind adds to the lord's power.
template <class Row>
int64_t PowerAt(const Player& player, int level) {
  // Rows start at index 0 for level 1. A level without a row adds nothing to the power.
  const auto row = player.Table<Row>().Find(level - 1);
  return row ? row->Power : 0;
}

using Ids = config::BuildingIds;
// Ties a kind of building to its level table. The kind is a pointer to a field of BuildingIds, so
// the id itself is read from the player's tables when the power is counted.
struct LevelTable {
  std::string Ids::* kind;
  int64_t (*power)(const Player&, int level);
};

// clang-format off
constexpr LevelTable kLevelTables[] = {
  {&Ids::CastleId, &PowerAt<config::CastleUpgrade>},
  {&Ids::ResourceWoodId, &PowerAt<config::ResourceWoodUpgrade>},
  {&Ids::ResourceRockId, &PowerAt<config::ResourceRockUpgrade>},
  {&Ids::ResourceIronId, &PowerAt<config::ResourceIronUpgrade>},
  {&Ids::ResourceFoodId, &PowerAt<config::ResourceFoodUpgrade>},
  {&Ids::ResourceCrystalId, &PowerAt<config::ResourceCrystalUpgrade>},
  {&Ids::AcademyId, &PowerAt<config::AcademyUpgrade>},
  {&Ids::BarracksId, &PowerAt<config::BarrackUpgrade>},
  {&Ids::BlacksmithId, &PowerAt<config::BlacksmithUpgrade>},
  {&Ids::HospitalId, &PowerAt<config::HospitalUpgrade>},
  {&Ids::WarehouseId, &PowerAt<config::WarehouseUpgrade>},
  {&Ids::WallId, &PowerAt<config::WallUpgrade>},
  {&Ids::BatteryId, &PowerAt<config::BatteryUpgrade>},
  {&Ids::AltarId, &PowerAt<config::AltarUpgrade>},
  {&Ids::EmbassyId, &PowerAt<config::EmbassyUpgrade>},
  {&Ids::MassId, &PowerAt<config::MassUpgrade>},
  {&Ids::PrisonId, &PowerAt<config::PrisonUpgrade>},
  {&Ids::WatchTowerId, &PowerAt<config::WatchTowerUpgrade>},
  {&Ids::TreasureTroveId, &PowerAt<config::TreasureTroveUpgrade>},
  {&Ids::WaterMillId, &PowerAt<config::WaterMillUpgrade>},
};
// clang-format on

// The buildings' share of the lord's power.
void CountBuildingPower(Player& player) {
  // Adds up the power from scratch instead of adjusting the old total, so it needs no knowledge of
  // what changed. A building whose kind is not in kLevelTables adds nothing.
  const auto& ids = player.Table<Ids>();
  int64_t total = 0;
  for (const auto& building : player.All<Building>()) {
    for (const auto& [kind, power] : kLevelTables) {
      if (ids.*kind == building->bid) total += power(player, building->level);
    }
  }
  // The sum is kept in 64 bits and cut to what the 32-bit field can hold.
  const auto clamped = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  auto& userPower = *player.One<proto::UserPower>();
  // Written only when the number differs, so a change that leaves the power alone, such as the
  // start of a job, doesn't touch the record.
  if (userPower.buildingPower != clamped) userPower.buildingPower = clamped;
}

// Puts up a new building: checks the place, the limit of its kind and the prerequisites, takes the
// price, and then runs step 0 like any other upgrade.
proto::StartBuildingResp StartBuilding(Player& player, const proto::StartBuildingReq& request) {
  const auto land = player.Table<config::Land>().Find(request.land);
  // The land must exist, allow this kind of building and have nothing on it yet.
  Require(land && std::ranges::count(CommaList(land->AllowBuildings), request.bid) > 0 &&
          !player.Find(&Building::land, request.land));
  const auto step = StepOf(player, request.bid, 0);
  Require(step != nullptr);
  int owned = 0;
  // Buildings still under construction count towards the limit as well, since their records
  // already exist.
  for (const auto& building : player.All<Building>()) owned += building->bid == request.bid;
  Require(owned < player.Table<config::Building>()[request.bid]->MaxNumber,
          RetCode::BUILDING_PRE_COND);
  RequirePrerequisites(player, *step);
  PayForStep(player, *step, request.immediately);

  // Added before Start, which works on the stored building and its job.
  const auto building = player.Add(Building{.bid = request.bid, .land = request.land});
  Start(player, *building, *step, request.immediately);
  return {.buildingId = building->id};
}

// The same path as StartBuilding after its checks on the place, with the step chosen by the
// building's present level. A building with a job under way is refused, and so is one at its top
// level, where StepOf gives null.
void Upgrade(Player& player, const proto::UpgradeBuildingReq& request) {
  const auto building = player.Get<Building>(request.buildingId);
  Require(building->state == State::STATE_NORMAL);
  const auto step = StepOf(player, building->bid, building->level);
  Require(step != nullptr);
  RequirePrerequisites(player, *step);
  PayForStep(player, *step, request.immediately);
  Start(player, *building, *step, request.immediately);
}

void Complete(Player& player, const proto::CompleteBuildingReq& request) {
  const auto building = player.Get<Building>(request.buildingId);
  Require(building->state != State::STATE_NORMAL);
  // A job that is already due but not yet finished has 0 seconds left, not a negative time.
  const int64_t left = std::max<int64_t>(0, int64_t{building->stateEndTime} - player.Now());
  const int64_t price = BuildingBuff::BuildingTimeDiamond(PlayerBuffs(player), Saturate<int>(left));
  // When the remaining time costs nothing, the job ends without any payment.
  if (price > 0) player.PayDiamonds(price);
  Finish(player, *building);
}

// Part of what the step cost comes back; a building that was never finished goes.
void Cancel(Player& player, const proto::CancelBuildingReq& request) {
  const auto building = player.Get<Building>(request.buildingId);
  Require(building->state == State::STATE_UPGRADING);
  const auto& ids = player.Table<config::ResourceIds>();
  // The constant is a percentage, so 50 becomes 0.5. The clamp below keeps the refund between
  // nothing and the whole cost, and fractions are dropped: 999 at 0.5 gives back 499.
  const double ratio = player.Table<config::Constants>().StopBuildReturnRatio / 100.0;
  // The level rises only when a job ends, so the present level still points at the step that is
  // being cancelled.
  if (const auto step = StepOf(player, building->bid, building->level)) {
    for (const auto& [resId, cost] : {std::pair{ids.FoodId, step->Food},
                                      {ids.WoodId, step->Wood},
                                      {ids.RockId, step->Rock},
                                      {ids.IronId, step->Iron}}) {
      const auto back = static_cast<int64_t>(cost * std::clamp(ratio, 0.0, 1.0));
      if (back > 0) player.Give(resId, back);
    }
  }
  // At level 0 the job was the construction itself. Removing the record also frees the land, which
  // StartBuilding requires to be empty.
  if (building->level == 0) return player.Remove(building);
  building->state = State::STATE_NORMAL;
  building->queue = Queue::QUEUE_DEFAULT;
  player.EndJob(*building);
}

// The check on the state comes before UseSpeedUp, so that goods are not spent on a building
// without a job. The call's result is then what SpeedUpJob applies.
void SpeedUp(Player& player, const proto::SpeedUpBuildingReq& request) {
  const auto building = player.Get<Building>(request.buildingId);
  Require(building->state != State::STATE_NORMAL);
  player.SpeedUpJob(*building, UseSpeedUp(player, request.goodsId, request.number, "buildSpeedup"));
}

// Works like SpeedUp, but the speed-up comes from a purchase; here too the state is checked first.
void SpeedUpWithBuy(Player& player, const proto::SpeedUpBuildingWithBuyReq& request) {
  const auto building = player.Get<Building>(request.buildingId);
  Require(building->state != State::STATE_NORMAL);
  player.SpeedUpJob(*building, BuySpeedUp(player, request.sid, "buildSpeedup"));
}

void RentExtraQueue(Player& player, const proto::ActiveExtraBuildingQueueReq& request) {
  // A negative number would turn the price and the added time negative.
  Require(request.number > 0);
  const auto& constants = player.Table<config::Constants>();
  player.PayDiamonds(int64_t{request.number} * constants.BuyExtraBuildingQueueDiamond);
  const auto city = player.One<proto::City>();
  // Rent is added to what is left, or starts now if it has run out. With 600 seconds bought, an
  // end of 1000 becomes 1600 at time 400, but 2100 at time 1500.
  const int64_t from = std::max<int64_t>(city->extraBuildQueueEndTime, player.Now());
  city->extraBuildQueueEndTime = static_cast<int32_t>(std::min<int64_t>(
      INT32_MAX, from + int64_t{request.number} * constants.BuyExtraBuildingQueueTime));
}

}  // namespace

void RegisterBuildings(Feature& feature) {
  feature.SeedBeginner([](Player& player) {
    // The gift is skipped when the goods table doesn't have this item.
    if (player.Table<config::Goods>().Contains(kHalfHourOfBuilding)) {
      player.Give(kHalfHourOfBuilding, kBeginnerBuildingSpeedUps);
    }
  });
  feature.On(MsgId::ID_START_BUILDING, StartBuilding);
  feature.On(MsgId::ID_UPGRADE_BUILDING, Upgrade);
  feature.On(MsgId::ID_COMPLETE_BUILDING, Complete);
  feature.On(MsgId::ID_CANCEL_BUILDING, Cancel);
  feature.On(MsgId::ID_SPEED_UP_BUILDING, SpeedUp);
  feature.On(MsgId::ID_SPEED_UP_BUILDING_WITH_BUY, SpeedUpWithBuy);
  feature.On(MsgId::ID_ACTIVE_EXTRA_BUILDING_QUEUE, RentExtraQueue);

  // Both building arguments go unused because the power is counted afresh. This hook keeps the
  // total in step, so the handlers above don't update it themselves.
  feature.OnChange<Building>(
      [](Player& player, const Building*, const Building*) { CountBuildingPower(player); });
  // The timer watches stateEndTime. The building is finished before the client is told, so the
  // notice follows the new level and state.
  feature.WhenDue("building", &Building::stateEndTime, [](Player& player, Building& building) {
    Finish(player, building);
    player.Push(MsgId::ID_BUILDING_NOTIFY, proto::BuildingNotify{.buildingId = building.id});
  });
}

}  // namespace torvane::sandbox
