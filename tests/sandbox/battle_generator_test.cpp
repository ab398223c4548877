/*
 * Plays many random battles through the generator and checks that each round could be replayed
 * without contradiction. The helpers build random armies and a small lookup of fighters, and
 * CheckRound walks a round turn by turn, carrying over each squad's last survivors and whether the
 * wall still stands. The dice are seeded with fixed numbers and passed on to the generator, so a
 * failing battle comes up again in the next run. A second test covers the hunt of a single
 * monster.
 */
#include "sandbox/battle_generator.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

#include "tests/support/test_main.h"

namespace torvane::sandbox {
namespace {

using proto::BattleTeamId;

// Ids that name their kind: "infantry-1", "cavalry-2"; "king" is a siege monster that fights as
// infantry.
BattleLookup Lookup() {
  // The kind is the part of the id before the dash, so "cavalry-2" gives "cavalry". The king alone
  // has a slot kind that differs from its fighting kind, which lets the hunt below tell the two
  // apart. An empty line-up puts cavalry in the middle.
  return {.fighter =
              [](const std::string& id) {
                if (id == "king") return Fighter{.kind = "infantry", .slotKind = "siege"};
                const std::string kind = id.substr(0, id.find('-'));
                return Fighter{.kind = kind, .slotKind = kind, .attack = 3, .health = 2};
              },
          .middleKind =
              [](const std::string& lineup) {
                return lineup.empty() ? std::string("cavalry") : lineup;
              }};
}

// Team ids start at 1 and run in threes, one group for each kind. Id 5 gives kind (5 - 1) / 3 = 1,
// cavalry, and squad (5 - 1) % 3 + 1 = 2.
int Kind(BattleTeamId team) { return (static_cast<int>(team) - 1) / 3; }
int Number(BattleTeamId team) { return (static_cast<int>(team) - 1) % 3 + 1; }

// Each of the four kinds is left out one time in four, so about one army in 256 would be empty; it
// gets 50 infantry instead. The gid is set only for a side with a dragon.
proto::BattleResultSide Army(Random& dice, std::string lineup, bool dragon) {
  proto::BattleResultSide side{.lineup = std::move(lineup)};
  if (dragon) side.gid = "70000001";
  for (const char* kind : {"infantry", "cavalry", "master", "siege"}) {
    if (dice.Chance(0.25f)) continue;
    side.soldiers.push_back(MakePtr(
        proto::BattleSoldier{.configId = std::string(kind) + "-" + std::to_string(dice.Range(1, 3)),
                             .original = dice.Range(1, 4000)}));
  }
  if (side.soldiers.empty()) {
    side.soldiers.push_back(
        MakePtr(proto::BattleSoldier{.configId = "infantry-1", .original = 50}));
  }
  return side;
}

// What every generated round must hold for its replay to make sense and to end.
void CheckRound(const proto::RoundBattleResultData& round, const std::string& attackMiddle,
                const std::string& defenceMiddle) {
  // Siege, kind 3, is left out on purpose of the lookup: it is not found, so the rule about the
  // middle squads is not applied to it.
  const std::map<int, std::string> kinds{{0, "infantry"}, {1, "cavalry"}, {2, "master"}};
  bool wallStood = round.hasWall;
  // The survivors of each squad in its last recorded turn. A squad seen for the first time has no
  // entry, so no loss can be held against it.
  std::map<BattleTeamId, int32_t> attackBefore, defenceBefore;
  for (size_t t = 0; t < round.battleTurns.size(); ++t) {
    const proto::BattleTurn& turn = *round.battleTurns[t];
    std::set<BattleTeamId> hitOnAttack, hitOnDefence;
    // The targets cross over: squads the attacker aims at belong to the defence, and the other way
    // round. The wall's targets are added to those on the attacker's side.
    for (const auto& team : turn.attackTurnTeams) hitOnDefence.insert(team->targetTeamId);
    for (const auto& team : turn.defenceTurnTeams) hitOnAttack.insert(team->targetTeamId);
    if (turn.wallTeam) {
      // A fatal failure leaves only this function, not the calling test, which therefore looks for
      // failures itself after each battle.
      ASSERT_TRUE(wallStood) << "a wall record after the wall fell, turn " << t;
      EXPECT_GE(turn.wallTeam->survive, 0);
      EXPECT_LE(turn.wallTeam->survive, 10000);
      for (const auto id : turn.wallTeam->targetTeamIds) hitOnAttack.insert(id);
      // The record with 0 survivors is the wall's last. A turn without a wall record also ends it,
      // except the first turn, which may pass without one.
      wallStood = turn.wallTeam->survive > 0;
    } else if (wallStood && t > 0) {
      wallStood = false;
    }
    const auto check = [&](const std::vector<Ptr<proto::BattleTurnTeam>>& teams,
                           const std::set<BattleTeamId>& hit, bool dragonOfFoe,
                           const std::string& middle, const auto& before) {
      for (const auto& team : teams) {
        const auto kind = kinds.find(Kind(team->teamId));
        if (kind != kinds.end() && kind->second == middle) {
          EXPECT_NE(Number(team->teamId), 1) << "the middle kind stands in squads 2 and 3";
        }
        if (team->dragonDeadPercent > 0) EXPECT_TRUE(dragonOfFoe) << "dragon deaths, no dragon";
        EXPECT_GE(team->dragonDeadPercent, 0);
        EXPECT_LE(team->dragonDeadPercent, 100);
        const auto last = before.find(team->teamId);
        // Survivors may fall only if the squad was targeted in this same turn or the foe's dragon
        // killed some of it. From 500 to 400 with neither is an error.
        if (last != before.end() && team->survive < last->second) {
          EXPECT_TRUE(hit.contains(team->teamId) || team->dragonDeadPercent > 0)
              << "squad " << static_cast<int>(team->teamId) << " lost soldiers untargeted";
        }
      }
    };
    // Each side is checked against the other side's dragon, as that is the one that can kill its
    // soldiers.
    check(turn.attackTurnTeams, hitOnAttack, turn.defenceDragon, attackMiddle, attackBefore);
    check(turn.defenceTurnTeams, hitOnDefence, turn.attackDragon, defenceMiddle, defenceBefore);
    // Stored only after both checks, or each squad would be compared with its own present count
    // and no loss would ever show.
    for (const auto& team : turn.attackTurnTeams) attackBefore[team->teamId] = team->survive;
    for (const auto& team : turn.defenceTurnTeams) defenceBefore[team->teamId] = team->survive;
  }
}

TEST(BattleGenerator, KeepsTheRulesOfTheReplayInEveryBattle) {
  Random dice(7);
  const std::vector<std::string> middles{"infantry", "cavalry", "master"};
  for (int battle = 0; battle < 300; ++battle) {
    const std::string attackMiddle = dice.Pick(middles), defenceMiddle = dice.Pick(middles);
    const bool wall = dice.Chance(0.4f);
    // The wall's strength is drawn from beyond both ends of the 0 to 10,000 that CheckRound
    // accepts, so the generator has to bring it within that range.
    const BattleSetup setup{
        .hasWall = wall, .wallSurvive = dice.Range(-500, 12000), .timestamp = 1000 + battle};
    std::vector<proto::BattleResultSide> defenders{Army(dice, defenceMiddle, dice.Chance(0.5f))};
    // A later defender's own line-up does not move the rows, which the first round set.
    if (dice.Chance(0.3f)) defenders.push_back(Army(dice, dice.Pick(middles), false));
    const auto rounds = GenerateBattle(Army(dice, attackMiddle, dice.Chance(0.5f)), defenders,
                                       setup, Lookup(), dice);
    ASSERT_FALSE(rounds.empty());
    for (const auto& round : rounds) {
      CheckRound(*round, attackMiddle, defenceMiddle);
      for (const auto& side : {round->attackSide, round->defenceSide}) {
        for (const auto& soldier : side->soldiers) {
          EXPECT_GE(soldier->survive, 0);
          EXPECT_LE(soldier->survive, soldier->original);
        }
      }
    }
    // Only a won round goes on to the next defender.
    for (size_t r = 0; r + 1 < rounds.size(); ++r) EXPECT_TRUE(rounds[r]->warResult);
    // Stops at the first battle that fails, so its messages are not buried under those of the
    // remaining ones.
    if (::testing::Test::HasFailure()) break;
  }
}

// The king fights as infantry but has a siege slot, so its single squad must appear as
// TEAM_SIEGE_1. A generator that placed it by its fighting kind would fail here.
TEST(BattleGenerator, AHuntIsOneSquadInTheSlotOfTheMonstersModel) {
  Random dice(3);
  proto::BattleResultSide prey;
  prey.soldiers.push_back(MakePtr(proto::BattleSoldier{.configId = "king", .original = 10000}));
  const auto rounds =
      GenerateBattle(Army(dice, "", false), {prey}, {.kind = BattleKind::Hunt}, Lookup(), dice);
  ASSERT_THAT(rounds, testing::SizeIs(1));
  std::set<BattleTeamId> teams;
  for (const auto& turn : rounds[0]->battleTurns) {
    for (const auto& team : turn->defenceTurnTeams) teams.insert(team->teamId);
  }
  EXPECT_THAT(teams, testing::ElementsAre(BattleTeamId::TEAM_SIEGE_1));
  const auto& monster = rounds[0]->defenceSide->soldiers[0];
  // The last turn is read next, so there must be one. Its count of survivors has to agree with the
  // one reported for the monster.
  ASSERT_FALSE(rounds[0]->battleTurns.empty());
  EXPECT_EQ(monster->survive, rounds[0]->battleTurns.back()->defenceSurvive);
}

}  // namespace
}  // namespace torvane::sandbox
