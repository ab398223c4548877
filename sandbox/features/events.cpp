// The events hub: running, coming and ended events, their points, the rankings of lords, alliances
// and kingdoms among the kingdom's residents, the kingdom duel, the emperor of the world and its
// exploit shop, the crazy training camp's draws and the like-us reward.
#include <algorithm>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"

#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/kingdom.h"
#include "config/tables/mail.h"
#include "proto/account.h"
#include "proto/city_records.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/kingdom.h"
#include "proto/login.h"
#include "proto/rank.h"
#include "proto/union_records.h"
#include "proto/user_records.h"
#include "sandbox/feature.h"
#include "sandbox/features/events.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using State = proto::CommonEvent::EventState;
using ListType = proto::GetEventRankInfoReq::RankListType;

constexpr int32_t kDay = 86400;
constexpr int kRankLength = 100;

// The instances, with ids of one width so that their text and their number sort alike.
struct Instance {
  int64_t id;
  const char* eid;
  State state;
  int32_t startsIn;  // from the login, in seconds
  int32_t lasts;
  const char* ruleCategories = "";
  const char* pointAward = "";
  const char* rankAward = "";
};

constexpr Instance kInstances[] = {
    {1001, "80000001", State::STATE_START, -kDay, 5 * kDay, "80100001,80100002,80100003", "solo",
     "soloRank"},
    {1002, "80000026", State::STATE_END, -4 * kDay, 3 * kDay, "", "lord", "lordRank"},
    {1003, "80000032", State::STATE_START, -2 * kDay, 6 * kDay, "", "topup"},
    {1004, "80000031", State::STATE_UPCOMING, 2 * kDay, 2 * kDay},
    {1005, "80000023", State::STATE_START, -kDay, 20 * kDay},
    {1006, "80000009", State::STATE_END, -5 * kDay, 4 * kDay, "80100001,80100002,80100004", "",
     "soloRank"},
    {1007, "80000020", State::STATE_START, -kDay, 3 * kDay},
    {1008, "80000027", State::STATE_START, -kDay, 2 * kDay, "", "training"},
    {1009, "80000033", State::STATE_START, -3600, 3 * kDay, "80100001,80100004", "gather",
     "soloRank"},
    {1010, "80000002", State::STATE_END, -5 * kDay, 4 * kDay, "80100002", "solo", "soloRank"},
    // Its awards wait for each rank of nobility that the player reaches.
    {1013, "80000004", State::STATE_START, -kDay, 30 * kDay},
    // The reward events' pages: a target event and the moon festival's exchanges.
    {1014, "80000008", State::STATE_START, -kDay, 6 * kDay},
    {1015, "80000019", State::STATE_START, -2 * kDay, 8 * kDay},
    {1016, "80000034", State::STATE_START, -kDay, 5 * kDay},
    {1017, "80000029", State::STATE_START, -3 * kDay, 14 * kDay},
    // The castle fund's claims, open for as long as a castle takes to grow.
    {1018, "80000005", State::STATE_START, -kDay, 90 * kDay},
    // The seven-day event in its second day, this week's daily quests, the endless trial, the
    // do-it-yourself gift box and a time-limited exchange.
    {1019, "80000030", State::STATE_START, -(kDay + kDay / 2), 7 * kDay},
    {1020, "80000025", State::STATE_START, -2 * kDay, 7 * kDay},
    {1021, "80000024", State::STATE_START, -kDay, 6 * kDay},
    {1022, "80000018", State::STATE_START, -kDay, 5 * kDay},
    {1023, "80000035", State::STATE_START, -kDay, 4 * kDay},
    // Neither of these is listed.
    {1011, "80000003", State::STATE_FINISHED, -9 * kDay, kDay},
    {1012, "80000013", State::STATE_WAIT_UPCOMING, 9 * kDay, kDay},
};

// The player's own points; the residents' follow from the seed.
constexpr std::pair<const char*, int32_t> kPoints[] = {
    {"80000001", 250}, {"80000026", 5400}, {"80000032", 1250},
    {"80000033", 180}, {"80000002", 720},  {"80000020", 650},
};

// The duel of the two kingdoms, and its fight.
constexpr int64_t kClashInstance = 1006;
constexpr int32_t kFightBegan = 3600;
constexpr int32_t kFightLasts = 6 * 3600;
constexpr const char* kClashEnds = "clash-ends";
constexpr const char* kInTheDuel = "kingdom/clash";

// The kingdoms' duel. While the home kingdom is in one, it began a day before the login, it is in
// its fight, which began an hour ago and lasts six hours, and its days end three days after the
// login; a lord who plays on past them sees it end, and it is over for good. Otherwise the last
// duel ended a day before the login and its result stands, and the kingdoms outside it may be
// entered: their portals let immigrants through as the kingdoms' list shows them.
void TimeTheClash(Player& player) {
  const auto clash = player.Find<proto::CommonEvent>(kClashInstance);
  if (!clash) return;
  const int32_t now = player.Now();
  const bool fighting = player.Counter(kInTheDuel) != 0;
  clash->state = fighting ? State::STATE_START : State::STATE_END;
  clash->startTime = now - (fighting ? kDay : 5 * kDay);
  clash->endTime = clash->startTime + 4 * kDay;
  const auto city = player.One<proto::City>();
  city->fightStartTime = fighting ? now - kFightBegan : 0;
  city->fightEndTime = fighting ? now - kFightBegan + kFightLasts : 0;
  if (fighting) player.StartTimer(kClashEnds, kClashInstance, clash->endTime);
}

// Sets the instances around the present, so that they run whenever the player logs in.
void TimeInstances(Player& player) {
  const int32_t now = player.Now();
  for (const auto& planned : kInstances) {
    auto event = player.Find<proto::CommonEvent>(planned.id);
    if (!event) {
      event = player.Add(proto::CommonEvent{.id = planned.id, .eid = planned.eid});
    }
    event->state = planned.state;
    TimeInstance(*event, planned.state, now, planned.startsIn, planned.lasts);
    event->ruleCategories = planned.ruleCategories;
    event->pointAward = planned.pointAward;
    event->rankAward = planned.rankAward;
  }
  TimeTheClash(player);
}

void EndTheClash(Player& player, int64_t instance) {
  if (const auto clash = player.Find<proto::CommonEvent>(instance)) clash->state = State::STATE_END;
  player.Counter(kInTheDuel) = 0;
}

// Whether an instance's times still put it where it is planned to stand at this moment: running,
// still to come, or over.
bool StillStands(const proto::CommonEvent& event, State planned, int32_t now) {
  if (event.endTime <= event.startTime) return false;
  switch (planned) {
    case State::STATE_START:
      return event.startTime <= now && now < event.endTime;
    case State::STATE_UPCOMING:
    case State::STATE_WAIT_UPCOMING:
      return now < event.startTime;
    default:
      return event.endTime <= now;
  }
}

void SeedEvents(Player& player) {
  TimeInstances(player);
  // The castle's level when the player joined each event decides its ladders.
  const int castle = player.CastleLevel();
  for (const auto& [eid, point] : kPoints) {
    const auto event = std::ranges::find_if(
        kInstances, [&](const auto& i) { return std::string_view(i.eid) == eid; });
    player.Add(proto::UserPointEvent{
        .eventId = event->id, .point = point, .castleLevel = castle, .eid = eid});
  }
}

Ptr<proto::CommonEvent> InstanceOf(Player& player, std::string_view eid) {
  for (const auto& event : player.All<proto::CommonEvent>()) {
    if (event->eid == eid) return event;
  }
  return nullptr;
}

// A resident's points in an event: the same for the same seed, lord and event.
int64_t PointsOf(const proto::UserInfo& lord, int64_t eventId) {
  const uint64_t mix = static_cast<uint64_t>(lord.uid) * 2654435761u + eventId * 40503u;
  return static_cast<int64_t>(50 + mix % 1000);
}

proto::RankPerson PlayersRow(Player& player, int64_t point) {
  const auto user = player.One<proto::User>();
  Kingdom home(player);
  const auto alliance = home.Union(user->unionId);
  return {.uid = user->uid,
          .kingdom = user->kingdom,
          .tag = alliance ? alliance->tag : "",
          .name = user->name,
          .point = point,
          .time = player.Now()};
}

int64_t OwnPoints(Player& player, int64_t eventId) {
  const auto own = player.Find(&proto::UserPointEvent::eventId, eventId);
  return own ? own->point : 0;
}

// Best first, as the server sends them.
std::vector<Ptr<proto::RankPerson>> PersonRanking(Player& player, int64_t eventId, bool allServer,
                                                  std::optional<int64_t> unionId = {}) {
  std::vector<Ptr<proto::RankPerson>> rows;
  if (!unionId || player.One<proto::User>()->unionId == *unionId) {
    rows.push_back(MakePtr(PlayersRow(player, OwnPoints(player, eventId))));
  }
  std::vector<const char*> kingdoms = {kKingdom};
  if (allServer) kingdoms.assign(kKingdoms.begin(), kKingdoms.end());
  for (const char* id : kingdoms) {
    Kingdom kingdom(player, id);
    for (const auto& lord : kingdom.Lords()) {
      if (unionId && lord->unionId != *unionId) continue;
      rows.push_back(MakePtr(proto::RankPerson{.uid = lord->uid,
                                               .kingdom = lord->kingdom,
                                               .tag = lord->unionTag,
                                               .name = lord->userName,
                                               .point = PointsOf(*lord, eventId),
                                               .leader = lord->leader}));
    }
  }
  std::ranges::stable_sort(rows, std::greater{}, &proto::RankPerson::point);
  if (rows.size() > kRankLength) rows.resize(kRankLength);
  return rows;
}

std::vector<Ptr<proto::RankUnion>> UnionRanking(Player& player, int64_t eventId, bool allServer) {
  std::vector<Ptr<proto::RankUnion>> rows;
  std::vector<const char*> kingdoms = {kKingdom};
  if (allServer) kingdoms.assign(kKingdoms.begin(), kKingdoms.end());
  for (const char* id : kingdoms) {
    Kingdom kingdom(player, id);
    for (const auto& alliance : kingdom.Unions()) {
      int64_t point = 0;
      for (const auto& lord : kingdom.Members(alliance->unionId)) point += PointsOf(*lord, eventId);
      rows.push_back(MakePtr(proto::RankUnion{.unionId = alliance->unionId,
                                              .kingdom = alliance->kingdom,
                                              .tag = alliance->tag,
                                              .name = alliance->name,
                                              .point = point,
                                              .changed = static_cast<int32_t>(point % 5) - 2}));
    }
  }
  std::ranges::stable_sort(rows, std::greater{}, &proto::RankUnion::point);
  return rows;
}

std::vector<Ptr<proto::RankKingdom>> KingdomRanking(Player& player, int64_t eventId) {
  std::vector<Ptr<proto::RankKingdom>> rows;
  for (const char* id : {kKingdom, kNeighbourKingdom}) {
    Kingdom kingdom(player, id);
    int64_t point = 0;
    Ptr<proto::UserInfo> king;
    for (const auto& lord : kingdom.Lords()) {
      point += PointsOf(*lord, eventId);
      if (!king || lord->power > king->power) king = lord;
    }
    auto row = proto::RankKingdom{
        .kingdom = id, .name = std::string(ServedKingdomName(id)), .point = point};
    if (king) {
      row.kingKingdom = king->kingdom;
      row.kingTag = king->unionTag;
      row.kingUid = king->uid;
      row.kingName = king->userName;
    }
    rows.push_back(MakePtr(std::move(row)));
  }
  std::ranges::stable_sort(rows, std::greater{}, &proto::RankKingdom::point);
  return rows;
}

proto::GetEventRankInfoResp GetEventRankInfo(Player& player,
                                             const proto::GetEventRankInfoReq& request) {
  Require(player.Find<proto::CommonEvent>(request.eventId) != nullptr, RetCode::FAIL);
  proto::GetEventRankInfoResp reply;
  switch (request.listType) {
    case ListType::KINGDOM_LIST:
      reply.kingdoms = KingdomRanking(player, request.eventId);
      break;
    case ListType::UNION_LIST:
      reply.unions = UnionRanking(player, request.eventId, request.allServer);
      break;
    case ListType::UNION_PERSON_LIST:
      reply.unionUsers =
          PersonRanking(player, request.eventId, false, player.One<proto::User>()->unionId);
      break;
    default:
      reply.users = PersonRanking(player, request.eventId, request.allServer);
      break;
  }
  reply.myPoint = static_cast<int32_t>(OwnPoints(player, request.eventId));
  return reply;
}

// Three earlier runs of the event, a page at a time.
proto::GetPreviousEventRankInfoResp GetPreviousEventRankInfo(
    Player& player, const proto::GetPreviousEventRankInfoReq& request) {
  constexpr int kPast = 3;
  constexpr int kPage = 2;
  Require(player.Table<config::Event>().Contains(request.eid), RetCode::FAIL);
  proto::GetPreviousEventRankInfoResp reply{.startIndex = request.startIndex, .totalNumber = kPast};
  const auto lords = Kingdom(player).Lords();
  // A start past either end asks for nothing, however the client counts.
  const int first = std::clamp(request.startIndex, 0, kPast);
  for (int index = first; index < std::min(kPast, first + kPage); ++index) {
    proto::PreviousRank past{.time = player.Now() - (index + 1) * 7 * kDay};
    for (size_t rank = 0; rank < 10 && rank < lords.size(); ++rank) {
      const auto& lord = lords[(rank + index * 3) % lords.size()];
      past.users.push_back(Format("[{0}]{1}", lord->unionTag, lord->userName));
    }
    reply.previousRanks.push_back(MakePtr(std::move(past)));
  }
  return reply;
}

// The duel matches the home kingdom with its neighbour; the winner is known once it has ended.
proto::GetKingdomClashInfoResp GetKingdomClashInfo(Player& player) {
  proto::GetKingdomClashInfoResp reply{.matchKingdoms = {kKingdom, kNeighbourKingdom}};
  for (const auto& event : player.All<proto::CommonEvent>()) {
    if (event->eid == player.Table<config::EventIds>().OneOnOneClashId &&
        event->state == State::STATE_END) {
      reply.winnerKingdom = kKingdom;
    }
  }
  return reply;
}

proto::GetKingdomClashRankInfoResp GetKingdomClashRankInfo(
    Player& player, const proto::GetKingdomClashRankInfoReq& request) {
  const auto clash = InstanceOf(player, player.Table<config::EventIds>().OneOnOneClashId);
  const int64_t eventId = clash ? clash->id : 0;
  proto::GetKingdomClashRankInfoResp reply;
  if (const auto kingdoms = KingdomRanking(player, eventId); !kingdoms.empty()) {
    reply.kingdom = kingdoms.front();
  }
  if (const auto unions = UnionRanking(player, eventId, request.allServer); !unions.empty()) {
    reply.union_ = unions.front();
  }
  if (const auto lords = PersonRanking(player, eventId, request.allServer); !lords.empty()) {
    reply.user = lords.front();
  }
  const int64_t unionId = player.One<proto::User>()->unionId;
  if (unionId > 0) {
    if (const auto members = PersonRanking(player, eventId, false, unionId); !members.empty()) {
      reply.unionUser = members.front();
    }
  }
  return reply;
}

// Nobody has held the Hall of the World long enough yet while the event runs.
proto::GetEmperorOfWorldInfoResp GetEmperorOfWorldInfo(Player& player) {
  const auto lords = Kingdom(player).Lords();
  if (lords.empty()) return {};
  const auto& emperor = *std::ranges::max_element(lords, {}, &proto::UserInfo::power);
  return {.uid = emperor->uid,
          .kingdom = emperor->kingdom,
          .tag = emperor->unionTag,
          .name = emperor->userName,
          .leader = emperor->leader};
}

proto::GetTempleOccupyRankInfoResp GetTempleOccupyRankInfo(
    Player& player, const proto::GetTempleOccupyRankInfoReq& request) {
  proto::GetTempleOccupyRankInfoResp reply;
  for (auto& row : PersonRanking(player, request.eventId, true)) {
    // Seconds held.
    row->point = row->point * 7;
    reply.users.push_back(row);
  }
  std::ranges::stable_sort(reply.users, std::greater{}, &proto::RankPerson::point);
  return reply;
}

void BuyTempleEventPointThing(Player& player, const proto::BuyTempleEventPointThingReq& request) {
  const auto event = player.Get<proto::CommonEvent>(request.eventId);
  Require(event->state == State::STATE_END, RetCode::FAIL);
  const auto rows = player.Table<config::TempleEventPointShop>()[event->eid];
  Require(request.index >= 0 && request.index < rows.size() && request.number > 0, RetCode::FAIL);
  const auto& row = rows[request.index];
  auto points = player.Get(&proto::UserPointEvent::eid, event->eid);
  const int64_t price = static_cast<int64_t>(row->Point) * request.number;
  Require(points->point >= price, RetCode::FAIL);
  points->point -= static_cast<int32_t>(price);
  player.Give(row->ThingId, static_cast<int64_t>(row->Number) * request.number);
}

void RefreshCrazyTraining(Player& player) {
  const auto event = InstanceOf(player, player.Table<config::EventIds>().CrazyTrainingCampId);
  Require(event && event->state == State::STATE_START, RetCode::FAIL);
  const auto& constants = player.Table<config::Constants>();
  auto log = player.One<proto::CrazyTrainingLog>();
  if (log->eventId != event->id) *log = proto::CrazyTrainingLog{.eventId = event->id};
  Require(log->refreshTimes < constants.CrazyTrainingRefreshTimes, RetCode::FAIL);
  Require(log->activeEndTime <= player.Now(), RetCode::FAIL);
  // The first draw is free.
  if (log->refreshTimes > 0) player.PayDiamonds(constants.CrazyTrainingRefreshDiamond);
  log->refreshTimes++;
  log->resourceRatio = static_cast<float>(player.Dice().Range(10, 40)) / 10.f;
  log->timeDiscount = player.Dice().Range(10, 40);
}

void ActiveCrazyTraining(Player& player) {
  const auto& constants = player.Table<config::Constants>();
  auto log = player.One<proto::CrazyTrainingLog>();
  Require(log->refreshTimes > 0 && log->activeTimes < constants.CrazyTrainingActiveTimes,
          RetCode::FAIL);
  Require(log->activeEndTime <= player.Now(), RetCode::FAIL);
  log->activeTimes++;
  log->activeEndTime = player.Now() + constants.CrazyTrainingActiveTime;
}

// A lord of a ranking, by the name that the row showed.
proto::LoadUserInfoResp LoadUserInfoWithName(Player& player,
                                             const proto::LoadUserInfoWithNameReq& request) {
  for (const char* id : kKingdoms) {
    if (const auto lord = Kingdom(player, id).Lord(request.searchUid)) {
      return {.userInfo = MakePtr(CardOf(*lord))};
    }
  }
  Refuse(RetCode::USER_NOT_EXIST);
}

void GetFacebookLikeAward(Player& player) {
  auto log = player.One<proto::UserFirstLog>();
  Require(!log->facebookLike, RetCode::FAIL);
  log->facebookLike = true;
  player.Give(player.Table<config::ResourceIds>().DiamondId,
              player.Table<config::Constants>().FacebookLikeDiamond);
}

// Whether one of the categories (ids of EventPointCategory, by commas) counts the rule.
bool CountsRule(Player& player, std::string_view categories, std::string_view rule) {
  const auto& table = player.Table<config::EventPointCategory>();
  return std::ranges::any_of(Split(categories, ','), [&](const std::string& id) {
    const auto category = table.Find(id);
    if (!category) return false;
    const auto rules = Split(category->Rules, ',');
    return std::ranges::find(rules, rule) != rules.end();
  });
}

// Adds to the lord's own points in a running event, and pays the award of each threshold that they
// pass at once, with a notice that tells of it: the ladder of the castle's level that he joined the
// event with, else the one of every level, as his page shows them.
void Score(Player& player, const proto::CommonEvent& event, int64_t gained) {
  auto own = player.Find(&proto::UserPointEvent::eventId, event.id);
  if (!own) {
    own = player.Add(proto::UserPointEvent{
        .eventId = event.id, .castleLevel = player.CastleLevel(), .eid = event.eid});
  }
  const int64_t before = own->point;
  own->point = Saturate<int32_t>(before + gained);
  const auto& rows = player.Table<config::EventPointAward>()[event.pointAward];
  const bool ownLadder = std::ranges::any_of(
      rows, [&](const auto& row) { return row->CastleLevel == own->castleLevel; });
  const int32_t ladder = ownLadder ? own->castleLevel : 0;
  for (const auto& row : rows) {
    if (row->CastleLevel != ladder || row->Point <= before || row->Point > own->point) continue;
    std::vector<Ptr<proto::ThingInfo>> awards;
    const auto ids = Split(row->ThingIds, ',');
    const auto numbers = Split(row->Numbers, ',');
    for (size_t i = 0; i < std::min(ids.size(), numbers.size()); ++i) {
      const int32_t number = ParseInt(numbers[i]).value_or(0);
      if (ids[i].empty() || number <= 0) continue;
      player.Give(ids[i], number);
      awards.push_back(MakePtr(proto::ThingInfo{.tid = ids[i], .number = number}));
    }
    FileSystemMail(player, player.Table<config::SystemMailIds>().PersonalEventAwardId,
                   "MEvent_" + event.eid, std::move(awards), /*toClaim=*/false);
  }
}

// A monster slain scores, by the rule of its level, in each running event of the lord's own points
// whose categories count that rule.
void ScoreHunt(Player& player, const Deed& deed) {
  if (deed.kind != "monsterLevel") return;
  const std::string rule = "killMonster" + deed.subject;
  const auto row = player.Table<config::EventPointRule>().Find(rule);
  if (!row || row->UnitValue <= 0) return;
  const int64_t gained = deed.amount / row->UnitValue * row->UnitPoint;
  if (gained <= 0) return;
  for (const auto& event : player.All<proto::CommonEvent>()) {
    if (event->state != State::STATE_START || event->endTime <= player.Now()) continue;
    const auto config = player.Table<config::Event>().Find(event->eid);
    // The points of an alliance's events are not kept here.
    if (!config || config->Unit == "union" || config->Unit == "kingdomUnion") continue;
    if (CountsRule(player, event->ruleCategories, rule)) Score(player, *event, gained);
  }
}

}  // namespace

void TimeInstance(proto::CommonEvent& event, State planned, int32_t now, int32_t startsIn,
                  int32_t lasts) {
  if (StillStands(event, planned, now)) return;
  event.startTime = now + startsIn;
  event.endTime = event.startTime + lasts;
}

void OpenTheClash(Player& player) {
  player.Counter(kInTheDuel) = 1;
  TimeTheClash(player);
}

void RegisterEvents(Feature& feature) {
  // After the buildings, whose castle decides the ladders.
  feature.SeedLast(SeedEvents);
  feature.OnLogin(TimeInstances);
  feature.OnDeed(ScoreHunt);
  feature.OnTimer(kClashEnds, EndTheClash);
  feature.OnLazyLogin([](Player&, proto::LazyLoginDataResp& reply) {
    reply.matchKingdoms = {kKingdom, kNeighbourKingdom};
  });

  feature.On(MsgId::ID_GET_EVENT_RANK_INFO, GetEventRankInfo);
  feature.On(MsgId::ID_GET_PREVIOUS_EVENT_RANK_INFO, GetPreviousEventRankInfo);
  feature.On(MsgId::ID_GET_KINGDOM_CLASH_INFO, GetKingdomClashInfo);
  feature.On(MsgId::ID_GET_KINGDOM_CLASH_RANK_INFO, GetKingdomClashRankInfo);
  feature.On(MsgId::ID_GET_EMPEROR_OF_WORLD_INFO, GetEmperorOfWorldInfo);
  feature.On(MsgId::ID_GET_TEMPLE_OCCUPY_RANK_INFO, GetTempleOccupyRankInfo);
  feature.On(MsgId::ID_BUY_TEMPLE_EVENT_POINT_THING, BuyTempleEventPointThing);
  feature.On(MsgId::ID_REFRESH_CRAZY_TRAINING, RefreshCrazyTraining);
  feature.On(MsgId::ID_ACTIVE_CRAZY_TRAINING, ActiveCrazyTraining);
  feature.On(MsgId::ID_GET_FACEBOOK_LIKE_AWARD, GetFacebookLikeAward);
  feature.On(MsgId::ID_LOAD_USER_INFO_WITH_NAME, LoadUserInfoWithName);
}

}  // namespace torvane::sandbox
