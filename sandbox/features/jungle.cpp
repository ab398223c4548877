// The jungle: a run of floors on a 5 by 5 board. Each floor's layout comes from the floor table's
// rows, an element on every cell that a row's positions name; the run's soldiers fight the
// garrisons through the battle generator.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/jungle.h"
#include "config/tables/soldiers.h"
#include "proto/arena_records.h"
#include "proto/battle.h"
#include "proto/common.h"
#include "proto/item_records.h"
#include "proto/jungle.h"
#include "proto/user_records.h"
#include "sandbox/battle_generator.h"
#include "sandbox/feature.h"

namespace torvane::sandbox {
namespace {

using Element = config::JungleRuleElement;

// The run's own army: three squads of the first soldiers.
constexpr const char* kRunSquads[] = {"13000001", "13000002", "13000003"};
constexpr int kSeedFearKeys = 3;
constexpr int kSeedPotions = 2;
// What the fear keys are fused from: the sample's one fusion row that makes them.
constexpr const char* kFearShardId = "30100041";
constexpr int kSeedFearShards = 12;
constexpr int kLostShare = 2;  // a lost fight halves every squad
// Written as the last field of the entry that GetElementAward makes for a hero who joins the run.
constexpr int kHeroAttribute = 100;

// Gives the stored record itself, so what the handlers assign to it is kept without a separate
// save. The reference outlives the pointer that One returns, so the player must go on holding the
// record.
proto::JungleRule& Run(Player& player) { return *player.One<proto::JungleRule>(); }

// Divides the elements between two handlers: AttackGarrison takes the types listed here and
// GetElementAward refuses them. UseTrick also clears these types alone, so a new kind of fight
// belongs in this list.
bool IsFight(const std::string& type) {
  return type == Element::TYPE_SOLDIER || type == Element::TYPE_BOSS ||
         type == Element::TYPE_BIGBOSS || type == Element::TYPE_WINTERLESS ||
         type == Element::TYPE_DRAGON || type == Element::TYPE_PRISON;
}

// Reads the stored text "11,A;25,B" into cell 11 with element A and cell 25 with element B.
// Entries with fewer than two parts are skipped, and if a cell is named twice the later entry
// stands.
std::map<int, std::string> Layout(const proto::JungleRule& run) {
  std::map<int, std::string> cells;
  for (const auto& entry : Split(run.elements, ';')) {
    const auto parts = Split(entry, ',');
    if (parts.size() >= 2) cells[ParseInt(parts[0]).value_or(0)] = parts[1];
  }
  return cells;
}

// The reverse of Layout. The map is ordered, so entries are written by rising cell key whatever
// order they were laid in.
void SetLayout(proto::JungleRule& run, const std::map<int, std::string>& cells) {
  std::vector<std::string> entries;
  for (const auto& [key, eid] : cells) entries.push_back(Format("{0},{1}", key, eid));
  run.elements = Join(entries, ";");
}

// A key that cannot be read becomes 0, which is no cell of the board, since BuildFloor lays
// nothing on 0.
std::vector<int> OpenKeys(const proto::JungleRule& run) {
  std::vector<int> keys;
  for (const auto& key : CommaList(run.showXys)) keys.push_back(ParseInt(key).value_or(0));
  return keys;
}

// Tells of the cell, not of its element: RemoveElement leaves showXys alone, so a cleared cell
// stays open and still serves as a step to its neighbours.
bool IsOpen(const proto::JungleRule& run, int xy) {
  return std::ranges::count(OpenKeys(run), xy) > 0;
}

// Lays out `floor` of the run's difficulty: the entrance is open, the rest covered.
void BuildFloor(Player& player, proto::JungleRule& run, int floor) {
  run.floor = floor;
  std::map<int, std::string> cells;
  std::vector<std::string> open;
  // The rows are looked up by openJid, so ChooseDifficulty must set it before it calls here.
  for (const auto& row : player.Table<config::JungleRuleFloor>()[run.openJid]) {
    if (row->Floor != floor) continue;
    const auto elements = CommaList(row->Elements);
    for (const auto& position : CommaList(row->Positions)) {
      const int key = ParseInt(position).value_or(0);
      if (elements.empty() || key == 0) continue;
      // The first element of the row goes on all its positions, and a later row that names the
      // same cell replaces it.
      const std::string& eid = elements.front();
      cells[key] = eid;
      if (player.Table<Element>()[eid]->Type == Element::TYPE_ENTER) open.push_back(position);
    }
  }
  SetLayout(run, cells);
  // This replaces the whole list, so the cells opened on the floor before do not carry over to the
  // new one.
  run.showXys = Join(open, ",");
}

// Finds the first row of the current floor that lists the element, from which callers take the
// amounts of things and guards. An element in two rows of one floor thus gets the numbers of the
// first. Null means no such row, and callers must check for it.
Ptr<const config::JungleRuleFloor> FloorRow(Player& player, const proto::JungleRule& run,
                                            const std::string& eid) {
  for (const auto& row : player.Table<config::JungleRuleFloor>()[run.openJid]) {
    if (row->Floor == run.floor && std::ranges::count(CommaList(row->Elements), eid) > 0) {
      return row;
    }
  }
  return nullptr;
}

// The element on an open cell of today's run; refuses anything else.
std::string OpenElement(Player& player, int xy) {
  auto& run = Run(player);
  // A run begun on an earlier day is refused here until ChooseDifficulty dates it anew.
  Require(run.recordDay == player.Today() && !run.openJid.empty());
  Require(IsOpen(run, xy));
  const auto cells = Layout(run);
  const auto at = cells.find(xy);
  // An open cell may be bare, or emptied by RemoveElement, so the same element cannot be claimed
  // twice.
  Require(at != cells.end());
  return at->second;
}

void RemoveElement(proto::JungleRule& run, int xy) {
  auto cells = Layout(run);
  cells.erase(xy);
  SetLayout(run, cells);
}

std::vector<std::pair<std::string, int>> SquadList(const proto::JungleRule& run) {
  std::vector<std::pair<std::string, int>> squads;
  const auto parts = CommaList(run.soldiers);
  // The text is a flat list of id and count, so "13000001,500,13000002,300" makes two squads. An
  // id left at the end without a count is ignored.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    squads.emplace_back(parts[i], ParseInt(parts[i + 1]).value_or(0));
  }
  return squads;
}

// Squads with a count of 0 are written too. They must stay in the list, or healing would have no
// squad to fill up again.
void SetSquads(proto::JungleRule& run, const std::vector<std::pair<std::string, int>>& squads) {
  std::vector<std::string> parts;
  for (const auto& [sid, count] : squads) {
    parts.push_back(sid);
    parts.push_back(std::to_string(count));
  }
  run.soldiers = Join(parts, ",");
}

// The ids of the things come from the element and their numbers from its floor row, paired by
// position; if either is lacking nothing is given. Pass null for given when the reply has no place
// to show the things.
void GiveThings(Player& player, const proto::JungleRule& run, const std::string& eid,
                std::vector<Ptr<proto::ThingInfo>>* given) {
  const auto& element = player.Table<Element>()[eid];
  const auto row = FloorRow(player, run, eid);
  if (IsBlank(element->ThingIds) || !row) return;
  for (const auto& [id, number] : PairLists<int>(element->ThingIds, row->ThingNumbers)) {
    player.Give(id, number);
    if (given) given->push_back(MakePtr(proto::ThingInfo{.tid = id, .number = number}));
  }
}

// Buffs are kept as "A,1;B,2", an id with its count. Adding B makes "A,1;B,3", and adding C
// appends "C,1". Entries without a count are dropped as the text is rewritten.
void AddBuff(proto::JungleRule& run, const std::string& buff) {
  std::vector<std::string> entries;
  bool found = false;
  for (const auto& entry : Split(run.buffs, ';')) {
    auto parts = Split(entry, ',');
    if (parts.size() < 2) continue;
    if (parts[0] == buff) {
      parts[1] = std::to_string(ParseInt(parts[1]).value_or(0) + 1);
      found = true;
    }
    entries.push_back(parts[0] + "," + parts[1]);
  }
  if (!found) entries.push_back(buff + ",1");
  run.buffs = Join(entries, ";");
}

void ChooseDifficulty(Player& player, const proto::ChooseDifficultyReq& request) {
  const auto row = player.Table<config::JungleRule>().Find(request.jid);
  Require(row != nullptr);
  auto& run = Run(player);
  // One level above the best completed may be tried: with completeLevel 2, levels up to 3 are
  // open. The check stands before the payment, so a refused choice costs no key.
  Require(row->DifficultyLevel <= run.completeLevel + 1);
  if (row->NeedFearKey > 0) {
    player.Pay(player.Table<config::GoodsIds>().FearKeyId, row->NeedFearKey);
  }
  run.openJid = row->Id;
  run.recordDay = player.Today();
  // What the last run gathered is dropped, but completeLevel is kept, as it belongs to the
  // player's progress and not to one run.
  run.buffs = "";
  run.heroes = "";
  run.dragons = "";
  run.game = "";
  std::vector<std::pair<std::string, int>> squads;
  // All squads start at the same SoldierCapacity that later caps their healing.
  for (const char* sid : kRunSquads) squads.emplace_back(sid, row->SoldierCapacity);
  SetSquads(run, squads);
  BuildFloor(player, run, 1);
}

void TurnOverStone(Player& player, const proto::TurnOverStoneReq& request) {
  auto& run = Run(player);
  Require(run.recordDay == player.Today() && !run.openJid.empty());
  Require(!IsOpen(run, request.xy));
  const auto open = OpenKeys(run);
  // The step from an open cell, counted wide: a client's cell key may be any number.
  const bool reachable = std::ranges::any_of(open, [&](int key) {
    // A key is ten times the row plus the column, so a step of 10 changes the row and a step of 1
    // the column. From 23 the neighbours are 13, 33, 22 and 24; the diagonals differ by 9 or 11
    // and are refused.
    const int64_t step = int64_t{request.xy} - key;
    return step == 10 || step == -10 || (step == 1 && request.xy % 10 != 1) ||
           (step == -1 && request.xy % 10 != 5);
  });
  Require(reachable);
  // The cell need not hold an element: bare cells are opened too and make the path to others.
  run.showXys = run.showXys.empty() ? std::to_string(request.xy)
                                    : run.showXys + "," + std::to_string(request.xy);
}

void EnterNextFloor(Player& player, const proto::EnterNextFloorReq& request) {
  const std::string eid = OpenElement(player, request.xy);
  Require(player.Table<Element>()[eid]->Type == Element::TYPE_EXIT);
  auto& run = Run(player);
  const auto& row = player.Table<config::JungleRule>()[run.openJid];
  if (run.floor >= row->MaxFloor) {
    // The way out of the last floor completes the difficulty.
    run.completeLevel = std::max(run.completeLevel, row->DifficultyLevel);
    // The same difficulty begins again from floor 1 with its squads, buffs and heroes as they are.
    // The level above is raised by max, so finishing an easier difficulty does not lower it.
    BuildFloor(player, run, 1);
    return;
  }
  BuildFloor(player, run, run.floor + 1);
}

proto::ThingsResp GetElementAward(Player& player, const proto::GetElementAwardReq& request) {
  const std::string eid = OpenElement(player, request.xy);
  auto& run = Run(player);
  const auto& element = player.Table<Element>()[eid];
  // Fights go to AttackGarrison, the exit to EnterNextFloor, and the battery and magic tower to
  // UseTrick. The entrance has no award and stays on the board.
  Require(!IsFight(element->Type) && element->Type != Element::TYPE_EXIT &&
          element->Type != Element::TYPE_ENTER && element->Type != Element::TYPE_BATTERY &&
          element->Type != Element::TYPE_MAGICTOWER);
  proto::ThingsResp reply;
  if (element->Type == Element::TYPE_TEMPLE || element->Type == Element::TYPE_BUFFCHEST) {
    const auto buffs = CommaList(element->ChooseBuffs);
    // The index comes from the client and is checked while still signed; a negative one cast to
    // size_t would become huge.
    Require(request.chooseIndex >= 0 && request.chooseIndex < std::ssize(buffs));
    AddBuff(run, buffs[static_cast<size_t>(request.chooseIndex)]);
  } else if (element->Type == Element::TYPE_HERO) {
    const auto hero = CommaList(element->Hero);
    Require(!hero.empty());
    const std::string entry = Format("{0},1,1,{1}", hero[0], kHeroAttribute);
    run.heroes = run.heroes.empty() ? entry : run.heroes + ";" + entry;
  } else if (element->Type == Element::TYPE_CHEST) {
    for (const auto& thing : player.Table<config::TreasurePack>()[element->AwardPack]) {
      player.Give(thing->ThingId, thing->Number);
      reply.things.push_back(
          MakePtr(proto::ThingInfo{.tid = thing->ThingId, .number = thing->Number}));
    }
  } else if (element->Type == Element::TYPE_VORTEX) {
    const auto games = CommaList(element->RandomGames);
    Require(!games.empty());
    // The first game listed is the one set, and it waits in the run for FinishGame. A second
    // vortex before then replaces it.
    run.game = games.front();
  } else {
    GiveThings(player, run, eid, &reply.things);
    if (element->HealRatio && *element->HealRatio > 0) {
      const int capacity = player.Table<config::JungleRule>()[run.openJid]->SoldierCapacity;
      auto squads = SquadList(run);
      for (auto& [sid, count] : squads) {
        // The ratio is a percentage of the capacity, not of the soldiers left. With a capacity of
        // 1000 and a ratio of 30, a squad of 200 grows to 500 and one of 800 stops at 1000.
        count = std::min(capacity, count + capacity * *element->HealRatio / 100);
      }
      SetSquads(run, squads);
    }
  }
  // The element goes last, so a refused choice above leaves it on its cell to be tried again.
  RemoveElement(run, request.xy);
  return reply;
}

proto::AttackGarrisonResp AttackGarrison(Player& player, const proto::AttackGarrisonReq& request) {
  const std::string eid = OpenElement(player, request.xy);
  auto& run = Run(player);
  const auto& element = player.Table<Element>()[eid];
  Require(IsFight(element->Type));
  const auto& garrisons = player.Table<config::JungleRuleElementGarrison>()[eid];
  Require(!garrisons.empty());
  const auto row = FloorRow(player, run, eid);
  Require(row && !IsBlank(row->GuardNumbers));
  auto squads = SquadList(run);
  proto::BattleResultSide attack{.uids = {player.Uid()}, .lineup = request.lineup};
  for (const auto& [sid, count] : squads) {
    // Squads worn down to 0 stay in the run's list but are not sent to battle.
    if (count > 0) {
      attack.soldiers.push_back(MakePtr(proto::BattleSoldier{.configId = sid, .original = count}));
    }
  }
  Require(!attack.soldiers.empty(), RetCode::SOLDIER_SHORTAGE);
  const auto& garrison = *garrisons[0];
  proto::BattleResultSide defence{.lineup = garrison.Lineup};
  // Monsters are taken when the garrison names them, soldiers otherwise. The kind of battle below
  // rests on the same test, so the two must change together.
  const std::string ids = IsBlank(garrison.MonsterIds) ? std::string(garrison.SoldierIds)
                                                       : std::string(garrison.MonsterIds);
  for (const auto& [id, number] : PairLists<int>(ids, row->GuardNumbers)) {
    defence.soldiers.push_back(MakePtr(proto::BattleSoldier{.configId = id, .original = number}));
  }
  // The seed comes from the player, the cell and the time, so attacks that agree in all three
  // start from the same seed.
  Random dice(static_cast<uint64_t>(player.Uid()) * 7919 + static_cast<uint64_t>(request.xy) +
              static_cast<uint64_t>(player.Now()));
  const BattleKind kind = IsBlank(garrison.MonsterIds) ? BattleKind::Normal : BattleKind::Barbarian;
  auto battle = GenerateBattle(attack, {defence}, {.kind = kind, .timestamp = player.Now()},
                               TableLookup(player), dice);
  Require(!battle.empty());
  // The result of the last round decides the fight. A win leaves the squads as they were, since
  // the battle worked on a copy of their counts.
  if (battle.back()->warResult) {
    GiveThings(player, run, eid, nullptr);
    if (element->Type == Element::TYPE_DRAGON) {
      const auto dragon = CommaList(element->Dragon);
      if (!dragon.empty()) {
        const std::string entry = dragon[0] + ",1";
        run.dragons = run.dragons.empty() ? entry : run.dragons + ";" + entry;
      }
    }
    RemoveElement(run, request.xy);
  } else {
    // Whole division, so 5 soldiers become 2 and 1 becomes 0. After enough losses all squads are
    // empty and the attack is refused with SOLDIER_SHORTAGE until they are healed. The garrison
    // keeps its cell.
    for (auto& [sid, count] : squads) count /= kLostShare;
    SetSquads(run, squads);
  }
  return {.roundBattleResultDatas = std::move(battle)};
}

void UseTrick(Player& player, const proto::UseTrickReq& request) {
  const std::string eid = OpenElement(player, request.xy);
  auto& run = Run(player);
  const std::string type = player.Table<Element>()[eid]->Type;
  Require(type == Element::TYPE_BATTERY || type == Element::TYPE_MAGICTOWER);
  const int row = request.xy / 10, column = request.xy % 10;
  // A battery on the rim shoots across the board: the bottom and top rows along their column,
  // the side columns along their row.
  const auto hits = [&](int key) {
    if (type == Element::TYPE_MAGICTOWER) return true;
    // Rows are tested before columns, so a corner shoots along its column: a battery on 15 reaches
    // 25, 35, 45 and 55, but not 11 to 14. One that is not on the rim hits nothing.
    if (row == 5 || row == 1) return key % 10 == column;
    if (column == 5 || column == 1) return key / 10 == row;
    return false;
  };
  auto cells = Layout(run);
  for (auto it = cells.begin(); it != cells.end();) {
    const auto& element = player.Table<Element>()[it->second];
    const auto floorRow = FloorRow(player, run, it->second);
    const bool guarded = floorRow && !IsBlank(floorRow->GuardNumbers);
    // Covered cells are spared, and so are elements without guards in their floor row; the trick's
    // own cell is left for the erase after the loop.
    if (it->first != request.xy && guarded && IsOpen(run, it->first) && hits(it->first) &&
        IsFight(element->Type)) {
      // The things are given without a battle, and before the erase, which would end the life of
      // the string that it->second refers to.
      GiveThings(player, run, it->second, nullptr);
      it = cells.erase(it);
    } else {
      ++it;
    }
  }
  // The trick is used up even when it hit nothing.
  cells.erase(request.xy);
  SetLayout(run, cells);
}

void UseHealingPotion(Player& player) {
  auto& run = Run(player);
  Require(run.recordDay == player.Today() && !run.openJid.empty());
  player.Pay(player.Table<config::GoodsIds>().HealingPotionId, 1);
  const int capacity = player.Table<config::JungleRule>()[run.openJid]->SoldierCapacity;
  auto squads = SquadList(run);
  // Squads at 0 are filled as well, so a potion brings a beaten army back to full strength.
  for (auto& [sid, count] : squads) count = capacity;
  SetSquads(run, squads);
}

proto::FinishGameResp FinishGame(Player& player, const proto::FinishGameReq& /*request*/) {
  auto& run = Run(player);
  const auto game = player.Table<config::JungleRuleGames>().Find(run.game);
  Require(game != nullptr && game->Type == config::JungleRuleGames::TYPE_SLOT);
  const auto strip = CommaList(game->ThingIds);
  Require(!strip.empty());
  proto::FinishGameResp reply;
  for (int line = 0; line < 3; ++line) reply.slotId.push_back(player.Dice().Pick(strip));
  // Two equal things give four and one; three give twelve.
  std::map<std::string, int> counts;
  for (const auto& id : reply.slotId) ++counts[id];
  for (const auto& [id, count] : counts) {
    // Drawing A, A and B gives 4 of A and 1 of B; three different things give 1 of each.
    player.Give(id, count == 3 ? 12 : count == 2 ? 4 : 1);
  }
  // The game is forgotten once played, and the next vortex sets another.
  run.game = "";
  return reply;
}

}  // namespace

void RegisterJungle(Feature& feature) {
  feature.SeedLord([](Player& player) {
    Run(player);
    player.Give(player.Table<config::GoodsIds>().FearKeyId, kSeedFearKeys);
    player.Give(player.Table<config::GoodsIds>().HealingPotionId, kSeedPotions);
    player.Give(kFearShardId, kSeedFearShards);
  });
  feature.On(MsgId::ID_CHOOSE_DIFFICULTY, ChooseDifficulty);
  feature.On(MsgId::ID_TURN_OVER_STONE, TurnOverStone);
  feature.On(MsgId::ID_ENTER_NEXT_FLOOR, EnterNextFloor);
  feature.On(MsgId::ID_GET_ELEMENT_AWARD, GetElementAward);
  feature.On(MsgId::ID_ATTACK_GARRISON, AttackGarrison);
  feature.On(MsgId::ID_USE_TRICK, UseTrick);
  feature.On(MsgId::ID_USE_HEALING_POTION, UseHealingPotion);
  feature.On(MsgId::ID_FINISH_GAME, FinishGame);
}

}  // namespace torvane::sandbox
