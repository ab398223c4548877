/*
 * Simulates a battle and records it as a replay, one round for each defender fought. In each round
 * the two sides' soldier records become squads, turns of blows shrink the squads, and the squads'
 * remains are then shared back over the soldier entries. Blows within a turn are only added up and
 * are taken off at its end, so both sides strike with the numbers they had when it began. One dice
 * object serves the whole battle, so adding, dropping or reordering a roll changes everything
 * rolled after it.
 */
#include "sandbox/battle_generator.h"

#include <algorithm>
#include <array>
#include <map>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/soldiers.h"
#include "config/tables/world.h"
#include "sandbox/player.h"

namespace torvane::sandbox {
namespace {

using proto::BattleTeamId;

// The order matters: a kind's index sizes and addresses the totals, sets its squad ids, and is
// tested as a bare number, below 2 for those who wait behind a wall and 3 for siege.
constexpr std::array<std::string_view, 4> kKinds{"infantry", "cavalry", "master", "siege"};

// Gives -1 for an unknown or empty kind, so callers must test the result before they index with
// it.
int KindIndex(std::string_view kind) {
  const auto found = std::ranges::find(kKinds, kind);
  return found == kKinds.end() ? -1 : static_cast<int>(found - kKinds.begin());
}

// Each kind owns three consecutive ids, and number runs from 1 to 3: the second cavalry squad is 1
// * 3 + 2 = 5. The enum's values must keep to this layout.
BattleTeamId TeamOf(int kind, int number) { return static_cast<BattleTeamId>(kind * 3 + number); }

// During a turn, count stays as it was at the start while lost grows; lost must never exceed
// count, so whoever adds to it caps the blow at count - lost first.
struct Squad {
  BattleTeamId teamId = BattleTeamId::TEAM_NONE;
  int kind = 0;
  int32_t count = 0;
  float attack = 1, health = 1;
  int32_t lost = 0, dragonLost = 0;  // in the current turn
  bool targeted = false;
};

struct Side {
  Ptr<proto::BattleResultSide> record;
  std::vector<Squad> squads;
  // Soldiers of kinds that stand in no squad take no part.
  bool hasDragon = false;

  int32_t Survive() const {
    int32_t sum = 0;
    for (const Squad& squad : squads) sum += squad.count;
    return sum;
  }
  // Weighs the sides against each other when both still stand after the last turn; health plays no
  // part.
  float Power() const {
    float sum = 0;
    for (const Squad& squad : squads) sum += static_cast<float>(squad.count) * squad.attack;
    return sum;
  }
  // The pointers lead into squads, so they hold only while that vector is not resized. A squad
  // whose losses already equal its count is still listed until Close takes them off.
  std::vector<Squad*> Living() {
    std::vector<Squad*> living;
    for (Squad& squad : squads) {
      if (squad.count > 0) living.push_back(&squad);
    }
    return living;
  }
};

// Splits a side into squads as the replay does.
Side MakeSide(const proto::BattleResultSide& input, BattleKind kind, bool isDefence,
              const BattleLookup& lookup, const std::string& middle) {
  Side side;
  side.record = MakePtr<proto::BattleResultSide>(input);
  side.hasDragon = !input.gid.empty();
  const bool monsters = isDefence && (kind == BattleKind::Hunt || kind == BattleKind::Barbarian);
  struct Total {
    int64_t count = 0;
    double attack = 0, health = 0;
  };
  std::array<Total, 4> totals{};
  int huntSlot = -1;
  for (const auto& soldier : side.record->soldiers) {
    // Entries that end up in no squad keep this value, since CloseSide passes over them outside a
    // hunt.
    soldier->survive = soldier->original;
    const Fighter fighter = lookup.fighter(soldier->configId);
    const int index = KindIndex(fighter.kind);
    if (index < 0 || soldier->original <= 0) continue;
    if (monsters && kind == BattleKind::Hunt) {
      // The hunted monster is one squad in the slot of its model's kind.
      if (huntSlot < 0) huntSlot = std::max(0, KindIndex(fighter.slotKind));
    }
    // Attack and health are summed by head, so that dividing by the count gives a weighted mean:
    // 100 soldiers of attack 2 and 300 of attack 4 give 1400 / 400 = 3.5.
    totals[index].count += soldier->original;
    totals[index].attack += double{fighter.attack} * soldier->original;
    totals[index].health += double{fighter.health} * soldier->original;
  }
  // All kinds merge into a single squad here, whatever their own kind, so CloseSide has to be told
  // of a hunt to share the survivors out the same way.
  if (monsters && kind == BattleKind::Hunt) {
    Total all;
    for (const Total& total : totals) {
      all.count += total.count;
      all.attack += total.attack;
      all.health += total.health;
    }
    if (all.count > 0) {
      side.squads.push_back({.teamId = TeamOf(huntSlot, 1),
                             .kind = huntSlot,
                             .count = Saturate<int32_t>(all.count),
                             .attack = static_cast<float>(all.attack / all.count),
                             .health = static_cast<float>(all.health / all.count)});
    }
    return side;
  }
  for (int index = 0; index < 4; ++index) {
    const Total& total = totals[index];
    if (total.count <= 0) continue;
    // Barbarians of the siege kind have no squads.
    if (monsters && index == 3) continue;
    // The middle kind has two squads, numbered 2 and 3, so number 1 of that kind stays unused.
    // Siege keeps three even if it is named as the middle.
    const bool isMid = index != 3 && kKinds[index] == middle;
    const int teams = isMid ? 2 : 3;
    const auto count = Saturate<int32_t>(total.count);
    const int32_t per = count / teams;
    // The first squad takes the remainder: 100 soldiers in three squads stand as 34, 33 and 33.
    // With only 2 soldiers, per is 0, the first squad gets both and the others are not made.
    const int32_t rest = count - per * teams;
    for (int team = 0; team < teams; ++team) {
      const int32_t troops = per + (team == 0 ? rest : 0);
      if (troops <= 0) continue;
      side.squads.push_back({.teamId = TeamOf(index, team + 1 + (isMid ? 1 : 0)),
                             .kind = index,
                             .count = troops,
                             .attack = static_cast<float>(total.attack / total.count),
                             .health = static_cast<float>(total.health / total.count)});
    }
  }
  return side;
}

// Losses from one squad's blows on another in a turn.
int32_t Blow(const Squad& from, const Squad& to, Random& dice) {
  const float strength = static_cast<float>(from.count) * from.attack * dice.Range(0.05f, 0.14f);
  // The added 1 makes even a weak blow cost a soldier: 100 soldiers of attack 2 at a roll of 0.1
  // have strength 20, which against health 4 takes 5 + 1 = 6. The floor under health prevents a
  // division by zero.
  const auto lost = static_cast<int64_t>(strength / std::max(to.health, 1e-6f)) + 1;
  return Saturate<int32_t>(std::min<int64_t>(lost, to.count - to.lost));
}

// Marks the squad as hit even when lost is 0, as happens when earlier blows of the turn have used
// it up.
void Deal(Squad& to, int32_t lost) {
  to.targeted = true;
  to.lost += lost;
}

// Gives back each soldier entry its share of its kind's survivors.
void CloseSide(Side& side, const BattleLookup& lookup, bool hunt) {
  // Squads know only their kind, so survivors are totalled by kind and split in proportion to what
  // each entry brought.
  std::array<int64_t, 4> original{}, survive{};
  for (const Squad& squad : side.squads) survive[squad.kind] += squad.count;
  std::array<bool, 4> fought{};
  for (const Squad& squad : side.squads) fought[squad.kind] = true;
  for (const auto& soldier : side.record->soldiers) {
    const int index = KindIndex(lookup.fighter(soldier->configId).kind);
    if (index >= 0) original[index] += soldier->original;
  }
  // The monster's squad may stand in the slot of another kind than its soldiers', so matching kind
  // with kind would lose its survivors; the sums over all kinds are used instead.
  if (hunt) {
    int64_t all = 0, left = 0;
    for (int i = 0; i < 4; ++i) {
      all += original[i];
      left += survive[i];
    }
    for (const auto& soldier : side.record->soldiers) {
      soldier->survive = all > 0 ? Saturate<int32_t>(soldier->original * left / all) : 0;
    }
    return;
  }
  std::array<int64_t, 4> given{};
  for (const auto& soldier : side.record->soldiers) {
    const int index = KindIndex(lookup.fighter(soldier->configId).kind);
    // A kind that had no squad, such as the barbarians' siege, keeps the full survive that
    // MakeSide set.
    if (index < 0 || !fought[index] || original[index] <= 0) continue;
    // Rounds down: three entries of 10 with 20 survivors among them get 10 * 20 / 30 = 6 each,
    // which leaves 2 to hand out below.
    soldier->survive = Saturate<int32_t>(soldier->original * survive[index] / original[index]);
    given[index] += soldier->survive;
  }
  // What rounding left over goes to the first entry of the kind.
  for (const auto& soldier : side.record->soldiers) {
    const int index = KindIndex(lookup.fighter(soldier->configId).kind);
    if (index < 0 || !fought[index] || given[index] >= survive[index]) continue;
    // An entry can't end with more than it brought; what doesn't fit goes on to the next entry of
    // the kind. In the example above the first entry has room for 4, takes the 2 and ends with 8.
    const int64_t room = soldier->original - soldier->survive;
    const int64_t add = std::min(room, survive[index] - given[index]);
    soldier->survive += Saturate<int32_t>(add);
    given[index] += add;
  }
}

// One side's blows: every squad that strikes gets a record, and so does every squad that is hit.
void Strike(Side& from, Side& to, bool atWall, bool behindOwnWall, bool dragon,
            std::vector<Ptr<proto::BattleTurnTeam>>& records, Random& dice, int32_t& wallDamage) {
  // Chosen once for the whole strike, so a squad already used up this turn can still be picked,
  // and then loses nothing more.
  auto targets = to.Living();
  for (Squad* squad : from.Living()) {
    auto record = MakePtr<proto::BattleTurnTeam>();
    record->teamId = squad->teamId;
    // While the wall stands, every attacking squad hits it instead of the defenders; 100 soldiers
    // at a roll of 1.0 do 140 damage. Only the dragon reaches the squads behind it.
    if (atWall) {
      record->targetTeamId = BattleTeamId::TEAM_WALL;
      wallDamage += Saturate<int32_t>(
          static_cast<int64_t>(static_cast<float>(squad->count) * dice.Range(0.5f, 1.5f)) + 40);
    } else if (behindOwnWall && squad->kind < 2) {
      // Swordsmen and riders behind their own wall wait for it to fall.
    } else if (!targets.empty()) {
      Squad& target = *dice.Pick(targets);
      record->targetTeamId = target.teamId;
      Deal(target, Blow(*squad, target, dice));
    }
    records.push_back(record);
  }
  // Several strikes may fall on the same squad. Their losses count in both lost and dragonLost,
  // which keeps the dragon's share reported by Close within 100 percent.
  if (dragon && !targets.empty()) {
    const int strikes = dice.Range(1, std::min<int>(3, static_cast<int>(targets.size())) + 1);
    for (int i = 0; i < strikes; ++i) {
      Squad& target = *dice.Pick(targets);
      const int32_t lost =
          std::min(target.count - target.lost, dice.Range(1, std::max(2, target.count / 8)));
      target.targeted = true;
      target.lost += lost;
      target.dragonLost += lost;
    }
  }
}

// The records of the squads that were hit, with their counts after the turn.
void Close(Side& side, std::vector<Ptr<proto::BattleTurnTeam>>& records, Random& dice) {
  for (Squad& squad : side.squads) {
    // Squads that fell in an earlier turn drop out of the replay here.
    if (squad.count <= 0 && !squad.targeted) continue;
    Ptr<proto::BattleTurnTeam> record;
    // A squad that struck already has a record in this turn, found by its id, and its result is
    // written there rather than in a second one.
    for (const auto& each : records) {
      if (each->teamId == squad.teamId) record = each;
    }
    if (!record && !squad.targeted) continue;
    if (!record) {
      record = MakePtr<proto::BattleTurnTeam>();
      record->teamId = squad.teamId;
      records.push_back(record);
    }
    const int32_t lost = std::min(squad.lost, squad.count);
    squad.count -= lost;
    record->survive = squad.count;
    record->isCrit = lost > 0 && dice.Chance(0.15f);
    // A whole percentage, rounded down: 3 of 8 losses give 37.
    record->dragonDeadPercent = lost > 0 ? squad.dragonLost * 100 / lost : 0;
    // The next turn's blows are capped against lost, so it has to start from zero.
    squad.lost = squad.dragonLost = 0;
    squad.targeted = false;
  }
}

// Plays until one side has no squads or the turns run out. A side that starts without squads gives
// a round with no turns, decided at once.
Ptr<proto::RoundBattleResultData> PlayRound(Side& attack, Side& defence, const BattleSetup& setup,
                                            int round, Random& dice) {
  auto data = MakePtr<proto::RoundBattleResultData>();
  data->timestamp = setup.timestamp + round;
  // Only the first defender has the wall; those after him fight in the open.
  data->hasWall = setup.hasWall && round == 0;
  int32_t wall = data->hasWall ? std::clamp(setup.wallSurvive, 0, 10000) : 0;
  bool wallStands = data->hasWall && wall > 0;
  for (int turn = 0; turn < std::max(1, setup.maxTurns); ++turn) {
    if (attack.Living().empty() || defence.Living().empty()) break;
    auto battleTurn = MakePtr<proto::BattleTurn>();
    battleTurn->attackDragon = attack.hasDragon && dice.Chance(0.5f);
    battleTurn->defenceDragon = defence.hasDragon && dice.Chance(0.5f);
    int32_t wallDamage = 0, unused = 0;
    Strike(attack, defence, wallStands, false, battleTurn->attackDragon,
           battleTurn->attackTurnTeams, dice, wallDamage);
    // The defenders never strike a wall, so the damage counter they are given stays at zero.
    Strike(defence, attack, false, wallStands, battleTurn->defenceDragon,
           battleTurn->defenceTurnTeams, dice, unused);
    if (wallStands) {
      auto wallTeam = MakePtr<proto::WallTurnTeam>();
      auto targets = attack.Living();
      const int shots = std::min<int>(3, static_cast<int>(targets.size()));
      for (int i = 0; i < shots; ++i) {
        Squad& target = *dice.Pick(targets);
        wallTeam->targetTeamIds.push_back(target.teamId);
        Deal(target, std::min(target.count - target.lost, dice.Range(1, 3 + target.count / 10)));
      }
      // The wall loses at least 1500 a turn. A whole wall under weak attackers still has 10000 - 6
      // * 1500 = 1000 after six turns and falls in the seventh.
      wall = std::clamp(wall - std::max(wallDamage, 1500), 0, 10000);
      wallTeam->survive = wall;
      battleTurn->wallTeam = wallTeam;
      wallStands = wall > 0;
    }
    // Has to come after both strikes and the wall's shots, because it takes off the losses of all
    // three.
    Close(defence, battleTurn->defenceTurnTeams, dice);
    Close(attack, battleTurn->attackTurnTeams, dice);
    battleTurn->attackSurvive = attack.Survive();
    battleTurn->defenceSurvive = defence.Survive();
    data->battleTurns.push_back(battleTurn);
  }
  // True when the attack wins. An emptied defence loses even if the attackers fell in the same
  // turn; if both stand, the attack needs the greater power and a fallen wall, so a tie goes to
  // the defence.
  data->warResult = defence.Living().empty() ||
                    (!attack.Living().empty() && attack.Power() > defence.Power() && !wallStands);
  return data;
}

}  // namespace

std::vector<Ptr<proto::RoundBattleResultData>> GenerateBattle(
    const proto::BattleResultSide& attackInput,
    const std::vector<proto::BattleResultSide>& defenders, const BattleSetup& setup,
    const BattleLookup& lookup, Random& dice) {
  std::vector<Ptr<proto::RoundBattleResultData>> rounds;
  proto::BattleResultSide carried = attackInput;
  // The replay orders its rows once, by the first round's line-ups, and keeps them: a later
  // defender's squads are split by the first defender's middle kind.
  const std::string attackMiddle = lookup.middleKind(attackInput.lineup);
  const std::string defenceMiddle =
      defenders.empty() ? std::string() : lookup.middleKind(defenders[0].lineup);
  for (size_t round = 0; round < defenders.size(); ++round) {
    Side attack = MakeSide(carried, setup.kind, false, lookup, attackMiddle);
    Side defence = MakeSide(defenders[round], setup.kind, true, lookup, defenceMiddle);
    auto data = PlayRound(attack, defence, setup, static_cast<int>(round), dice);
    CloseSide(attack, lookup, false);
    CloseSide(defence, lookup, setup.kind == BattleKind::Hunt);
    // Attached only after CloseSide has filled in the survivors.
    data->attackSide = attack.record;
    data->defenceSide = defence.record;
    rounds.push_back(data);
    if (!data->warResult) break;
    // The survivors go on to the next defender.
    carried = *attack.record;
    std::erase_if(carried.soldiers, [](const auto& soldier) { return soldier->survive <= 0; });
    for (auto& soldier : carried.soldiers) {
      // The copied list still points to the soldiers of the round just stored, so each is replaced
      // by its own copy before original changes; otherwise that round's starting numbers would
      // change too.
      soldier = MakePtr<proto::BattleSoldier>(*soldier);
      soldier->original = soldier->survive;
    }
    if (carried.soldiers.empty()) break;
  }
  return rounds;
}

// Both functions hold the player by reference, so he must outlive the lookup.
BattleLookup TableLookup(const Player& player) {
  return {
      .fighter =
          [&player](const std::string& id) {
            if (const auto soldier = player.Table<config::Soldier>().Find(id)) {
              return Fighter{.kind = soldier->Type,
                             .slotKind = soldier->Type,
                             .attack = std::max(1.f, soldier->Attack),
                             .health = std::max(1.f, soldier->Health)};
            }
            if (const auto monster = player.Table<config::Monster>().Find(id)) {
              // A giant king stands with the siege engines but fights as infantry.
              const std::string kind = monster->Type == "siege" && monster->Prefab == "GiantKing"
                                           ? std::string("infantry")
                                           : monster->Type;
              return Fighter{.kind = kind, .slotKind = monster->Type, .attack = 2, .health = 4};
            }
            return Fighter{};
          },
      .middleKind =
          [&player](const std::string& lineup) {
            const auto& table = player.Table<config::Lineup>();
            auto row = table.Find(lineup);
            // An unknown line-up falls back to the row with the lowest numeric id, where an id
            // that is not a number counts as 0.
            if (!row) {
              for (const auto& each : table) {
                if (!row || ParseLong(each->Id).value_or(0) < ParseLong(row->Id).value_or(0)) {
                  row = each;
                }
              }
            }
            const auto words = row ? Split(row->TeamOrders, ',') : std::vector<std::string>{};
            // The second word names the middle row; cavalry stands in only when the table is empty
            // or the row has fewer than two words.
            return words.size() > 1 ? std::string(words[1]) : std::string("cavalry");
          },
  };
}

}  // namespace torvane::sandbox
