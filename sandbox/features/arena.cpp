// The arena: a ladder of the kingdom's lords with their defences, the player's rank and defence,
// challenges that the battle generator fights, entries, opponent refreshes, the rank award, the
// battle log, the shop, the boosts and the diamond lottery. Prices come from the tables as the
// client reads them.
#include "sandbox/features/arena.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/constants.h"
#include "config/tables/dragons.h"
#include "config/tables/heroes.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "proto/arena.h"
#include "proto/arena_records.h"
#include "proto/battle.h"
#include "proto/common.h"
#include "proto/hero_records.h"
#include "proto/item_records.h"
#include "proto/login.h"
#include "proto/user_info.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/feature.h"
#include "sandbox/kingdom.h"
#include "sandbox/residents.h"

namespace torvane::sandbox {
namespace {

using proto::ColosseumUserInfo;

// Names under which the arena's shelves and counters are kept with the player. Changing one leaves
// what was stored under the old name out of reach.
constexpr const char* kLadder = "arena/ladder";
constexpr const char* kLog = "arena/log";
constexpr const char* kLottery = "arena/lottery";
constexpr const char* kPeriodEnd = "arena/periodEnd";
constexpr const char* kPeriod = "arena/period";
constexpr const char* kPool = "arena/pool";
constexpr const char* kRefreshes = "arena/refreshes";
// Arm takes 200 from a contender's strength for each rank, from 6,000, so this must stay below 30
// for the last contender to have a positive base.
constexpr int kContenders = 20;
constexpr int kOpponents = 3;
constexpr int32_t kPeriodLength = 7 * kDay;
// What is left of the first period on a new player's first day; later periods run their full seven
// days.
constexpr int32_t kFirstPeriodLeft = 4 * kDay + 5 * kHour;
constexpr int64_t kSeedPool = 25'000;
constexpr int kLeastWin = 20, kMostWin = 200;
constexpr int kRankingLength = 50;
// The line-up for residents, and for a player who has set none.
constexpr const char* kLineup = "83000001";

// Each battle has a shelf of its own for its rounds, found by the report id that its log entry
// carries.
std::string ReportShelf(int64_t reportId) { return "arena/report/" + std::to_string(reportId); }

// The way to reach the arena's record: the first call of a day renews the daily counts. Reading
// the record directly could show yesterday's entries and prices. Rank, defence and collection time
// are left as they are.
proto::Colosseum& Arena(Player& player) {
  auto arena = player.One<proto::Colosseum>();
  if (arena->recordDay != player.Today()) {
    arena->recordDay = player.Today();
    // Set rather than added to, so entries left over from the day before, bought ones included, do
    // not carry over.
    arena->entries = player.Table<config::Constants>().FreeEntries;
    arena->buyEntriesTimes = 0;
    arena->changeOpponent = 0;
  }
  return *arena;
}

// Declared here because Ladder calls them, while their code stands further down beside the helpers
// it uses.
void SeedLadder(Player& player);
void SeedLottery(Player& player);

// The kingdom's lords are there only once every feature has seeded, so the arena's own part is
// made at its first use.
Shelf<ColosseumUserInfo>& Ladder(Player& player) {
  auto& ladder = player.Kept<ColosseumUserInfo>(kLadder);
  if (auto& seeded = player.Counter("arena/seeded"); seeded == 0) {
    // Marked before the seeding starts, so a call that came back here meanwhile would not seed a
    // second time.
    seeded = 1;
    SeedLadder(player);
    SeedLottery(player);
  }
  return ladder;
}

// The period of the constellations, moved on when it has ended.
int64_t Period(Player& player) {
  // A loop, because several periods may have ended since the last look. An end 15 days ago moves
  // on three times, to 6 days from now, and the period number rises by 3. Both counters are
  // references, so the changes are kept.
  auto& end = player.Counter(kPeriodEnd);
  while (end <= player.Now()) {
    end += kPeriodLength;
    ++player.Counter(kPeriod);
  }
  return player.Counter(kPeriod);
}

// The constellations take turns by period number: with 12 of them, period 14 gives the one at
// index 2. An empty table fails before the modulo could divide by zero.
std::string Constellation(Player& player) {
  const auto ids = player.Table<config::ColosseumConstellations>().Keys();
  Require(!ids.empty());
  return ids[static_cast<size_t>(Period(player) % static_cast<int64_t>(ids.size()))];
}

// Gives the first band that reaches down to the rank, so the table must list its bands by rising
// MaxRank. With bands to 1, 10 and 50, rank 7 takes the second and rank 60 gets 0. A rank below 1
// means no place yet.
int RankAward(Player& player, int rank) {
  if (rank < 1) return 0;
  for (const auto& band : player.Table<config::ColosseumRankAward>()) {
    if (band->MaxRank >= rank) return band->Number;
  }
  return 0;
}

// Whole intervals since the last collection, times the award of the present rank. Two and a half
// intervals count as 2. A collection time in the future counts as none, and the sum is held within
// an int.
int TotalAward(Player& player) {
  const auto& arena = Arena(player);
  const int interval = player.Table<config::Constants>().ColosseumRankAwardInterval;
  const int64_t periods = interval > 0 ? (int64_t{player.Now()} - arena.collectTime) / interval : 0;
  return Saturate<int>(arena.stored +
                       std::max<int64_t>(periods, 0) * RankAward(player, arena.rank));
}

// A contender's defence: soldiers by rank, two or three heroes and a dragon.
void Arm(Player& player, ColosseumUserInfo& contender, Random& dice) {
  // Only soldiers of one to three stars may stand in a resident's defence.
  std::vector<Ptr<const config::Soldier>> kinds;
  for (const auto& soldier : player.Table<config::Soldier>()) {
    if (soldier->Star >= 1 && soldier->Star <= 3) kinds.push_back(soldier);
  }
  // Higher places are stronger: rank 1 has 5,800 to share among three groups, about 1,933 each,
  // and rank 20 has 2,000, about 666 each, before the random extra.
  const int strength = 6000 - contender.rank * 200;
  std::string soldiers;
  // Writes "id,count," for each group, the form SideOf reads back. The same kind may be drawn more
  // than once.
  for (int i = 0; i < 3 && !kinds.empty(); ++i) {
    soldiers += Format("{0},{1},", dice.Pick(kinds)->Id, strength / 3 + dice.Range(0, 300));
  }
  contender.soldiers = soldiers;
  std::vector<Ptr<const config::Hero>> heroes;
  for (const auto& hero : player.Table<config::Hero>()) heroes.push_back(hero);
  std::vector<std::string> chosen;
  for (int i = 0; i < 3 && !heroes.empty(); ++i) {
    const auto& hero = dice.Pick(heroes);
    // Id, star and level, in the order SideOf reads them.
    chosen.push_back(Format("{0},{1},{2}", hero->Id, dice.Range(1, 4), 10 + dice.Range(0, 30)));
    std::erase(heroes, hero);
  }
  contender.heroes = Join(chosen, ";");
  // The first hero drawn leads, unless SeedLadder finds that the lord has a leader of his own.
  contender.leader = chosen.empty() ? "" : Split(chosen[0], ',')[0];
  const auto& dragons = player.Table<config::Dragon>();
  if (dragons.size() > 0) {
    contender.dragon = Format("{0},{1}", dragons.Values()[0]->Id, dice.Range(1, 10));
  }
  contender.lineup = kLineup;
}

// Builds the ladder from the strongest lords down. It opens the shelf directly because it runs
// from inside Ladder.
void SeedLadder(Player& player) {
  auto lords = Kingdom(player).Lords();
  // Strongest first; lords of equal power keep the kingdom's order.
  std::ranges::stable_sort(lords, std::greater{}, &proto::UserInfo::power);
  auto& ladder = player.Kept<ColosseumUserInfo>(kLadder);
  // Seeded from the player's seed and uid, so the same player and the same lords give the same
  // ladder.
  Random dice(player.Seed() * 104'729 + static_cast<uint64_t>(player.Uid()));
  int rank = 0;
  for (const auto& lord : lords) {
    if (rank >= kContenders) break;
    // Ranks run from 1 without gaps. SetStation and Challenge rely on this when they take the
    // count plus one as the place below the last.
    ColosseumUserInfo contender{.uid = lord->uid,
                                .rank = ++rank,
                                .userName = lord->userName,
                                .unionTag = lord->unionTag,
                                .lockedFigure = lord->lockedFigure,
                                .power = lord->power};
    Arm(player, contender, dice);
    if (!lord->leader.empty()) contender.leader = lord->leader;
    ladder.Add(std::move(contender));
  }
}

// Null when nobody holds the rank. Changes of place must keep one contender to a rank, or this
// finds just one of them.
Ptr<ColosseumUserInfo> AtRank(Player& player, int rank) {
  return Ladder(player).Find(&ColosseumUserInfo::rank, rank);
}

// Three contenders just above the player (the lowest three for a player without a rank), moved on
// by the day's refreshes.
std::vector<Ptr<ColosseumUserInfo>> Opponents(Player& player) {
  // Lists those above from the nearest up, then takes three in a circle from a shift. At rank 10
  // the list is 9 to 1: after 2 refreshes it offers 7, 6 and 5, and after 8 it offers 1, 9 and 8.
  const int own = Arena(player).rank;
  // A player without a place counts as standing just below the last contender.
  const int below = own > 0 ? own : static_cast<int>(Ladder(player).All().size()) + 1;
  std::vector<Ptr<ColosseumUserInfo>> above;
  for (int rank = below - 1; rank >= 1; --rank) {
    if (const auto contender = AtRank(player, rank)) above.push_back(contender);
  }
  // The player at rank 1 has nobody above, and the modulo below needs a list that is not empty.
  if (above.empty()) return {};
  const size_t shift = static_cast<size_t>(player.Counter(kRefreshes)) % above.size();
  std::vector<Ptr<ColosseumUserInfo>> chosen;
  // Also stops after one full round, so with fewer than three above nobody is offered twice.
  for (size_t i = 0; i < above.size() && chosen.size() < kOpponents; ++i) {
    chosen.push_back(above[(shift + i) % above.size()]);
  }
  return chosen;
}

// The cast needs the grades of the table and the numbers of the enum to agree.
proto::BHero::HeroQuality QualityOf(std::string_view quality) {
  return static_cast<proto::BHero::HeroQuality>(config::HeroQualityGrade(quality));
}

// A side from the line-up texts of a defence.
proto::BattleResultSide SideOf(Player& player, const ColosseumUserInfo& who) {
  // Turns the stored texts into a side the battle generator takes. Residents and the player go
  // through the same path, so a change to a text's form must be made here and where it is written,
  // in Arm and PlayersEntry.
  proto::BattleResultSide side{.uids = {who.uid},
                               .unionTag = who.unionTag,
                               .userName = who.userName,
                               .leader = who.leader,
                               .lockedFigure = who.lockedFigure,
                               .lineup = who.lineup};
  const auto soldiers = Split(who.soldiers, ',');
  // Reads id and count in pairs. The text ends in a comma, which may leave an empty last piece;
  // the test on k + 1 passes over it.
  for (size_t k = 0; k + 1 < soldiers.size(); k += 2) {
    const int count = ParseInt(soldiers[k + 1]).value_or(0);
    // A count that can't be read became 0, so such a group is left out along with empty ones.
    if (soldiers[k].empty() || count <= 0) continue;
    side.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = soldiers[k], .original = count}));
  }
  for (const auto& entry : CommaList(who.heroes, ';')) {
    const auto pieces = Split(entry, ',');
    const auto row = player.Table<config::Hero>().Find(pieces[0]);
    // A hero the table does not know is left out, as his quality could not be told.
    if (!row) continue;
    side.heros.push_back(
        MakePtr(proto::BHero{.isLeader = pieces[0] == who.leader,
                             .hid = pieces[0],
                             .quality = QualityOf(row->Quality),
                             .star = pieces.size() > 1 ? ParseInt(pieces[1]).value_or(1) : 1,
                             .level = pieces.size() > 2 ? ParseInt(pieces[2]).value_or(1) : 1}));
  }
  // The text is "id,level"; an empty one means a side without a dragon.
  if (!who.dragon.empty()) {
    const auto pieces = Split(who.dragon, ',');
    side.gid = pieces[0];
    side.dragonLevel = pieces.size() > 1 ? ParseInt(pieces[1]).value_or(1) : 1;
  }
  return side;
}

// The player's line-up as a contender's texts.
ColosseumUserInfo PlayersEntry(Player& player, const std::vector<int64_t>& heroIds,
                               const std::vector<Ptr<proto::SoldierData>>& soldiers,
                               int64_t dragonId) {
  // Writes the line-up in the same text forms as Arm does. SetStation and Challenge both use it,
  // and it changes no stored record, so a refused line-up leaves the arena as it was.
  ColosseumUserInfo entry{.uid = player.Uid(), .lineup = kLineup};
  if (const auto user = player.One<proto::User>()) {
    entry.userName = user->name;
    entry.lineup = user->lineup.empty() ? kLineup : user->lineup;
  }
  if (const auto power = player.One<proto::UserPower>()) entry.power = power->power;
  std::vector<std::string> heroes;
  for (const int64_t id : heroIds) {
    const auto hero = player.Get<proto::Hero>(id);
    heroes.push_back(Format("{0},{1},{2}", hero->hid, hero->star, hero->level));
    // The first hero leads for now; the leader in the player's role, if he has one, replaces him
    // below.
    if (entry.leader.empty()) entry.leader = hero->hid;
  }
  if (const auto role = player.One<proto::UserRole>(); role && !role->leader.empty()) {
    entry.leader = role->leader;
  }
  entry.heroes = Join(heroes, ";");
  for (const auto& soldier : soldiers) {
    // Refuses negative counts and unknown kinds. A count of 0 is allowed but adds nothing.
    Require(soldier && soldier->number >= 0 &&
            player.Table<config::Soldier>().Contains(soldier->sid));
    if (soldier->number > 0) entry.soldiers += Format("{0},{1},", soldier->sid, soldier->number);
  }
  // Catches an empty list and one whose counts are all 0, so there is no battle without soldiers.
  Require(!entry.soldiers.empty(), RetCode::SOLDIER_SHORTAGE);
  // A dragon id of 0 means that none is sent.
  if (dragonId > 0) {
    const auto dragon = player.Get<proto::Dragon>(dragonId);
    entry.dragon = Format("{0},{1}", dragon->gid, dragon->level);
  }
  return entry;
}

// The player's defence is held twice, here and in his ladder row. Both callers write the two
// together so that they agree. The rank is not copied: arena.rank is the source for it.
void KeepDefence(proto::Colosseum& arena, const ColosseumUserInfo& entry) {
  arena.heroes = entry.heroes;
  arena.soldiers = entry.soldiers;
  arena.dragon = entry.dragon;
  arena.leader = entry.leader;
  arena.lineup = entry.lineup;
}

// Records a battle from the player's point of view: other is the opponent, and win tells whether
// the player won, whichever side attacked. The rounds are kept apart from the log entry, which
// holds just the report id.
void LogBattle(Player& player, const ColosseumUserInfo& other, bool attack, bool win,
               int rankChange, std::vector<Ptr<proto::RoundBattleResultData>> battle) {
  const int64_t reportId = player.NewId();
  for (auto& round : battle)
    player.Kept<proto::RoundBattleResultData>(ReportShelf(reportId)).Add(*round);
  player.Kept<proto::BattleLogInfo>(kLog).Add(
      proto::BattleLogInfo{.rankChange = rankChange,
                           .attack = attack,
                           .win = win,
                           .leader = other.leader,
                           .lockedFigure = other.lockedFigure,
                           .profileFrame = other.profileFrame,
                           .unionTag = other.unionTag,
                           .userName = other.userName,
                           .time = player.Now(),
                           .reportId = reportId});
}

// The dice depend on the player, the salt and the second, so the same line-ups with the same salt
// within one second fight the same battle.
std::vector<Ptr<proto::RoundBattleResultData>> Fight(Player& player,
                                                     const proto::BattleResultSide& attack,
                                                     const proto::BattleResultSide& defence,
                                                     uint64_t salt) {
  Random dice(static_cast<uint64_t>(player.Uid()) * 7919 + salt +
              static_cast<uint64_t>(player.Now()));
  const BattleSetup setup{.kind = BattleKind::Arena, .timestamp = player.Now()};
  return GenerateBattle(attack, {defence}, setup, TableLookup(player), dice);
}

// Requests.

proto::ColosseumInfoResp Info(Player& player) {
  const auto opponents = Opponents(player);
  // The fields are filled in order. Constellation calls Period, which moves an ended period on, so
  // endTime must come after it to show the new end.
  return {.opponents = {opponents.begin(), opponents.end()},
          .constellationId = Constellation(player),
          .endTime = Saturate<int32_t>(player.Counter(kPeriodEnd))};
}

// Sets the player's defence, and gives him a place on the ladder if he had none.
proto::SetColosseumStationResp SetStation(Player& player,
                                          const proto::SetColosseumStationReq& request) {
  // Built first, so that a line-up that fails its checks changes nothing.
  const auto entry = PlayersEntry(player, request.heroIds, request.soldiers, request.dragonId);
  auto& arena = Arena(player);
  KeepDefence(arena, entry);
  auto& ladder = Ladder(player);
  auto mine = ladder.Find(&ColosseumUserInfo::uid, player.Uid());
  if (!mine) {
    // A first defence takes the place below the last contender.
    arena.rank = static_cast<int>(ladder.All().size()) + 1;
    mine = ladder.Add(entry);
  } else {
    *mine = entry;
  }
  // The new entry carries no rank of its own, so the place is written back after the copy;
  // otherwise a change of defence would lose it.
  mine->rank = arena.rank;
  auto statistics = player.One<proto::UserDataStatistics>();
  // 0 means no best yet. A first place at 21 becomes the best, and Challenge pays diamonds for
  // climbing beyond it.
  if (statistics->colosseumBestRank == 0 || arena.rank < statistics->colosseumBestRank) {
    statistics->colosseumBestRank = arena.rank;
  }
  const auto opponents = Opponents(player);
  return {.opponents = {opponents.begin(), opponents.end()}};
}

// Fights the opponent, then settles places, best rank, diamonds and ticket, and logs the battle.
// An entry is spent whether the battle is won or lost.
proto::ChallengeResp Challenge(Player& player, const proto::ChallengeReq& request) {
  auto& arena = Arena(player);
  Require(arena.entries > 0, RetCode::FAIL);
  const auto opponent = AtRank(player, request.opponentRank);
  // The client names both rank and uid, because places may have changed since it got its list. If
  // someone else now stands there, it is told so and no entry is spent.
  Require(opponent && opponent->uid == request.opponentUid, RetCode::COLOSSEUM_OPPONENT_CHANGE);
  auto entry = PlayersEntry(player, request.heroIds, request.soldiers, request.dragonId);
  auto battle = Fight(player, SideOf(player, entry), SideOf(player, *opponent),
                      static_cast<uint64_t>(opponent->uid));
  Require(!battle.empty());
  --arena.entries;
  // The last round decides the battle; warResult is true when the attacker won, here the player.
  const bool won = battle.back()->warResult;
  const int before = arena.rank;
  proto::ChallengeResp reply{.roundBattleResultData = battle.back()};
  int rankChange = 0;
  // Places change only on a win over someone ranked higher, or on the first win of a player
  // without a place.
  if (won && (before == 0 || opponent->rank < before)) {
    // The places change hands.
    auto mine = Ladder(player).Find(&ColosseumUserInfo::uid, player.Uid());
    // Kept aside because the next line overwrites the opponent's rank.
    const int taken = opponent->rank;
    // A player at 10 who beats rank 7 swaps with him. One without a place who beats rank 15 among
    // 20 takes 15, and the loser goes to 21. The size must be read before the player's row is
    // added.
    opponent->rank = before == 0 ? static_cast<int>(Ladder(player).All().size()) + 1 : before;
    if (!mine) {
      // With a first win, the line-up that won becomes the player's defence. A player who already
      // has a row keeps his defence.
      KeepDefence(arena, entry);
      mine = Ladder(player).Add(entry);
    }
    mine->rank = taken;
    arena.rank = taken;
    // A first place has nothing to compare with, so it is logged as no change.
    rankChange = before == 0 ? 0 : before - taken;
    auto statistics = player.One<proto::UserDataStatistics>();
    const int best = statistics->colosseumBestRank;
    if (best == 0 || taken < best) {
      statistics->colosseumBestRank = taken;
      // Diamonds are paid for places gained beyond the best so far: from a best of 12 to 9 pays
      // for 3. Winning back a lost place pays nothing, and neither does a first rank.
      const int gained = best == 0 ? 0 : best - taken;
      reply.diamond = gained * player.Table<config::Constants>().ColosseumUseDiamondRewardRatio;
      if (reply.diamond > 0)
        player.Give(player.Table<config::ResourceIds>().DiamondId, reply.diamond);
    }
  }
  // The ticket comes with every win, even when no places change.
  if (won) {
    player.Give(player.Table<config::GoodsIds>().LotteryTicketId, 1);
    reply.lotteryTicket = true;
  }
  // The rounds are moved away here, so what needs them, the result and the reply's last round, is
  // taken before.
  LogBattle(player, *opponent, true, won, rankChange, std::move(battle));
  // Worked out again, since the player's new rank changes who stands above him.
  const auto opponents = Opponents(player);
  reply.opponents = {opponents.begin(), opponents.end()};
  return reply;
}

// Pays the award that has built up and starts counting anew. It fails when there is no rank or
// nothing to collect.
void CollectRankAward(Player& player) {
  auto& arena = Arena(player);
  Require(arena.rank > 0, RetCode::FAIL);
  const int total = TotalAward(player);
  Require(total > 0, RetCode::FAIL);
  player.Give(player.Table<config::ResourceIds>().ColosseumCoinsId, total);
  arena.stored = 0;
  // The next interval begins now, so a part of one that had already passed is not carried over.
  arena.collectTime = player.Now();
}

proto::ChangeOpponentResp ChangeOpponent(Player& player) {
  auto& arena = Arena(player);
  const auto& constants = player.Table<config::Constants>();
  // The first refreshes of the day are free, then the price rises by a fixed step. With 3 free and
  // a step of 10, the fourth costs 10 and the fifth 20.
  if (arena.changeOpponent >= constants.ChangeOpponentInitialDiamondTimes) {
    player.PayDiamonds(int64_t{constants.ChangeOpponentAddDiamond} *
                       (arena.changeOpponent - constants.ChangeOpponentInitialDiamondTimes + 1));
  }
  // Two counts with different uses: changeOpponent sets the price and starts again each day, while
  // kRefreshes runs on and shifts the choice in Opponents.
  ++arena.changeOpponent;
  ++player.Counter(kRefreshes);
  const auto opponents = Opponents(player);
  return {.opponents = {opponents.begin(), opponents.end()}};
}

void BuyEntries(Player& player) {
  auto& arena = Arena(player);
  const auto& constants = player.Table<config::Constants>();
  const int n = arena.buyEntriesTimes;
  // The factor is 2.5 for the first purchase of the day, then n * n + 3: 4, 7, 12. With a ratio of
  // 20 the prices are 50, 80 and 140 diamonds; a fraction is cut off.
  const float base = n < 1 ? 2.5f : static_cast<float>(n) * static_cast<float>(n) + 3.0f;
  player.PayDiamonds(static_cast<int64_t>(static_cast<double>(base) * constants.BuyEntriesRatio));
  arena.entries += constants.BuyEntries;
  ++arena.buyEntriesTimes;
}

proto::GetBattleLogResp BattleLog(Player& player) {
  Ladder(player);
  proto::GetBattleLogResp reply;
  auto logs = player.Kept<proto::BattleLogInfo>(kLog).All();
  std::ranges::reverse(logs);  // the newest first
  for (const auto& log : logs) {
    // The reply takes its copy before the entry is marked as read, so the client can still see
    // which battles are new to it.
    reply.battleLogInfos.push_back(MakePtr(*log));
    log->read = true;
  }
  return reply;
}

proto::GetBattleReportResp BattleReport(Player& player, const proto::GetBattleReportReq& request) {
  const auto rounds =
      player.Kept<proto::RoundBattleResultData>(ReportShelf(request.reportId)).All();
  // An id without rounds leads to an empty shelf, which is reported as an expired report.
  Require(!rounds.empty(), RetCode::BATTLE_REPORT_EXPIRED);
  return {.roundBattleResultData = rounds.back()};
}

void BuyGoods(Player& player, const proto::BuyGoodsFromColosseumReq& request) {
  const auto row = player.Table<config::ColosseumShop>().Find(request.sid);
  // A number below 1 is refused, as it would turn the payment and the goods around.
  Require(row && request.number >= 1);
  auto log = player.Ensure(&proto::ColosseumShopLog::sid, row->Id);
  // The count of purchases starts again with the first one on a new day.
  if (log->buyDay != player.Today()) {
    log->buyDay = player.Today();
    log->number = 0;
  }
  // A limit of 0 or less means no limit. With a limit of 5 and 3 already bought, 2 more pass and 3
  // fail.
  Require(row->DailyLimit <= 0 || log->number + request.number <= row->DailyLimit, RetCode::FAIL);
  player.Pay(player.Table<config::ResourceIds>().ColosseumCoinsId,
             int64_t{row->Price} * request.number);
  player.Give(row->GoodsId, request.number);
  log->number += request.number;
}

// The boost id picks a list of offers and the index one offer from it; an index outside the list
// is refused before anything is paid.
void BuyBoost(Player& player, const proto::BuyColosseumBoostReq& request) {
  const auto& offers = player.Table<config::ColosseumBoostBuff>()[request.boostId];
  Require(request.index >= 0 && request.index < std::ssize(offers));
  const auto& offer = *offers[request.index];
  player.PayDiamonds(offer.NeedDiamond);
  // There is one record for a boost id, so buying again replaces the value and restarts the time
  // instead of adding to it.
  auto boost = player.Ensure(&proto::ColosseumBoost::bid, request.boostId);
  boost->value = offer.EffectValue;
  boost->startTime = player.Now();
  boost->endTime = player.Now() + offer.EffectTime;
}

// The player's own row of winners, named as he is now: his name and his alliance's tag.
void NameTheWinner(Player& player, proto::RankPerson& row) {
  // The row stores name and tag as text, so they are written anew whenever the row is used; a lord
  // without an alliance gets an empty tag.
  const auto user = player.One<proto::User>();
  if (!user) return;
  row.name = user->name;
  const auto alliance = Kingdom(player).Union(user->unionId);
  row.tag = alliance ? alliance->tag : "";
}

proto::ColosseumLotteryInfoResp LotteryInfo(Player& player) {
  // Called for its seeding: without it, a first look at the lottery would find neither pool nor
  // winners.
  Ladder(player);
  // The player has a row only after his first draw; looking here does not make one.
  if (const auto me =
          player.Kept<proto::RankPerson>(kLottery).Find(&proto::RankPerson::uid, player.Uid())) {
    NameTheWinner(player, *me);
  }
  proto::ColosseumLotteryInfoResp reply{.diamondPool = player.Counter(kPool)};
  auto winners = player.Kept<proto::RankPerson>(kLottery).All();
  // Most diamonds won first. The sorting is done on a copy of the list.
  std::ranges::stable_sort(winners, std::greater{}, &proto::RankPerson::point);
  reply.users = {winners.begin(), winners.end()};
  return reply;
}

proto::ColosseumLotteryResp Lottery(Player& player) {
  player.Pay(player.Table<config::GoodsIds>().LotteryTicketId, 1);
  auto& pool = player.Counter(kPool);
  // The win can't exceed the pool: with 15 left and a draw of 80, the player gets 15 and the pool
  // is empty.
  const int won =
      static_cast<int>(std::min<int64_t>(pool, player.Dice().Range(kLeastWin, kMostWin)));
  // pool is a reference to the counter, so this is what takes the win out of the stored pool.
  pool -= won;
  if (won > 0) player.Give(player.Table<config::ResourceIds>().DiamondId, won);
  auto me = player.Kept<proto::RankPerson>(kLottery).Ensure(&proto::RankPerson::uid, player.Uid());
  NameTheWinner(player, *me);
  // The winners' list ranks by the sum of wins, so each draw adds to the player's row.
  me->point += won;
  return {.diamondPool = pool, .diamond = won};
}

// Fills the pool and names up to five lords, the first in the kingdom's order, as earlier winners.
// The dice are seeded from the player's seed, so their sums can be repeated.
void SeedLottery(Player& player) {
  player.Counter(kPool) = kSeedPool;
  auto lords = Kingdom(player).Lords();
  Random dice(player.Seed() * 31 + 7);
  for (size_t i = 0; i < lords.size() && i < 5; ++i) {
    player.Kept<proto::RankPerson>(kLottery).Add(
        proto::RankPerson{.uid = lords[i]->uid,
                          .tag = lords[i]->unionTag,
                          .name = lords[i]->userName,
                          .point = 100 + dice.Range(0, 900)});
  }
}

// A contender ranked below the player challenges the player's defence, now and then.
bool ChallengeThePlayer(Resident& resident) {
  Player& player = resident.player;
  auto& arena = Arena(player);
  // A player without a rank has no defence on the ladder to attack.
  if (arena.rank < 1) return false;
  const auto mine = Ladder(player).Find(&ColosseumUserInfo::uid, player.Uid());
  const auto rival = Ladder(player).Find(&ColosseumUserInfo::uid, resident.lord->uid);
  // Only a rival below the player has a place to gain. A lord who is not among the contenders has
  // no row and does nothing.
  if (!mine || !rival || rival->rank <= arena.rank) return false;
  // The rival attacks here, so he is the first side. The random part of the salt varies the battle
  // beyond the rival and the second.
  auto battle = Fight(player, SideOf(player, *rival), SideOf(player, *mine),
                      static_cast<uint64_t>(rival->uid) + resident.dice.Range(0, 1000));
  if (battle.empty()) return false;
  // warResult speaks for the attacker, so the player has held his place when it is false.
  const bool held = !battle.back()->warResult;
  int rankChange = 0;
  if (!held) {
    // Must be read before the swap. A player at 5 who loses to rank 9 is logged with a change of 4
    // and goes to 9. The number is positive for gains and losses alike; win tells them apart.
    rankChange = rival->rank - arena.rank;
    std::swap(rival->rank, mine->rank);
    arena.rank = mine->rank;
  }
  LogBattle(player, *rival, false, held, rankChange, std::move(battle));
  // Tells the client of one new entry in the battle log.
  resident.Push(MsgId::ID_LAZY_DATA_UPDATE_NOTIFY, proto::LazyDataUpdateNotify{.battleLog = 1});
  return true;
}

}  // namespace

// The shelf keeps the order in which contenders were added, so the list is sorted by rank here, on
// a copy, and cut to its greatest length.
std::vector<Ptr<proto::ColosseumUserInfo>> ArenaRanking(Player& player) {
  auto ladder = Ladder(player).All();
  std::ranges::stable_sort(ladder, {}, &ColosseumUserInfo::rank);
  if (ladder.size() > kRankingLength) ladder.resize(kRankingLength);
  return {ladder.begin(), ladder.end()};
}

void RegisterArena(Feature& feature) {
  feature.Seed([](Player& player) {
    const int interval = player.Table<config::Constants>().ColosseumRankAwardInterval;
    // Collected a little over one award ago, so that the first award waits.
    *player.One<proto::Colosseum>() =
        proto::Colosseum{.collectTime = player.Now() - interval - 20 * kMinute,
                         .recordDay = player.Today(),
                         .entries = player.Table<config::Constants>().FreeEntries};
    // Period counts on from this end. Without a start it would step through every week since 1970.
    player.Counter(kPeriodEnd) = player.Now() + kFirstPeriodLeft;
  });

  AddActs(feature, {{"arena-challenge", 45 * kMinute, Who::Anyone, &ChallengeThePlayer}});
  feature.OnLazyLogin([](Player& player, proto::LazyLoginDataResp& reply) {
    // Makes the arena's own part, if need be, at login, when the kingdom's lords are there.
    Ladder(player);
    for (const auto& log : player.Kept<proto::BattleLogInfo>(kLog).All()) {
      // Counts battles the player has not looked at yet; BattleLog marks them as read.
      if (!log->read) ++reply.battleLog;
    }
  });

  feature.On(MsgId::ID_COLOSSEUM_INFO, Info);
  feature.On(MsgId::ID_SET_COLOSSEUM_STATION, SetStation);
  feature.On(MsgId::ID_CHALLENGE, Challenge);
  feature.On(MsgId::ID_COLLECT_RANK_AWARD, CollectRankAward);
  feature.On(MsgId::ID_CHANGE_OPPONENT, ChangeOpponent);
  feature.On(MsgId::ID_BUY_ENTRIES, BuyEntries);
  feature.On(MsgId::ID_GET_BATTLE_LOG, BattleLog);
  feature.On(MsgId::ID_GET_BATTLE_REPORT, BattleReport);
  feature.On(MsgId::ID_BUY_GOODS_FROM_COLOSSEUM, BuyGoods);
  feature.On(MsgId::ID_BUY_COLOSSEUM_BOOST, BuyBoost);
  feature.On(MsgId::ID_COLOSSEUM_LOTTERY_INFO, LotteryInfo);
  feature.On(MsgId::ID_COLOSSEUM_LOTTERY, Lottery);
}

}  // namespace torvane::sandbox
