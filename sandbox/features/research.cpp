// Researching technologies in the academy, on one queue, or two from the VIP level that opens the
// second.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/research.h"
#include "data/buffs/building_buff.h"
#include "proto/city_records.h"
#include "proto/growth_records.h"
#include "proto/research.h"
#include "proto/user_records.h"
#include "sandbox/buff_state.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

using State = proto::Technology::TechnologyState;
using Steps = config::ConfigList<config::TechnologyUpgrade>;

// The second queue needs both a row for it in the VIP table and a lord at that row's level or
// above. If the row is missing, there is one queue.
int QueueCount(Player& player) {
  const auto& ids = player.Table<config::VIPUnlockIds>();
  const auto unlock = player.Table<config::VIPUnlock>().Find(ids.ExtraResearchQueueId);
  return unlock && player.One<proto::User>()->vipLevel >= unlock->UnlockLevel ? 2 : 1;
}

// Queues are not stored anywhere: a technology takes one up just by being in the upgrading state,
// so leaving that state frees it.
int Researching(Player& player) {
  return static_cast<int>(std::ranges::count_if(player.All<proto::Technology>(), [](const auto& t) {
    return t->state == State::STATE_UPGRADING;
  }));
}

// Pays for the step from the technology's present level, after the boosts on its cost: in full, or
// at once with diamonds for the time and for what is lacking, at the price that the client quotes.
void PayStep(Player& player, const config::TechnologyUpgrade& step, bool immediately) {
  const PlayerBuffs buffs(player);
  // Priced before anything is taken below, because resources already paid would otherwise count as
  // lacking.
  const int64_t diamonds = immediately ? TechnologyBuff::TechnologyStepDiamond(buffs, step) : 0;
  const float rate = TechnologyBuff::ResourceRate(buffs);
  const auto& ids = player.Table<config::ResourceIds>();
  const std::pair<const std::string&, int> costs[] = {{ids.FoodId, step.Food},
                                                      {ids.WoodId, step.Wood},
                                                      {ids.RockId, step.Rock},
                                                      {ids.IronId, step.Iron},
                                                      {ids.CrystalId, step.Crystal}};
  for (const auto& [resId, amount] : costs) {
    // The boosted cost is cut to a whole number: 1001 at a rate of 0.9 costs 900.
    const int64_t cost = TruncToInt(static_cast<float>(amount) * rate);
    // At once, only what the lord owns is taken, as the diamonds cover the rest: with 600 owned of
    // a cost of 1000, 600 are paid here. Otherwise the whole cost is asked for.
    const int64_t paid = immediately ? std::min<int64_t>(cost, player.Owned(resId)) : cost;
    if (paid > 0) player.Pay(resId, paid);
  }
  // Goods follow the same rule, but the rate on resources does not lower their number.
  for (const auto& [gid, number] : PairLists(step.GoodsConds, step.GoodsNumConds)) {
    const int64_t paid = immediately ? std::min<int64_t>(number, player.Owned(gid)) : number;
    if (paid > 0) player.Pay(gid, paid);
  }
  if (diamonds > 0) player.PayDiamonds(diamonds);
}

// What the technology's levels up to `level` give, as the research screen shows them.
float EffectUpTo(const Steps& steps, int level) {
  // Levels count from 1 and rows from 0, so level 3 reads steps[2]. Level 0, or one past the
  // table, gives nothing.
  return level >= 1 && level <= std::ssize(steps) ? steps[level - 1]->EffectValue.value_or(0) : 0;
}

// Each row holds the total up to its level, so one row is read and nothing is summed.
int64_t PowerUpTo(const Steps& steps, int level) {
  return level >= 1 && level <= std::ssize(steps) ? steps[level - 1]->Power : 0;
}

// A new level raises the technology's buff by what it adds, and the research share of power.
void CountLevel(Player& player, const proto::Technology* before, const proto::Technology* after) {
  // Either side may be null, as when a record is added or removed, so the tid comes from the one
  // that exists.
  const auto& technology = after ? *after : *before;
  const auto& steps = player.Table<config::TechnologyUpgrade>()[technology.tid];
  const int from = before ? before->level : 0;
  const int to = after ? after->level : 0;
  // Changes to the state or the end time leave the level alone and must not count again.
  if (from == to) return;
  const auto row = player.Table<config::Technology>().Find(technology.tid);
  if (row && !row->Buff.empty()) {
    // The rows hold totals, so only the difference is added: from 5 at level 1 to 8 at level 2 the
    // buff gains 3. A level that is lost gives a negative gain.
    const float gain = EffectUpTo(steps, to) - EffectUpTo(steps, from);
    player.Ensure(&proto::UserBuff::buffId, row->Buff)->value += gain;
  }
  // Power is summed afresh over all technologies, in 64 bits, then held to the 32-bit range of its
  // field.
  int64_t total = 0;
  for (const auto& each : player.All<proto::Technology>()) {
    total += PowerUpTo(player.Table<config::TechnologyUpgrade>()[each->tid], each->level);
  }
  auto& power = player.One<proto::UserPower>()->technicPower;
  if (power != Saturate<int32_t>(total)) power = Saturate<int32_t>(total);
}

// Start and Upgrade both end here. All the conditions are checked before PayStep takes anything.
void Research(Player& player, proto::Technology& technology, bool immediately) {
  const auto steps = player.Table<config::TechnologyUpgrade>()[technology.tid];
  // The present level is also the index of the next step: at level 3 of 5, steps[3] leads to level
  // 4. At level 5 no row is left, and the request is refused.
  Require(technology.level < static_cast<int>(steps.size()));
  Require(technology.state == State::STATE_NORMAL);
  const auto& step = *steps[technology.level];
  // The buildings it needs, the academy first of all, must stand at their levels: also for a
  // research that diamonds finish at once.
  for (const auto& [bid, level] : PairLists(step.BuildingConds, step.BuildingLevelConds)) {
    Require(player.HighestLevel(bid) >= level, RetCode::BUILDING_PRE_COND);
  }
  for (const auto& [tid, level] : PairLists(step.TechConds, step.TechLevelConds)) {
    const auto other = player.Find(&proto::Technology::tid, tid);
    Require(other && other->level >= level, RetCode::TECHNOLOGY_PRE_COND);
  }
  // A research finished at once never occupies a queue, so it may go ahead while they are full.
  // With one queue, a second timed research fails, as 1 < 1 is false.
  if (!immediately)
    Require(Researching(player) < QueueCount(player), RetCode::TECHNOLOGY_QUEUE_FULL);
  PayStep(player, step, immediately);
  if (immediately) {
    technology.level++;
    return;
  }
  technology.state = State::STATE_UPGRADING;
  player.StartJob(technology, TechnologyBuff::TechnologyTime(PlayerBuffs(player), step.Time));
}

// Only for a technology the lord does not have yet; one already on record goes through Upgrade,
// which takes the record's id instead of the tid.
void Start(Player& player, const proto::StartTechnologyReq& request) {
  Require(player.Table<config::Technology>().Contains(request.tid));
  Require(!player.Find(&proto::Technology::tid, request.tid));
  auto technology = player.Add(proto::Technology{.tid = request.tid});
  Research(player, *technology, request.immediately);
}

void Upgrade(Player& player, const proto::UpgradeTechnologyReq& request) {
  Research(player, *player.Get<proto::Technology>(request.technologyId), request.immediately);
}

// The shared guard of the handlers that finish, cancel or hasten a research: it must be under way.
proto::Technology& Running(Player& player, int64_t technologyId) {
  auto technology = player.Get<proto::Technology>(technologyId);
  Require(technology->state == State::STATE_UPGRADING);
  return *technology;
}

// The level is not raised here. Speeding the job up by the largest time makes it due, and the
// handler for due research does the rest.
void Complete(Player& player, const proto::CompleteTechnologyReq& request) {
  auto& technology = Running(player, request.technologyId);
  // The end may already have passed, and a negative time must not reach the price.
  const int left = std::max(0, technology.stateEndTime - player.Now());
  player.PayDiamonds(TechnologyBuff::TechnologyTimeDiamond(PlayerBuffs(player), left));
  player.SpeedUpJob(technology, INT32_MAX);
}

// Gives back the agreed share of what the step cost.
void Cancel(Player& player, const proto::CancelTechnologyReq& request) {
  auto& technology = Running(player, request.technologyId);
  // The level rises only when research ends, so it still points at the step that was paid for.
  const auto& step = *player.Table<config::TechnologyUpgrade>()[technology.tid][technology.level];
  // The table gives a percentage, held to 0 to 100 so that no more than the listed amount comes
  // back. At 50, 1001 food returns 500.
  const float share =
      std::clamp(player.Table<config::Constants>().StopResearchReturnRatio, 0.f, 100.f) / 100;
  const auto& ids = player.Table<config::ResourceIds>();
  for (const auto& [resId, amount] : {std::pair{ids.FoodId, step.Food},
                                      {ids.WoodId, step.Wood},
                                      {ids.RockId, step.Rock},
                                      {ids.IronId, step.Iron},
                                      {ids.CrystalId, step.Crystal}}) {
    if (const auto back = static_cast<int64_t>(amount * share); back > 0) player.Give(resId, back);
  }
  technology.state = State::STATE_NORMAL;
  player.EndJob(technology);
  // A technology cancelled before its first level is dropped, or Start would refuse it from then
  // on. This comes last, as the reference above points at that record.
  if (technology.level == 0) player.Remove(player.Get<proto::Technology>(request.technologyId));
}

// Running is checked first, so no goods are used on a research that is not under way.
void SpeedUp(Player& player, const proto::SpeedUpTechnologyReq& request) {
  auto& technology = Running(player, request.technologyId);
  player.SpeedUpJob(technology,
                    UseSpeedUp(player, request.goodsId, request.number, "researchSpeedup"));
}

void SpeedUpWithBuy(Player& player, const proto::SpeedUpTechnologyWithBuyReq& request) {
  auto& technology = Running(player, request.technologyId);
  player.SpeedUpJob(technology, BuySpeedUp(player, request.sid, "researchSpeedup"));
}

// A few first levels, so that the trees show lit lines and the lord has a next step.
void SeedLord(Player& player) {
  for (const auto& [tid, level] : {std::pair{"20000101", 2},
                                   {"20000201", 1},
                                   {"20000301", 1},
                                   {"20000302", 1},
                                   {"20000401", 2},
                                   {"20000907", 1}}) {
    // A tid that the tables lack is passed over, so no record is left without its row.
    if (player.Table<config::Technology>().Contains(tid)) {
      player.Add(proto::Technology{.tid = tid, .level = level});
    }
  }
}

}  // namespace

void RegisterResearch(Feature& feature) {
  feature.SeedLord(SeedLord);
  feature.On(MsgId::ID_START_TECHNOLOGY, Start);
  feature.On(MsgId::ID_UPGRADE_TECHNOLOGY, Upgrade);
  feature.On(MsgId::ID_COMPLETE_TECHNOLOGY, Complete);
  feature.On(MsgId::ID_CANCEL_TECHNOLOGY, Cancel);
  feature.On(MsgId::ID_SPEED_UP_TECHNOLOGY, SpeedUp);
  feature.On(MsgId::ID_SPEED_UP_TECHNOLOGY_WITH_BUY, SpeedUpWithBuy);
  // Seeded levels, finished research and removed records are all counted here, so the handlers
  // leave buffs and power alone.
  feature.OnChange<proto::Technology>(CountLevel);
  // Timed research ends here, whether it ran its course or was sped up.
  feature.WhenDue("research", &proto::Technology::stateEndTime,
                  [](Player& player, proto::Technology& technology) {
                    technology.level++;
                    technology.state = State::STATE_NORMAL;
                    player.EndJob(technology);
                    // No request is waiting for an answer when time runs out, so the client is
                    // told by a push.
                    player.Push(MsgId::ID_TECHNOLOGY_NOTIFY,
                                proto::TechnologyNotify{.technologyId = technology.id});
                  });
}

}  // namespace torvane::sandbox
