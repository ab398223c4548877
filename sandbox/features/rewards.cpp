// The reward events: the claims of targets, chests and exchanges, the daily sign-in with its
// rounds and cumulative chests, and the battle pass.
#include <algorithm>

#include "base/text.h"
#include "config/tables/battle_pass.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/event_games.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "proto/city_records.h"
#include "proto/common.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/board.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;

constexpr const char* kTargetEvent = "80000008";
constexpr int64_t kTargetInstance = 1014;
constexpr const char* kMoonCake = "30100090";

bool Current(const std::string& recordDay, const Player& player) {
  return recordDay.empty() || recordDay == player.Today();
}

bool Listed(std::string_view list, int index) {
  return std::ranges::count(CommaList(list), std::to_string(index)) > 0;
}

std::string Appended(const std::string& list, int index) {
  return list.empty() ? std::to_string(index) : list + "," + std::to_string(index);
}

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
  Require(!awardId.empty() && awardId.size() < 6 &&
              std::ranges::all_of(awardId, [](char c) { return c >= '0' && c <= '9'; }),
          RetCode::FAIL);
  const size_t index = std::stoul(awardId);
  Require(index < rows, RetCode::FAIL);
  return index;
}

void GiveRow(Player& player, std::string_view thingIds, std::string_view numbers, int times) {
  for (const auto& [id, number] : PairLists<int>(thingIds, numbers)) {
    if (!id.empty()) player.Give(id, int64_t{number} * times);
  }
}

void ClaimTarget(Player& player, const proto::GetEventAwardReq& request) {
  const auto rows = player.Table<config::EventTargetAward>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  const auto log = LogOf(player, request);
  Require(!log || !Current(log->recordDay, player), RetCode::FAIL);
  int done = 0;
  for (const auto& target : player.All<proto::UserTargetEvent>()) {
    if (target->eventId == request.eventId && target->eid == request.eid &&
        target->ruleId == row->RuleId && Current(target->recordDay, player)) {
      done = target->number;
      break;
    }
  }
  Require(done >= row->Number, RetCode::FAIL);
  GiveRow(player, row->ThingIds, row->Numbers, 1);
  if (log) {
    log->number = 1;
    log->recordDay = "";
  } else {
    player.Add(proto::EventAwardLog{
        .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId, .number = 1});
  }
  // Every target taken brings the chests nearer.
  if (!player.Table<config::EventTargetChestAward>()[request.eid].empty()) {
    auto chest = player.Ensure(&proto::UserTargetChest::eventId, request.eventId);
    chest->eid = request.eid;
    chest->finishNumber += 1;
  }
}

// An exchange pays its cost once for each time it gives its thing; the things that a player
// chose to give must be whole multiples of that cost.
void Exchange(Player& player, const proto::GetEventAwardReq& request) {
  const auto rows = player.Table<config::EventExchange>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  auto log = LogOf(player, request);
  const int done = log ? log->number : 0;
  Require(row->Limit < 1 || done < row->Limit, RetCode::FAIL);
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
    Require(row->Limit < 1 || done + times <= row->Limit, RetCode::FAIL);
    for (const auto& thing : request.exchangeThings) player.Pay(thing->tid, thing->number);
  } else {
    for (const auto& [id, number] : PairLists<int>(row->ThingIds, row->Numbers)) {
      if (!id.empty()) player.Pay(id, number);
    }
  }
  if (row->TargetNumber > 0) player.Give(row->TargetThingId, int64_t{row->TargetNumber} * times);
  if (!log) {
    log = player.Add(proto::EventAwardLog{
        .eid = request.eid, .awardId = request.awardId, .eventId = request.eventId});
  }
  log->number = done + times;
}

// The moon festival's stages open one after another; the first exchange of a stage also pays the
// stage's bonus, which its first row names.
void MoonExchange(Player& player, const proto::GetEventAwardReq& request) {
  const auto rows = player.Table<config::EventExchange>()[request.eid];
  const auto& row = rows[RowIndex(request.awardId, rows.size())];
  Require(row->Limit > 0, RetCode::FAIL);
  int level = 0;
  bool stageDone = false;
  for (const auto& log : player.All<proto::EventAwardLog>()) {
    if (log->eid != request.eid || log->eventId != request.eventId || log->number < 1) continue;
    const auto index = ParseInt(log->awardId);
    if (!index || *index < 0 || *index >= rows.size()) continue;
    level = std::max(level, rows[*index]->Stage);
    stageDone = stageDone || rows[*index]->Stage == row->Stage;
  }
  Require(row->Stage <= level + 1, RetCode::FAIL);
  Exchange(player, request);
  if (stageDone) return;
  for (const auto& first : rows) {
    if (first->Stage != row->Stage) continue;
    if (!first->BonusThingId.empty())
      player.Give(first->BonusThingId, first->BonusNumber.value_or(0));
    break;
  }
}

int CastleLevel(Player& player) {
  const auto& castle = player.Table<config::BuildingIds>().CastleId;
  int level = 0;
  for (const auto& building : player.All<proto::Building>()) {
    if (building->bid == castle) level = std::max(level, building->level);
  }
  return level;
}

// The castle fund pays each of its castle levels once, to a lord who bought the fund and whose
// castle has reached that level.
void ClaimCastleFund(Player& player, const proto::GetEventAwardReq& request) {
  Require(player.One<proto::UserFirstLog>()->purchaseCastleFund, RetCode::FAIL);
  const auto& table = player.Table<config::CastleFundEventAward>();
  Require(table.Contains(request.awardId), RetCode::FAIL);
  const auto level = ParseInt(request.awardId);
  Require(level && CastleLevel(player) >= *level, RetCode::FAIL);
  // Once a level, whichever instance of the fund it was claimed in.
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
  Require(event->eid == request.eid && event->state == State::STATE_START, RetCode::FAIL);
  const auto& ids = player.Table<config::EventIds>();
  if (request.eid == ids.YutuMoonId) return MoonExchange(player, request);
  if (request.eid == ids.CastleFundEventId) return ClaimCastleFund(player, request);
  const auto& type = player.Table<config::Event>()[request.eid]->Type;
  if (type == "exchange" || type == "timeLimitExchange") return Exchange(player, request);
  if (type == "puzzle") return ClaimPuzzle(player, request);
  ClaimTarget(player, request);
}

proto::ThingsResp GetTargetChestAward(Player& player,
                                      const proto::GetTargetChestAwardReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->eid == request.eid, RetCode::FAIL);
  const auto rows = player.Table<config::EventTargetChestAward>()[request.eid];
  Require(request.awardIndex >= 0 && request.awardIndex < static_cast<int>(rows.size()),
          RetCode::FAIL);
  const auto chest = player.Get(&proto::UserTargetChest::eventId, request.eventId);
  const bool current = Current(chest->recordDay, player);
  Require(current && chest->finishNumber >= rows[request.awardIndex]->FinishNumber, RetCode::FAIL);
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
  if (log->signDays >= static_cast<int>(days.size())) {
    const auto next = player.Table<config::SignRound>()[round]->NextRound;
    if (!next.empty() && player.Table<config::SignRound>().Contains(next)) round = next;
    days = player.Table<config::SignRoundAward>()[round];
    log->signDays = 0;
    log->signCumulativeAwards = "";
  }
  Require(!days.empty(), RetCode::FAIL);
  const auto& day = days[log->signDays];
  player.Give(day->ThingId, day->Number);
  log->signRound = round;
  log->signDays += 1;
  log->signDay = player.Today();
}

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
  for (const auto& season : player.Table<config::BattlePass>()) {
    if (season->StartTime <= player.Now() && player.Now() <= season->EndTime) return season->Id;
  }
  return "";
}

Ptr<proto::BattlePass> PassOf(Player& player) {
  const std::string season = SeasonOf(player);
  Require(!season.empty(), RetCode::FAIL);
  auto pass = player.Ensure(&proto::BattlePass::passId, season);
  return pass;
}

std::vector<int> Thresholds(Player& player, const std::string& season) {
  std::vector<int> points;
  for (const auto& award : player.Table<config::BattlePassAward>()[season]) {
    if (std::ranges::count(points, award->Point) == 0) points.push_back(award->Point);
  }
  std::ranges::sort(points);
  return points;
}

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
  const auto quest =
      std::ranges::find(quests, statistic->ruleId, &config::BattlePassQuest::QuestRule);
  Require(quest != quests.end(), RetCode::FAIL);
  const auto& season = *player.Table<config::BattlePass>()[pass->passId];
  Require(player.Now() >= season.StartTime + (*quest)->UnlockTime, RetCode::FAIL);
  const bool daily = (*quest)->IsDailyReset == 1;
  Require(!daily || statistic->recordDay == player.Today(), RetCode::FAIL);
  Require(statistic->number >= (*quest)->Number, RetCode::FAIL);
  statistic->award = true;
  AddPassPoints(player, *pass, (*quest)->Point);
}

// Exactly the points that the next level needs, for diamonds.
void BuyBattlePassPoint(Player& player) {
  const auto pass = PassOf(player);
  const auto thresholds = Thresholds(player, pass->passId);
  Require(pass->level < static_cast<int>(thresholds.size()), RetCode::FAIL);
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
  pass->awards = Appended(pass->awards, request.awardIndex);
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
    if (quest->IsDailyReset != 1 || statistic->recordDay == player.Today()) continue;
    statistic->recordDay = player.Today();
    statistic->number = 0;
    statistic->award = false;
  }
}

// The online pack: one every quarter of an hour; each so many-th is critical, and the count
// starts again after it.
constexpr int32_t kOnlinePackInterval = 15 * 60;
constexpr std::pair<const char*, int> kOnlinePacks[] = {
    {"30010002", 1}, {"30020002", 2}, {"30010005", 1}, {"30020003", 1}, {"30010008", 1}};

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
  Require(!log->onlineThingId.empty() && log->onlineReceiveTime <= player.Now(), RetCode::FAIL);
  const auto& constants = player.Table<config::Constants>();
  const bool critical = log->onlineReceiveNumber + 1 >= constants.OnlinePackCritFrequency;
  player.Give(log->onlineThingId,
              int64_t{log->onlineThingNumber} * (critical ? constants.OnlinePackCritRate : 1));
  log->onlineReceiveNumber = critical ? 0 : log->onlineReceiveNumber + 1;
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
  const int claimed =
      calendar->awards.empty() ? 0 : static_cast<int>(CommaList(calendar->awards).size());
  const int days = (player.Now() - calendar->startTime + 86399) / 86400;
  Require(claimed < days, RetCode::FAIL);
  calendar->awards = Appended(calendar->awards, request.index);
  player.Give(awards[request.index]->ThingId, awards[request.index]->Number);
  if (claimed + 1 >= static_cast<int>(awards.size())) player.Remove(calendar);
}

void SeedRewards(Player& player) {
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
  log->onlineReceiveTime = player.Now() - 1;
  log->onlineReceiveNumber = 1;
  // Eighty points of the season; today's monsters are hunted, the speed-ups half used.
  if (const std::string season = SeasonOf(player); !season.empty()) {
    player.Add(proto::BattlePass{.passId = season, .point = 80});
    RefreshDailyQuests(player);
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("hitMonster"))->number = 5;
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("useSpeedUp"))->number = 1800;
    player.Get(&proto::BattlePassStatistic::ruleId, std::string("collectFoodAndWood"))->number =
        42000;
  }
}

}  // namespace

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
}

}  // namespace torvane::sandbox
