// The reward events: the claims of targets, chests and exchanges, the daily sign-in with its
// rounds and cumulative chests, and the battle pass.
#include <algorithm>

#include "base/text.h"
#include "config/tables/battle_pass.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/purchases.h"
#include "config/tables/quests.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/shop.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/board.h"
#include "sandbox/features/rewards.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;

// The event and the instance that SeedRewards fills go together: GetEventAward refuses a request
// whose eid is not that of the event its eventId names.
constexpr const char* kTargetEvent = "80000008";
constexpr int64_t kTargetInstance = 1014;
constexpr const char* kMoonCake = "30100090";

// An empty record day means a record that does not lapse. LogClaim writes one for targets outside
// the daily quests, so their log stays current and blocks a second claim; a daily log carries its
// day and stops counting once Today() changes.
bool Current(const std::string& recordDay, const Player& player) {
  return recordDay.empty() || recordDay == player.Today();
}

// Compares whole entries of the list, not a piece of its text: with "10,11" saved, index 1 is not
// listed.
bool Listed(std::string_view list, int index) {
  return std::ranges::count(CommaList(list), std::to_string(index)) > 0;
}

// From "" index 0 makes "0", and index 3 then makes "0,3". Nothing here looks for duplicates, so
// the claims ask Listed first.
std::string Appended(const std::string& list, int index) {
  return list.empty() ? std::to_string(index) : list + "," + std::to_string(index);
}

// Matches on event, instance and award together, so a new instance of an event starts with no log.
// Null means nothing was claimed or exchanged yet; the first match wins, which is why callers
// update the log they get instead of adding a second.
Ptr<proto::EventAwardLog> LogOf(Player& player, const proto::GetEventAwardReq& request) {
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    if (log->eid == request.eid && log->eventId == request.eventId &&
        log->awardId == request.awardId) {
      return log;
    }
  }
  return nullptr;
}

// A row's index from its award id; refuses anything but a plain decimal in range.
size_t RowIndex(const std::string& awardId, size_t rows) {
  // These checks come before std::stoul, which throws on text without digits and on numbers out of
  // range. The test for empty text is needed because all_of holds for an empty string; five digits
  // at most keep the value to 99999.
  Require(!awardId.empty() && awardId.size() < 6 &&
              std::ranges::all_of(awardId, [](char c) { return c >= '0' && c <= '9'; }),
          RetCode::FAIL);
  const size_t index = std::stoul(awardId);
  Require(index < rows, RetCode::FAIL);
  return index;
}

// The two lists are read side by side, the first id with the first number. The number is widened
// before it is multiplied, so the product is not worked out in int.
void GiveRow(Player& player, std::string_view thingIds, std::string_view numbers, int times) {
  for (const auto& [id, number] : PairLists<int>(thingIds, numbers)) {
    if (!id.empty()) player.Give(id, int64_t{number} * times);
  }
}

// The event's day now: 1 through its first 24 hours.
int EventDay(const proto::CommonEvent& event, const Player& player) {
  // In the first second elapsed is 0 and so is the day; from 1 to 86399 seconds it is day 1, and
  // at 86400 it becomes day 2. Before the start the result is negative, so DayOpen finds no group
  // with an OpenDay of 0 or more.
  const int elapsed = player.Now() - event.startTime;
  return elapsed >= 1 ? elapsed / 86400 + 1 : elapsed;
}

// A seven-day event's target waits for the day whose tab lists its rule.
bool DayOpen(Player& player, const proto::GetEventAwardReq& request, const std::string& rule) {
  // An event without groups has no days to wait for. With groups, a rule that none of them lists
  // stays closed.
  const auto groups = player.Table<config::EventTargetGroup>()[request.eid];
  if (groups.empty()) return true;
  const int today = EventDay(*player.Get<proto::CommonEvent>(request.eventId), player);
  return std::ranges::any_of(groups, [&](const auto& group) {
    // The comparison is strict, so OpenDay counts from 0: a group with OpenDay 0 opens on day 1,
    // one with OpenDay 2 on day 3. Later days keep the earlier groups open.
    return group->OpenDay < today && std::ranges::count(CommaList(group->RuleIds), rule) > 0;
  });
}

// A record of an earlier day is passed over, so yesterday's daily progress reads as 0 without
// having to be reset first. No record at all also reads as 0.
int Progress(Player& player, const proto::GetEventAwardReq& request, const std::string& rule) {
  for (const auto& target : player.All<proto::UserTargetEvent>()) {
    if (target->eventId == request.eventId && target->eid == request.eid &&
        target->ruleId == rule && Current(target->recordDay, player)) {
      return target->number;
    }
  }
  return 0;
}

// The daily quests pay their activeness points into the day's chest record, the rest as things.
void PayTarget(Player& player, const proto::GetEventAwardReq& request, std::string_view thingIds,
               std::string_view numbers) {
  const bool daily = request.eid == player.Table<config::EventIds>().DailyQuestId;
  const std::string& points = player.Table<config::GoodsIds>().DailyQuestPointId;
  // The record is asked for only when something goes into it. For the daily quests a record of
  // another day is emptied first: 30 points from yesterday and 10 earned now make 10, not 40, and
  // yesterday's opened chests can be opened again.
  const auto chest = [&] {
    auto record = player.Ensure(&proto::UserTargetChest::eventId, request.eventId);
    record->eid = request.eid;
    if (daily && record->recordDay != player.Today()) {
      record->recordDay = player.Today();
      record->finishNumber = 0;
      record->awards = "";
    }
    return record;
  };
  for (const auto& [id, number] : PairLists<int>(thingIds, numbers)) {
    if (id.empty()) continue;
    // Both conditions matter: in another event the same id is handed over as an ordinary thing.
    if (daily && id == points) {
      chest()->finishNumber += number;
    } else {
      player.Give(id, number);
    }
  }
  // Elsewhere every target taken brings the chests nearer.
  if (!daily && !player.Table<config::EventTargetChestAward>()[request.eid].empty()) {
    // This counts the claim itself, one for each target whatever it pays, and only for events that
    // have chest rows. GetTargetChestAward measures the chests against this number.
    chest()->finishNumber += 1;
  }
}

// An old log is taken over with the new day instead of a second one being added, because LogOf
// returns the first match and would keep finding the old day. Callers must have refused a log that
// is still current before they come here.
void LogClaim(Player& player, const proto::GetEventAwardReq& request,
              const Ptr<proto::EventAwardLog>& log, bool daily) {
  const std::string day = daily ? player.Today() : "";
  if (log) {
    log->number = 1;
    log->recordDay = day;
  } else {
    player.Add(proto::EventAwardLog{.eid = request.eid,
                                    .awardId = request.awardId,
                                    .eventId = request.eventId,
                                    .number = 1,
                                    .recordDay = day});
  }
}

// The daily quests' own target of the day, named "-1": the day's row of its table.
void ClaimDailyTarget(Player& player, const proto::GetEventAwardReq& request) {
  const auto& rows = player.Table<config::DailyQuestTargetAward>();
  Require(!rows.empty(), RetCode::FAIL);
  // Whole days of the clock pick the row, and the remainder makes the table repeat: with 7 rows,
  // day 20000 gives row 1 and day 20006 gives row 0. Adding or removing a row therefore shifts
  // which target belongs to today.
  const int64_t day = player.Now() / 86400;
  const auto& row = rows[day % rows.size()];
  const auto log = LogOf(player, request);
  Require(!log || !Current(log->recordDay, player), RetCode::FAIL);
  Require(Progress(player, request, row->RuleId) >= row->Number, RetCode::FAIL);
  PayTarget(player, request, row->ThingIds, row->Numbers);
  // Logged with the day, since this target is reached only through the daily quests and can be
  // claimed again tomorrow.
  LogClaim(player, request, log, true);
}

// The claim is checked for an earlier log, an open day and enough progress, in that order, before
// PayTarget gives anything and LogClaim closes it.
void ClaimTarget(Player& player, const proto::GetEventAwardReq& request) {
  const bool daily = request.eid == player.Table<config::EventIds>().DailyQuestId;
  // This must come before RowIndex, which would refuse the minus sign.
  if (daily && request.awardId == "-1") return ClaimDailyTarget(player, request);
  const auto rows = player.Table<config::EventTargetAward>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  const auto log = LogOf(player, request);
  Require(!log || !Current(log->recordDay, player), RetCode::FAIL);
  Require(DayOpen(player, request, row->RuleId), RetCode::FAIL);
  Require(Progress(player, request, row->RuleId) >= row->Number, RetCode::FAIL);
  PayTarget(player, request, row->ThingIds, row->Numbers);
  LogClaim(player, request, log, daily);
}

// An exchange pays its cost once for each time it gives its thing; the things that a player
// chose to give must be whole multiples of that cost.
void Exchange(Player& player, const proto::GetEventAwardReq& request) {
  const auto rows = player.Table<config::EventExchange>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  auto log = LogOf(player, request);
  // For exchanges the log's number is a running count of times done, unlike the fixed 1 that a
  // claimed target leaves.
  const int done = log ? log->number : 0;
  // A Limit below 1 means no limit. This check covers the plain exchange, which is done once;
  // several at a time are checked again below.
  Require(row->Limit < 1 || done < row->Limit, RetCode::FAIL);
  // Without chosen things the exchange is done once and takes the whole cost row.
  int times = 1;
  if (!request.exchangeThings.empty()) {
    const auto cost = PairLists<int>(row->ThingIds, row->Numbers);
    Require(!cost.empty() && cost.front().second > 0, RetCode::FAIL);
    int total = 0;
    for (const auto& thing : request.exchangeThings) {
      Require(thing && thing->number > 0, RetCode::FAIL);
      total += thing->number;
    }
    Require(total % cost.front().second == 0, RetCode::FAIL);
    times = total / cost.front().second;
    // The earlier check knows only what was done before. With a limit of 10 and 8 done, it lets
    // the request through, but 3 more times make 11 and are refused here, before anything is paid.
    Require(row->Limit < 1 || done + times <= row->Limit, RetCode::FAIL);
    for (const auto& thing : request.exchangeThings) player.Pay(thing->tid, thing->number);
  } else {
    for (const auto& [id, number] : PairLists<int>(row->ThingIds, row->Numbers)) {
      if (!id.empty()) player.Pay(id, number);
    }
  }
  // A row may name no gain by a TargetNumber of 0; its cost is still taken and the exchange still
  // counted.
  if (row->TargetNumber > 0) player.Give(row->TargetThingId, int64_t{row->TargetNumber} * times);
  if (!log) {
    log = player.Add(proto::EventAwardLog{
        .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId});
  }
  // Set from done, read before the payment, so a fresh log and an old one are handled alike.
  log->number = done + times;
}

// The moon festival's stages open one after another; the first exchange of a stage also pays the
// stage's bonus, which its first row names.
void MoonExchange(Player& player, const proto::GetEventAwardReq& request) {
  const auto rows = player.Table<config::EventExchange>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  // Exchange reads a Limit below 1 as unlimited; here such a row cannot be exchanged at all.
  Require(row->Limit > 0, RetCode::FAIL);
  // The highest stage with a logged exchange in this instance, 0 when there is none. Stages are
  // not saved anywhere; they are worked out from the logs through the rows they point to.
  int level = 0;
  bool stageDone = false;
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    if (log->eid != request.eid || log->eventId != request.eventId || log->number < 1) continue;
    const auto index = ParseInt(log->awardId);
    if (!index || *index < 0 || *index >= rows.size()) continue;
    level = std::max(level, rows[*index]->Stage);
    stageDone = stageDone || rows[*index]->Stage == row->Stage;
  }
  // With stage 2 the highest logged, a row of stage 3 is open and one of stage 4 is not. With no
  // logs, stage 1 is the furthest in reach.
  Require(row->Stage <= level + 1, RetCode::FAIL);
  // The logs had to be read before this call: Exchange adds this row's own log, and stageDone
  // would then be true even for the first exchange of the stage.
  Exchange(player, request);
  if (stageDone) return;
  // The bonus is read from the stage's first row in the table, whichever of its rows was
  // exchanged. The loop stops there even if that row names no bonus.
  for (const auto& first : rows) {
    if (first->Stage != row->Stage) continue;
    if (!first->BonusThingId.empty())
      player.Give(first->BonusThingId, first->BonusNumber.value_or(0));
    break;
  }
}

// The castle fund pays each of its castle levels once, to a lord who bought the fund and whose
// castle has reached that level.
void ClaimCastleFund(Player& player, const proto::GetEventAwardReq& request) {
  Require(player.One<proto::UserFirstLog>()->purchaseCastleFund, RetCode::FAIL);
  const auto& table = player.Table<config::CastleFundEventAward>();
  Require(table.Contains(request.awardId), RetCode::FAIL);
  const auto level = ParseInt(request.awardId);
  // The award id is both the table's key and the castle level. It is compared as a number, since
  // as text "9" would come after "10".
  Require(level && player.CastleLevel() >= *level, RetCode::FAIL);
  // Once a level, whichever instance of the fund it was claimed in.
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    Require(log->eid != request.eid || log->awardId != request.awardId, RetCode::FAIL);
  }
  // A level may have several rows, and each one that names a thing is paid.
  for (const auto& row : table[request.awardId]) {
    if (!row->ThingId.empty()) player.Give(row->ThingId, row->Number);
  }
  player.Add(proto::EventAwardLog{
      .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId, .number = 1});
}

// The nobility event pays each rank once, to a lord who has reached it; ranks of one width
// compare as text in their order.
void ClaimNobility(Player& player, const proto::GetEventAwardReq& request) {
  const auto& table = player.Table<config::NobilityEventAward>();
  Require(table.Contains(request.awardId), RetCode::FAIL);
  // This is a comparison of text: "09" comes before "10" as it should, but "9" would come after
  // it. New ranks must keep the width of the old ones.
  Require(player.One<proto::User>()->nobility >= request.awardId, RetCode::FAIL);
  // LogOf would not do here, because it also matches the instance; a rank claimed in an earlier
  // instance has to block this one too.
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    Require(log->eid != request.eid || log->awardId != request.awardId, RetCode::FAIL);
  }
  for (const auto& row : table[request.awardId]) {
    if (!row->ThingId.empty()) player.Give(row->ThingId, row->Number);
  }
  player.Add(proto::EventAwardLog{
      .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId, .number = 1});
}

void GetEventAward(Player& player, const proto::GetEventAwardReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  // The tables below are looked up by the request's eid, while state and times come from the
  // event, so the two must be the same event before either is used.
  Require(event->eid == request.eid, RetCode::FAIL);
  // A seven-day event's targets stay open to claim once it is over, beside its great chest; the
  // page keeps showing them claimable then.
  const bool sevenDay = !player.Table<config::EventTargetGroup>()[request.eid].empty();
  Require(event->state == State::STATE_START || (sevenDay && event->state == State::STATE_END),
          RetCode::FAIL);
  const auto& ids = player.Table<config::EventIds>();
  // The events with rules of their own are picked out by id before the type is looked at, so they
  // do not fall into the general handling whatever type their row has.
  if (request.eid == ids.YutuMoonId) return MoonExchange(player, request);
  if (request.eid == ids.CastleFundEventId) return ClaimCastleFund(player, request);
  if (request.eid == ids.NobilityEventId) return ClaimNobility(player, request);
  const auto& type = player.Table<config::Event>()[request.eid]->Type;
  if (type == "exchange" || type == "timeLimitExchange") return Exchange(player, request);
  if (type == "puzzle") return ClaimPuzzle(player, request);
  // What no branch above has taken is a target claim, so a new type of event ends up here unless
  // it gets a branch of its own.
  ClaimTarget(player, request);
}

proto::ThingsResp GetTargetChestAward(Player& player,
                                      const proto::GetTargetChestAwardReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->eid == request.eid, RetCode::FAIL);
  const auto rows = player.Table<config::EventTargetChestAward>()[request.eid];
  // The index comes from the request and is used on rows without another check, so it has to be in
  // range from here on.
  Require(request.awardIndex >= 0 && request.awardIndex < static_cast<int>(rows.size()),
          RetCode::FAIL);
  const auto chest = player.Get(&proto::UserTargetChest::eventId, request.eventId);
  // A daily chest record from yesterday keeps its points until PayTarget next writes to it; this
  // keeps those points from opening a chest today.
  const bool current = Current(chest->recordDay, player);
  if (!player.Table<config::EventTargetGroup>()[request.eid].empty()) {
    // The great chest of a seven-day event opens once the event is over, for any target taken.
    Require(event->state == State::STATE_END && chest->finishNumber > 0, RetCode::FAIL);
  } else {
    Require(current && chest->finishNumber >= rows[request.awardIndex]->FinishNumber,
            RetCode::FAIL);
  }
  // The list belongs to the record, and for the daily quests PayTarget empties it with the points,
  // so the same chest can be opened again on another day.
  Require(!Listed(chest->awards, request.awardIndex), RetCode::FAIL);
  chest->awards = Appended(chest->awards, request.awardIndex);
  for (const auto& thing :
       player.Table<config::TreasurePack>()[rows[request.awardIndex]->AwardPack]) {
    if (!thing->ThingId.empty()) player.Give(thing->ThingId, thing->Number);
  }
  return player.Things();
}

// The sign-in: one a server day; a finished round leads to its next one on the following day.

std::string RoundOf(Player& player) {
  const auto log = player.One<proto::UserPersonalData>();
  // A saved round is kept only while the table still has it. A new lord, or one whose round was
  // taken out of the table, gets the initial round.
  if (!log->signRound.empty() && player.Table<config::SignRound>().Contains(log->signRound)) {
    return log->signRound;
  }
  return player.Table<config::Constants>().SignInitialRound;
}

void ReceiveSignAward(Player& player) {
  const auto log = player.One<proto::UserPersonalData>();
  Require(log->signDay != player.Today(), RetCode::FAIL);
  std::string round = RoundOf(player);
  auto days = player.Table<config::SignRoundAward>()[round];
  // A finished round is left only at the next sign-in, not when its last day is signed. Until then
  // RoundOf still names it and its cumulative chests can be taken.
  if (log->signDays >= static_cast<int>(days.size())) {
    const auto next = player.Table<config::SignRound>()[round]->NextRound;
    // A round without a known next one starts over as itself.
    if (!next.empty() && player.Table<config::SignRound>().Contains(next)) round = next;
    days = player.Table<config::SignRoundAward>()[round];
    log->signDays = 0;
    // The list holds chest positions within one round; kept across the change, it would block the
    // same positions in the next round.
    log->signCumulativeAwards = "";
  }
  Require(!days.empty(), RetCode::FAIL);
  // signDays counts the days already signed, so it is also the index of the day to pay: after 4
  // days, row 4 holds the fifth award.
  const auto& day = days[log->signDays];
  player.Give(day->ThingId, day->Number);
  log->signRound = round;
  log->signDays += 1;
  log->signDay = player.Today();
}

// Chests are judged by the days signed in the current round, and taking one does not use those
// days up. One index can be taken once until the round changes.
void ReceiveSignCumulativeAward(Player& player,
                                const proto::ReceiveSignCumulativeAwardReq& request) {
  const auto log = player.One<proto::UserPersonalData>();
  const auto chests = player.Table<config::SignRoundCumulativeAward>()[RoundOf(player)];
  Require(request.index >= 0 && request.index < static_cast<int>(chests.size()), RetCode::FAIL);
  const auto& chest = chests[request.index];
  Require(log->signDays >= chest->SignNumber, RetCode::FAIL);
  Require(!Listed(log->signCumulativeAwards, request.index), RetCode::FAIL);
  log->signCumulativeAwards = Appended(log->signCumulativeAwards, request.index);
  GiveRow(player, chest->ThingIds, chest->Numbers, 1);
}

// The battle pass: a season whose period holds now, its level counted from its points.

std::string SeasonOf(Player& player) {
  // Both ends of the period belong to the season. Should two periods overlap, the one that comes
  // first in the table is taken.
  for (const auto& season : player.Table<config::BattlePass>()) {
    if (season->StartTime <= player.Now() && player.Now() <= season->EndTime) return season->Id;
  }
  return "";
}

// Outside a season this refuses, and with it collecting points, buying points and taking awards: a
// pass left from an ended season can no longer be drawn on through these handlers.
Ptr<proto::BattlePass> PassOf(Player& player) {
  const std::string season = SeasonOf(player);
  Require(!season.empty(), RetCode::FAIL);
  auto pass = player.Ensure(&proto::BattlePass::passId, season);
  return pass;
}

// Several awards may share one Point, and they make a single level: rows at 100, 100 and 200 give
// the thresholds 100 and 200. Sorting lets BuyBattlePassPoint use the level as an index.
std::vector<int> Thresholds(Player& player, const std::string& season) {
  std::vector<int> points;
  for (const auto& award : player.Table<config::BattlePassAward>()[season]) {
    if (std::ranges::count(points, award->Point) == 0) points.push_back(award->Point);
  }
  std::ranges::sort(points);
  return points;
}

// The level is counted afresh from the points, so one gain can cross several levels: with
// thresholds 100, 200 and 300, going from 80 to 210 gives level 2. Points added without this
// function would leave the level behind.
void AddPassPoints(Player& player, proto::BattlePass& pass, int points) {
  pass.point += points;
  const auto thresholds = Thresholds(player, pass.passId);
  pass.level = static_cast<int32_t>(std::ranges::count_if(
      thresholds, [&pass](int threshold) { return threshold <= pass.point; }));
}

void CollectBattlePassPoint(Player& player, const proto::CollectBattlePassPointReq& request) {
  const auto statistic = player.Get<proto::BattlePassStatistic>(request.statisticId);
  const auto pass = PassOf(player);
  Require(statistic->passId == pass->passId && !statistic->award, RetCode::FAIL);
  const auto quests = player.Table<config::BattlePassQuest>()[pass->passId];
  // The statistic holds only the rule's text; what it needs and what it pays come from the current
  // season's quest row with the same rule.
  const auto quest =
      std::ranges::find(quests, statistic->ruleId, &config::BattlePassQuest::QuestRule);
  Require(quest != quests.end(), RetCode::FAIL);
  const auto& season = *player.Table<config::BattlePass>()[pass->passId];
  // UnlockTime is counted in seconds from the season's start, not as a time of its own.
  Require(player.Now() >= season.StartTime + (*quest)->UnlockTime, RetCode::FAIL);
  const bool daily = (*quest)->IsDailyReset == 1;
  // The daily reset runs at login, so a lord who stays on past the change of day still holds
  // yesterday's numbers. Those cannot be collected.
  Require(!daily || statistic->recordDay == player.Today(), RetCode::FAIL);
  Require(statistic->number >= (*quest)->Number, RetCode::FAIL);
  statistic->award = true;
  AddPassPoints(player, *pass, (*quest)->Point);
}

// Exactly the points that the next level needs, for diamonds.
void BuyBattlePassPoint(Player& player) {
  const auto pass = PassOf(player);
  const auto thresholds = Thresholds(player, pass->passId);
  // The level equals the number of thresholds once the last one is reached. There is nothing left
  // to buy then, and the index below would be past the end.
  Require(pass->level < static_cast<int>(thresholds.size()), RetCode::FAIL);
  // As the level counts the thresholds reached, thresholds[level] is the first one still ahead. At
  // 80 points with 100 next, 20 points are bought. This depends on the level being in step with
  // the points.
  const int points = thresholds[pass->level] - pass->point;
  player.PayDiamonds(int64_t{points} *
                     player.Table<config::Constants>().BattlePassPointDiamondRate);
  AddPassPoints(player, *pass, points);
}

void CollectBattlePassAward(Player& player, const proto::CollectBattlePassAwardReq& request) {
  const auto pass = PassOf(player);
  const auto awards = player.Table<config::BattlePassAward>()[pass->passId];
  Require(request.awardIndex >= 0 && request.awardIndex < static_cast<int>(awards.size()),
          RetCode::FAIL);
  const auto& award = *awards[request.awardIndex];
  Require(award.Point <= pass->point, RetCode::FAIL);
  Require(award.IsNeedPurchase != 1 || pass->purchaseBadge, RetCode::FAIL);
  Require(!Listed(pass->awards, request.awardIndex), RetCode::FAIL);
  // What is saved is the row's position among the season's awards. Reordering those rows during a
  // season would change which awards count as taken.
  pass->awards = Appended(pass->awards, request.awardIndex);
  // An award with a return ratio of at least 1 hands over no thing, even if it names one. It sets
  // the pass's rate, and its limit can raise the diamond store but not lower it.
  if (award.DiamondReturnRatio.value_or(0) >= 1) {
    pass->diamondRate = *award.DiamondReturnRatio;
    pass->diamondStore = std::max(pass->diamondStore, award.DiamondStoreLimit.value_or(0));
  } else if (!award.ThingId.empty()) {
    player.Give(award.ThingId, award.ThingNumber.value_or(0));
  }
}

// A new server day starts the daily quests afresh.
void RefreshDailyQuests(Player& player) {
  const std::string season = SeasonOf(player);
  if (season.empty()) return;
  for (const auto& quest : player.Table<config::BattlePassQuest>()[season]) {
    auto statistic = player.Ensure(&proto::BattlePassStatistic::ruleId, quest->QuestRule);
    statistic->passId = season;
    // Only daily quests are reset, and only when their record is of another day, so a second login
    // on the same day leaves progress and collected points alone.
    if (quest->IsDailyReset != 1 || statistic->recordDay == player.Today()) continue;
    statistic->recordDay = player.Today();
    statistic->number = 0;
    statistic->award = false;
  }
}

// The online pack: one every quarter of an hour; each so many-th is critical, and the count
// starts again after it.
constexpr int32_t kOnlinePackInterval = 15 * 60;
// Each entry is a thing and how many of it a pack holds before any critical rate. NextOnlinePack
// draws one of them by its index.
constexpr std::pair<const char*, int> kOnlinePacks[] = {
    {"30010002", 1}, {"30020002", 2}, {"30010005", 1}, {"30020003", 1}, {"30010008", 1}};

// Draws the pack and saves it before its wait begins, so what will be given is settled when the
// last one is taken. The quarter of an hour runs from now, so packs do not pile up while one lies
// unclaimed.
void NextOnlinePack(Player& player) {
  auto log = player.One<proto::UserPersonalData>();
  const auto& [thing, number] =
      kOnlinePacks[player.Dice().Range(0, static_cast<int>(std::size(kOnlinePacks)))];
  log->onlineThingId = thing;
  log->onlineThingNumber = number;
  log->onlineReceiveTime = player.Now() + kOnlinePackInterval;
}

void ReceiveOnlinePack(Player& player) {
  auto log = player.One<proto::UserPersonalData>();
  // An empty thing id means that no pack has been drawn yet; without this check the first
  // condition to hold would be the time alone.
  Require(!log->onlineThingId.empty() && log->onlineReceiveTime <= player.Now(), RetCode::FAIL);
  const auto& constants = player.Table<config::Constants>();
  // The count holds the packs since the last critical one, without this one. With a frequency of
  // 5, four ordinary packs bring it to 4, and the next one makes 5 and is critical.
  const bool critical = log->onlineReceiveNumber + 1 >= constants.OnlinePackCritFrequency;
  player.Give(log->onlineThingId,
              int64_t{log->onlineThingNumber} * (critical ? constants.OnlinePackCritRate : 1));
  log->onlineReceiveNumber = critical ? 0 : log->onlineReceiveNumber + 1;
  // This has to come last, because it overwrites the thing, number and time that were just used.
  NextOnlinePack(player);
}

// The advance calendar: one award for each day begun since it was bought; the record goes once
// every award is taken.
void ReceiveAdvanceCalendarAward(Player& player,
                                 const proto::ReceiveAdvanceCalendarAwardReq& request) {
  const auto calendar = player.Get<proto::AdvanceCalendar>(request.calendarId);
  const auto awards = player.Table<config::AdvanceCalendarAward>()[calendar->eid];
  Require(request.index >= 0 && request.index < static_cast<int>(awards.size()), RetCode::FAIL);
  Require(!Listed(calendar->awards, request.index), RetCode::FAIL);
  // The length of the list is the number of awards taken. Empty text is counted as none here,
  // without leaving it to CommaList.
  const int claimed =
      calendar->awards.empty() ? 0 : static_cast<int>(CommaList(calendar->awards).size());
  // Adding 86399 rounds up, so a day counts from its first second: after two and a half days,
  // 216000 seconds, the sum is 302399 and gives 3. At the moment of purchase it is still 0.
  const int days = (player.Now() - calendar->startTime + 86399) / 86400;
  // The days limit how many awards may be taken, not which. Missed days can be made up, and a
  // later award can be picked before an earlier one.
  Require(claimed < days, RetCode::FAIL);
  calendar->awards = Appended(calendar->awards, request.index);
  player.Give(awards[request.index]->ThingId, awards[request.index]->Number);
  // claimed was read before this award was added, hence the 1. Once the record is gone,
  // DeliverEventPack finds no calendar of this event and can start a new one.
  if (claimed + 1 >= static_cast<int>(awards.size())) player.Remove(calendar);
}

// The trial of kingdoms pays its final pack once, after the end, to a lord who filled its chest.
void GetTrailOfKingdomsSpecialAward(Player& player,
                                    const proto::GetTrailOfKingdomsSpecialAwardReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->eid == request.eid &&
              request.eid == player.Table<config::EventIds>().TrialOfKingdomsId &&
              player.Now() >= event->endTime,
          RetCode::FAIL);
  const auto chests = player.Table<config::EventTargetChestAward>()[request.eid];
  const auto chest = player.Get(&proto::UserTargetChest::eventId, request.eventId);
  // Only the first chest row is measured; the existence check must come first, since an event
  // without rows has no chests[0].
  Require(!chests.empty() && chest->finishNumber >= chests[0]->FinishNumber, RetCode::FAIL);
  auto first = player.One<proto::UserFirstLog>();
  // The flag stands on the lord's own log and not on the event's instance, so a later running of
  // the trial does not pay again.
  Require(!first->trailOfKingdoms, RetCode::FAIL);
  first->trailOfKingdoms = true;
  for (const auto& thing :
       player.Table<config::TreasurePack>()[player.Table<config::Constants>()
                                                .TrialOfKingdoms100PercentPack]) {
    if (!thing->ThingId.empty()) player.Give(thing->ThingId, thing->Number);
  }
}

// The running do-it-yourself event, or null.
Ptr<proto::CommonEvent> DiyEvent(Player& player) {
  const std::string& eid = player.Table<config::EventIds>().DiyPurchaseId;
  for (const auto& event : player.All<proto::CommonEvent>()) {
    if (event->eid == eid && event->state == State::STATE_START) return event;
  }
  return nullptr;
}

// Looks the record up by instance and pack and adds it if there is none. A new running of the
// event therefore begins with its own purchase count and cart.
Ptr<proto::DiyPurchase> DiyRecord(Player& player, int64_t eventId, const std::string& key) {
  for (const auto& record : player.All<proto::DiyPurchase>()) {
    if (record->eventId == eventId && record->purchaseKey == key) return record;
  }
  return player.Add(proto::DiyPurchase{.purchaseKey = key, .eventId = eventId});
}

// Keeps the goods picked for a pack: only its own groups, known goods, each once, within each
// group's limit, and only while the pack can still be bought.
void SaveDiyPurchaseThing(Player& player, const proto::SaveDiyPurchaseThingReq& request) {
  const auto event = DiyEvent(player);
  Require(event != nullptr, RetCode::FAIL);
  Ptr<const config::Purchase> pack;
  for (const auto& row :
       player.Table<config::Purchase>()[player.Table<config::PurchaseGroupIds>().DiyPurchaseId]) {
    if (row->PurchaseKey == request.purchaseKey) pack = row;
  }
  Require(pack != nullptr, RetCode::FAIL);
  // Asked for only after the pack was found in the table, because DiyRecord would add a record for
  // any key it is given.
  const auto record = DiyRecord(player, event->id, pack->PurchaseKey);
  // A pack without a PurchaseLimit reads as 0 and cannot be filled.
  Require(record->shoppingTimes < pack->PurchaseLimit.value_or(0), RetCode::FAIL);
  const auto groups = CommaList(pack->DiyPurchaseGroupIds);
  std::vector<std::string> cart;
  for (const auto& group : request.diyPurchaseGroups) {
    Require(group && std::ranges::count(groups, group->groupId) > 0, RetCode::FAIL);
    const auto limit = player.Table<config::DiyPurchaseGroup>()[group->groupId]->Limit;
    const auto things = player.Table<config::DiyPurchaseThing>()[group->groupId];
    Require(static_cast<int>(group->indexes.size()) <= limit, RetCode::FAIL);
    // An entry is the group's id followed by its indexes, and entries are joined with semicolons:
    // "g1,0,2;g2,1" picks goods 0 and 2 of g1 and good 1 of g2. DeliverEventPack takes the text
    // apart in the same way, so the two must change together.
    std::string entry = group->groupId;
    for (size_t i = 0; i < group->indexes.size(); ++i) {
      const int index = group->indexes[i];
      Require(index >= 0 && index < static_cast<int>(things.size()), RetCode::FAIL);
      // Looks only at the indexes before this one in the group's list: with 2, 5, 2 the third is
      // refused.
      Require(std::count(group->indexes.begin(), group->indexes.begin() + i, index) == 0,
              RetCode::FAIL);
      entry += "," + std::to_string(index);
    }
    cart.push_back(entry);
  }
  // The whole cart is replaced, not added to, so a request without groups empties it.
  record->shoppingCart = Join(cart, ";");
}

void SeedRewards(Player& player) {
  // The seven-day event's first day is partly done, its second begun.
  constexpr int64_t kSevenDay = 1019;
  constexpr std::pair<const char*, int> kSevenDayProgress[] = {
      {"sd1build", 3}, {"sd1fight", 25}, {"sd1gather", 150000}, {"sd2build", 4}, {"sd2fight", 10}};
  for (const auto& [rule, number] : kSevenDayProgress) {
    player.Add(proto::UserTargetEvent{
        .eid = "80000030", .eventId = kSevenDay, .ruleId = rule, .number = number});
  }
  player.Add(proto::UserTargetChest{.eid = "80000030", .eventId = kSevenDay, .finishNumber = 4});
  // Today's daily quests: two tasks done, the target of the day under way, 30 points.
  constexpr int64_t kDaily = 1020;
  constexpr std::pair<const char*, int> kDailyProgress[] = {{"dqHelp", 10},  {"dqTrain", 120},
                                                            {"dqGather", 3}, {"dqShop", 1},
                                                            {"dqPower", 80}, {"dqMonster", 2}};
  for (const auto& [rule, number] : kDailyProgress) {
    player.Add(proto::UserTargetEvent{.eid = "80000025",
                                      .eventId = kDaily,
                                      .ruleId = rule,
                                      .number = number,
                                      .recordDay = player.Today()});
  }
  // The day must be set along with the points: PayTarget empties a daily record whose day is not
  // today, and the 30 points would be gone at the first claim.
  player.Add(proto::UserTargetChest{
      .eid = "80000025", .eventId = kDaily, .finishNumber = 30, .recordDay = player.Today()});
  // Two levels of the trial are cleared; its coins wait in the bag.
  auto trial = player.One<proto::UserTrial>();
  trial->eventId = 1021;
  trial->level = 2;
  player.Give("30100091", 130);
  // One hero of three stars; the summons are still to come.
  player.Add(proto::UserTargetEvent{
      .eid = kTargetEvent, .eventId = kTargetInstance, .ruleId = "heroStar3", .number = 1});
  player.Add(proto::UserTargetChest{.eid = kTargetEvent, .eventId = kTargetInstance});
  player.Give(kMoonCake, 120);
  // Four days of the first round are signed.
  auto log = player.One<proto::UserPersonalData>();
  log->signRound = player.Table<config::Constants>().SignInitialRound;
  log->signDays = 4;
  log->signCumulativeAwards = "0";
  // Diamonds bought in the top-up period, which has a week left.
  log->cumulativeCharge = "88000001";
  log->cumulativeChargeDiamond = 650;
  log->cumulativeChargeEndTime = player.Now() + 7 * 86400;
  // The Christmas calendar was bought two and a half days ago; its first award is taken.
  player.Add(proto::AdvanceCalendar{
      .eid = "80000029", .startTime = player.Now() - 5 * 43200, .awards = "0"});
  // The first pack is ready; three more before the critical one.
  NextOnlinePack(player);
  // Has to follow NextOnlinePack, which sets the time a quarter of an hour ahead.
  log->onlineReceiveTime = player.Now() - 1;
  log->onlineReceiveNumber = 1;
  // Eighty points of the season; today's monsters are hunted, the speed-ups half used.
  if (const std::string season = SeasonOf(player); !season.empty()) {
    player.Add(proto::BattlePass{.passId = season, .point = 80});
    // Must come before the numbers below: it asks for the season's quest records and sets the
    // daily ones that are not of today back to 0.
    RefreshDailyQuests(player);
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("hitMonster"))->number = 5;
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("useSpeedUp"))->number = 1800;
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("collectFoodAndWood"))->number =
        42000;
  }
}

}  // namespace

// The handlers above have no name outside this source file and are reached through these bindings,
// so a new one does nothing until it is bound here. The daily quests are refreshed at login and
// once more while seeding.
void RegisterRewards(Feature& feature) {
  feature.SeedLord(SeedRewards);
  feature.On(MsgId::ID_GET_EVENT_AWARD, GetEventAward);
  feature.On(MsgId::ID_GET_TARGET_CHEST_AWARD, GetTargetChestAward);
  feature.On(MsgId::ID_RECEIVE_SIGN_AWARD, ReceiveSignAward);
  feature.On(MsgId::ID_RECEIVE_SIGN_CUMULATIVE_AWARD, ReceiveSignCumulativeAward);
  feature.OnLogin(RefreshDailyQuests);
  feature.On(MsgId::ID_RECEIVE_ONLINE_PACK, ReceiveOnlinePack);
  feature.On(MsgId::ID_RECEIVE_ADVANCE_CALENDAR_AWARD, ReceiveAdvanceCalendarAward);
  feature.On(MsgId::ID_COLLECT_BATTLE_PASS_POINT, CollectBattlePassPoint);
  feature.On(MsgId::ID_BUY_BATTLE_PASS_POINT, BuyBattlePassPoint);
  feature.On(MsgId::ID_COLLECT_BATTLE_PASS_AWARD, CollectBattlePassAward);
  feature.On(MsgId::ID_GET_TRAIL_OF_KINGDOMS_SEPECIAL_AWARD, GetTrailOfKingdomsSpecialAward);
  feature.On(MsgId::ID_SAVE_DIY_PURCHASE_THING, SaveDiyPurchaseThing);
}

void DeliverEventPack(Player& player, const config::Purchase& pack, const std::string& group) {
  // A calendar's pack starts its days now.
  for (const auto& event : player.Table<config::Event>()) {
    if (event->Type != "advanceCalendar" || event->MaterialMoneyShopIds != group) continue;
    const auto& eid = event->Id;
    // A calendar still held keeps its start and its taken awards; a second purchase neither
    // restarts it nor adds another.
    const auto owned =
        std::ranges::any_of(player.All<proto::AdvanceCalendar>(),
                            [&](const auto& calendar) { return calendar->eid == eid; });
    if (!owned) player.Add(proto::AdvanceCalendar{.eid = eid, .startTime = player.Now()});
  }
  // A do-it-yourself pack brings the goods picked for it.
  if (group != player.Table<config::PurchaseGroupIds>().DiyPurchaseId) return;
  const auto event = DiyEvent(player);
  if (!event) return;
  const auto record = DiyRecord(player, event->id, pack.PurchaseKey);
  // SaveDiyPurchaseThing holds this count against the pack's limit, so after the last permitted
  // purchase the picks can no longer be changed.
  record->shoppingTimes += 1;
  {
    // The cart is read but not emptied, so buying the pack again brings the same goods unless
    // others were saved in between.
    for (const auto& entry : CommaList(record->shoppingCart, ';')) {
      const auto parts = CommaList(entry);
      if (parts.empty()) continue;
      const auto things = player.Table<config::DiyPurchaseThing>()[parts[0]];
      // Starts at 1, since the first part is the group's id.
      for (size_t i = 1; i < parts.size(); ++i) {
        const auto index = ParseInt(parts[i]);
        // The picks were checked when saved, but the table may have changed since. Here an index
        // that does not fit is passed over instead of refused, so the rest of the pack still
        // arrives.
        if (!index || *index < 0 || *index >= static_cast<int>(things.size())) continue;
        if (!things[*index]->ThingId.empty()) {
          player.Give(things[*index]->ThingId, things[*index]->Number);
        }
      }
    }
  }
}

}  // namespace torvane::sandbox
