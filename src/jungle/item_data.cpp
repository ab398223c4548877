/*
 * Turns the text fields of a jungle run into board cells, buff sums, lent heroes and dragons, and
 * log entries. Entries are parted by ';' and their fields by ',', and the readers skip entries
 * that lack what they need. ReadFloor builds the board from FindItemData and the key helpers,
 * which number a cell as row times ten plus column. RecordLogs picks a builder by what the element
 * gives, and RecordText later turns the stored key, outcome and value into a line. Apart from the
 * key list that BoardKeys builds once, the functions keep no state and work from their arguments
 * and the config tables.
 */
#include "jungle/item_data.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/items.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/things.h"

namespace torvane::jungle {
namespace {

// Compares whole parts, so "12" is not found in "112,3".
bool ListHas(std::string_view list, std::string_view id) {
  const auto parts = Split(list, ',');
  return std::ranges::find(parts, id) != parts.end();
}

// The layout's entries: a key and an element id each.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& elements) {
  std::vector<std::pair<std::string, std::string>> entries;
  if (IsBlank(elements)) return entries;
  for (const std::string& entry : Split(elements, ';')) {
    const auto parts = Split(entry, ',');
    // An entry without a second field is dropped: "11,a;12;13,b" gives two pairs.
    if (parts.size() < 2) continue;
    entries.emplace_back(parts[0], parts[1]);
  }
  return entries;
}

std::string ThingsText(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<std::string> shown;
  for (const auto& [id, number] : pairs) {
    // An empty id drops its number too, so no count stands without a name.
    if (id.empty()) continue;
    shown.push_back(UICommon::GetThingName(id, true) + " x" + number);
  }
  return Join(shown, ";");
}

}  // namespace

// An unreadable position counts as 1. That is no board key, as its row is 0, and it sorts before
// 11.
int JungleItemData::No() const { return ParseInt(Xy).value_or(1); }

bool SameItem(const Ptr<JungleItemData>& a, const Ptr<JungleItemData>& b) {
  // Two nulls are the same item; a null and a cell are not.
  if (!a || !b) return !a && !b;
  // The position is not compared, so one element lying on two cells of a floor counts as the same
  // item.
  return a->Type == b->Type && a->Floor == b->Floor && a->Eid == b->Eid;
}

const std::vector<int>& BoardKeys() {
  // Built at the first call and shared afterwards. The keys rise row by row: 11 to 15, then 21 to
  // 25, up to 55.
  static const std::vector<int> keys = [] {
    std::vector<int> all;
    for (int row = 1; row <= kBoardSide; ++row) {
      for (int column = 1; column <= kBoardSide; ++column) all.push_back(row * 10 + column);
    }
    return all;
  }();
  return keys;
}

bool IsBoardKey(int key) {
  // Row and column are tested apart, because a plain range from 11 to 55 would let through 16 or
  // 20.
  return RowOf(key) >= 1 && RowOf(key) <= kBoardSide && ColumnOf(key) >= 1 &&
         ColumnOf(key) <= kBoardSide;
}
int RowOf(int key) { return key / 10; }
int ColumnOf(int key) { return key % 10; }

// Gives up to eight keys, diagonals included. Key 33 has all eight, while the corner 11 has 12, 21
// and 22.
std::vector<int> SurroundingKeys(int key) {
  std::vector<int> keys;
  for (int dr = -1; dr <= 1; ++dr) {
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const int row = RowOf(key) + dr, column = ColumnOf(key) + dc;
      if (row >= 1 && row <= kBoardSide && column >= 1 && column <= kBoardSide) {
        keys.push_back(row * 10 + column);
      }
    }
  }
  return keys;
}

std::vector<std::string> OpenKeys(const proto::JungleRule& rule) {
  if (IsBlank(rule.showXys)) return {};
  return Split(rule.showXys, ',');
}

bool HasOpenNeighbour(int key, const std::vector<std::string>& openKeys) {
  // Keys beyond the edge (column 0 or 6) are never open, so rows do not wrap.
  for (const int next : {key - 10, key + 10, key - 1, key + 1}) {
    if (std::ranges::find(openKeys, std::to_string(next)) != openKeys.end()) return true;
  }
  return false;
}

const config::ConfigList<config::JungleRuleFloor>& FloorRows(const proto::JungleRule& rule) {
  // Holds the rows of the open run for all its floors, so callers must still compare Floor.
  return Config::JungleRuleFloorHashList()[rule.openJid];
}

// Returns null when no row of the current floor lists the element. If two rows do, this takes the
// earlier one and LastFloorRow the later one.
Ptr<const config::JungleRuleFloor> FirstFloorRow(const proto::JungleRule& rule,
                                                 const std::string& eid) {
  for (const auto& row : FloorRows(rule)) {
    if (row->Floor == rule.floor && ListHas(row->Elements, eid)) return row;
  }
  return nullptr;
}

Ptr<const config::JungleRuleFloor> LastFloorRow(const proto::JungleRule& rule,
                                                const std::string& eid) {
  Ptr<const config::JungleRuleFloor> last;
  for (const auto& row : FloorRows(rule)) {
    if (row->Floor == rule.floor && !IsBlank(row->Elements) && ListHas(row->Elements, eid)) {
      last = row;
    }
  }
  return last;
}

// Never returns null: an unknown element still gives a cell with its id and floor. The position is
// left for the caller to set.
Ptr<JungleItemData> FindItemData(const proto::JungleRule& rule, const std::string& eid) {
  auto data = MakePtr<JungleItemData>();
  data->Eid = eid;
  data->Floor = rule.floor;
  const auto element = Config::JungleRuleElementHash().Find(eid);
  if (!element) return data;
  data->IconUrl = element->Icon;
  data->Type = element->Type;
  data->NeedConfirm = !IsBlank(element->TipText);
  // NeedFight keeps its default when no row of this floor lists the element.
  if (const auto row = FirstFloorRow(rule, eid)) data->NeedFight = !IsBlank(row->GuardNumbers);
  return data;
}

std::vector<Ptr<JungleItemData>> ReadFloor(const proto::JungleRule& rule) {
  std::vector<Ptr<JungleItemData>> cells;
  std::vector<std::string> named;
  if (!IsBlank(rule.elements)) {
    const auto entries = Split(rule.elements, ';');
    for (size_t i = 0; i < entries.size(); ++i) {
      const auto parts = Split(entries[i], ',');
      if (parts.size() < 2) continue;
      const std::string& key = parts[0];
      // The position is only reported, and the cell is still added below. The result can therefore
      // hold more cells than the board has keys.
      if (!IsBoardKey(ParseInt(key).value_or(0))) {
        LogError("jungle: entry {0} has the position {1}, which is off the board", i, key);
        LogError("jungle: the position comes from the floor table's positions of {0}", parts[1]);
      }
      auto data = FindItemData(rule, parts[1]);
      data->Xy = key;
      cells.push_back(std::move(data));
      named.push_back(key);
    }
  }
  // Fills each key the layout does not name with an empty cell, so every board position has one.
  for (const int key : BoardKeys()) {
    const std::string text = std::to_string(key);
    if (std::ranges::find(named, text) != named.end()) continue;
    auto data = MakePtr<JungleItemData>();
    data->Floor = rule.floor;
    data->Xy = text;
    data->Type = kTypeNone;
    cells.push_back(std::move(data));
  }
  // The fillers were added after the named cells, so the list needs sorting. The stable sort keeps
  // cells that share a number in the layout's order.
  std::ranges::stable_sort(cells, [](const auto& a, const auto& b) { return a->No() < b->No(); });
  // The cells around each open element that forbids turning them over.
  const auto open = OpenKeys(rule);
  for (const auto& cell : cells) {
    const auto element = Config::JungleRuleElementHash().Find(cell->Eid);
    if (!element || element->IsForbidStone != 1) continue;
    // An element that is not yet open blocks nothing. This pass needs the full list, since it
    // marks neighbours that may be fillers.
    if (std::ranges::find(open, cell->Xy) == open.end()) continue;
    const auto around = SurroundingKeys(cell->No());
    for (const auto& other : cells) {
      // An open forbidding element at 11 marks 12, 21 and 22. It does not mark itself, though
      // another such element beside it can.
      if (other != cell && std::ranges::find(around, other->No()) != around.end()) {
        other->WrongPass = true;
      }
    }
  }
  return cells;
}

std::string ElementAt(const proto::JungleRule& rule, int key) {
  // The first entry for the key wins; without one the result is an empty string.
  for (const auto& [at, eid] : Entries(rule.elements)) {
    if (at == std::to_string(key)) return eid;
  }
  return "";
}

bool IsRunOfToday(const proto::JungleRule& rule) { return rule.recordDay == GameUtils::TodayUTC(); }

// Adds up what the collected cards give. For the entry "a,3", where card a has the buffs "x,y"
// with the values "5,2", x grows by 15 and y by 6, and the sum for the card's colour grows by 3.
BuffSums BuffSearch(const std::string& buffs) {
  BuffSums sums;
  if (IsBlank(buffs)) return sums;
  for (const std::string& entry : Split(buffs, ';')) {
    const auto parts = Split(entry, ',');
    if (parts.size() < 2) continue;
    // An unreadable count is 0: the card's buffs are still listed, but nothing is added to them.
    const int count = ParseInt(parts[1]).value_or(0);
    const auto& card = Config::JungleRuleBuffHash()[parts[0]];
    if (!IsBlank(card->BuffIds)) {
      const auto ids = Split(card->BuffIds, ',');
      const auto values = IntList(card->BuffValues);
      // Ids and values pair by place, and the loop stops at the shorter list.
      for (size_t j = 0; j < ids.size() && j < values.size(); ++j) {
        // The server's counts are summed wide and held within range.
        const int64_t value = int64_t{values[j]} * count;
        // Cards that share a buff id are merged into one line, which keeps the place where the id
        // first appeared.
        auto at = std::ranges::find(sums.values, ids[j], &std::pair<std::string, int>::first);
        if (at == sums.values.end()) {
          sums.values.emplace_back(ids[j], Saturate<int>(value));
        } else {
          at->second = AddHeld(at->second, value);
        }
      }
    }
    const auto add = [count](int& sum) { sum = AddHeld(sum, count); };
    if (card->Quality == config::JungleRuleBuff::QUALITY_BLUE) {
      add(sums.blue);
    } else if (card->Quality == config::JungleRuleBuff::QUALITY_PURPLE) {
      add(sums.purple);
    } else {
      // Takes every quality that is neither blue nor purple.
      add(sums.gold);
    }
  }
  return sums;
}

// Takes the log by value, so that callers can fill in the value first and have title, key and
// outcome added here.
RecordLog GetNormalLog(RecordLog log, const config::JungleRuleElement& element,
                       const std::string& type, bool won) {
  log.Title = element.Title;
  log.key = type;
  log.iswin = won;
  return log;
}

std::vector<RecordLog> GetThingLog(const proto::JungleRule& rule, const std::string& eid,
                                   const std::string& type, bool won) {
  std::vector<RecordLog> logs;
  const auto element = Config::JungleRuleElementHash().Find(eid);
  if (!element) return logs;
  for (const auto& row : FloorRows(rule)) {
    if (row->Floor != rule.floor || IsBlank(row->Elements)) continue;
    for (const std::string& listed : Split(row->Elements, ',')) {
      // Each mention of the element in the floor's rows yields its own log entry.
      if (listed != eid) continue;
      const auto numbers = Split(row->ThingNumbers, ',');
      const auto ids = Split(element->ThingIds, ',');
      // Numbers belong to ids by place, so a row with unequal lists is reported and gives no
      // entry. The element pop-up is more lenient and shows such a list anyway.
      if (numbers.size() != ids.size()) {
        LogError(
            "Eid={0} , Jid={1} , JungleRuleElement表中的ThingIds的数量为{2}"
            " , JungleRuleFloor表中的ThingNumbers的数量为{3}",
            eid, rule.openJid, ids.size(), numbers.size());
        continue;
      }
      std::vector<std::pair<std::string, std::string>> pairs;
      for (size_t i = 0; i < ids.size(); ++i) pairs.emplace_back(ids[i], numbers[i]);
      logs.push_back(GetNormalLog({.value = ThingsText(pairs)}, *element, type, won));
    }
  }
  return logs;
}

RecordLog GetBuffLog(const config::JungleRuleElement& element, const std::string& type,
                     int buffIndex, bool won) {
  const auto buffs = Split(element.ChooseBuffs, ',');
  // An index outside the list, such as -1, gives an empty id instead of reading past the end.
  const std::string buff =
      buffIndex >= 0 && buffIndex < std::ssize(buffs) ? buffs[static_cast<size_t>(buffIndex)] : "";
  return GetNormalLog({.value = Config::JungleRuleBuffHash()[buff]->Description}, element, type,
                      won);
}

RecordLog GetHealLog(const config::JungleRuleElement& element, const std::string& type, bool won) {
  // A missing ratio counts as 0.
  const std::string ratio = std::to_string(element.HealRatio.value_or(0));
  return GetNormalLog({.value = GameUtils::FormatPercent(ratio)}, element, type, won);
}

RecordLog GetChessLog(const config::JungleRuleElement& element, const std::string& type, bool won,
                      const std::vector<std::pair<std::string, int>>& chestThings) {
  const int packRows = Config::TreasurePackHashList()[element.AwardPack].size();
  std::string value;
  for (size_t i = 0; i < chestThings.size(); ++i) {
    const auto& [id, amount] = chestThings[i];
    const bool soldier = Config::SoldierHash().Contains(id);
    const std::string name =
        soldier ? Config::SoldierHash()[id]->Name : UICommon::GetThingName(id, true);
    // The end is judged by the pack's row count, not by chestThings. The cast keeps the comparison
    // signed, as packRows - 1 is -1 for a pack without rows.
    const bool last = static_cast<int>(i) >= packRows - 1;
    value += name + " x" + std::to_string(amount) + (soldier || !last ? ";" : "");
  }
  return GetNormalLog({.value = std::move(value)}, element, type, won);
}

std::vector<RecordLog> RecordLogs(const proto::JungleRule& rule, const std::string& eid,
                                  const std::string& type, int buffIndex, bool won, bool useTrick,
                                  const std::vector<std::pair<std::string, int>>& chestThings) {
  if (IsBlank(eid)) return {};
  const auto& element = *Config::JungleRuleElementHash()[eid];
  // The order of these tests decides: an element with both things and an award pack is logged for
  // its things alone.
  if (!IsBlank(element.ThingIds)) return GetThingLog(rule, eid, type, won);
  if (!IsBlank(element.ChooseBuffs)) return {GetBuffLog(element, type, buffIndex, won)};
  if (!IsBlank(element.AwardPack)) return {GetChessLog(element, type, won, chestThings)};
  if (element.HealRatio && *element.HealRatio > 0) return {GetHealLog(element, type, won)};
  // A plain entry only for the trick that felled the element.
  if (useTrick) return {GetNormalLog({}, element, type, won)};
  // Nothing given and no trick used means no entry at all.
  return {};
}

RecordLog GameRewardLog(const std::string& thingId, int amount, const std::string& type, bool won) {
  return RecordLog{
      .key = type,
      .value = UICommon::GetThingName(thingId, true) + " x" + std::to_string(amount) + ";",
      .Title = "",
      .iswin = won};
}

std::string RecordText(const RecordLog& log) {
  const auto row = Config::JungleRuleLogHash().Find(log.key);
  const std::string success = row ? row->SuccessMessage : "";
  const std::string fail = row ? std::string(row->FailMessage) : "";
  // A failure message gets the title alone, whatever the value holds.
  if (!log.iswin) return Format(fail, log.Title);
  // For these two types {0} in the success message is the value. For the others {0} is the title
  // and {1} the value, so the table's messages must number them that way.
  if (log.key == config::JungleRuleElement::TYPE_BUFFCHEST ||
      log.key == config::JungleRuleElement::TYPE_THING) {
    return Format(success, log.value);
  }
  return Format(success, log.Title, log.value);
}

// Counts equal pairs of places, which for three slots tells the cases apart. The ids a, a, b make
// one pair and give a 4 times and b once with crit 2; a, a, a make three pairs and give a 12 times
// with crit 4. Three different ids give one of each and leave crit at its default.
SlotReward CountSlotReward(const std::vector<std::string>& rewardId) {
  SlotReward reward;
  int pairs = 0;
  std::string paired;
  for (size_t i = 0; i < rewardId.size(); ++i) {
    for (size_t j = i + 1; j < rewardId.size(); ++j) {
      if (rewardId[i] == rewardId[j]) {
        ++pairs;
        paired = rewardId[i];
      }
    }
  }
  std::string odd;
  for (const auto& id : rewardId) {
    if (id != paired) odd = id;
  }
  if (pairs == 1) {
    reward.logs = {{paired, 4}, {odd, 1}};
    reward.crit = 2;
  } else if (pairs == 3) {
    reward.logs = {{paired, 12}};
    reward.crit = 4;
  } else {
    for (const auto& id : rewardId) reward.logs.emplace_back(id, 1);
  }
  return reward;
}

std::vector<LentHero> LentHeroes(const proto::JungleRule& rule) {
  std::vector<LentHero> heroes;
  if (IsBlank(rule.heroes)) return heroes;
  for (const std::string& entry : Split(rule.heroes, ';')) {
    const auto parts = Split(entry, ',');
    if (parts.empty() || IsBlank(parts[0])) continue;
    // Missing trailing fields read as empty and then become 0, so "h,5" is a hero with star 5,
    // level 0 and attribute 0.
    const auto at = [&](size_t i) { return i < parts.size() ? parts[i] : std::string(); };
    heroes.push_back({.hid = Trim(parts[0]),
                      .star = ParseInt(at(1)).value_or(0),
                      .level = ParseInt(at(2)).value_or(0),
                      .attribute = ParseFloat(at(3)).value_or(0)});
  }
  return heroes;
}

std::vector<LentDragon> LentDragons(const proto::JungleRule& rule) {
  std::vector<LentDragon> dragons;
  if (IsBlank(rule.dragons)) return dragons;
  for (const std::string& entry : Split(rule.dragons, ';')) {
    const auto parts = Split(entry, ',');
    // An entry without an id is skipped; one without a level is kept at level 0.
    if (parts.empty() || IsBlank(parts[0])) continue;
    dragons.push_back(
        {.gid = Trim(parts[0]), .level = parts.size() > 1 ? ParseInt(parts[1]).value_or(0) : 0});
  }
  return dragons;
}

std::optional<std::string> LineupFor(const std::vector<std::string>& kinds) {
  std::string prefix;
  // The comma after each kind makes whole kinds match: a and b give "a,b,", which fits "a,b,c" but
  // not "a,bc,d".
  for (const auto& kind : kinds) prefix += kind + ",";
  std::optional<std::string> found;
  for (const auto& row : Config::LineupHash()) {
    // The last matching row wins. With no kinds the prefix is empty and fits every row, so the
    // table's last line-up is returned.
    if (row->TeamOrders.starts_with(prefix)) found = row->Id;
  }
  return found;
}

// Returns the kind's place counted from 0, or -1 both for an unknown line-up and for a kind that
// it does not list.
int IndexInLineUp(const std::string& lineupId, const std::string& kind) {
  const auto row = Config::LineupHash().Find(lineupId);
  if (!row) return -1;
  const auto orders = Split(row->TeamOrders, ',');
  const auto at = std::ranges::find(orders, kind);
  return at == orders.end() ? -1 : static_cast<int>(at - orders.begin());
}

}  // namespace torvane::jungle
