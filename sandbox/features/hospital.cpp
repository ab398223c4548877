// The hospital: healing the wounded in one batch at a time, finishing, speeding up, cancelling and
// collecting it, and dismissing wounded soldiers. Costs, times and prices are the client's own
// rules, so that what the heal screen quotes is what is charged.
#include <algorithm>
#include <array>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "data/buffs/common_buff.h"
#include "data/buffs/military_buff.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/soldier.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

// The lord's wounded from earlier battles.
constexpr std::pair<const char*, int> kLordWounded[] = {
    {"13000001", 800}, {"13000002", 300}, {"13000005", 250}, {"13000007", 120}};

// Index 0 to 4 means food, wood, rock, iron, crystal. UnitCosts, Batch::costs and the shortage
// codes in Heal follow the same order, so a change here must be made in all of them. The pointer
// leads into the city itself, and writing through it changes the stock.
int64_t* Stock(proto::City& city, int resource) {
  int64_t* stocks[] = {&city.food, &city.wood, &city.rock, &city.iron, &city.crystal};
  return stocks[resource];
}

std::array<int64_t, 5> UnitCosts(const config::Soldier& soldier) {
  return {soldier.Food, soldier.Wood, soldier.Rock, soldier.Iron, soldier.Crystal};
}

// Filled by Price and spent by Heal, on both its immediate and its queued path.
struct Batch {
  // Each number is above zero; Price leaves out kinds that were asked for with none.
  std::vector<std::pair<Ptr<proto::Soldier>, int>> kinds;
  std::array<int64_t, 5> costs{};
  int seconds = 0;
};

// What the heal screen quotes for these numbers: the buffed costs summed by resource, then the
// hospital's rate; the time of the kinds above the first star.
Batch Price(Player& player, const proto::HealSoldierReq& request) {
  const PlayerBuffs buffs(player);
  const auto& constants = player.Table<config::Constants>();
  Batch batch;
  // Kept as fractions until every kind is added, so that rounding up happens once per resource:
  // two kinds at 10.4 with a rate of 1 cost 21, not 22.
  std::array<float, 5> sums{};
  double seconds = 0;
  for (const auto& each : request.soldiers) {
    Require(each->number >= 0);
    if (each->number == 0) continue;
    const auto soldier = player.Get(&proto::Soldier::sid, each->sid);
    // Pricing also validates, and changes nothing, so Heal can call it before it takes any
    // payment.
    Require(soldier->woundedCount >= each->number);
    const auto row = player.Table<config::Soldier>().Find(each->sid);
    Require(row != nullptr);
    const auto units = UnitCosts(*row);
    for (int i = 0; i < 5; ++i) {
      sums[i] += MilitaryBuff::HealSoldierResource(buffs, units[i] * each->number, row->Type);
    }
    // Kinds of the first star cost resources but add no time; ten of a second-star kind with a
    // Time of 30 add 300 seconds before the rate and the buffs.
    if (row->Star > 1) seconds += static_cast<double>(row->Time) * each->number;
    batch.kinds.emplace_back(soldier, each->number);
  }
  // An empty request and one with only zeros both end here.
  Require(!batch.kinds.empty(), RetCode::NUMBER_NOT_SELECT);
  for (int i = 0; i < 5; ++i) batch.costs[i] = CeilToLong(sums[i] * constants.HealResourceRate);
  batch.seconds = MilitaryBuff::SoldierHealTime(
      buffs, CeilToLong(static_cast<float>(seconds) * constants.HealTimeRate));
  return batch;
}

void Heal(Player& player, const proto::HealSoldierReq& request) {
  // A batch that is finished but not yet collected still holds the queue.
  Require(player.All<proto::SoldierHeal>().empty(), RetCode::SOLDIER_QUEUE_FULL);
  const Batch batch = Price(player, request);
  const auto city = player.One<proto::City>();
  if (request.immediately) {
    const PlayerBuffs buffs(player);
    const auto& c = batch.costs;
    // Time and resources are charged in a single payment, before any stock or soldier count moves.
    player.PayDiamonds(MilitaryBuff::HealTimeDiamond(buffs, batch.seconds) +
                       CommonBuff::CheckResourceToDiamond(buffs, c[0], c[1], c[2], c[3], c[4]));
    // Takes no more than the city has: a cost of 500 against a stock of 300 takes 300 and leaves
    // 0.
    for (int i = 0; i < 5; ++i) *Stock(*city, i) -= std::min(c[i], *Stock(*city, i));
    // The soldiers return at once, so no heal record is made and there is nothing to collect
    // later.
    for (const auto& [soldier, number] : batch.kinds) {
      soldier->woundedCount -= number;
      soldier->count += number;
    }
    return;
  }
  constexpr RetCode kShortages[] = {RetCode::FOOD_SHORTAGE, RetCode::WOOD_SHORTAGE,
                                    RetCode::ROCK_SHORTAGE, RetCode::IRON_SHORTAGE,
                                    RetCode::CRYSTAL_SHORTAGE};
  // All five stocks are checked before the first is reduced. With several short, the earliest in
  // the order gives the error.
  for (int i = 0; i < 5; ++i) Require(*Stock(*city, i) >= batch.costs[i], kShortages[i]);
  for (int i = 0; i < 5; ++i) *Stock(*city, i) -= batch.costs[i];
  std::string soldiers;
  for (const auto& [soldier, number] : batch.kinds) {
    soldier->woundedCount -= number;
    // Written as flat pairs with a closing comma, such as "13000001,800,13000002,300,". Discharge
    // and Cancel read this form back.
    soldiers += soldier->sid + "," + std::to_string(number) + ",";
  }
  auto heal = player.Add(proto::SoldierHeal{.soldiers = soldiers});
  player.StartJob(*heal, batch.seconds);
}

// The healed join the army.
void Discharge(Player& player, const Ptr<proto::SoldierHeal>& heal) {
  const auto parts = Split(heal->soldiers, ',');
  // Steps over sid and number pairs; the bound drops an unpaired last part, such as an empty one
  // after the closing comma.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) continue;
    player.Ensure(&proto::Soldier::sid, parts[i])->count += ParseInt(parts[i + 1]).value_or(0);
  }
  // Frees the queue for the next Heal.
  player.Remove(heal);
}

// Run after a speed-up, so that a batch brought to its end joins the army without a separate
// Collect.
void FinishIfDone(Player& player, const Ptr<proto::SoldierHeal>& heal) {
  if (heal->stateEndTime <= player.Now()) Discharge(player, heal);
}

// The opposite test to Collect's: at the exact end second a batch counts as finished, and can no
// longer be cancelled or sped up.
Ptr<proto::SoldierHeal> Running(Player& player, int64_t healId) {
  auto heal = player.Get<proto::SoldierHeal>(healId);
  Require(heal->stateEndTime > player.Now());
  return heal;
}

void Complete(Player& player, const proto::CompleteHealSoldierReq& request) {
  const auto heal = player.Get<proto::SoldierHeal>(request.healId);
  // A batch already past its end is priced for zero seconds instead of a negative time.
  const int left = std::max(0, heal->stateEndTime - player.Now());
  player.PayDiamonds(MilitaryBuff::HealTimeDiamond(PlayerBuffs(player), left));
  Discharge(player, heal);
}

void Collect(Player& player, const proto::GetWoundedSoldierReq& request) {
  const auto heal = player.Get<proto::SoldierHeal>(request.healId);
  Require(heal->stateEndTime <= player.Now());
  Discharge(player, heal);
}

// The soldiers go back to the wounded, and the agreed share of the resources comes back.
void Cancel(Player& player, const proto::CancelHealSoldierReq& request) {
  const auto heal = Running(player, request.healId);
  // The ratio is a percentage: 50 gives 0.5, and anything above 100 counts as 1.
  const float share =
      std::clamp(player.Table<config::Constants>().StopHealReturnRatio, 0.f, 100.f) / 100;
  const auto city = player.One<proto::City>();
  const auto parts = Split(heal->soldiers, ',');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) continue;
    const int number = ParseInt(parts[i + 1]).value_or(0);
    player.Ensure(&proto::Soldier::sid, parts[i])->woundedCount += number;
    // A kind that the table no longer has still goes back to the wounded, but returns no
    // resources.
    if (const auto row = player.Table<config::Soldier>().Find(parts[i])) {
      const auto units = UnitCosts(*row);
      // Each share is cut down to a whole number per kind and resource: 3 soldiers at 15 food and
      // a share of 0.5 give 22, not 22.5.
      for (int r = 0; r < 5; ++r) {
        *Stock(*city, r) += static_cast<int64_t>(static_cast<float>(units[r] * number) * share);
      }
    }
  }
  player.Remove(heal);
}

void Dismiss(Player& player, const proto::DismissWoundedSoldierReq& request) {
  const auto soldier = player.Get<proto::Soldier>(request.soldierId);
  // The lower bound matters as well, since a negative number would add wounded.
  Require(request.number >= 1 && request.number <= soldier->woundedCount,
          RetCode::NUMBER_NOT_SELECT);
  soldier->woundedCount -= request.number;
}

void SpeedUp(Player& player, const proto::SpeedUpHealReq& request) {
  // Checked first, so that no goods are used on a finished batch.
  const auto heal = Running(player, request.healId);
  player.SpeedUpJob(*heal, UseSpeedUp(player, request.goodsId, request.number, "healSpeedup"));
  FinishIfDone(player, heal);
}

void SpeedUpWithBuy(Player& player, const proto::SpeedUpHealWithBuyReq& request) {
  const auto heal = Running(player, request.healId);
  player.SpeedUpJob(*heal, BuySpeedUp(player, request.sid, "healSpeedup"));
  FinishIfDone(player, heal);
}

void SeedLord(Player& player) {
  for (const auto& [sid, count] : kLordWounded) {
    // Kinds missing from the soldier table are skipped, so the lord starts with none that Price
    // would refuse.
    if (player.Table<config::Soldier>().Contains(sid)) {
      player.Ensure(&proto::Soldier::sid, std::string(sid))->woundedCount += count;
    }
  }
}

}  // namespace

void RegisterHospital(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.On(MsgId::ID_HEAL_SOLDIER, Heal);
  feature.On(MsgId::ID_COMPLETE_HEAL_SOLDIER, Complete);
  feature.On(MsgId::ID_CANCEL_HEAL_SOLDIER, Cancel);
  feature.On(MsgId::ID_DISMISS_WOUNDED_SOLDIER, Dismiss);
  feature.On(MsgId::ID_GET_WOUNDED_SOLDIER, Collect);
  feature.On(MsgId::ID_SPEED_UP_HEAL, SpeedUp);
  feature.On(MsgId::ID_SPEED_UP_HEAL_WITH_BUY, SpeedUpWithBuy);
}

}  // namespace torvane::sandbox
