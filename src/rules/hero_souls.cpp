/*
 * Works out what souls add to a hero and how that is worded. A soul has one main attribute, which
 * grows with its level and star, and a list of sub-attributes stored as two parallel texts. The
 * public functions add different selections of these into a caller's map, so amounts of the same
 * id pile up and existing entries stay. GetSoulBuffDic does this for the souls a hero wears,
 * counting suits on the way and adding suit bonuses at the end.
 */
#include <cmath>

#include "base/log.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/gear.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/hero_common.h"
#include "rules/lists.h"

namespace torvane::HeroCommon {
namespace {

constexpr std::string_view kEmptySlot = "0";
// The only sub-attributes that the hero's screen lists.
constexpr std::string_view kListedSubAttributes[] = {"60050081", "60050083"};

using Attributes = std::vector<std::pair<std::string, float>>;

// One entry, or none.
Attributes MainAttribute(const proto::Soul& soul) {
  if (IsBlank(soul.mainAttr)) return {};
  const auto& attribute = *Config::SoulAttributeHash()[soul.mainAttr];
  const int64_t star = Config::SoulHash()[soul.sid]->Star;
  const float growth = attribute.MainGrowth * static_cast<float>(soul.level);
  // The star's ratio scales only the growth, not the base. With a base of 10, a growth of 2, level
  // 5 and a ratio of 1.5, the value is 10 + 2 * 5 * 1.5 = 25. Stars count from 1, so star 1 reads
  // the first row.
  return {{soul.mainAttr,
           attribute.BaseMain + growth * Config::SoulStarList()[star - 1]->TrueMainGrowthRatio}};
}

Attributes SubAttributes(const proto::Soul& soul) {
  if (!SoulSubAttributesPair(soul)) return {};
  // Empty slots are dropped after pairing, never before, so that values stay with their ids:
  // "a,0,b" with "1,0,3" gives a = 1 and b = 3.
  return Where(PairLists<float>(soul.subAttrs, soul.subValues),
               [](const auto& attribute) { return attribute.first != kEmptySlot; });
}

}  // namespace

bool SoulSubAttributesPair(const proto::Soul& soul) {
  // Counts the pieces without reading them, so an empty slot counts on both sides.
  const size_t ids = Split(soul.subAttrs, ',').size();
  const size_t values = Split(soul.subValues, ',').size();
  if (ids == values) return true;
  LogError("数量不对等:heroSubAttrs.Length===>{0}heroSubValue.Length{1}", ids, values);
  return false;
}

namespace {

Attributes AllAttributes(int64_t soulId) {
  const auto soul = Data::SoulById(soulId);
  if (!soul) return {};
  Attributes all = MainAttribute(*soul);
  for (auto& attribute : SubAttributes(*soul)) all.push_back(std::move(attribute));
  return all;
}

}  // namespace

void GetSoulAttr(int64_t soulId, BuffAmounts& buffs) {
  for (const auto& [id, value] : AllAttributes(soulId)) buffs[id] += value;
}

void GetSoulMainAttr(int64_t soulId, BuffAmounts& buffs) {
  if (const auto soul = Data::SoulById(soulId)) {
    for (const auto& [id, value] : MainAttribute(*soul)) buffs[id] += value;
    for (const auto& [id, value] : SubAttributes(*soul)) {
      if (HasItem(kListedSubAttributes, id)) buffs[id] += value;
    }
  }
  // Sorts even when the soul is not found, so the entries the caller passed in come out ordered
  // either way.
  SortDic(buffs);
}

void GetMarchSoulAttr(int64_t soulId, BuffAmounts& buffs) {
  for (const auto& [id, value] : AllAttributes(soulId)) {
    if (id != Config::BuffIds().HeroWarAttributeId) buffs[id] += value;
  }
}

void AddSuitBuff(BuffAmounts& buffs, std::string_view suitId, int wornCount) {
  for (const auto& addon : Config::SoulSuitAddonHashList()[suitId]) {
    // Bonuses are cumulative: with rows for 2 and 4 pieces, wearing 4 adds both and wearing 3 adds
    // the first.
    if (addon->SuitNum <= wornCount) AddSuitAttr(buffs, *addon);
  }
}

void AddSuitAttr(BuffAmounts& buffs, const config::SoulSuitAddon& addon) {
  buffs[addon.WarAttribute] += addon.EffectValue;
}

// The map is emptied and refilled in sorted order, because its order is that of insertion. Entries
// with an equal OrderNum keep their earlier order. The keys are read as soul attribute ids, so
// call this only on maps that hold those.
void SortDic(BuffAmounts& buffs) {
  Attributes entries(buffs.begin(), buffs.end());
  std::ranges::stable_sort(entries, {}, [](const auto& entry) {
    return Config::SoulAttributeHash()[entry.first]->OrderNum;
  });
  buffs.clear();
  for (const auto& [id, value] : entries) buffs[id] = value;
}

BuffAmounts GetSoulBuffDic(std::string_view hid) {
  BuffAmounts buffs;
  const auto hero = Data::HeroByHid(hid);
  if (!hero) return buffs;
  OrderedMap<std::string, int> wornBySuit;
  for (const int64_t soulId : LongList(hero->soulIds)) {
    const auto soul = Data::SoulById(soulId);
    // A soul missing from the store adds no attributes and does not count toward a suit.
    if (!soul) continue;
    ++wornBySuit[Config::SoulHash()[soul->sid]->SuitId];
    GetSoulAttr(soulId, buffs);
  }
  // Has to wait until all souls are seen, because a suit's bonus depends on its final count.
  for (const auto& [suitId, count] : wornBySuit) AddSuitBuff(buffs, suitId, count);
  return buffs;
}

std::string StringSuitValue(float value, std::string_view type) {
  // The sign is taken off first and put back last, so that it stands before the finished number.
  // Zero is shown with a plus.
  std::string number = ToText(std::abs(value), "###,##0.##");
  if (type == "percentBuff" || type == "percentDeBuff") number = GameUtils::FormatPercent(number);
  return value < 0 ? GameUtils::FormatMinus(number) : GameUtils::FormatPlus(number);
}

std::string GetSoulDescribe(std::string_view sid) {
  const auto& soul = *Config::SoulHash()[sid];
  const auto& positions = Config::SoulPositionMainAttributeHashList()[soul.SuitId];
  // Positions count from 1 and rows from 0. A position without a row gives an empty text.
  const auto row = positions.Find(int64_t{soul.Position} - 1);
  return row ? row->Description : "";
}

PopupKey GetSoulPostitionPop(int64_t soulId) {
  const auto soul = Data::SoulById(soulId);
  // A soul that is not found counts as position 0 and gets the text of position 1, by way of the
  // default.
  switch (soul ? Config::SoulHash()[soul->sid]->Position : 0) {
    case 2:
      return PopupKey::Soul_describePosition2;
    case 3:
      return PopupKey::Soul_describePosition3;
    case 4:
      return PopupKey::Soul_describePosition4;
    case 5:
      return PopupKey::Soul_describePosition5;
    case 6:
      return PopupKey::Soul_describePosition6;
    default:
      return PopupKey::Soul_describePosition1;
  }
}

}  // namespace torvane::HeroCommon
