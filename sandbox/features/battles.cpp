// The rounds of a battle report's replay. Until reports keep their battles, a report's battle is
// a hunt of the player's troops against a monster, the same for the same report every time.
#include <algorithm>
#include <map>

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
  const auto content =
      player.Kept<proto::GetMailContentResp>("mail/content/" + std::to_string(request.groupId))
          .All();
  for (const auto& mail : content) {
    for (const auto& hunt : mail->huntReport) {
      if (hunted.empty() && hunt && hunt->monster) hunted = hunt->monster->mid;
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
  return {.roundBattleResultDatas =
              GenerateBattle(hunter, {prey}, setup, TableLookup(player), dice)};
}

}  // namespace

void RegisterBattles(Feature& feature) {
  feature.On(MsgId::ID_GET_ROUND_BATTLE_DATA, ReportBattle);
}

}  // namespace torvane::sandbox
