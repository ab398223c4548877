// Turns two armies into the rounds of turns that a battle replay plays: who strikes whom in each
// turn, what each squad has left, what the wall and the dragons do, and who wins.
//
//   const BattleLookup lookup = TableLookup(player);
//   const auto rounds = GenerateBattle(attack, {defence}, {.kind = BattleKind::Hunt}, lookup,
//   dice);
//
// The armies are split into squads as the replay splits them: the line-up's middle kind in the
// squads 2 and 3 of its kind, every other kind in 1, 2 and 3; in every round by the line-ups of the
// first, as the replay keeps the rows it set then. Every squad that loses soldiers in a
// turn is the target of a blow, a cannon or its enemy's dragon in that turn, and only a side whose
// dragon acts in a turn deals dragon deaths in it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/random.h"
#include "proto/battle.h"

namespace torvane::sandbox {

class Player;

enum class BattleKind { Normal, Hunt, Barbarian, Challenge, Arena };

// What the battle needs to know of a soldier's or a monster's id.
struct Fighter {
  std::string kind;  // "infantry", "cavalry", "master" or "siege"; empty for an unknown id
  // The kind whose squad slot the model stands in: a monster may stand in another's.
  std::string slotKind;
  float attack = 1;
  float health = 1;
};

struct BattleLookup {
  std::function<Fighter(const std::string& id)> fighter;
  // The kind of a line-up's middle row; "cavalry" for an unknown line-up.
  std::function<std::string(const std::string& lineup)> middleKind;
};

struct BattleSetup {
  BattleKind kind = BattleKind::Normal;
  // The defender stands behind the walls of a city, of this strength (10000 is whole).
  bool hasWall = false;
  int32_t wallSurvive = 10000;
  int32_t timestamp = 0;
  int maxTurns = 6;
};

// The attack fights each defender in turn, as long as it wins. A side's soldiers carry their
// counts in `original`; their `survive` is ignored.
std::vector<Ptr<proto::RoundBattleResultData>> GenerateBattle(
    const proto::BattleResultSide& attack, const std::vector<proto::BattleResultSide>& defenders,
    const BattleSetup& setup, const BattleLookup& lookup, Random& dice);

// Reads the player's copy of the soldier, monster and line-up tables.
BattleLookup TableLookup(const Player& player);

}  // namespace torvane::sandbox
