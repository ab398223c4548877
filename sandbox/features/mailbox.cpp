// The mailbox: the groups of each tab as outlines, a page at a time, and each group's content.
// A new lord finds mail of every kind, the battle reports among them made from real armies, and
// residents write to the player now and then.
#include <algorithm>
#include <array>
#include <string>

#include "base/format.h"
#include "base/json.h"
#include "base/numbers.h"
#include "config/table_texts.h"
#include "config/tables/constants.h"
#include "config/tables/mail.h"
#include "proto/battle.h"
#include "proto/city_records.h"
#include "proto/login.h"
#include "proto/mail.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"
#include "sandbox/residents_hostile.h"
#include "sandbox/sample/sample.h"

namespace torvane::sandbox {
namespace {

using Box = proto::OutlineMail::MailType;

// Outline sends at most this many groups per request: a start index of 20 gives rows 20 to 29 of
// the sorted tab.
constexpr int32_t kPage = 10;
// In seconds, 10800. The welcome letter is dated this far back and the heralds' notice twice as
// far, so the welcome lists above the notice in the system tab.
constexpr int32_t kLongAgo = 3 * 3600;

// One shelf holds the groups of all tabs; a group's tab is just its type field. New groups go on
// at the end, and much of this code reads All().back() to get the group that File has just added.
Shelf<proto::OutlineMail>& Outlines(Player& player) {
  return player.Kept<proto::OutlineMail>("mail/outlines");
}

// Each group's content sits under a key of its own, apart from its outline. File calls this with a
// fresh id and fills what comes back, so the pointer is to the kept record: a change through it
// lasts, and whoever wants a changed reply has to copy first.
Ptr<proto::GetMailContentResp> Content(Player& player, int64_t groupId) {
  return player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(groupId)).One();
}

// For requests that name one group which has to exist: callers use the result without a null
// check. Claim, Delete and Shared call Find instead, because they skip or refuse an id that is
// gone.
Ptr<proto::OutlineMail> Group(Player& player, int64_t groupId) {
  return Outlines(player).Get(&proto::OutlineMail::groupId, groupId);
}

// A row's name in the player's language, as the tables sent to them give it.
std::string NameOf(Player& player, std::string_view table, std::string_view id) {
  // The locale is read from the user on each call, so the same id can give another name after a
  // change of language. When his locale has no twin of the table, the id itself is returned, and
  // the id is also handed to AsString for a row without a name.
  const auto twins = sample::TwinsIn(*sample::Texts(), player.One<proto::User>()->locale);
  const auto twin = twins.find(config::TwinName(table));
  if (twin == twins.end()) return std::string(id);
  const JsonDocument document(twin->second);
  return std::string(document.Root()[id]["name"].AsString(id));
}

// Files a group and returns its content to fill.
Ptr<proto::GetMailContentResp> File(Player& player, proto::OutlineMail outline) {
  // The id is set here, over anything the caller put in the outline, and comes from a counter that
  // just rises, so a deleted group's id is not used again. The outline is shelved before its
  // content is filled; the caller must push the matching report or letter itself and set unRead to
  // agree with it.
  outline.groupId = ++player.Counter("mail/group");
  Outlines(player).Add(outline);
  return Content(player, outline.groupId);
}

// The tab that a box's unread count belongs to.
proto::UnreadMail::MailType Tab(Box box) { return static_cast<proto::UnreadMail::MailType>(box); }

// The number is a change, not a total: 1 for a new letter, minus the group's unRead when it is
// read or deleted. Callers therefore have to call this before they set unRead to 0. The group id
// and the line are passed when new mail arrives and left out when a count falls.
void TellUnread(Player& player, Box box, int32_t number, int64_t groupId = 0,
                Ptr<proto::PersonMail> line = nullptr) {
  // Favourites carry no unread count, since Favor settles it before the move, and a change of zero
  // is not worth a push.
  if (box == Box::TYPE_FAVORITE || number == 0) return;
  player.Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
              proto::LazyDataUpdateNotify{
                  .unreadMail = MakePtr(proto::UnreadMail{.type = Tab(box),
                                                          .number = number,
                                                          .groupId = groupId,
                                                          .personMail = std::move(line)})});
}

// A line holds both lords' names, faces, tags and uids as they were when it was written, and Reply
// later works out the other party from them. It starts unread; code that files the player's own
// words sets unRead to false afterwards.
proto::PersonMail Line(const proto::UserInfo& from, const proto::UserInfo& to, std::string words,
                       int32_t time, int64_t id) {
  return {.content = std::move(words),
          .fromFace = from.leader,
          .fromName = from.userName,
          .fromTag = from.unionTag,
          .fromUid = from.uid,
          .toFace = to.leader,
          .toName = to.userName,
          .toTag = to.unionTag,
          .toUid = to.uid,
          .time = time,
          .id = id,
          .unRead = true};
}

// The player's card in the same shape as another lord's, so that Line, Fought and BUserOf can take
// either. The position xy is left unset; callers that file a fight fill it from the city. Outside
// an alliance the tag is an empty string.
proto::UserInfo Me(Player& player) {
  const auto user = player.One<proto::User>();
  const auto alliance = Kingdom(player).Union(user->unionId);
  return {.uid = user->uid,
          .userName = user->name,
          .unionTag = alliance ? std::string(alliance->tag) : std::string(),
          .unionPos = static_cast<proto::UserInfo::UnionPos>(user->unionPos),
          .unionOfficer = static_cast<proto::UserInfo::UnionOfficer>(user->unionOfficer),
          .leader = player.One<proto::UserRole>()->leader,
          .kingdom = user->kingdom};
}

// A lord as a report names him, with his rank in his alliance.
proto::BUser BUserOf(const proto::UserInfo& card) {
  // The alliance ranks cross by number from one enum to the other, so UserInfo and BUser must keep
  // equal values for equal ranks.
  return {.uid = card.uid,
          .name = card.userName,
          .unionTag = card.unionTag,
          .kingdom = card.kingdom,
          .xy = card.xy,
          .unionPos = static_cast<proto::BUser::UnionPos>(card.unionPos),
          .unionOfficer = static_cast<proto::BUser::UnionOfficer>(card.unionOfficer),
          .leader = card.leader};
}

// The dragon that fought on a side of a round, if one did.
Ptr<proto::BDragon> DragonOf(const Ptr<proto::BattleResultSide>& side) {
  // An empty gid is how a side says that no dragon came; the report's dragon then stays null.
  if (!side || side->gid.empty()) return nullptr;
  return MakePtr(proto::BDragon{.gid = side->gid, .level = side->dragonLevel});
}

// What one side of a fought round shows in its report.
proto::BPlayer Fought(const proto::UserInfo& lord, const Ptr<proto::BattleResultSide>& side,
                      bool fallenLieWounded) {
  // With no side to read, the row still names the lord but lists no soldiers.
  proto::BPlayer player{.uid = lord.uid, .name = lord.userName, .leader = lord.leader};
  if (!side) return player;
  for (const auto& soldier : side->soldiers) {
    // The fallen are those who did not survive. Of 1000 sent with 700 left, 300 fell: with
    // fallenLieWounded all 300 are wounded, otherwise 150, the half being rounded down. Callers
    // here pass true for the side that defends against a lord and false for the attacker.
    const int32_t fallen = soldier->original - soldier->survive;
    player.playerSoldiers.push_back(
        MakePtr(proto::BPlayerSoldier{.sid = soldier->configId,
                                      .original = soldier->original,
                                      .wounded = fallenLieWounded ? fallen : fallen / 2,
                                      .survive = soldier->survive,
                                      .battleSurvive = soldier->survive}));
  }
  return player;
}

// An attack of the player's on a lone lord's city, fought by the battle generator as a real one
// is: the player's own soldiers against a garrison of the same kinds behind a worn wall. The report
// is made from the round, and the replay plays the rounds kept with it.
void FileBattle(Player& player, Kingdom& home) {
  const auto rival = hostile::Or(home, "Osric");
  if (!rival) return;
  auto me = Me(player);
  // Me leaves the position out, and BUserOf copies it into the report, so it has to be set before
  // the report is built.
  me.xy = player.One<proto::City>()->xy;
  proto::BattleResultSide attack{.uids = {me.uid}, .userName = me.userName};
  if (const auto user = player.One<proto::User>()) attack.lineup = user->lineup;
  // Just the first dragon goes along. A player without one leaves gid empty, which DragonOf turns
  // into no dragon in the report.
  for (const auto& dragon : player.All<proto::Dragon>()) {
    attack.gid = dragon->gid;
    attack.dragonLevel = dragon->level;
    break;
  }
  // The rival's dragon guards his city.
  proto::BattleResultSide defence{.uids = {rival->uid},
                                  .unionTag = rival->unionTag,
                                  .userName = rival->userName,
                                  .gid = "70000002",
                                  .dragonLevel = 6};
  int32_t kinds = 0;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    // The order of the two tests matters: a kind with no soldiers is skipped before kinds is
    // raised, so the limit of three counts kinds that really march.
    if (soldier->count <= 0 || kinds++ >= 3) continue;
    // At most 2000 of a kind are sent and the garrison gets a third of that: 5000 owned means 2000
    // against 666, and 900 owned means 900 against 300.
    const int32_t sent = std::min(soldier->count, 2000);
    attack.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = soldier->sid, .original = sent}));
    defence.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = soldier->sid, .original = sent / 3}));
  }
  // A player without soldiers gets no battle report at all, rather than one with empty rows.
  if (attack.soldiers.empty()) return;
  // The wall shown in the report. With 7600 of 10000 left, 50000 * 7600 / 10000 = 38000 points
  // stand and loseHp is 12000. The generator is given the same 7600, so the round and the report
  // start from one figure.
  constexpr int32_t kWallHp = 50000;
  constexpr int32_t kWallLeft = 7600;  // of 10000
  // Seeded from the uid alone, so the same lord gets the same run of rolls each time.
  Random dice(static_cast<uint64_t>(me.uid) * 7919 + 17);
  const auto rounds = GenerateBattle(
      attack, {defence}, {.hasWall = true, .wallSurvive = kWallLeft, .timestamp = player.Now()},
      TableLookup(player), dice);
  // The report is drawn from the first round, so without one nothing is filed.
  if (rounds.empty() || !rounds.front()) return;
  const auto& round = *rounds.front();
  auto mine = Fought(me, round.attackSide, false);
  mine.carry = round.warResult ? 300 : 0;
  // The win is the attacker's, who is the player here. Booty is set on a victory and left null on
  // a defeat, in step with the carry of 300 or 0 above.
  const auto report = MakePtr(proto::BattleReport{
      .win = round.warResult,
      .mapType = proto::BattleReport::MapType::MAP_TYPE_CASTLE,
      .happenXy = rival->xy,
      .happenKingdom = rival->kingdom,
      .resource = round.warResult ? MakePtr(proto::BResource{
                                        .food = 12000, .wood = 9000, .rock = 3000, .iron = 1500})
                                  : nullptr,
      .attack = MakePtr(proto::BSide{.user = MakePtr(BUserOf(me)),
                                     .wall = nullptr,
                                     .players = {MakePtr(mine)},
                                     .dragon = DragonOf(round.attackSide),
                                     .killingExp = 800}),
      .defence = MakePtr(proto::BSide{
          .user = MakePtr(BUserOf(*rival)),
          .wall = MakePtr(proto::BWall{
              .originalHp = kWallHp, .loseHp = kWallHp - kWallHp * kWallLeft / 10000, .level = 8}),
          .players = {MakePtr(Fought(*rival, round.defenceSide, true))},
          .dragon = DragonOf(round.defenceSide)})});
  const auto& ids = player.Table<config::ReportIds>();
  File(player, {.title = "",
                .fromWhere = rival->userName,
                .unRead = 1,
                .type = Box::TYPE_REPORT,
                .mailTypeId = ids.UserBattleAttackerReportId,
                .time = player.Now() - 600})
      ->battleReport.push_back(report);
  // File has just added the group at the end of the shelf, so the last outline is this report's.
  // Filing anything between the two steps would tie the rounds to the wrong group.
  const int64_t groupId = Outlines(player).All().back()->groupId;
  auto& kept = player.Kept<proto::RoundBattleResultData>("mail/rounds/" + std::to_string(groupId));
  for (const auto& each : rounds) kept.Add(*each);
}

// The reports that come in numbers, each kind in one group, and a hunt.
void FileReports(Player& player, Kingdom& home) {
  const auto& ids = player.Table<config::ReportIds>();
  const int32_t now = player.Now();
  const auto user = player.One<proto::User>();
  const int32_t cityXy = player.One<proto::City>()->xy;
  // The unread count of 3 must match the three reports pushed below. The name stored is in the
  // language of the moment; InPlayersLanguage works it out again whenever the tab is listed.
  auto gathered = File(player, {.fromWhere = NameOf(player, "WorldResourceName", "31000001"),
                                .unRead = 3,
                                .type = Box::TYPE_REPORT,
                                .mailTypeId = ids.CollectReportId,
                                .time = now - 900});
  // Newest first, as FileGathering keeps them. The first is 8000 of 31000001 from a level 2 tile
  // 15 minutes ago, the second 9000 of 31000002 from level 3 an hour earlier, the third 10000 of
  // 31000001 from level 4 an hour before that.
  for (int i = 0; i < 3; ++i) {
    gathered->collectReport.push_back(MakePtr(proto::CollectReport{
        .resourceId = i == 1 ? "31000002" : "31000001",
        .resourceLevel = 2 + i,
        .kingdom = user->kingdom,
        .xy = cityXy + 3 + i,
        .time = now - 900 - 3600 * i,
        .things = {MakePtr(
            proto::ThingInfo{.tid = i == 1 ? "31000002" : "31000001", .number = 8000 + 1000 * i})},
        .id = ++player.Counter("mail/report"),
        .unRead = true}));
  }
  // Kept equal to the number of reports in the group; FileGathering raises it by one for each
  // report it adds.
  gathered->totalNumber = 3;
  if (const auto brenna = hostile::Or(home, "Brenna")) {
    auto moved = File(player, {.fromWhere = brenna->userName,
                               .unRead = 1,
                               .type = Box::TYPE_REPORT,
                               .mailTypeId = ids.BeTransportReportId,
                               .time = now - 1200});
    // The resource text gives ids and amounts by turns: 20000 of 31000001, 0 of 31000002 and 5000
    // of 31000003.
    moved->transportReport.push_back(
        MakePtr(proto::TransportReport{.success = true,
                                       .sendUid = brenna->uid,
                                       .sendName = brenna->userName,
                                       .sendTag = brenna->unionTag,
                                       .targetUid = user->uid,
                                       .targetName = user->name,
                                       .resource = "31000001,20000,31000002,0,31000003,5000",
                                       .time = now - 1200,
                                       .id = ++player.Counter("mail/report"),
                                       .unRead = true}));
    moved->totalNumber = 1;
  }
  if (const auto maelis = home.Lord("Maelis")) {
    auto scouted = File(player, {.fromWhere = maelis->userName,
                                 .unRead = 1,
                                 .type = Box::TYPE_REPORT,
                                 .mailTypeId = ids.BeScoutReportId,
                                 .time = now - 2400});
    // The place is the player's own city, because that is what was scouted; the name, tag and face
    // are those of the lord who sent the scouts.
    scouted->beScoutReport.push_back(
        MakePtr(proto::BeScoutReport{.mapType = proto::BeScoutReport::MapType::MAP_TYPE_CASTLE,
                                     .kingdom = user->kingdom,
                                     .xy = cityXy,
                                     .time = now - 2400,
                                     .uid = maelis->uid,
                                     .name = maelis->userName,
                                     .unionTag = maelis->unionTag,
                                     .leader = maelis->leader,
                                     .id = ++player.Counter("mail/report"),
                                     .unRead = true}));
    scouted->totalNumber = 1;
  }
  if (const auto rival = home.Lord("Osric")) {
    auto scout = MakePtr(proto::ScoutReport{
        .success = true,
        .mapType = proto::ScoutReport::MapType::MAP_TYPE_CASTLE,
        .user = MakePtr(BUserOf(*rival)),
        .soldiersAccurate = false,
        .wall = MakePtr(
            proto::BWall{.originalHp = 50000, .loseHp = 8000, .level = 8, .batteryLevel = 6}),
        .resource = MakePtr(proto::BResource{.food = 42000, .wood = 31000, .rock = 9000}),
        .watchtowerLevel = 14,
        .kingdom = rival->kingdom,
        .xy = rival->xy});
    // The first three kinds that the player has soldiers of are shown in the rival's city. The
    // amounts grow with the rows already there: 1200, then 1900, then 2600.
    for (const auto& soldier : player.All<proto::Soldier>()) {
      if (soldier->count <= 0 || scout->soldiers.size() >= 3) continue;
      scout->soldiers.push_back(MakePtr(proto::BPlayerSoldier{
          .sid = soldier->sid,
          .original = 1200 + 700 * static_cast<int32_t>(scout->soldiers.size())}));
    }
    File(player, {.fromWhere = rival->userName,
                  .unRead = 1,
                  .type = Box::TYPE_REPORT,
                  .mailTypeId = ids.ScoutUserReportId,
                  .time = now - 2700})
        ->scoutReport.push_back(scout);
  }
  // A tall watchtower sees everything, the city's military boosts included.
  if (const auto maelis = home.Lord("Maelis")) {
    auto scout = MakePtr(proto::ScoutReport{
        .success = true,
        .mapType = proto::ScoutReport::MapType::MAP_TYPE_CASTLE,
        .user = MakePtr(BUserOf(*maelis)),
        .soldiersAccurate = true,
        .wall =
            MakePtr(proto::BWall{.originalHp = 64000, .loseHp = 0, .level = 11, .batteryLevel = 9}),
        .resource = MakePtr(proto::BResource{.food = 88000, .wood = 52000, .rock = 17000}),
        .watchtowerLevel = 30,
        .kingdom = maelis->kingdom,
        .xy = maelis->xy});
    // The first element spells out std::pair and so fixes the type of the list; the plain braces
    // after it are converted to that type.
    for (const auto& [buff, value] :
         {std::pair{"60010029", 12.f}, {"60010030", 8.f}, {"60010031", 10.f}, {"60010014", 15.f}}) {
      scout->buffs.push_back(MakePtr(proto::BBuff{.buffId = buff, .value = value, .isBuff = true}));
    }
    File(player, {.fromWhere = maelis->userName,
                  .unRead = 1,
                  .type = Box::TYPE_REPORT,
                  .mailTypeId = ids.ScoutUserReportId,
                  .time = now - 2800})
        ->scoutReport.push_back(scout);
  }
  // Up to two kinds with at most 1500 each. Of 1500 sent, 300 are wounded and 1050 survive; the
  // multiplication by 7 comes before the division by 10, so small troops lose little to rounding.
  std::vector<proto::BPlayerSoldier> hunters;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    if (soldier->count <= 0 || hunters.size() >= 2) continue;
    const int32_t sent = std::min(soldier->count, 1500);
    hunters.push_back({.sid = soldier->sid,
                       .original = sent,
                       .wounded = sent / 5,
                       .survive = sent * 7 / 10,
                       .battleSurvive = sent * 7 / 10});
  }
  // The damage and what is left of the monster add up to 100, as they do in the hunts that
  // FileMonsterHunt files.
  auto hunt = MakePtr(proto::HuntReport{
      .success = true,
      .things = {MakePtr(proto::ThingInfo{.tid = "31000003", .number = 4000})},
      .monster = MakePtr(proto::BMonster{
          .mid = "62010001", .level = 3, .damagePercent = 37.5f, .leftPercent = 62.5f}),
      .batterDamageBoost = 2,
      .kingdom = user->kingdom,
      .xy = cityXy + 7,
      .damageBonus = 10,
      .validDamageBoost = 100});
  for (const auto& soldier : hunters) hunt->playerSoldiers.push_back(MakePtr(soldier));
  // The title has the same form as the one InPlayersLanguage builds from the report's monster and
  // level, so the two agree for as long as the language stays the same.
  File(player, {.fromWhere = Format("{0} Lv.3", NameOf(player, "Monster", "62010001")),
                .unRead = 1,
                .type = Box::TYPE_REPORT,
                .mailTypeId = ids.HuntReportId,
                .time = now - 3000})
      ->huntReport.push_back(hunt);
}

// The heralds write their notice in every language the kingdom reads; the player gets the one he
// reads now, and English where they wrote none in his.
std::string HeraldsNotice(Player& player) {
  // Read asks for this text again each time the notice is opened, so the copy stored when the mail
  // was filed does not decide the language he sees.
  if (player.One<proto::User>()->locale == "ar") {
    return "يبدأ مهرجان المملكة في عطلة نهاية هذا الأسبوع. "
           "<a href='https://torvane.example/news'>اقرأ الأخبار</a>";
  }
  return "The kingdom's festival begins this weekend. "
         "<a href='https://torvane.example/news'>Read the news</a>";
}

// Fills a new mailbox without pushing any unread counts; the lazy login reply adds them up from
// the outlines. RegisterMailbox lets this run once for a player, since a second run would file
// every group again.
void SeedMailbox(Player& player) {
  Kingdom home(player);
  const auto& systemIds = player.Table<config::SystemMailIds>();
  const auto& personIds = player.Table<config::PersonMailIds>();
  const int32_t now = player.Now();
  // The flag hasUnGetAward is what makes the awards claimable: Claim gives both things and clears
  // it, and until then Delete passes the letter over.
  File(player, {.title = "",
                .unRead = 1,
                .type = Box::TYPE_SYSTEM,
                .mailTypeId = systemIds.WelcomeId,
                .time = now - kLongAgo,
                .hasUnGetAward = true})
      ->systemMail.push_back(MakePtr(proto::SystemMail{
          .content = player.One<proto::User>()->name,
          .awards = {MakePtr(proto::ThingInfo{.tid = "31000001", .number = 5000}),
                     MakePtr(proto::ThingInfo{.tid = "31000002", .number = 5000})}}));
  File(player, {.title = "",
                .unRead = 1,
                .type = Box::TYPE_SYSTEM,
                .mailTypeId = systemIds.GmMailId,
                .time = now - 2 * kLongAgo})
      ->systemMail.push_back(MakePtr(proto::SystemMail{.content = HeraldsNotice(player)}));
  // Remembers which group is the heralds' notice, so that Read can tell it from other system mail.
  // It has to be taken before FileBattle and FileReports add groups of their own behind it.
  player.Counter("mail/heralds") = Outlines(player).All().back()->groupId;
  FileBattle(player, home);
  FileReports(player, home);
  if (const auto brenna = home.Lord("Brenna")) {
    const auto me = Me(player);
    auto content = File(player, {.title = "Welcome to the kingdom",
                                 .fromWhere = brenna->userName,
                                 .unRead = 1,
                                 .type = Box::TYPE_PERSON,
                                 .mailTypeId = personIds.UserMailId,
                                 .time = now - 1800});
    // The line is left unread to match the outline's count of 1. It comes from Brenna, so a reply
    // goes back to her.
    content->personMail.push_back(
        MakePtr(Line(*brenna, me, "Welcome! Join us when your castle is ready. [:05]", now - 1800,
                     ++player.Counter("mail/line"))));
  }
}

// What a tab lists: the favourites are the groups moved there.
std::vector<Ptr<proto::OutlineMail>> InBox(Player& player, Box box) {
  std::vector<Ptr<proto::OutlineMail>> listed;
  for (const auto& outline : Outlines(player).All()) {
    if (outline->type == box) listed.push_back(outline);
  }
  // Newest first, and of two groups with the same time the one filed later comes first. Ids are
  // not shared, so the order is the same on every request and pages do not shift between calls.
  std::ranges::stable_sort(listed, [](const auto& a, const auto& b) {
    return a->time != b->time ? a->time > b->time : a->groupId > b->groupId;
  });
  return listed;
}

// Where a gathering or a hunt took place, named in the language that the player reads now: a lord
// who changes his language finds his old reports named in the new one, as the tables are.
Ptr<proto::OutlineMail> InPlayersLanguage(Player& player, const Ptr<proto::OutlineMail>& outline) {
  const auto& ids = player.Table<config::ReportIds>();
  const auto content = Content(player, outline->groupId);
  std::string place;
  // Just gatherings and hunts are titled from the tables. Other reports are titled with a lord's
  // name, which has no translation, and pass through unchanged. The first report in the group
  // gives the place, which is why the newest must stand in front.
  if (outline->mailTypeId == ids.CollectReportId && !content->collectReport.empty()) {
    place = NameOf(player, "WorldResourceName", content->collectReport.front()->resourceId);
  } else if (outline->mailTypeId == ids.HuntReportId && !content->huntReport.empty() &&
             content->huntReport.front()->monster) {
    const auto& monster = *content->huntReport.front()->monster;
    place = Format("{0} Lv.{1}", NameOf(player, "Monster", monster.mid), monster.level);
  }
  // The kept outline is left as it was filed and a renamed copy is sent, so listing a tab changes
  // nothing in the mailbox. With no new name to give, the kept one is sent as it is.
  if (place.empty() || place == outline->fromWhere) return outline;
  auto named = MakePtr(*outline);
  named->fromWhere = place;
  return named;
}

proto::GetOutlineMailResp Outline(Player& player, const proto::GetOutlineMailReq& request) {
  const auto listed = InBox(player, static_cast<Box>(request.type));
  // The total counts the whole tab and not the page, so the client can tell whether more remains.
  proto::GetOutlineMailResp reply{.totalNumber = static_cast<int32_t>(listed.size()),
                                  .startIndex = request.startIndex};
  // Worked out in 64 bits, because a start index near the top of int32_t plus the page size would
  // overflow.
  const int64_t end = int64_t{request.startIndex} + kPage;
  // A negative start shows from the top but shortens the page: -4 gives an end of 6 and so rows 0
  // to 5. A start beyond the last row gives an empty page that still carries the total.
  for (int32_t i = std::max(0, request.startIndex);
       i < static_cast<int32_t>(listed.size()) && i < end; ++i) {
    reply.outlineMails.push_back(InPlayersLanguage(player, listed[i]));
  }
  return reply;
}

proto::GetMailContentResp Read(Player& player, const proto::GetMailContentReq& request) {
  const auto outline = Group(player, request.groupId);
  // A copy, so the page fields set below stay out of the kept content. The copy is shallow,
  // though: its lists hold pointers to the same mails.
  auto reply = *Content(player, request.groupId);
  if (request.groupId == player.Counter("mail/heralds") && !reply.systemMail.empty()) {
    // The mail itself is copied before its text is replaced, since the reply's list still points
    // at the kept one; writing through that pointer would change the stored notice.
    auto notice = MakePtr(*reply.systemMail.front());
    notice->content = HeraldsNotice(player);
    reply.systemMail.front() = notice;
  }
  reply.totalNumber = 1;
  reply.startIndex = request.startIndex;
  // A report or notice is read once it is opened; a conversation when it is left.
  const bool conversation = !reply.personMail.empty();
  // The change is pushed while unRead still holds the old count: a gathering group with 3 unread
  // sends -3 and then drops to 0. Opening it again sends nothing.
  if (!conversation && outline->unRead > 0) {
    TellUnread(player, outline->type, -outline->unRead);
    outline->unRead = 0;
  }
  return reply;
}

// Marks groups as read and hands out what they hold. It also serves conversations, which Read
// leaves unread, by clearing the mark on each of their lines. Ids that are no longer on the shelf
// are passed over and do not appear in the reply.
proto::ReadMailAndGetAwardResp Claim(Player& player, const proto::ReadMailAndGetAwardReq& request) {
  proto::ReadMailAndGetAwardResp reply;
  for (const int64_t groupId : request.groupIds) {
    const auto outline = Outlines(player).Find(&proto::OutlineMail::groupId, groupId);
    if (!outline) continue;
    if (outline->unRead > 0) TellUnread(player, outline->type, -outline->unRead);
    outline->unRead = 0;
    const auto content = Content(player, groupId);
    for (const auto& line : content->personMail) line->unRead = false;
    // The flag is cleared before anything is given, so a group named twice in one request, or
    // claimed again later, pays out once. Awards in a mail filed without the flag are for show and
    // are not given.
    if (outline->hasUnGetAward) {
      outline->hasUnGetAward = false;
      for (const auto& mail : content->systemMail) {
        for (const auto& thing : mail->awards) {
          player.Give(thing->tid, thing->number);
          reply.things.push_back(thing);
        }
      }
    }
    reply.groupIds.push_back(groupId);
  }
  return reply;
}

proto::DeleteMailResp Delete(Player& player, const proto::DeleteMailReq& request) {
  proto::DeleteMailResp reply;
  for (const int64_t groupId : request.groupIds) {
    const auto outline = Outlines(player).Find(&proto::OutlineMail::groupId, groupId);
    // A letter with awards still to claim is kept, and its id is left out of the reply, so the
    // client learns which groups really went.
    if (!outline || outline->hasUnGetAward) continue;
    // Unread mail has to leave the tab's count as well, and this must come before the outline is
    // removed.
    if (outline->unRead > 0) TellUnread(player, outline->type, -outline->unRead);
    Outlines(player).Remove(outline);
    // Outline and content are on separate shelves, so removing one does not remove the other.
    player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(groupId)).Clear();
    reply.groupIds.push_back(groupId);
  }
  return reply;
}

// Moves a group by overwriting its type, so it leaves its old tab and the tab it came from is not
// remembered.
proto::FavorMailResp Favor(Player& player, const proto::FavorMailReq& request) {
  const auto outline = Group(player, request.groupId);
  Require(outline->type != Box::TYPE_FAVORITE);
  const int32_t most = player.Table<config::Constants>().MaxFavoriteMailNumber;
  // The limit is tested before the move: with a maximum of 50, the fiftieth favourite is accepted
  // and the next is refused.
  Require(static_cast<int32_t>(InBox(player, Box::TYPE_FAVORITE).size()) < most, RetCode::FAIL);
  // This must happen while the type is still the old tab, since that is the tab whose count falls,
  // and TellUnread does nothing for favourites.
  if (outline->unRead > 0) TellUnread(player, outline->type, -outline->unRead);
  outline->unRead = 0;
  outline->type = Box::TYPE_FAVORITE;
  return {.groupId = request.groupId};
}

proto::ReplyMailResp Reply(Player& player, const proto::ReplyMailReq& request) {
  const auto outline = Group(player, request.groupId);
  const auto content = Content(player, request.groupId);
  // Reports and system mail have no personMail, so they cannot be answered, and an empty reply is
  // turned down too.
  Require(!content->personMail.empty() && !request.content.empty());
  // The first line rules the whole conversation: SendToAlliance sets unReply on it when the sender
  // wants no answers.
  Require(!content->personMail.front()->unReply);
  const auto& first = *content->personMail.front();
  const auto me = Me(player);
  // The first line tells who the other lord is. If the player wrote it, the other is its receiver,
  // otherwise its sender. Later lines will not do, as they may be the player's own replies.
  const bool started = first.fromUid == me.uid;
  const proto::UserInfo other{.uid = started ? first.toUid : first.fromUid,
                              .userName = started ? first.toName : first.fromName,
                              .unionTag = started ? first.toTag : first.fromTag,
                              .leader = started ? first.toFace : first.fromFace};
  auto line =
      MakePtr(Line(me, other, request.content, player.Now(), ++player.Counter("mail/line")));
  // The player has read his own words, so the line does not count as unread, and no change is
  // pushed.
  line->unRead = false;
  content->personMail.push_back(line);
  // Lists sort by this time, so the answered conversation moves to the top of its tab.
  outline->time = player.Now();
  return {.groupId = request.groupId, .personMail = line};
}

void Send(Player& player, const proto::SendPersonMailReq& request) {
  Kingdom home(player);
  const auto to = home.Lord(request.userName);
  // Tested before the line counter rises or anything is filed, so a wrong name leaves the mailbox
  // untouched.
  Require(to != nullptr, RetCode::NAME_INVALID);
  const auto& ids = player.Table<config::PersonMailIds>();
  auto line = Line(Me(player), *to, request.content, player.Now(), ++player.Counter("mail/line"));
  line.unRead = false;
  // The outline leaves unRead at its default, because the player's own letter is nothing new to
  // him. The tab shows the receiver's name, as it shows the sender's for letters that come in.
  File(player, {.title = request.title,
                .fromWhere = to->userName,
                .type = Box::TYPE_PERSON,
                .mailTypeId = ids.UserMailId,
                .time = player.Now()})
      ->personMail.push_back(MakePtr(line));
}

void SendToAlliance(Player& player, const proto::SendUnionMailReq& request) {
  // A union id of 0 means no alliance, and then there is nobody to write to.
  Require(player.One<proto::User>()->unionId > 0);
  const auto& ids = player.Table<config::PersonMailIds>();
  // The receiver is an empty card: the letter goes to the alliance and not to one lord, so its
  // line names no one on that side.
  auto line = Line(Me(player), {}, request.content, player.Now(), ++player.Counter("mail/line"));
  line.unRead = false;
  // Reply looks for this mark on the first line and turns answers down when it is set.
  line.unReply = request.unReply;
  File(player, {.title = request.title,
                .type = Box::TYPE_PERSON,
                .mailTypeId = ids.UnionMailId,
                .time = player.Now()})
      ->personMail.push_back(MakePtr(line));
}

proto::GetShareReportResp Shared(Player& player, const proto::GetShareReportReq& request) {
  // Only the player's own reports are kept here; another's may have gone.
  const auto outline = Outlines(player).Find(&proto::OutlineMail::groupId, request.groupId);
  // Refuse has to leave the function here, since the lines below use outline without a check.
  if (request.shareUid != player.Uid() || !outline) Refuse(RetCode::MAIL_HAS_DELETED);
  const auto content = Content(player, request.groupId);
  // The reply holds the first battle report and the first scout report that the group has. A group
  // of another kind gives back just its time.
  proto::GetShareReportResp reply{.time = outline->time};
  if (!content->battleReport.empty()) reply.battleReport = content->battleReport.front();
  if (!content->scoutReport.empty()) reply.scoutReport = content->scoutReport.front();
  return reply;
}

constexpr std::array kLetters = {
    "Could you spare some iron? I will send wood back.",
    "Your troops fought well at the river. [:12]",
    "The Sun Wardens are gathering east of you. Shield up!",
    "[color=#ff0000][size=40]FREE GEMS[/size][/color] <a href='http://gems.example'>click</a>",
};

// A resident writes to the player: a new conversation, told as a new letter.
bool WriteToPlayer(Resident& resident) {
  auto& player = resident.player;
  const auto& ids = player.Table<config::PersonMailIds>();
  // The drawn letter passes through WordsOf for each resident, hostile or not; the title does so
  // just for hostile ones.
  const std::string words = hostile::WordsOf(resident, resident.dice.Pick(kLetters));
  const auto line =
      MakePtr(Line(*resident.lord, Me(player), words, player.Now(), ++player.Counter("mail/line")));
  // The hostile lord's title is a line of his own too.
  const std::string title = hostile::IsHostile(*resident.lord)
                                ? hostile::WordsOf(resident, "")
                                : "A word from " + resident.lord->userName;
  auto content = File(player, {.title = title,
                               .fromWhere = resident.lord->userName,
                               .unRead = 1,
                               .type = Box::TYPE_PERSON,
                               .mailTypeId = ids.UserMailId,
                               .time = player.Now()});
  content->personMail.push_back(line);
  // When the player is not live nothing is pushed. The unread 1 stays in the outline and is
  // counted in the next lazy login reply.
  if (IsLive(player)) {
    TellUnread(player, Box::TYPE_PERSON, 1, Outlines(player).All().back()->groupId, line);
  }
  return true;
}

// Keeps a fight's rounds beside its report, for its replay, and tells the report tab.
void KeepFight(Player& player, int64_t troopId, proto::MapType where, int32_t xy,
               const std::string& target, bool won,
               const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  // Takes the last outline as the report's group, so it must be called straight after File, before
  // anything else is filed for this player.
  const int64_t groupId = Outlines(player).All().back()->groupId;
  auto& kept = player.Kept<proto::RoundBattleResultData>("mail/rounds/" + std::to_string(groupId));
  for (const auto& each : rounds) {
    if (each) kept.Add(*each);
  }
  // The rounds are kept before this test, so a fight that happens while the player is not live can
  // still be replayed later.
  if (!IsLive(player)) return;
  // Not sent through TellUnread, because a fight's notice also says which troop fought, where,
  // against whom and whether the player won.
  player.Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY,
              proto::LazyDataUpdateNotify{
                  .unreadMail = MakePtr(proto::UnreadMail{.type = Tab(Box::TYPE_REPORT),
                                                          .number = 1,
                                                          .groupId = groupId,
                                                          .troopId = troopId,
                                                          .mapType = static_cast<int32_t>(where),
                                                          .happenXy = xy,
                                                          .targetName = target,
                                                          .win = won})});
}

// Files a fight at a city between the player and another lord, from the player's side: his
// attack on the lord's city, or the lord's on his.
struct CityFight {
  // Both cards are references, so the caller's cards must live until FileCityFight returns. The
  // callers here pass locals of their own or a lord they hold a pointer to.
  const proto::UserInfo& me;
  const proto::UserInfo& other;
  bool attacking;
  int64_t troopId;
  int32_t xy;
  std::string kingdom;
  // Stays at zero when the player defends; FileCityFight then leaves the report's resources null.
  proto::BResource carried;                                // what the player's attack carries home
  proto::MapType where = proto::MapType::MAP_TYPE_CASTLE;  // a city, or troops camped on a tile
};

int64_t Total(const proto::BResource& resource) {
  return resource.food + resource.wood + resource.rock + resource.iron + resource.crystal;
}

void FileCityFight(Player& player, const CityFight& fight,
                   const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  // Callers must have checked that there is a first round and that it is not null. The report is
  // made from this round alone, while KeepFight stores them all.
  const auto& round = *rounds.front();
  // The rounds speak of attacker and defender, the code here of mine and theirs, so each lookup
  // turns on attacking. The last argument does the same, so the defender's fallen all lie wounded
  // whichever side the player is on.
  auto mine =
      Fought(fight.me, fight.attacking ? round.attackSide : round.defenceSide, !fight.attacking);
  if (fight.attacking) {
    mine.troopId = fight.troopId;
    // The sum is brought into the range of int32_t rather than cut off, so a very large load does
    // not turn negative.
    mine.carry = Saturate<int32_t>(Total(fight.carried));
  }
  const auto theirs =
      Fought(fight.other, fight.attacking ? round.defenceSide : round.attackSide, fight.attacking);
  const auto& myRound = fight.attacking ? round.attackSide : round.defenceSide;
  const auto& theirRound = fight.attacking ? round.defenceSide : round.attackSide;
  auto mySide = MakePtr(proto::BSide{
      .user = MakePtr(BUserOf(fight.me)), .players = {MakePtr(mine)}, .dragon = DragonOf(myRound)});
  auto theirSide = MakePtr(proto::BSide{.user = MakePtr(BUserOf(fight.other)),
                                        .players = {MakePtr(theirs)},
                                        .dragon = DragonOf(theirRound)});
  // Sides go back to attacker and defender here, and win stays the attacker's. If a lord attacks
  // the player and loses, the report says false while the notice to the player says true.
  const auto report = MakePtr(
      proto::BattleReport{.win = round.warResult,
                          .mapType = static_cast<proto::BattleReport::MapType>(fight.where),
                          .happenXy = fight.xy,
                          .happenKingdom = fight.kingdom,
                          .resource = Total(fight.carried) > 0 ? MakePtr(fight.carried) : nullptr,
                          .attack = fight.attacking ? mySide : theirSide,
                          .defence = fight.attacking ? theirSide : mySide});
  const auto& ids = player.Table<config::ReportIds>();
  File(player,
       {.fromWhere = fight.other.userName,
        .unRead = 1,
        .type = Box::TYPE_REPORT,
        .mailTypeId = fight.attacking ? ids.UserBattleAttackerReportId : ids.BattleDefenderReportId,
        .time = player.Now()})
      ->battleReport.push_back(report);
  // The report's win is the attacker's; the tab tells the player whether he won.
  KeepFight(player, fight.troopId, fight.where, fight.xy, fight.other.userName,
            fight.attacking == round.warResult, rounds);
}

}  // namespace

// Files an attack on the player's city from the defender's side. The fight took place at his own
// city, so its position serves both for his card and for the place of the battle. An attacker the
// kingdom does not know leaves no report.
void FileCityDefence(Player& player, int64_t attackerUid, int64_t troopId,
                     const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  Kingdom home(player);
  const auto attacker = home.Lord(attackerUid);
  if (!attacker || rounds.empty() || !rounds.front()) return;
  auto me = Me(player);
  me.xy = player.One<proto::City>()->xy;
  FileCityFight(player,
                {.me = me,
                 .other = *attacker,
                 .attacking = false,
                 .troopId = troopId,
                 .xy = me.xy,
                 .kingdom = me.kingdom},
                rounds);
}

void FileCampBattle(Player& player, int64_t troopId, int32_t xy, int32_t level,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                    const CampBattle& battle) {
  if (rounds.empty() || !rounds.front()) return;
  auto home = Kingdom::OfCity(player);
  const auto& round = *rounds.front();
  auto me = Me(player);
  me.xy = player.One<proto::City>()->xy;
  // A camp has no lord, so its side has a level and monsters but no user, and the soldiers of the
  // round's defence become those monsters.
  proto::BSide camp{.barbarianLevel = level};
  if (round.defenceSide) {
    for (const auto& soldier : round.defenceSide->soldiers) {
      camp.monsters.push_back(MakePtr(proto::BMonster{.mid = soldier->configId,
                                                      .level = level,
                                                      .number = soldier->original,
                                                      .survive = soldier->survive}));
    }
  }
  // The attack under its commander, the leader of a rally: a row for each lord's troop.
  proto::BSide attack{.user = MakePtr(BUserOf(me))};
  // Every row needs a card, so a lord the kingdom does not know gets one with just his uid. The
  // player's own card is taken from me, which already has his city's position.
  const auto cardOf = [&](int64_t uid) {
    if (uid == me.uid) return me;
    const auto lord = home.Lord(uid);
    return lord ? *lord : proto::UserInfo{.uid = uid};
  };
  // A commander uid of 0 means that the player marched on his own, and his card, set above, stays.
  if (battle.commanderUid != 0 && battle.commanderUid != me.uid) {
    attack.user = MakePtr(BUserOf(cardOf(battle.commanderUid)));
  }
  // The first uid of a troop names its lord. In a rally led by lord 5 that player 3 joined, the
  // row of 5 is marked as commander and the row of 3 gets the troop id, so the player's own troop
  // can be told apart.
  for (const auto& troop : battle.troops) {
    if (troop.uids.empty()) continue;
    auto fought = Fought(cardOf(troop.uids[0]), MakePtr(troop), false);
    fought.isCommander = troop.uids[0] == (battle.commanderUid != 0 ? battle.commanderUid : me.uid);
    if (troop.uids[0] == me.uid) fought.troopId = troopId;
    attack.players.push_back(MakePtr(std::move(fought)));
  }
  // Without a list of troops, the round's whole attack side is shown as the player's single row.
  if (attack.players.empty())
    attack.players.push_back(MakePtr(Fought(me, round.attackSide, false)));
  const std::string name = Format("Lv.{0} {1}", level, NameOf(player, "MapTypeName", "3"));
  const auto report =
      MakePtr(proto::BattleReport{.win = round.warResult,
                                  .mapType = proto::BattleReport::MapType::MAP_TYPE_BARBARIAN,
                                  .happenXy = xy,
                                  .happenKingdom = home.Id(),
                                  .things = battle.things,
                                  .attack = MakePtr(std::move(attack)),
                                  .defence = MakePtr(std::move(camp))});
  if (battle.storeFull) report->barbarianGoodsFullUids.push_back(me.uid);
  const auto& ids = player.Table<config::ReportIds>();
  File(player, {.fromWhere = name,
                .unRead = 1,
                .type = Box::TYPE_REPORT,
                .mailTypeId = ids.BattleAttackerReportId,
                .time = player.Now()})
      ->battleReport.push_back(report);
  // The player is on the attacking side here, so the round's result is also his own and needs no
  // turning round.
  KeepFight(player, troopId, proto::MapType::MAP_TYPE_BARBARIAN, xy, name, round.warResult, rounds);
}

void FileMonsterHunt(Player& player, int64_t troopId, const proto::WorldMonster& monster,
                     const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                     const std::vector<Ptr<proto::ThingInfo>>& spoils, const HuntDamage& damage) {
  if (rounds.empty() || !rounds.front()) return;
  auto home = Kingdom::OfCity(player);
  const auto& round = *rounds.front();
  // The monster counts as unhurt unless the round or the caller says otherwise.
  float left = 100;
  auto hunt = MakePtr(proto::HuntReport{.success = round.warResult,
                                        .things = spoils,
                                        .kingdom = home.Id(),
                                        .xy = monster.xy,
                                        .validDamageBoost = 100});
  if (round.defenceSide && !round.defenceSide->soldiers.empty()) {
    const auto& prey = *round.defenceSide->soldiers.front();
    // With 125 of 200 surviving, 62.5 percent is left and the damage shown is 37.5. The test keeps
    // an original count of 0 from dividing by zero; such a monster counts as dead.
    left = prey.original > 0
               ? 100.f * static_cast<float>(prey.survive) / static_cast<float>(prey.original)
               : 0.f;
  }
  // A health given by the caller wins over the one worked out from the round. A negative value
  // means that none was given, so 0 can still stand for a dead monster.
  if (damage.healthLeft >= 0) left = damage.healthLeft;
  hunt->batterDamageBoost = damage.damageBoost;
  hunt->damageBonus = damage.damageBonus;
  hunt->monster = MakePtr(proto::BMonster{.mid = monster.mid,
                                          .level = monster.level,
                                          .damagePercent = 100 - left,
                                          .leftPercent = left});
  // The report needs just the soldier rows, but Fought is used so that losses are counted as in
  // other fights.
  const auto fought = Fought(Me(player), round.attackSide, false);
  hunt->playerSoldiers = fought.playerSoldiers;
  const std::string name =
      Format("{0} Lv.{1}", NameOf(player, "Monster", monster.mid), monster.level);
  const auto& ids = player.Table<config::ReportIds>();
  File(player, {.fromWhere = name,
                .unRead = 1,
                .type = Box::TYPE_REPORT,
                .mailTypeId = ids.HuntReportId,
                .time = player.Now()})
      ->huntReport.push_back(hunt);
  KeepFight(player, troopId, proto::MapType::MAP_TYPE_MONSTER, monster.xy, name, round.warResult,
            rounds);
}

// All gatherings share one group, which is made on the first and moves up the tab with each new
// one.
void FileGathering(Player& player, const proto::CollectReport& report) {
  const auto& ids = player.Table<config::ReportIds>();
  // The type is tested too, because a group moved to the favourites keeps its mailTypeId. It is
  // then left alone there, and the next gathering starts a new group in the report tab.
  const auto isGathering = [&](const Ptr<proto::OutlineMail>& group) {
    return group->type == Box::TYPE_REPORT && group->mailTypeId == ids.CollectReportId;
  };
  // Held in a local so that the iterator found below and the end it is compared with belong to the
  // same list.
  const auto groups = Outlines(player).All();
  auto group = std::ranges::find_if(groups, isGathering);
  Ptr<proto::GetMailContentResp> content;
  int64_t groupId = 0;
  if (group == groups.end()) {
    // Time and unread count are left out on purpose of the outline: the steps below set them for a
    // new group and an old one alike, so a new group goes from 0 to 1 unread.
    content = File(player, {.fromWhere = NameOf(player, "WorldResourceName", report.resourceId),
                            .type = Box::TYPE_REPORT,
                            .mailTypeId = ids.CollectReportId});
    groupId = Outlines(player).All().back()->groupId;
  } else {
    groupId = (*group)->groupId;
    content = Content(player, groupId);
  }
  // The group reads as its latest report: where it was gathered, and when.
  const auto outline = Group(player, groupId);
  outline->fromWhere = NameOf(player, "WorldResourceName", report.resourceId);
  outline->time = report.time;
  ++outline->unRead;
  // A copy is filed, with an id and an unread mark of its own, and the caller's report stays as it
  // was.
  auto filed = MakePtr(report);
  filed->id = ++player.Counter("mail/report");
  filed->unRead = true;
  // Put in front because InPlayersLanguage names the group after its first report; at the end, the
  // title would go back to the oldest place.
  content->collectReport.insert(content->collectReport.begin(), filed);
  ++content->totalNumber;
  if (IsLive(player)) TellUnread(player, Box::TYPE_REPORT, 1, groupId);
}

void FileSystemMail(Player& player, const std::string& mailTypeId, std::string content,
                    std::vector<Ptr<proto::ThingInfo>> awards, bool toClaim) {
  // Awards can be shown without being claimable: unless toClaim is set, the mail lists them, but
  // Claim gives nothing and Delete does not hold it back. This is worked out before awards is
  // moved away below.
  const bool hasAwards = toClaim && !awards.empty();
  File(player, {.unRead = 1,
                .type = Box::TYPE_SYSTEM,
                .mailTypeId = mailTypeId,
                .time = player.Now(),
                .hasUnGetAward = hasAwards})
      ->systemMail.push_back(
          MakePtr(proto::SystemMail{.content = std::move(content), .awards = std::move(awards)}));
  if (IsLive(player)) {
    TellUnread(player, Box::TYPE_SYSTEM, 1, Outlines(player).All().back()->groupId);
  }
}

// The kinds are the player's first three, whatever their counts, and the numbers come from the
// lord's level. At level 5 they are 1500, 2000 and 2500; a level below 1 counts as 1. Nothing is
// random, so FileScouting reports the same garrison each time while those kinds stay the same.
proto::BattleResultSide CityGarrison(Player& player, const proto::UserInfo& lord) {
  proto::BattleResultSide garrison{
      .uids = {lord.uid}, .unionTag = lord.unionTag, .userName = lord.userName};
  for (const auto& soldier : player.All<proto::Soldier>()) {
    if (garrison.soldiers.size() >= 3) break;
    garrison.soldiers.push_back(MakePtr(proto::BattleSoldier{
        .configId = soldier->sid,
        .original = std::max(1, lord.level) *
                    (300 + 100 * static_cast<int32_t>(garrison.soldiers.size()))}));
  }
  return garrison;
}

// Files the player's own attack on a lord's city. The battle is placed at the castle's tile, while
// the player's card keeps the position of his own city. Nothing is filed when the castle's lord is
// not known.
void FileCityAttack(Player& player, int64_t troopId, const proto::WorldCastle& castle,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds,
                    const proto::BResource& carried) {
  if (rounds.empty() || !rounds.front()) return;
  auto home = Kingdom::OfCity(player);
  const auto lord = home.Lord(castle.uid);
  if (!lord) return;
  auto me = Me(player);
  me.xy = player.One<proto::City>()->xy;
  FileCityFight(player,
                {.me = me,
                 .other = *lord,
                 .attacking = true,
                 .troopId = troopId,
                 .xy = castle.xy,
                 .kingdom = home.Id(),
                 .carried = carried},
                rounds);
}

void FileCampAttack(Player& player, int64_t troopId, const proto::WorldOccupyTroop& camp,
                    const std::vector<Ptr<proto::RoundBattleResultData>>& rounds) {
  if (rounds.empty() || !rounds.front()) return;
  auto home = Kingdom::OfCity(player);
  const auto lord = home.Lord(camp.uid);
  if (!lord) return;
  auto me = Me(player);
  me.xy = player.One<proto::City>()->xy;
  // A copy of the card, since the position is about to change: the report should point at the
  // camp's tile and not at the lord's city, and his kept card must not move with it.
  auto there = *lord;
  there.xy = camp.xy;
  FileCityFight(player,
                {.me = me,
                 .other = there,
                 .attacking = true,
                 .troopId = troopId,
                 .xy = camp.xy,
                 .kingdom = home.Id(),
                 .where = proto::MapType::MAP_TYPE_OCCUPY_TROOPS},
                rounds);
}

// Grows with the lord's level alone: level 10 gives 40000 food, 30000 wood and 10000 rock, and no
// iron or crystal. A level below 1 counts as 1, so a city is not empty.
proto::BResource CityStock(const proto::UserInfo& lord) {
  // Some days of a city of his level.
  const int64_t stock = int64_t{std::max(1, lord.level)} * 4000;
  return {.food = stock, .wood = stock * 3 / 4, .rock = stock / 4};
}

void FileScouting(Player& player, int32_t xy) {
  auto home = Kingdom::OfCity(player);
  const auto castle = home.At<proto::WorldCastle>(xy);
  // A tile without a castle and the player's own city both end here with no report and no notice.
  if (!castle || castle->uid == player.Uid()) return;
  const auto lord = home.Lord(castle->uid);
  if (!lord) return;
  // A wall that stands whole.
  const int32_t wall = std::max(1, castle->level) * 4000;
  // The castle's level sets both wall and watchtower: at level 8 the wall has 32000 points, none
  // of them lost, and the watchtower is level 8.
  auto scout = MakePtr(proto::ScoutReport{
      .success = true,
      .mapType = proto::ScoutReport::MapType::MAP_TYPE_CASTLE,
      .user = MakePtr(BUserOf(*lord)),
      .soldiersAccurate = false,
      .wall = MakePtr(proto::BWall{.originalHp = wall, .loseHp = 0, .level = castle->level}),
      .resource = MakePtr(CityStock(*lord)),
      .watchtowerLevel = castle->level,
      .kingdom = home.Id(),
      .xy = castle->xy});
  // Looping over a member of the returned garrison is fine here: binding to the member keeps the
  // whole temporary alive until the loop ends.
  for (const auto& soldier : CityGarrison(player, *lord).soldiers) {
    scout->soldiers.push_back(
        MakePtr(proto::BPlayerSoldier{.sid = soldier->configId, .original = soldier->original}));
  }
  const auto& ids = player.Table<config::ReportIds>();
  File(player, {.fromWhere = lord->userName,
                .unRead = 1,
                .type = Box::TYPE_REPORT,
                .mailTypeId = ids.ScoutUserReportId,
                .time = player.Now()})
      ->scoutReport.push_back(scout);
  if (IsLive(player)) {
    TellUnread(player, Box::TYPE_REPORT, 1, Outlines(player).All().back()->groupId);
  }
}

void RegisterMailbox(Feature& feature) {
  // Once the kingdom stands, whose lords write and fight: at the lord's first login.
  feature.OnLogin([](Player& player) {
    // A reference to the kept counter, so setting it below is what marks the player as done. A
    // beginner returns before that and is tried again at a later login.
    auto& seeded = player.Counter("mail/seeded");
    if (seeded != 0 || player.IsBeginner()) return;
    seeded = 1;
    SeedMailbox(player);
  });
  feature.OnLazyLogin([](Player& player, proto::LazyLoginDataResp& reply) {
    // Favourites are left out because they carry no unread count. The numbers here are totals,
    // sent even when 0, and the pushes from TellUnread and KeepFight then change them by small
    // steps.
    for (const Box box : {Box::TYPE_SYSTEM, Box::TYPE_REPORT, Box::TYPE_PERSON}) {
      int32_t unread = 0;
      for (const auto& outline : InBox(player, box)) unread += outline->unRead;
      reply.unreadMails.push_back(MakePtr(proto::UnreadMail{.type = Tab(box), .number = unread}));
    }
  });
  feature.On(MsgId::ID_GET_OUTLINE_MAIL, Outline);
  feature.On(MsgId::ID_GET_MAIL_CONTENT, Read);
  feature.On(MsgId::ID_READ_MAIL_AND_GET_AWARD, Claim);
  feature.On(MsgId::ID_DELETE_MAIL, Delete);
  feature.On(MsgId::ID_FAVOR_MAIL, Favor);
  feature.On(MsgId::ID_REPLY_MAIL, Reply);
  feature.On(MsgId::ID_SEND_PERSON_MAIL, Send);
  feature.On(MsgId::ID_SEND_UNION_MAIL, SendToAlliance);
  feature.On(MsgId::ID_GET_SHARE_REPORT, Shared);
  AddActs(feature, {{"mail", 40 * kMinute, Who::Anyone, &WriteToPlayer}});
}

}  // namespace torvane::sandbox
