// The jungle's board as the client reads it: the run record and the tables turned into one model a
// cell, the keys of the 5 by 5 board, and the sums and texts that the screen shows of a run.
//
//   const auto cells = ReadFloor(*Data::JungleRule());
//   if (IsNeighbour(11, 12)) ...
//
// A cell key is row * 10 + column, rows and columns 1 to 5, row 1 at the top.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "config/tables/jungle.h"
#include "proto/arena_records.h"

namespace torvane::jungle {

// The kinds of element; "none" for an empty cell.
inline constexpr const char* kTypeNone = "none";

struct JungleItemData {
  int Floor = 0;
  std::string Eid;
  std::string Type;
  std::string IconUrl;
  std::string Xy;
  bool Cantwice = false;
  // The cell lies next to an open element that forbids turning over the cells around it.
  bool WrongPass = false;
  // A tap opens the confirmation first.
  bool NeedConfirm = false;
  // A garrison guards the element; only such open cells fall to batteries and the magic tower.
  bool NeedFight = false;

  // The key as a number; 1 when it does not parse.
  int No() const;
};

// Same floor, same kind and same element: the key is not compared. Two absent models are equal.
bool SameItem(const Ptr<JungleItemData>& a, const Ptr<JungleItemData>& b);

struct AdvRewardData {
  std::string typeId;
  int count = 0;
};

// One line of the jungle's log.
struct RecordLog {
  std::string key;  // the element's kind, which names its row of texts
  std::string value;
  int num = 0;
  std::string Title;
  bool iswin = false;
};

inline constexpr int kBoardSide = 5;

// The 25 keys, 11 to 55, row by row.
const std::vector<int>& BoardKeys();
bool IsBoardKey(int key);
int RowOf(int key);
int ColumnOf(int key);
// The up to eight cells around a key.
std::vector<int> SurroundingKeys(int key);

// The open keys of `showXys`, as texts.
std::vector<std::string> OpenKeys(const proto::JungleRule& rule);
bool HasOpenNeighbour(int key, const std::vector<std::string>& openKeys);

// The floor rows of the run's difficulty.
const config::ConfigList<config::JungleRuleFloor>& FloorRows(const proto::JungleRule& rule);
// The first floor row of `floor` that lists the element; null when none does.
Ptr<const config::JungleRuleFloor> FirstFloorRow(const proto::JungleRule& rule,
                                                 const std::string& eid);
// The last one, which the garrison board and the element pop-ups take their counts from.
Ptr<const config::JungleRuleFloor> LastFloorRow(const proto::JungleRule& rule,
                                                const std::string& eid);

// The model of one element of the current floor, without its key.
Ptr<JungleItemData> FindItemData(const proto::JungleRule& rule, const std::string& eid);

// The run's floor in key order: every layout entry (a key off the board is logged and kept) and a
// "none" model for every key that no entry names. WrongPass marks the cells around each open
// element that forbids turning them over.
std::vector<Ptr<JungleItemData>> ReadFloor(const proto::JungleRule& rule);

// The element id of the layout entry of `key`; empty when none names it.
std::string ElementAt(const proto::JungleRule& rule, int key);

// A run of another day is over.
bool IsRunOfToday(const proto::JungleRule& rule);

// The held buff cards summed by buff id, in the order the ids first came, and the cards counted
// by quality.
struct BuffSums {
  std::vector<std::pair<std::string, int>> values;
  int blue = 0, purple = 0, gold = 0;
};
BuffSums BuffSearch(const std::string& buffs);

// The log's entry for an element, or nothing when the element adds none (no element id, or a
// plain entry without `useTrick`). `chestThings` are the things of the chest that was opened.
std::vector<RecordLog> RecordLogs(const proto::JungleRule& rule, const std::string& eid,
                                  const std::string& type, int buffIndex, bool won, bool useTrick,
                                  const std::vector<std::pair<std::string, int>>& chestThings);
RecordLog GameRewardLog(const std::string& thingId, int amount, const std::string& type, bool won);
// The line that the log pop-up shows.
std::string RecordText(const RecordLog& log);

// What the slot game logs of its three reels, and the critical number it shows (0 for none).
struct SlotReward {
  std::vector<std::pair<std::string, int>> logs;
  int crit = 0;
};
SlotReward CountSlotReward(const std::vector<std::string>& rewardId);

// The run's lent heroes and dragons, in the order of the record; their ids are -1, -2, ...
struct LentHero {
  std::string hid;
  int star = 0, level = 0;
  float attribute = 0;
};
std::vector<LentHero> LentHeroes(const proto::JungleRule& rule);
struct LentDragon {
  std::string gid;
  int level = 0;
};
std::vector<LentDragon> LentDragons(const proto::JungleRule& rule);

// The id of the last line-up row whose order begins with the three soldier kinds in this order.
std::optional<std::string> LineupFor(const std::vector<std::string>& kinds);
// The place of a soldier kind in a line-up's order; -1 when it has none.
int IndexInLineUp(const std::string& lineupId, const std::string& kind);

}  // namespace torvane::jungle
