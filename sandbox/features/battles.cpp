// The rounds of a battle report's replay. Until reports keep their battles, a report's battle is
// a hunt of the player's troops against a monster, the same for the same report every time.
#include <algorithm>
#include <cmath>
#include <map>

#include "base/numbers.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "proto/battle.h"
#include "proto/mail.h"
#include "proto/military_records.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

constexpr int32_t kMostOfAKind = 3000;

// The hunt's report says how much of the monster's health the hunt took and who won: the replay's
// blows are scaled so that the monster ends with what the report leaves it.
void EndAsReported(proto::RoundBattleResultData& round, const proto::HuntReport& report) {
  if (round.battleTurns.empty() || !round.defenceSide) return;
  int64_t whole = 0;
  for (const auto& soldier : round.defenceSide->soldiers) whole += soldier->original;
  const int64_t ended = round.battleTurns.back()->defenceSurvive;
  const double left = std::clamp(double{report.monster->leftPercent}, 0.0, 100.0);
  const auto target = static_cast<int64_t>(std::llround(static_cast<double>(whole) * left / 100));
  if (whole <= 0 || ended >= whole) return;
  const auto scale = [&](int64_t survive) {
    const int64_t lost = whole - std::clamp<int64_t>(survive, 0, whole);
    return Saturate<int32_t>(whole - lost * (whole - target) / (whole - ended));
  };
  for (const auto& turn : round.battleTurns) {
    turn->defenceSurvive = scale(turn->defenceSurvive);
    for (const auto& team : turn->defenceTurnTeams) team->survive = scale(team->survive);
  }
  for (const auto& soldier : round.defenceSide->soldiers) {
    soldier->survive = Saturate<int32_t>(soldier->original * target / whole);
  }
  round.warResult = report.success;
}

proto::GetRoundBattleDataResp ReportBattle(Player& player,
                                           const proto::GetRoundBattleDataReq& request) {
  // A battle that was fought kept its rounds with its report.
  const auto fought =
      player.Kept<proto::RoundBattleResultData>("mail/rounds/" + std::to_string(request.groupId))
          .All();
  if (!fought.empty()) return {.roundBattleResultDatas = fought};
  std::vector<Ptr<const config::Monster>> monsters;
  for (const auto& monster : player.Table<config::Monster>()) {
    if (!monster->BattleParams.empty()) monsters.push_back(monster);
  }
  Require(!monsters.empty());
  // A hunt's report names the monster that was fought, and its replay shows that one.
  std::string hunted;
  Ptr<const proto::HuntReport> report;
  const auto content =
      player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(request.groupId))
          .All();
  for (const auto& mail : content) {
    for (const auto& hunt : mail->huntReport) {
      if (hunted.empty() && hunt && hunt->monster) {
        hunted = hunt->monster->mid;
        report = hunt;
      }
    }
  }
  Random dice(static_cast<uint64_t>(request.reportUid) * 7919 +
              static_cast<uint64_t>(request.groupId));
  proto::BattleResultSide hunter{.uids = {player.Uid()}};
  if (const auto user = player.One<proto::User>()) hunter.lineup = user->lineup;
  for (const auto& soldier : player.All<proto::Soldier>()) {
    if (soldier->count <= 0) continue;
    hunter.soldiers.push_back(MakePtr(proto::BattleSoldier{
        .configId = soldier->sid, .original = std::min(soldier->count, kMostOfAKind)}));
  }
  if (hunter.soldiers.empty()) {
    // A lord who has no troops at home now still hunted with some: the first of each kind.
    std::map<std::string, Ptr<const config::Soldier>> first;
    for (const auto& soldier : player.Table<config::Soldier>()) {
      auto& kept = first[soldier->Type];
      if (!kept || soldier->Star < kept->Star) kept = soldier;
    }
    for (const auto& [kind, soldier] : first) {
      hunter.soldiers.push_back(
          MakePtr(proto::BattleSoldier{.configId = soldier->Id, .original = 1200}));
    }
  }
  Require(!hunter.soldiers.empty());
  const auto named = std::ranges::find(monsters, hunted, [](const auto& row) { return row->Id; });
  const auto& monster = named != monsters.end() ? *named : dice.Pick(monsters);
  proto::BattleResultSide prey;
  prey.soldiers.push_back(
      MakePtr(proto::BattleSoldier{.configId = monster->Id, .original = 10000}));
  const BattleSetup setup{.kind = BattleKind::Hunt, .timestamp = player.Now()};
  auto rounds = GenerateBattle(hunter, {prey}, setup, TableLookup(player), dice);
  if (report && !rounds.empty()) EndAsReported(*rounds.front(), *report);
  return {.roundBattleResultDatas = std::move(rounds)};
}

}  // namespace

void RegisterBattles(Feature& feature) {
  feature.On(MsgId::ID_GET_ROUND_BATTLE_DATA, ReportBattle);
}

}  // namespace torvane::sandbox
