// The alliance events: the festival's quests, points and tier awards with the alliance's members
// ranked, the pool party's and the snowman's pours with their contributions, and solidarity.
#include <algorithm>

#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/union_fest.h"
#include "config/tables/unions.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/growth_records.h"
#include "proto/military_records.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/alliance.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;

// Event times are in seconds, so the offsets and lengths in kInstances are written as multiples of
// one day.
constexpr int32_t kDay = 86400;
// The instance ids tie the records together: the festival's own records, the pool records and the
// pour counters all carry one of them, so a changed id would cut saved records off from their
// event.
constexpr int64_t kFestival = 1201;
constexpr int64_t kPoolParty = 1202;
constexpr int64_t kSnowman = 1203;
constexpr int64_t kSolidarity = 1204;
// A pour adds this much to the alliance's point, times its crit.
constexpr int kPourPoint = 100;
// The quests that the alliance's pool draws from.
constexpr const char* kQuests[] = {"88000001", "88000002", "88000003", "88000004",
                                   "88000005", "88000006", "88000007", "88000008"};

// One planned event: `startsIn` is counted from the present and is negative for an event that is
// already running. The two award names stay empty for an event that has none.
struct Instance {
  int64_t id;
  const char* eid;
  int32_t startsIn;
  int32_t lasts;
  const char* pointAward = "";
  const char* rankAward = "";
};

// The festival, for example, started two days ago and lasts five, so a new player has three days
// of it left. The pool party also has three days left, the snowman five and solidarity two.
constexpr Instance kInstances[] = {
    {kFestival, "80000015", -2 * kDay, 5 * kDay},
    {kPoolParty, "80000016", -kDay, 4 * kDay, "poolParty"},
    {kSnowman, "80000017", -kDay, 6 * kDay, "snowman"},
    {kSolidarity, "80000014", -kDay, 3 * kDay, "", "solidarityRank"},
};

// Runs at the seed and again at each login. A missing instance is created as running; an existing
// one passes its own state as the planned one, so an event that has been moved to another state is
// timed for that state and not started again. The award names are written each time, so a change
// in kInstances reaches saved players too.
void TimeInstances(Player& player) {
  const int32_t now = player.Now();
  for (const auto& planned : kInstances) {
    auto event = player.Find<proto::CommonEvent>(planned.id);
    if (!event) {
      event = player.Add(proto::CommonEvent{.id = planned.id, .eid = planned.eid});
      event->state = State::STATE_START;
    }
    TimeInstance(*event, event->state, now, planned.startsIn, planned.lasts);
    event->pointAward = planned.pointAward;
    event->rankAward = planned.rankAward;
  }
}

// Zero means that the player is in no alliance.
int64_t UnionOf(Player& player) { return player.One<proto::User>()->unionId; }

// The festival.

const config::UnionFestGauntlet& EventGauntlet(Player& player) {
  // The last gauntlet decides as long as it is set, and the current one only stands in for an
  // empty one. The number of attempts and the highest award tier both come from this row, whose id
  // must be in the table.
  const auto fest = player.One<proto::UnionFest>();
  const auto& id = fest->lastGauntlet.empty() ? fest->gauntlet : fest->lastGauntlet;
  return *player.Table<config::UnionFestGauntlet>()[id];
}

// The stage is the number of the last row whose points the alliance has reached, which relies on
// rows in rising order of points. With rows at 1000, 2000 and 3000, a total of 2300 gives stage 2.
// A total below the first row gives 0, and the gauntlet's AwardTier caps the result.
int CurrentStage(Player& player) {
  const auto fest = player.One<proto::UnionFest>();
  int stage = 0;
  const auto& points = player.Table<config::UnionFestPoint>();
  for (int k = 0; k < points.size(); ++k) {
    if (points[k]->Point <= fest->point) stage = k + 1;
  }
  return std::min(stage, EventGauntlet(player).AwardTier);
}

// The draw does not look at the slots already there, so the same quest may stand in the pool
// twice. The slot can't be started before `showTime`.
void AddSlot(Player& player, int32_t showTime) {
  player.Add(proto::UnionFestQuest{
      .qid = player.Dice().Pick(std::vector<std::string>(std::begin(kQuests), std::end(kQuests))),
      .showTime = showTime});
}

void ResetOwnRecord(Player& player) {
  // The whole record is replaced, so running quest, points, attempts and collected flags all go
  // back to their defaults. The bonus lists run in parallel: gatherQuest stands at 3,
  // point150Quest at 7. The awards hold one group a tier, split by semicolons, with three row
  // indexes in each.
  auto mine = player.One<proto::UserUnionFest>();
  *mine = proto::UserUnionFest{.bonusQids = "gatherQuest,point150Quest,complete24hQuest",
                               .bonusNumbers = "3,7,2",
                               .awards = "2,0,5;1,4,3;0,2,1;3,5,4;1,0,2",
                               .unionId = UnionOf(player),
                               .eventId = kFestival};
}

void SeedFestival(Player& player) {
  *player.One<proto::UnionFest>() = proto::UnionFest{.advance = 1,
                                                     .point = 2300,
                                                     .participate = 9,
                                                     .participated = true,
                                                     .eventId = kFestival,
                                                     .lastGauntlet = "86000002",
                                                     .gauntlet = "86000002"};
  // The record takes its alliance and event ids here; without them OwnRecord would refuse each
  // festival request.
  ResetOwnRecord(player);
  const int32_t now = player.Now();
  for (const char* qid : {"88000001", "88000002", "88000006", "88000003"}) {
    // A time ten minutes back makes these four slots open at once.
    player.Add(proto::UnionFestQuest{.qid = qid, .showTime = now - 600});
  }
  // One more opens a little later.
  player.Add(proto::UnionFestQuest{.qid = "88000004", .showTime = now + 1200});
}

// The way in for requests that change the player's festival record. It fails when the record
// belongs to another event or to an alliance the player has since left; RefreshUserUnionFest has
// to renew the record first.
Ptr<proto::UserUnionFest> OwnRecord(Player& player) {
  auto mine = player.One<proto::UserUnionFest>();
  Require(mine->eventId == kFestival && mine->unionId == UnionOf(player), RetCode::FAIL);
  return mine;
}

void StartQuest(Player& player, const proto::StartQuestReq& request) {
  Require(player.Get<proto::CommonEvent>(kFestival)->state == State::STATE_START, RetCode::FAIL);
  auto mine = OwnRecord(player);
  // One quest at a time: the running one must be collected or aborted before the next.
  Require(mine->qid.empty(), RetCode::FAIL);
  const auto slot = player.Get<proto::UnionFestQuest>(request.questId);
  Require(slot->showTime <= player.Now(), RetCode::FAIL);
  // The last attempt is bought as the quest starts, when the player has agreed to its price.
  const int attempts = EventGauntlet(player).QuestAttempt;
  // With five attempts in the gauntlet, the sixth start finds `attempt` at 5 and pays, unless
  // BuyBonusQuest has already set the flag. The limit below is then 6, so a seventh start fails
  // without a second payment.
  if (mine->attempt == attempts && !mine->bonusAttempt) {
    player.PayDiamonds(player.Table<config::Constants>().UnionFestBonusAttemptDiamond);
    mine->bonusAttempt = true;
  }
  Require(mine->attempt < attempts + (mine->bonusAttempt ? 1 : 0), RetCode::FAIL);
  const auto& quest = player.Table<config::UnionFestQuest>()[slot->qid];
  mine->qid = slot->qid;
  mine->number = 0;
  // CountQuest compares this moment with the present, so progress stops by itself and no timer has
  // to clear the quest.
  mine->endTime = player.Now() + quest->Time;
  mine->attempt += 1;
  // The slot goes only after its quest id has been copied to the record. A new one takes its place
  // at once but opens after the cool-down, so the pool keeps its size.
  player.Remove(slot);
  AddSlot(player, player.Now() + player.Table<config::Constants>().UnionFestQuestCoolDown);
}

// What the player does counts for the running quest of its rule, up to the quest's number, and a
// quest whose time is up counts no more.
void CountQuest(Player& player, std::string_view rule, int64_t amount) {
  // Changes that are no gain, such as the power lost that CountPower passes on, must not lower the
  // progress.
  if (amount <= 0) return;
  const auto mine = player.One<proto::UserUnionFest>();
  if (mine->qid.empty() || mine->eventId != kFestival || mine->endTime <= player.Now()) return;
  const auto event = player.Find<proto::CommonEvent>(kFestival);
  if (!event || event->state != State::STATE_START) return;
  const auto quest = player.Table<config::UnionFestQuest>().Find(mine->qid);
  if (!quest || quest->QuestRule != rule || mine->number >= quest->Number) return;
  // For a quest of 100 that stands at 90, an amount of 25 gives 100 and not 115. The sum is made
  // in 64 bits before the cap brings it down.
  mine->number = std::min<int64_t>(quest->Number, mine->number + amount);
}

// The bonus quests count the same way, each up to its own number.
void CountBonus(Player& player, std::string_view bonusQid, int amount) {
  const auto mine = player.One<proto::UserUnionFest>();
  if (mine->eventId != kFestival || mine->finishBonus) return;
  const auto event = player.Find<proto::CommonEvent>(kFestival);
  if (!event || event->state != State::STATE_START) return;
  const auto qids = CommaList(mine->bonusQids);
  auto numbers = CommaList(mine->bonusNumbers);
  // A missing number becomes an empty text, which is read as 0 below, so each quest id has a
  // number at its index.
  numbers.resize(qids.size());
  bool counted = false;
  for (size_t i = 0; i < qids.size(); ++i) {
    if (qids[i] != bonusQid) continue;
    const auto bonus = player.Table<config::UnionFestBonusQuest>().Find(qids[i]);
    const int number = static_cast<int>(ParseInt(numbers[i]).value_or(0));
    if (!bonus || number >= bonus->Number) continue;
    // Only the matching entry changes: one more gathering turns "3,7,2" into "4,7,2" if the quest
    // asks for at least 4. The list is joined again in the same order, as the ids are matched by
    // position.
    numbers[i] = std::to_string(std::min(bonus->Number, number + amount));
    counted = true;
  }
  if (counted) mine->bonusNumbers = Join(numbers, ",");
}

// A gatherer that leaves its field carries what it took home.
void CountGathering(Player& player, const proto::Troops* before, const proto::Troops* after) {
  // A troop record changes for many reasons, so only a collecting troop whose load is new counts.
  // Comparing with the load before keeps a later change of another field from counting the same
  // load twice.
  if (!after || after->task != proto::Troops::TroopTask::TASK_COLLECT || after->resource.empty() ||
      (before && before->resource == after->resource)) {
    return;
  }
  // The load is a resource id and an amount, split by a comma; a text with fewer parts is ignored.
  const auto parts = CommaList(after->resource);
  if (parts.size() < 2) return;
  const int64_t taken = ParseInt(parts[1]).value_or(0);
  const auto& ids = player.Table<config::ResourceIds>();
  const std::pair<const std::string&, const char*> rules[] = {{ids.FoodId, "collectFood"},
                                                              {ids.WoodId, "collectWood"},
                                                              {ids.RockId, "collectRock"},
                                                              {ids.IronId, "collectIron"}};
  for (const auto& [id, rule] : rules) {
    if (parts[0] == id) CountQuest(player, rule, taken);
  }
  // The load is offered under its own rule and under the general one. The running quest has a
  // single rule, so it takes the amount once at most.
  CountQuest(player, "collectResource", taken);
  // The bonus quest counts trips and not amounts: a load of 500 and one of 50000 both add one.
  if (taken > 0) CountBonus(player, "gatherQuest", 1);
}

void CountResearch(Player& player, const proto::Technology* before,
                   const proto::Technology* after) {
  // A technology seen for the first time counts from level 0. A step from level 3 to 5 adds two.
  const int from = before ? before->level : 0;
  if (after && after->level > from) CountQuest(player, "research", after->level - from);
}

void CountPower(Player& player, const proto::UserPower* before, const proto::UserPower* after) {
  // Both records are needed for a difference, so a power record that has just been created does
  // not count its whole power as a gain.
  if (before && after) CountQuest(player, "increasePower", after->power - before->power);
}

// Diamonds spent, soldiers whose training is done, monsters defeated and members helped.
void CountDeed(Player& player, const Deed& deed) {
  // Payments in other things are reported as the same kind of deed, so the subject has to be the
  // diamond's id.
  if (deed.kind == "pay" && deed.subject == player.Table<config::ResourceIds>().DiamondId) {
    CountQuest(player, "useDiamond", deed.amount);
  } else if (deed.kind == "train") {
    CountQuest(player, "trainSoldier", deed.amount);
  } else if (deed.kind == "monster") {
    CountQuest(player, "hitMonster", deed.amount);
  } else if (deed.kind == "help") {
    CountQuest(player, "sendHelp", deed.amount);
  }
}

void CollectQuestPoint(Player& player) {
  auto mine = OwnRecord(player);
  Require(!mine->qid.empty(), RetCode::FAIL);
  const auto& quest = player.Table<config::UnionFestQuest>()[mine->qid];
  // Only the number is checked here and not the end time: CountQuest adds nothing after the end,
  // so a quest that is full was filled in time and can still be collected later.
  Require(mine->number >= quest->Number, RetCode::FAIL);
  mine->point += quest->Point;
  mine->finishAttempt += 1;
  // An empty quest id is what lets StartQuest take the next one. The used attempt stays counted.
  mine->qid = "";
  mine->number = 0;
  mine->endTime = 0;
  // The same points go to the player's record, which ranks the members, and to the alliance's,
  // from which CurrentStage finds the reached tier.
  player.One<proto::UnionFest>()->point += quest->Point;
}

void CollectQuestBonusPoint(Player& player) {
  auto mine = OwnRecord(player);
  Require(!mine->finishBonus, RetCode::FAIL);
  const auto& bonus = player.Table<config::UnionFestBonusQuest>();
  bool finished = false;
  for (const auto& [qid, number] : PairLists<int>(mine->bonusQids, mine->bonusNumbers)) {
    // One finished bonus quest is enough. An id that the table lacks is passed over before its row
    // is read.
    finished = finished || (bonus.Contains(qid) && number >= bonus[qid]->Number);
  }
  Require(finished, RetCode::FAIL);
  const int point = player.Table<config::Constants>().UnionFestBonusQuestPoint;
  // The flag makes this a single award a record, and it also ends the counting in CountBonus.
  mine->finishBonus = true;
  mine->point += point;
  player.One<proto::UnionFest>()->point += point;
}

// Gives up the quest with its progress. The attempt stays used, and the quest does not return to
// the pool, where StartQuest has already put another slot in its place.
void AbortQuest(Player& player) {
  auto mine = OwnRecord(player);
  Require(!mine->qid.empty(), RetCode::FAIL);
  mine->qid = "";
  mine->number = 0;
  mine->endTime = 0;
}

// Only an officer whose rank the privilege names may take a quest out of the alliance's pool.
void DeleteQuest(Player& player, const proto::DeleteQuestReq& request) {
  // Checked ahead of the privilege so that a player without an alliance gets the reply that says
  // so.
  Require(UnionOf(player) != 0, RetCode::USER_HAS_NOT_JOINED_UNION);
  Require(HoldsAlliancePrivilege(player,
                                 player.Table<config::UnionPrivilegeIds>().DeleteUnionFestQuestId),
          RetCode::UNION_INSUFFICIENT_PRIVILEGE);
  player.Remove(player.Get<proto::UnionFestQuest>(request.questId));
  // As in StartQuest, the removed slot is replaced by one that opens after the cool-down.
  AddSlot(player, player.Now() + player.Table<config::Constants>().UnionFestQuestCoolDown);
}

// Buys the extra attempt ahead of need. StartQuest sees the flag and does not charge for it again;
// a record can hold only one.
void BuyBonusQuest(Player& player) {
  auto mine = OwnRecord(player);
  Require(!mine->bonusAttempt, RetCode::FAIL);
  player.PayDiamonds(player.Table<config::Constants>().UnionFestBonusAttemptDiamond);
  mine->bonusAttempt = true;
}

void RefreshUserUnionFest(Player& player) {
  const auto mine = player.One<proto::UserUnionFest>();
  // A record that still fits is left alone, so repeated requests lose no progress. After a change
  // of alliance the player starts again from the first state.
  if (mine->eventId != kFestival || mine->unionId != UnionOf(player)) ResetOwnRecord(player);
}

// One award a reached tier, from the three that the record offers in it.
void CollectUnionFestAward(Player& player, const proto::CollectUnionFestAwardReq& request) {
  // Awards wait for the end of the event, when StartQuest no longer takes new quests.
  Require(player.Get<proto::CommonEvent>(kFestival)->state == State::STATE_END, RetCode::FAIL);
  auto mine = OwnRecord(player);
  Require(!mine->collectAward, RetCode::FAIL);
  const int stages = CurrentStage(player);
  // The request names one column for each reached tier, no more and no fewer, so a player can't
  // leave a tier open and come back for it.
  Require(static_cast<int>(request.tierPositions.size()) == stages, RetCode::FAIL);
  const auto groups = CommaList(mine->awards, ';');
  const auto& awards = player.Table<config::UnionFestTierAward>();
  for (int tier = 0; tier < stages; ++tier) {
    const int column = request.tierPositions[tier];
    Require(column >= 0 && column <= 2 && tier < static_cast<int>(groups.size()), RetCode::FAIL);
    const auto candidates = CommaList(groups[tier]);
    Require(column < static_cast<int>(candidates.size()), RetCode::FAIL);
    // The table's tiers count from 1 while the loop counts from 0. With awards "2,0,5;1,4,3" and
    // positions 1 and 2, the first tier gives row 0 of "1" and the second gives row 3 of "2".
    const auto& rows = awards[std::to_string(tier + 1)];
    const auto index = ParseInt(candidates[column]);
    // The record holds row indexes as text, so each is checked against the tier's rows before it
    // is used.
    Require(index && *index >= 0 && *index < rows.size(), RetCode::FAIL);
    player.Give(rows[*index]->ThingId, rows[*index]->ThingNumber);
  }
  mine->collectAward = true;
}

// The alliance's members, the player among them, in the order of their festival points.
proto::GetUnionFestRankInUnionResp GetUnionFestRankInUnion(Player& player) {
  proto::GetUnionFestRankInUnionResp reply;
  const auto mine = player.One<proto::UserUnionFest>();
  const auto user = player.One<proto::User>();
  reply.persons.push_back(MakePtr(proto::RankUnionFestPerson{.uid = user->uid,
                                                             .userName = user->name,
                                                             .point = mine->point,
                                                             .finishBonus = mine->finishBonus,
                                                             .finishAttempt = mine->finishAttempt,
                                                             .attempt = mine->attempt}));
  // Counts the other members only, and every third of them is shown with the bonus finished.
  int place = 0;
  for (const auto& member : Kingdom(player).Members(user->unionId)) {
    if (member->uid == user->uid) continue;
    ++place;
    // The other members' figures are worked out from their uid, so they stay the same from one
    // request to the next. Uid 1009 gives 4 attempts, 480 + 15 = 495 points and 4 - 1 = 3 finished
    // quests.
    const int attempt = static_cast<int>(member->uid % 5);
    reply.persons.push_back(MakePtr(proto::RankUnionFestPerson{
        .uid = member->uid,
        .userName = member->userName,
        .point = static_cast<int32_t>(120 * attempt + (member->uid % 7) * 15),
        .finishBonus = place % 3 == 0,
        .finishAttempt = attempt > 0 ? attempt - static_cast<int>(member->uid % 2) : 0,
        .attempt = attempt}));
  }
  // The sort keeps the order of equal points, and the player was added first, so the player stands
  // ahead of members with the same total.
  std::ranges::stable_sort(reply.persons, std::greater{}, &proto::RankUnionFestPerson::point);
  return reply;
}

// The pool party and the snowman.

Ptr<proto::UnionPointEvent> PoolOf(Player& player, const proto::CommonEvent& event) {
  // Finds the alliance's record for this event, or adds one at the first pour, so a caller always
  // has a record to add to.
  for (const auto& record : player.All<proto::UnionPointEvent>()) {
    if (record->eventId == event.id) return record;
  }
  return player.Add(proto::UnionPointEvent{.eventId = event.id, .eid = event.eid});
}

proto::AddWaterToPoolResp AddWaterToPool(Player& player, const proto::AddWaterToPoolReq& request) {
  Require(UnionOf(player) != 0, RetCode::USER_HAS_NOT_JOINED_UNION);
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->state == State::STATE_START, RetCode::FAIL);
  const auto& rows = player.Table<config::PoolParty>();
  // The table's rows decide which events take pours; an event without a row fails before anything
  // is paid.
  Require(rows.Contains(event->eid), RetCode::FAIL);
  const auto& row = *rows[event->eid];
  std::string gift = row.Thing2ThingId;
  if (request.useDiamond) {
    // A row without a diamond price can't be poured with diamonds; otherwise the pour would be
    // free.
    Require(row.Diamond > 0, RetCode::FAIL);
    player.PayDiamonds(row.Diamond);
    gift = row.Diamond2ThingId;
  } else {
    player.Pay(row.ThingId, 1);
  }
  // Three pours in four count once. A crit of 3 adds 300 to the alliance's point and the same 300
  // to the player's share.
  const int crit = player.Dice().Chance(0.25f) ? player.Dice().Range(2, 4) : 1;
  PoolOf(player, *event)->point += kPourPoint * crit;
  if (!gift.empty()) player.Give(gift, 1);
  // The pool record holds the alliance's total, so the player's own share needs this counter. Its
  // name, such as "pool1202", must match the one that GetPoolPartyUserRank reads.
  auto& poured = player.Counter("pool" + std::to_string(event->id));
  poured += kPourPoint * crit;
  return {.critRatio = crit};
}

proto::GetPoolPartyUserRankResp GetPoolPartyUserRank(
    Player& player, const proto::GetPoolPartyUserRankReq& request) {
  proto::GetPoolPartyUserRankResp reply;
  const auto user = player.One<proto::User>();
  Require(user->unionId != 0, RetCode::USER_HAS_NOT_JOINED_UNION);
  // The player's row shows the real contribution from the counter that AddWaterToPool fills.
  reply.unionUsers.push_back(MakePtr(
      proto::RankPerson{.uid = user->uid,
                        .kingdom = user->kingdom,
                        .name = user->name,
                        .point = player.Counter("pool" + std::to_string(request.eventId))}));
  for (const auto& member : Kingdom(player).Members(user->unionId)) {
    if (member->uid == user->uid) continue;
    // The others' points come from uid and event, always the same for the same pair and between
    // 100 and 999 for positive ids. Uid 1000 in event 1202 gives 38202, the remainder 402 and so
    // 502 points.
    reply.unionUsers.push_back(MakePtr(proto::RankPerson{
        .uid = member->uid,
        .kingdom = member->kingdom,
        .tag = member->unionTag,
        .name = member->userName,
        .point = static_cast<int64_t>((member->uid * 37 + request.eventId) % 900) + 100}));
  }
  std::ranges::stable_sort(reply.unionUsers, std::greater{}, &proto::RankPerson::point);
  return reply;
}

// The pools start with points already in them. Twelve of each event's item pay for twelve pours,
// since a pour without diamonds takes one.
void SeedPools(Player& player) {
  player.Add(proto::UnionPointEvent{.eventId = kPoolParty, .point = 3600, .eid = "80000016"});
  player.Add(proto::UnionPointEvent{.eventId = kSnowman, .point = 450, .eid = "80000017"});
  const auto& rows = player.Table<config::PoolParty>();
  for (const char* eid : {"80000016", "80000017"}) {
    if (rows.Contains(eid)) player.Give(rows[eid]->ThingId, 12);
  }
}

void SeedAll(Player& player) {
  // The event instances come first, then the records that refer to them by id.
  TimeInstances(player);
  SeedFestival(player);
  SeedPools(player);
}

}  // namespace

// Progress comes in through the change and deed hooks, which end in CountQuest or CountBonus,
// while the requests start, collect and drop quests. A new quest rule therefore needs a hook that
// reports it under the same rule name as the quest table.
void RegisterFestival(Feature& feature) {
  feature.SeedLast(SeedAll);
  feature.OnLogin(TimeInstances);
  feature.OnChange<proto::Troops>(CountGathering);
  feature.OnChange<proto::Technology>(CountResearch);
  feature.OnChange<proto::UserPower>(CountPower);
  feature.OnDeed(CountDeed);
  feature.On(MsgId::ID_START_QUEST, StartQuest);
  feature.On(MsgId::ID_COLLECT_QUEST_POINT, CollectQuestPoint);
  feature.On(MsgId::ID_COLLECT_BONUS_QUEST_POINT, CollectQuestBonusPoint);
  feature.On(MsgId::ID_ABORT_QUEST, AbortQuest);
  feature.On(MsgId::ID_DELETE_QUEST, DeleteQuest);
  feature.On(MsgId::ID_BUY_BONUS_QUEST, BuyBonusQuest);
  feature.On(MsgId::ID_REFRESH_USER_UNION_FEST, RefreshUserUnionFest);
  feature.On(MsgId::ID_COLLECT_UNION_FEST_AWARD, CollectUnionFestAward);
  feature.On(MsgId::ID_GET_UNION_FEST_RANK_IN_UNION, GetUnionFestRankInUnion);
  feature.On(MsgId::ID_ADD_WATER_TO_POOL, AddWaterToPool);
  feature.On(MsgId::ID_GET_POOL_PARTY_USER_RANK, GetPoolPartyUserRank);
}

}  // namespace torvane::sandbox
