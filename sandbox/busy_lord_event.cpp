// The busy lord's events and mini-games, beside those of busy_lord.cpp: what he has left half done
// in them when he logs in.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/text.h"
#include "config/tables/jungle.h"
#include "proto/arena_records.h"
#include "proto/jungle.h"
#include "sandbox/busy_lord.h"

namespace torvane::sandbox {
namespace {

using ProtoUtils::ToArray;
using Element = config::JungleRuleElement;

// The board of his visit to the jungle as he left it: the open cells, and each covered element
// by its cell with its kind and whether it forbids turning over the cells around it once open.
struct Board {
  std::vector<int> open;
  std::map<int, const Element*> elements;
};

Board ReadBoard(Player& player) {
  Board board;
  const auto run = player.One<proto::JungleRule>();
  if (run->openJid.empty() || run->recordDay != player.Today()) return board;
  for (const auto& key : CommaList(run->showXys)) board.open.push_back(ParseInt(key).value_or(0));
  for (const auto& entry : Split(run->elements, ';')) {
    const auto parts = Split(entry, ',');
    if (parts.size() < 2) continue;
    if (const auto row = player.Table<Element>().Find(parts[1])) {
      board.elements[ParseInt(parts[0]).value_or(0)] = row.get();
    }
  }
  return board;
}

// The cells to turn over, nearest first, for a way from the open cells to `target` that a player
// may take and that leaves the floor's guards and its way down covered: no cell of a guard (which,
// once open, forbids the cells around it) and no exit on the way. None when there is no such way.
std::vector<int> PlayersWayTo(const Board& board, int target) {
  const auto barred = [&](int key) {
    const auto at = board.elements.find(key);
    if (at == board.elements.end() || key == target) return false;
    return at->second->IsForbidStone == 1 || at->second->Type == Element::TYPE_EXIT;
  };
  return WayTo(board.open, target, barred);
}

// On the floor of the jungle where he left his visit, beside the vortex's slot game and the prison,
// the card chest uncovered and not yet opened, so that its choice of blessings waits for him, then
// the magic tower and, last, the floor's tyrant, whom the tower strikes with every guard in the
// open.
void JungleSights(const BusyLordSteps& steps) {
  for (const char* type :
       {Element::TYPE_BUFFCHEST, Element::TYPE_MAGICTOWER, Element::TYPE_BIGBOSS}) {
    std::vector<int> way;
    steps.run([&](Player& player) {
      const Board board = ReadBoard(player);
      for (const auto& [key, element] : board.elements) {
        if (element->Type != type) continue;
        if (std::ranges::count(board.open, key) == 0) way = PlayersWayTo(board, key);
        return;
      }
    });
    for (const int key : way) {
      steps.ask(MsgId::ID_TURN_OVER_STONE, ToArray(proto::TurnOverStoneReq{.xy = key}));
    }
  }
}

}  // namespace

void MakeBusyInEvents(const BusyLordSteps& steps) { JungleSights(steps); }

}  // namespace torvane::sandbox
