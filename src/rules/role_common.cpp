/*
 * Answers questions about the lord by joining the player's records in Data with the rows in
 * Config. Nothing is cached here, so each call reads the current records and changes none of them.
 * Talent sums go through TalentLevelIn, which picks the level for the given group, and preset
 * counts come from technology levels. Sums are built in 64 bits and saturated when narrowed to
 * int. The formatting functions choose a notation from the buff's value type and leave signs and
 * separators to GameUtils.
 */
#include "rules/role_common.h"

#include <array>
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "config/tables/items.h"
#include "config/tables/lord.h"
#include "config/tables/research.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "data/talent_levels.h"
#include "rules/academy_common.h"
#include "rules/lists.h"

namespace torvane::RoleCommon {
namespace {

// Pairs a position's name with the preset field that holds the armour worn there, so one table
// serves both lookups.
struct Position {
  const char* name;
  int64_t proto::ArmorMemory::* presetId;
};

// The order is the index that GetPosition takes. The names must equal the Position values of the
// armour table, because ArmorDic files pieces by them.
constexpr std::array<Position, kArmorPositionCount> kPositions{{
    {"weapon", &proto::ArmorMemory::weaponId},
    {"helmet", &proto::ArmorMemory::helmetId},
    {"clothes", &proto::ArmorMemory::clothesId},
    {"boots", &proto::ArmorMemory::bootsId},
    {"trousers", &proto::ArmorMemory::trousersId},
    {"accessory", &proto::ArmorMemory::accessoryId},
}};

// The effect of the technology's present level, or the level where the table gives none.
int UnlockedBy(std::string_view tid) {
  // Levels count from 1 and rows from 0, so level 3 reads row 2. Returning early below level 1
  // keeps the index from going negative.
  const int level = AcademyCommon::GetTechnologyLevel(tid);
  if (level < 1) return 0;
  const auto& effect = Config::TechnologyUpgradeHashList()[tid][level - 1]->EffectValue;
  return effect ? TruncToInt(*effect) : level;
}

// Goods are compared with the player's stack, and a missing stack cannot pay. Crystal is compared
// with the city's store. A cost in some other thing is not compared here and passes.
bool CanPay(const Ptr<const config::NobilityUpgrade>& cost) {
  if (Config::GoodsHash().Contains(cost->ThingId)) {
    const auto goods = Data::GoodsByGid(cost->ThingId);
    return goods && goods->number >= cost->Number;
  }
  return cost->ThingId != Config::ResourceIds().CrystalId || Data::City()->crystal >= cost->Number;
}

}  // namespace

std::string GetPosition(int index) {
  return index >= 0 && index < kArmorPositionCount ? kPositions[index].name : "";
}

OrderedMap<std::string, Records<proto::Armor>> ArmorDic() {
  OrderedMap<std::string, Records<proto::Armor>> byPosition;
  // Seeding all positions first fixes their order and leaves an empty list where the player owns
  // nothing. A piece whose position is not among them is left out.
  for (const auto& position : kPositions) byPosition.try_emplace(position.name);
  for (const auto& armor : Data::Armors()) {
    if (auto* list = byPosition.Find(Config::ArmorHash()[armor->aid]->Position)) {
      list->push_back(armor);
    }
  }
  return byPosition;
}

int64_t GetArmorMemoryIdByPosition(std::string_view position, const proto::ArmorMemory& preset) {
  for (const auto& [name, presetId] : kPositions) {
    if (name == position) return preset.*presetId;
  }
  return 0;
}

// Skipping the armour's own position means the piece itself, or another one worn in its place, is
// not counted.
int GetArmorSuitHaveNumByArmor(const config::Armor& armor) {
  return static_cast<int>(std::ranges::count_if(Data::Armors(), [&armor](const auto& owned) {
    const auto& row = Config::ArmorHash()[owned->aid];
    return owned->using_ && (row->Quality == "gold" || row->Quality == "red") &&
           row->SuitId == armor.SuitId && row->Position != armor.Position;
  }));
}

int TalentPointAll() {
  const auto buff = Data::UserBuffByBuffId(Config::BuffIds().TalentPointId);
  // The list starts at level 1, so level 1 reads row 0.
  const int64_t byLevel = Config::UserUpgradeList()[int64_t{Data::User()->level} - 1]->TalentPoint;
  // The buff's fraction is dropped: 40 points by level and a buff of 2.9 make 42.
  return Saturate<int>(byLevel + (buff ? TruncToInt(buff->value) : 0));
}

// Each talent level costs one point. With 10 points and talents at 4 and 3 in this group, 3 are
// left; if more is spent than the lord has, the result is 0.
int TalentPointLeft(int group) {
  int64_t left = TalentPointAll();
  for (const auto& talent : Data::Talents()) left -= TalentLevelIn(*talent, group);
  return std::max(0, Saturate<int>(left));
}

int TalentUsedCatagory(std::string_view type, int group) {
  int64_t used = 0;
  for (const auto& talent : Data::Talents()) {
    if (Config::TalentHash()[talent->talentId]->Type == type) used += TalentLevelIn(*talent, group);
  }
  return Saturate<int>(used);
}

Ptr<proto::Talent> GetTalentByTid(std::string_view tid) {
  if (tid.empty()) return nullptr;
  return FirstWhere(Data::Talents(), [tid](const auto& talent) { return talent->talentId == tid; });
}

int GetTalentLevel(std::string_view tid, int group) {
  const auto talent = GetTalentByTid(tid);
  return talent ? TalentLevelIn(*talent, group) : 0;
}

OrderedMap<std::string, int> GetTalentLevelDicByTid(int group) {
  OrderedMap<std::string, int> levels;
  for (const auto& talent : Data::Talents())
    levels[talent->talentId] = TalentLevelIn(*talent, group);
  return levels;
}

bool IsTalentLevelMax(std::string_view tid, int group) {
  // A talent has one upgrade row for each level, so the number of rows is its highest level.
  return GetTalentLevel(tid, group) >= Config::TalentUpgradeHashList()[tid].size();
}

std::vector<std::vector<std::string>> GetTalentTidsByType(std::string_view type) {
  const auto& lines = Config::TalentLineIds();
  // Any type other than TALENT_MILITORY gets the development tree.
  return GetTalentTids(type == TALENT_MILITORY ? lines.MilitaryTalentId : lines.DevelopTalentId);
}

std::vector<std::vector<std::string>> GetTalentTids(std::string_view lineId) {
  std::vector<std::vector<std::string>> tiers;
  for (const auto& tier : Config::TalentLineHashList()[lineId]) {
    tiers.push_back(Split(tier->TalentIds, ','));
  }
  return tiers;
}

int PreCount(std::string_view tid) {
  const auto& ids = Config::TechnologyIds();
  int64_t count = UnlockedBy(tid);
  // The second technology extends the first and counts only once the first has been researched. If
  // the first gives 2 and the second 1, the count is 3; with the first at level 0, the count is 0
  // whatever the second gives.
  if (tid == ids.TalentMemoryId && AcademyCommon::GetTechnologyLevel(tid) >= 1) {
    count += UnlockedBy(ids.TalentMemory2Id);
  }
  return Saturate<int>(count);
}

bool CanShowPreBurron(std::string_view tid) { return PreCount(tid) > 0; }

std::string ValueFormat(std::string_view valueType, float value, bool addSymbol) {
  // The number is formatted without its sign, and the sign is put on last, around the percent mark
  // as well, so that GameUtils can place it. A minus is written whatever addSymbol says; zero
  // counts as positive and can get a plus.
  std::string number = GameUtils::FormatThousandNumber(std::abs(value));
  if (Contains(valueType, "percent")) number = GameUtils::FormatPercent(number);
  if (value < 0) return GameUtils::FormatMinus(number);
  return addSymbol ? GameUtils::FormatPlus(number) : number;
}

std::string Value(std::string_view valueType, float value, bool isStatistics) {
  // Statistics treat only the exact type "percent" as a percentage, while the branches below look
  // for the word anywhere in the type.
  if (isStatistics) {
    if (valueType != "percent") return GameUtils::FormatThousandNumber(value);
    return GameUtils::FormatPercent(Format("{0:N2}", value));
  }
  // A type that names both time and percent is a percentage change of a time, not a duration, so
  // it goes on to ValueFormat.
  if (Contains(valueType, "time") && !Contains(valueType, "percent")) {
    return GameUtils::FormatLeftTime(TruncToInt(value));
  }
  return ValueFormat(valueType, value, !Contains(valueType, "DeBuff"));
}

std::string StatisticValue(std::string_view valueType, double value) {
  if (valueType == "percent") return GameUtils::FormatPercent(Format("{0:N2}", value));
  // Counts pass 16,777,216, where a float stops holding every whole number.
  if (std::trunc(value) == value && std::abs(value) < 9.2e18) {
    return GameUtils::FormatThousandNumber(static_cast<int64_t>(value));
  }
  return GameUtils::FormatThousandNumber(static_cast<float>(value));
}

bool CanUpgradeNoblity(std::string_view nid) {
  const auto& ranks = Config::NobilityHash();
  // The highest rank has an empty NextNobility, which an empty nid would match, so that case is
  // turned away first. Ranks cannot be skipped.
  if (nid.empty() || ranks[Data::User()->nobility]->NextNobility != nid) return false;
  const auto& next = *ranks[nid];
  // The lord must reach the rank's power and be able to pay every cost row; a rank without cost
  // rows needs the power alone.
  return Data::UserPower()->power >= next.Power &&
         std::ranges::all_of(Config::NobilityUpgradeHashList()[next.Id], CanPay);
}

std::string UsingGroupId() {
  const auto role = Data::UserRole();
  if (role->profileFrame.empty()) return "";
  for (const auto& group : Config::ProfileFrameGroupHash()) {
    // The first group that lists the frame wins. A frame in no group gives the same empty id as
    // wearing none.
    if (HasItem(CommaList(group->ProfileFrames), role->profileFrame)) return group->Id;
  }
  return "";
}

int HaveBorders(std::string_view groupId, int& total) {
  // Set before the lookup, so the caller gets 0 of 0 for an unknown group.
  total = 0;
  const auto& group = Config::ProfileFrameGroupHash().Find(groupId);
  if (!group) return 0;
  const auto frames = Split(group->ProfileFrames, ',');
  total = static_cast<int>(frames.size());
  return static_cast<int>(std::ranges::count_if(
      frames, [](const auto& pid) { return Data::ProfileFrameByPid(pid) != nullptr; }));
}

Ptr<const config::ProfileFrameFragment> GetFragment(std::string_view profileFrameId) {
  return FirstWhere(Config::ProfileFrameFragmentHash(), [profileFrameId](const auto& fragment) {
    return fragment->ProfileFrameId == profileFrameId;
  });
}

int64_t GetBlackListIdByUid(int64_t uid) {
  const auto entry = FirstWhere(Data::UserBlacklists(),
                                [uid](const auto& blocked) { return blocked->targetUid == uid; });
  return entry ? entry->id : 0;
}

LeaderFate GetLeaderFate(const proto::UserRole& role) {
  using State = proto::UserRole::LeaderState;
  switch (role.leaderState) {
    case State::LEADER_STATE_ESCAPE_WAIT:
    case State::LEADER_STATE_KILL_WAIT:
    case State::LEADER_STATE_COULD_KILL:
    case State::LEADER_STATE_POISONING:
      return LeaderFate::Captured;
    case State::LEADER_STATE_KILLED:
      return LeaderFate::Killed;
    // States not listed above count as free, so a new captive state has to be added to the cases.
    default:
      return LeaderFate::Free;
  }
}

}  // namespace torvane::RoleCommon
