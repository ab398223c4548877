// The campaign: a stage's battle, the idle loot of the last passed stage and sweeping passed stages
// with energy. Each battle is made up by the battle generator, the same for the same army, stage
// and moment.
#include <algorithm>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "proto/arena_records.h"
#include "proto/battle.h"
#include "proto/challenge.h"
#include "proto/developer.h"
#include "proto/event_records.h"
#include "proto/growth_records.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/feature.h"
#include "sandbox/goods.h"

namespace torvane::sandbox {
namespace {

// An established lord has cleared the first four stages and has been away for two hours.
constexpr const char* kLordPassedStage = "33010004";

// Hands out the player's single log by reference, adding an empty one when there is none, so
// callers change the stored record in place and need no null check.
proto::UserChallengeLog& Log(Player& player) {
  auto log = player.One<proto::UserChallengeLog>();
  if (!log) log = player.Add(proto::UserChallengeLog{});
  return *log;
}

// Null both for an empty id and for one the table lacks, so callers test the result before they
// read the row.
Ptr<const config::ChallengeStage> Stage(const Player& player, const std::string& id) {
  return id.empty() ? nullptr : player.Table<config::ChallengeStage>().Find(id);
}

// With nothing passed yet the campaign begins at the initial stage. A passed stage that the table
// lacks gives an empty id, for which Stage finds nothing and StartChallenge refuses.
std::string NextStage(const Player& player, const std::string& passed) {
  if (passed.empty()) return player.Table<config::Constants>().ChallengeInitialStageId;
  const auto stage = Stage(player, passed);
  return stage ? stage->NextStage : "";
}

// What the last passed stage has yielded since the stored amounts were counted goes into them.
void BankIdleLoot(Player& player) {
  // Must run before the stage changes and before the stored amounts are paid out, because it
  // values the whole time since afkStartTime at the rates of the stage now in the log.
  auto& log = Log(player);
  const auto stage = Stage(player, log.stage);
  const int32_t now = player.Now();
  // A start time of zero means that counting has not begun; without this test the yield would be
  // reckoned from the epoch.
  if (stage && log.afkStartTime > 0 && now > log.afkStartTime) {
    // Hours are fractional, so short absences count too: 5400 seconds are 1.5 hours, and at an
    // AfkExp of 101 they yield 151.5, which llround makes 152.
    const double hours = static_cast<double>(now - log.afkStartTime) / kHour;
    log.afkExp = Saturate<int32_t>(log.afkExp + std::llround(stage->AfkExp * hours));
    log.afkHeroSoul = Saturate<int32_t>(log.afkHeroSoul + std::llround(stage->AfkHeroSoul * hours));
    log.afkCrystal += std::llround(stage->AfkCrystal * hours);
    // The interval is the seconds one idle item takes, and below 1 the stage yields none, which
    // also keeps zero out of the division. With an interval of 600, 1500 seconds add 2.5 items,
    // and the fraction is kept.
    if (stage->AfkThingInterval >= 1) {
      log.afkThingNum +=
          static_cast<float>(now - log.afkStartTime) / static_cast<float>(stage->AfkThingInterval);
    }
  }
  // Moves on even when nothing was added, so that no stretch of time is counted twice or credited
  // later to a stage passed in the meantime.
  log.afkStartTime = now;
}

// Builds the player's side from the request and checks each entry against his own records.
// Soldiers and heroes are only read here: none are taken away or marked as busy.
proto::BattleResultSide Attacker(Player& player, const proto::StartChallengeReq& request) {
  proto::BattleResultSide side{.uids = {player.Uid()}};
  if (const auto user = player.One<proto::User>()) {
    side.userName = user->name;
    side.lineup = user->lineup;
  }
  for (const auto& entry : request.soldiers) {
    Require(entry && entry->number > 0);
    const auto soldier = player.Get(&proto::Soldier::sid, std::string(entry->sid));
    Require(soldier->count >= entry->number, RetCode::SOLDIER_SHORTAGE);
    side.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = entry->sid, .original = entry->number}));
  }
  // An army of heroes alone is refused like one that lacks soldiers.
  Require(!side.soldiers.empty(), RetCode::SOLDIER_SHORTAGE);
  for (const int64_t heroId : request.heroIds) {
    const auto hero = player.Get<proto::Hero>(heroId);
    // A hero who is in any state but free cannot be sent.
    Require(hero->state == proto::Hero::HeroState::STATE_FREE, RetCode::FAIL);
    side.heros.push_back(MakePtr(proto::BHero{
        .hid = hero->hid,
        .quality = static_cast<proto::BHero::HeroQuality>(static_cast<int>(hero->quality)),
        .star = hero->star,
        .subStar = hero->subStar,
        .level = hero->level}));
  }
  return side;
}

proto::BHero::HeroQuality QualityOf(std::string_view quality) {
  return static_cast<proto::BHero::HeroQuality>(config::HeroQualityGrade(quality));
}

// A round of the stage's troops.
proto::BattleResultSide Defender(const config::ChallengeStageTroops& troops) {
  // The troops' columns are parallel comma lists matched by position. The hero list sets the
  // length, and a star or level list that is too short gives 1 for the rest: two heroes with stars
  // "3" get 3 and 1.
  proto::BattleResultSide side{.lineup = troops.Lineup};
  for (const auto& [id, number] : PairLists<int>(troops.SoldierIds, troops.SoldierNumbers)) {
    side.soldiers.push_back(MakePtr(proto::BattleSoldier{.configId = id, .original = number}));
  }
  const auto heroes = CommaList(troops.Heroes);
  const auto qualities = CommaList(troops.HeroQualities);
  const auto stars = IntList(troops.HeroStars);
  const auto levels = IntList(troops.HeroLevels);
  for (size_t i = 0; i < heroes.size(); ++i) {
    side.heros.push_back(
        MakePtr(proto::BHero{.hid = heroes[i],
                             .quality = QualityOf(i < qualities.size() ? qualities[i] : ""),
                             .star = i < stars.size() ? stars[i] : 1,
                             .level = i < levels.size() ? levels[i] : 1}));
  }
  return side;
}

// Fights the stage after the last passed one; the request brings only the army, so a stage cannot
// be skipped. A loss changes nothing in the log.
proto::StartChallengeResp StartChallenge(Player& player, const proto::StartChallengeReq& request) {
  auto& log = Log(player);
  const auto stage = Stage(player, NextStage(player, log.stage));
  Require(stage != nullptr);
  const auto& rounds = player.Table<config::ChallengeStageTroops>()[stage->Id];
  Require(!rounds.empty());

  const proto::BattleResultSide attack = Attacker(player, request);
  std::vector<proto::BattleResultSide> defenders;
  // One wall in any round marks the whole battle as having a wall.
  bool hasWall = false;
  for (const auto& round : rounds) {
    defenders.push_back(Defender(*round));
    hasWall = hasWall || round->WallLevel > 0;
  }
  // A generator of its own, seeded from player, stage and second, keeps the battle apart from the
  // draws of the player's dice. Player 2 at stage 33010005 and time 100 gets 15838 + 33010005 +
  // 100 = 33025943.
  Random dice(static_cast<uint64_t>(player.Uid()) * 7919 + ParseLong(stage->Id).value_or(0) +
              static_cast<uint64_t>(player.Now()));
  const BattleSetup setup{.kind = BattleKind::Challenge,
                          .hasWall = hasWall,
                          .timestamp = player.Now(),
                          .maxTurns = player.Table<config::Constants>().ChallengeMaxBattleRound};
  auto battle = GenerateBattle(attack, defenders, setup, TableLookup(player), dice);
  // Winning takes both a result for each round and a victory in the last. Two results for three
  // rounds mean that the army was stopped early, and three results can still end in a defeat.
  const bool won =
      std::ssize(battle) == std::ssize(rounds) && !battle.empty() && battle.back()->warResult;
  if (won) {
    // Bank first: with the new stage already in the log, the time spent at the old one would be
    // paid at the new rates.
    BankIdleLoot(player);
    log.stage = stage->Id;
    player.GiveList(stage->CompleteThingIds, stage->CompleteNumbers);
  }
  return {.roundBattleResultDatas = std::move(battle)};
}

// Banks up to this moment, pays the three amounts and clears them. The idle items in afkThingNum
// stay for CollectIdleThings.
void CollectIdleResources(Player& player) {
  auto& log = Log(player);
  Require(!log.stage.empty());
  BankIdleLoot(player);
  const auto& ids = player.Table<config::ResourceIds>();
  player.Give(ids.ExpId, log.afkExp);
  player.Give(ids.HeroSoulId, log.afkHeroSoul);
  player.Give(ids.CrystalId, log.afkCrystal);
  log.afkExp = 0;
  log.afkHeroSoul = 0;
  log.afkCrystal = 0;
}

// One thing of the idle pack for each whole idle item banked.
proto::ThingsResp CollectIdleThings(Player& player) {
  auto& log = Log(player);
  Require(!log.stage.empty());
  BankIdleLoot(player);
  const auto& pack =
      player.Table<config::TreasurePack>()[player.Table<config::Constants>().AfkThingPack];
  // Only whole items are paid: 2.7 banked gives two draws and leaves 0.7 for next time. With an
  // empty pack the count is 0, so nothing is drawn and nothing is lost.
  const int count = pack.empty() ? 0 : static_cast<int>(std::floor(log.afkThingNum));
  for (int i = 0; i < count; ++i) {
    // The upper bound of Range is exclusive, so each row can be drawn and the index stays inside
    // the pack.
    const auto& row = pack[player.Dice().Range(0, static_cast<int>(pack.size()))];
    player.Give(row->ThingId, row->Number);
  }
  log.afkThingNum -= static_cast<float>(count);
  return player.Things();
}

int SweepsLeftToday(Player& player, proto::ChallengeSweep& record) {
  const auto user = player.One<proto::User>();
  const auto& vips = player.Table<config::UserVipLevel>();
  // The VIP rows are indexed by level; a level past the table's end takes the last row, and a
  // missing user counts as level 0.
  const int level = std::clamp(user ? user->vipLevel : 0, 0, static_cast<int>(vips.size()) - 1);
  const int daily = vips[level]->DailySweepTimes;
  // The count is reset lazily, at the first look on a new day, so no timer is needed.
  if (record.recordDay != player.Today()) {
    record.recordDay = player.Today();
    record.times = 0;
  }
  // A daily number of 0 means no limit, and 10 is as many as one batch can ask for. Otherwise 3 a
  // day with 2 done leaves 1, never less than 0.
  return daily == 0 ? 10 : std::max(0, daily - record.times);
}

proto::ChallengeSweepResp Sweep(Player& player, const proto::ChallengeSweepReq& request) {
  const auto stage = Stage(player, request.stageId);
  // SweepEnergy is optional and is dereferenced below, so a stage without it has to be refused
  // here.
  Require(stage && stage->CanSweep == 1 && stage->SweepEnergy);
  const auto passed = Stage(player, Log(player).stage);
  Require(passed && passed->OrderNum >= stage->OrderNum, RetCode::FAIL);
  // There is one record for each stage, so the day's sweeps of one stage do not use up another's.
  auto record = player.Ensure(&proto::ChallengeSweep::stage, stage->Id);
  if (record->id == 0) record->id = player.NewId();

  const auto& ids = player.Table<config::ResourceIds>();
  const int perSweep = *stage->SweepEnergy;
  const int64_t energy = player.Owned(ids.EnergyId);
  const int wanted = request.batch ? 10 : 1;
  // The smallest of the wish, the day's rest and what the energy pays for: a batch of 10 with 8
  // left and 25 energy at 5 each makes 5 sweeps. A free sweep skips the division by zero.
  const int count = std::min<int64_t>(
      {wanted, SweepsLeftToday(player, *record), perSweep > 0 ? energy / perSweep : wanted});
  Require(count >= 1, RetCode::FAIL);
  player.Pay(ids.EnergyId, int64_t{count} * perSweep);
  record->times += count;

  proto::ChallengeSweepResp reply;
  for (int i = 0; i < count; ++i) {
    // Things gathers all that this request has given, so its size before a pack is opened marks
    // where that sweep's own share begins.
    const size_t before = player.Things().things.size();
    OpenPack(player, stage->SweepAwardPack);
    // Taken once into a local, so that both iterators below belong to the same vector.
    const auto given = player.Things().things;
    reply.multiThingInfos.push_back(MakePtr(proto::MultiThingInfo{
        .things = {given.begin() + static_cast<std::ptrdiff_t>(before), given.end()}}));
  }
  return reply;
}

// Energy goods count against the VIP level's daily number of them.
void CountEnergyGoods(Player& player, const Deed& deed) {
  // Hears of each deed, but counts only payments of goods that are used directly and whose effect
  // is the energy resource.
  if (deed.kind != "pay") return;
  const auto goods = player.Table<config::Goods>().Find(deed.subject);
  if (!goods || goods->DirectUseType != "thing" ||
      goods->EffectHash != player.Table<config::ResourceIds>().EnergyId) {
    return;
  }
  auto log = player.One<proto::DailyLog>();
  if (!log) log = player.Add(proto::DailyLog{});
  if (log->recordDay != player.Today()) {
    *log = proto::DailyLog{.recordDay = player.Today()};
  }
  // Added in 64 bits and then saturated, so a huge amount cannot wrap round to a small count and
  // slip under the limit.
  log->energyGoods = Saturate<int32_t>(int64_t{log->energyGoods} + deed.amount);
  const auto user = player.One<proto::User>();
  const auto& vips = player.Table<config::UserVipLevel>();
  const int level = std::clamp(user ? user->vipLevel : 0, 0, static_cast<int>(vips.size()) - 1);
  const int limit = vips[level]->DailyUseEnergy;
  // A limit below 1 means none. Reaching it exactly is allowed: with a limit of 5 and 4 used, one
  // more passes and two more are refused.
  Require(limit < 1 || log->energyGoods <= limit, RetCode::FAIL);
}

}  // namespace

void RegisterChallenge(Feature& feature) {
  feature.Seed([](Player& player) { Log(player); });
  feature.SeedLord([](Player& player) {
    auto& log = Log(player);
    log.stage = kLordPassedStage;
    log.afkStartTime = player.Now() - 2 * kHour;
    // Half an item is banked in advance, on top of what the two hours yield at the first
    // collection.
    log.afkThingNum = 0.5f;
  });

  feature.On(MsgId::ID_START_CHALLENGE, StartChallenge);
  feature.On(MsgId::ID_COLLECT_AFK_AWARD, CollectIdleResources);
  feature.On(MsgId::ID_COLLECT_AFK_THINGS, CollectIdleThings);
  feature.On(MsgId::ID_CHALLENGE_SWEEP, Sweep);
  feature.OnDeed(CountEnergyGoods);

  // The developer panel's game-master request: the last passed stage becomes the one given, or
  // none, with its idle loot counted afresh.
  feature.On(MsgId::ID_SET_CHALLENGE_STAGE,
             [](Player& player, const proto::SetChallengeStageReq& request) {
               Require(request.stageId.empty() || Stage(player, request.stageId) != nullptr);
               // The time up to now belongs to the old stage, so it is banked before the stage is
               // replaced.
               BankIdleLoot(player);
               Log(player).stage = request.stageId;
             });
}

}  // namespace torvane::sandbox
