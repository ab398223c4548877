// The embassy: members of the player's alliance publish resource needs, the player publishes and
// withdraws one, and transports resources to a member, which march there and lose a tax on the
// way. What arrives is taken off the member's need.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/building_levels.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "config/tables/unions.h"
#include "data/buffs/common_buff.h"
#include "proto/city_records.h"
#include "proto/military_records.h"
#include "proto/rally.h"
#include "proto/transport.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance_daily.h"
#include "sandbox/features/marches.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using Need = proto::ResourceNeed;
using Troop = proto::Troops;

// The marches feature times every troop's legs by this timer, and brings it home.
constexpr const char* kLegTimer = "march-leg";

// Building levels count from 1 and the table's rows from 0, so a level 3 embassy reads row 2. The
// row sets both the tax and the base load of a transport.
const config::EmbassyUpgrade& EmbassyRow(Player& player) {
  const int level = player.HighestLevel(player.Table<config::BuildingIds>().EmbassyId);
  return *player.Table<config::EmbassyUpgrade>()[level - 1];
}

// The tax is a percentage and a fraction rounds up, against the sender: 1,010 at 5 percent is
// 50.5, so 51 is lost and 959 arrives. A load of 1 under any tax up to 100 percent is lost whole.
int TaxOf(int64_t amount, float tax) {
  return static_cast<int>(std::ceil(static_cast<float>(tax * static_cast<float>(amount) / 100.0f)));
}

// A need counts only until its time plus the lapse, and at that very second it is already over.
// Lapsed records stay stored, so callers must treat null as "no live need", not as "no record".
Ptr<Need> ValidNeedOf(Player& player, int64_t uid) {
  const int32_t lapse = player.Table<config::Constants>().ResourceNeedExpiredTime;
  for (const auto& need : player.All<Need>()) {
    if (need->needUid == uid && player.Now() < need->needTime + lapse) return need;
  }
  return nullptr;
}

void Publish(Player& player, const proto::PublishResourceNeedReq& request) {
  Require(player.One<proto::User>()->unionId > 0, RetCode::FAIL);
  Require(!ValidNeedOf(player, player.Uid()), RetCode::RESOURCE_NEED_UNIQUE);
  Require(request.food + request.wood + request.rock + request.iron + request.crystal > 0);
  // The check above has turned away a live need, so what is left here has lapsed. Removing it
  // keeps one record for each uid, which the lookup by uid in Cancel relies on.
  for (const auto& old : player.All<Need>()) {
    if (old->needUid == player.Uid()) player.Remove(old);
  }
  player.Add(Need{.needUid = player.Uid(),
                  .needFood = request.food,
                  .needWood = request.wood,
                  .needRock = request.rock,
                  .needIron = request.iron,
                  .needCrystal = request.crystal,
                  .needTime = player.Now()});
}

void Cancel(Player& player, const proto::CancelResourceNeedReq&) {
  // The lookup goes by uid alone and does not ask whether the need has lapsed.
  player.Remove(player.Get(&Need::needUid, player.Uid()));
}

// The key under which a transport's load waits from departure to arrival. The troop's id keeps
// several transports under way apart.
std::string Note(int64_t troopId) { return "transport/" + std::to_string(troopId); }

// The target, the amounts and the capacity are all checked before the first resource is paid.
void Transport(Player& player, const proto::TransportReq& request) {
  Kingdom home(player);
  const auto target = home.Lord(request.targetUid);
  Require(target && target->unionId == player.One<proto::User>()->unionId &&
              target->uid != player.Uid(),
          RetCode::FAIL);
  const auto& row = EmbassyRow(player);
  const std::array<int64_t, 5> amounts = {request.food, request.wood, request.rock, request.iron,
                                          request.crystal};
  int64_t delivered = 0;
  for (const int64_t amount : amounts) {
    // A negative amount would pull the sum down and let the other resources slip past the capacity
    // check.
    Require(amount >= 0);
    // Each resource is taxed and rounded by itself, just as in the note below, so the sum matches
    // what arrives. At 5 percent, 1,010 food and 1,010 wood deliver 959 each, 1,918 together,
    // where taxing the total once would give 1,919.
    delivered += amount - TaxOf(amount, row.TransportTax);
  }
  Require(delivered >= 1);
  const int capacity = RoundToInt(
      CommonBuff::ValueWithBuff(PlayerBuffs(player), static_cast<float>(row.TransportLimit),
                                {player.Table<config::BuffIds>().TransportCapacityRateId}));
  // The limit holds for the load after tax, so the player may pay more than the capacity: with
  // 1,000 and 5 percent, sending 1,050 passes, since 997 arrives.
  Require(delivered <= capacity, RetCode::TRANSPORT_CAPACITY_FULL);
  const auto& ids = player.Table<config::ResourceIds>();
  // The order must match that of the amounts above, as the two are paired by index.
  const std::array<const std::string*, 5> rids = {&ids.FoodId, &ids.WoodId, &ids.RockId,
                                                  &ids.IronId, &ids.CrystalId};
  for (size_t i = 0; i < amounts.size(); ++i) {
    // The full amount is paid, tax included.
    if (amounts[i] > 0) player.Pay(*rids[i], amounts[i]);
  }
  const int32_t from = player.One<proto::City>()->xy;
  const float distance = Distance(from, target->xy);
  // A leg lasts at least 10 seconds: distance 3 at a rate of 2 would take 6, and becomes 10. The
  // floor also keeps the speed below from dividing by zero.
  const int32_t legTime =
      std::max(10, static_cast<int32_t>(
                       std::ceil(distance * player.Table<config::Constants>().TransportTimeRate)));
  const auto troop = player.Add(Troop{.id = player.NewId(), .xy = from, .targetXy = target->xy});
  troop->state = Troop::TroopState::STATE_MARCH;
  troop->task = Troop::TroopTask::TASK_TRANSPORT;
  troop->startTime = player.Now();
  troop->endTime = troop->originalEndTime = player.Now() + legTime;
  troop->speed = distance / static_cast<float>(legTime);
  // Six numbers, the target's uid and then the taxed amounts in request order. Deliver reads them
  // by position and drops a note of any other length, so both must change together.
  player.Note(Note(troop->id)) = Format("{0},{1},{2},{3},{4},{5}", request.targetUid,
                                        amounts[0] - TaxOf(amounts[0], row.TransportTax),
                                        amounts[1] - TaxOf(amounts[1], row.TransportTax),
                                        amounts[2] - TaxOf(amounts[2], row.TransportTax),
                                        amounts[3] - TaxOf(amounts[3], row.TransportTax),
                                        amounts[4] - TaxOf(amounts[4], row.TransportTax));
  player.StartTimer(kLegTimer, troop->id, troop->endTime);
  ShowMarchOnMap(player, *troop);
}

// A transport that reaches its member hands over what is left after tax.
void Deliver(Player& player, int64_t troopId) {
  std::string& note = player.Note(Note(troopId));
  // Read before the clear, because the note is a reference to the stored text. Clearing it means
  // one load is credited once.
  const auto parts = LongList(note);
  note.clear();
  if (parts.size() != 6) return;
  // This comes before the look at the need, so the transport counts for the daily task even if the
  // need lapsed or was withdrawn during the march.
  AddDailyPoints(player, player.Table<config::UnionDailyIds>().TransportResourceId, 1);
  const auto need = ValidNeedOf(player, parts[0]);
  if (!need) return;
  const auto less = [](int64_t& asked, int64_t came) {
    // A surplus does not go below zero: 7,000 arriving for 5,000 asked leaves 0.
    asked = std::max<int64_t>(0, asked - came);
  };
  less(need->needFood, parts[1]);
  less(need->needWood, parts[2]);
  less(need->needRock, parts[3]);
  less(need->needIron, parts[4]);
  less(need->needCrystal, parts[5]);
  ++need->helpTimes;
}

// A member of the player's alliance asks the others for resources.
bool AskForResources(Resident& resident) {
  auto& player = resident.player;
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours || player.One<proto::User>()->unionId != ours->unionId ||
      ValidNeedOf(player, resident.lord->uid)) {
    return false;
  }
  for (const auto& old : player.All<Need>()) {
    if (old->needUid == resident.lord->uid) player.Remove(old);
  }
  // The upper end of the range is left out, so each draw is 0 to 25,000 in steps of 5,000.
  const auto amount = [&resident] { return int64_t{resident.dice.Range(0, 6)} * 5'000; };
  Need need{.needUid = resident.lord->uid, .needTime = player.Now()};
  need.needFood = amount();
  need.needWood = amount();
  need.needRock = amount();
  need.needIron = amount();
  // Four draws of zero would make a need that asks for nothing, which Publish refuses as well.
  if (need.needFood + need.needWood + need.needRock + need.needIron == 0) need.needFood = 10'000;
  player.Add(need);
  return true;
}

// A member quarters a troop in the player's city.
bool Quarter(Resident& resident) {
  auto& player = resident.player;
  const auto ours = resident.kingdom.PlayersUnion();
  if (!ours || player.One<proto::User>()->unionId != ours->unionId) return false;
  const auto& kinds = player.Table<config::Soldier>().Keys();
  if (kinds.empty()) return false;
  // Two kinds of soldier, never one kind twice: a troop counts each kind once.
  const int first = resident.dice.Range(0, static_cast<int>(kinds.size()));
  std::vector<int> picked{first};
  if (kinds.size() > 1) {
    // The offset runs from 1 to one less than the number of kinds, so the wrap never lands on the
    // first: with 5 kinds, first 3 and offset 4 give 7 % 5 = 2.
    picked.push_back((first + resident.dice.Range(1, static_cast<int>(kinds.size()))) %
                     static_cast<int>(kinds.size()));
  }
  std::string soldiers;
  for (const int kind : picked) {
    if (!soldiers.empty()) soldiers += ",";
    // Kind and count alternate in one comma-separated text, with counts from 250 to 1,950.
    soldiers += kinds[kind] + "," + std::to_string(resident.dice.Range(5, 40) * 50);
  }
  proto::TargetTroops troop{.id = player.NewId(),
                            .xy = player.One<proto::City>()->xy,
                            .sourceXy = resident.lord->xy,
                            .soldiers = soldiers,
                            .startTime = player.Now(),
                            .sourceUid = resident.lord->uid};
  troop.task = proto::TargetTroops::TroopTask::TASK_REINFORCE;
  // The troop is created already standing in the city, with no march before it.
  troop.state = proto::TargetTroops::TroopState::STATE_STAY;
  player.Add(troop);
  return true;
}

// Only reinforcing troops go; records with another task stay.
void SendAllHome(Player& player, const proto::SendBackAllReinforceTroopsReq&) {
  for (const auto& troop : player.All<proto::TargetTroops>()) {
    if (troop->task == proto::TargetTroops::TroopTask::TASK_REINFORCE) player.Remove(troop);
  }
}

}  // namespace

void RegisterAllianceEmbassy(Feature& feature) {
  feature.On(MsgId::ID_PUBLISH_RESOURCE_NEED, Publish);
  feature.On(MsgId::ID_CANCEL_RESOURCE_NEED, Cancel);
  feature.On(MsgId::ID_TRANSPORT, Transport);
  feature.OnChange<Troop>([](Player& player, const Troop* before, const Troop* after) {
    // The turn from marching to returning marks the arrival. Both records must exist, so a troop
    // just added or removed delivers nothing.
    if (before && after && after->task == Troop::TroopTask::TASK_TRANSPORT &&
        before->state == Troop::TroopState::STATE_MARCH &&
        after->state == Troop::TroopState::STATE_RETURN) {
      Deliver(player, after->id);
    }
  });
  feature.On(MsgId::ID_SEND_BACK_ALL_REINFORCE_TROOPS, SendAllHome);
  AddActs(feature, {{"need", 30 * kMinute, Who::Ally, &AskForResources},
                    {"quarter", 40 * kMinute, Who::Ally, &Quarter}});
}

}  // namespace torvane::sandbox
