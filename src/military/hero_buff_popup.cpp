/*
 * Adds up what a set of heroes contributes and shows it as one leadership figure and a list of
 * buff groups. Init passes once over the heroes and fills a map from category to buff to sum,
 * which Category extends on demand and BuffsDictAdd feeds from the military attribute. Soldier
 * traits are only counted in that pass and valued after it, because the bonus depends on how many
 * heroes share a trait. The categories that hold entries are then sorted, and each group draws its
 * rows from the same map.
 */
#include "military/hero_buff_popup.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/arena.h"
#include "config/tables/buffs.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/buffs/buff_sources.h"
#include "data/data.h"
#include "rules/hero_common.h"
#include "ui/widgets/cells.h"

namespace torvane::military {
namespace {

constexpr const char* kMilitary = "military";

// Lower numbers come first. A category not named here gets 0 and so stands ahead of "develop",
// which is how the soldier trait group reaches the top.
int CategoryPriority(const std::string& category) {
  if (category == "develop") return 1;
  if (category == "assist") return 2;
  if (category == kMilitary) return 3;
  return 0;
}

}  // namespace

void UIHeroBuffGroup::Init(const std::string& category, const BuffSums& buffs) {
  if (category == "develop") categoryTxt.SetText(LocaleText(LocaleKey::HeroDetail_develop));
  if (category == "assist") categoryTxt.SetText(LocaleText(LocaleKey::HeroDetail_assist));
  if (category == kMilitary) categoryTxt.SetText(LocaleText(LocaleKey::HeroDetail_military));
  // The trait category has no fixed key: Init uses its localized title as the key, so the same
  // text serves as the heading.
  if (category == LocaleText(LocaleKey::HeroDetail_soldierTrait)) categoryTxt.SetText(category);
  std::vector<std::pair<std::string, float>> rows(buffs.begin(), buffs.end());
  // A single key of a soldier kind switches every row of the group to the trait label, so trait
  // rows and attribute rows can't be mixed in one category.
  const bool traits = std::ranges::any_of(rows, [](const auto& row) {
    return row.first == "cavalry" || row.first == "infantry" || row.first == "master" ||
           row.first == "siege";
  });
  buffList.Show<UICommonAttrLabel>(this, rows, [traits](UICommonAttrLabel& label, const auto& row) {
    if (traits) return label.InitwithSoldierTalit(row.first, row.second);
    label.InitWithAttr(row.first, row.second);
  });
}

// Asking for a category creates it, even if nothing is added afterwards. Init relies on this and
// leaves out the empty ones before showing the list.
BuffSums& UIHeroBuffPopup::Category(const std::string& name) {
  if (!totalBuffDict_.contains(name)) totalBuffDict_[name] = {};
  return totalBuffDict_[name];
}

void UIHeroBuffPopup::BuffsDictAdd(const std::string& hid, const std::string& buffId) {
  auto& military = Category(kMilitary);
  if (buffId.empty()) return;
  // The share grows with the hero's military attribute: a rate of 2 and an attribute of 50 give 2
  // * 50 / 100 = 1. Repeated calls for one buff add up across heroes.
  const float share = Config::Constants().MilitaryAttributeRate *
                      HeroCommon::HeroTotalAttrParams(hid).military / 100.0f;
  military[buffId] += share;
}

float UIHeroBuffPopup::SoldierTriatValue(int heroes) {
  for (const auto& row : Config::HeroSoldierTraitList()) {
    // The number of heroes must match a row exactly. With rows for 2 and 3 only, a count of 4
    // gives 0, not the bonus for 3.
    if (row->Number == heroes) return static_cast<float>(row->DamageBonus);
  }
  return 0;
}

void UIHeroBuffPopup::Init(const std::vector<int64_t>& heroIds,
                           const std::string& constellationId) {
  HaveLeader.Select("false");
  // Sums and order are dropped first, so a second Init on the same popup doesn't add to the
  // earlier heroes.
  totalBuffDict_ = {};
  buffTypeList_.clear();
  OrderedMap<std::string, int> bonus;
  if (const auto row = Config::ColosseumConstellationsHash().Find(constellationId)) {
    const auto ids = Split(row->Heroes, ',');
    const auto percents = Split(row->HeroBuffPercents, ',');
    // Heroes and percents are paired by position. An entry without a partner is ignored, and a
    // percent that can't be parsed counts as 0.
    for (size_t i = 0; i < ids.size() && i < percents.size(); ++i) {
      bonus[ids[i]] = ParseInt(percents[i]).value_or(0);
    }
  }
  const std::string traitCategory = LocaleText(LocaleKey::HeroDetail_soldierTrait);
  OrderedMap<std::string, int> traits;
  int64_t leadership = 0;
  for (const int64_t id : heroIds) {
    const auto hero = id >= 1 ? Data::HeroById(id) : nullptr;
    if (!hero) continue;
    const std::string& hid = hero->hid;
    if (hid == Data::UserRole()->leader) HaveLeader.Select("true");
    // A bonus of 25 gives a factor of 1.25, and a hero outside the constellation gets 1. It scales
    // leadership, skills and magics, but not souls or the military attribute's share.
    const float g = 1.0f + static_cast<float>(bonus.contains(hid) ? bonus[hid] : 0) / 100.0f;
    // Rounding is done per hero, before the sum: 101 leadership at 1.25 is 126.25 and adds 126.
    leadership += RoundToLong(HeroCommon::HeroTotalAttrParams(hid).leadership * g);
    for (const auto& skill : HeroCommon::GetHeroSkills(hid, true)) {
      for (const auto& buff : HeroCommon::HeroSkillBuffs(hid, skill->Id)) {
        const float v = g * buff.effectValue;
        // The test comes before Category, so a skill without a positive effect doesn't even create
        // its category.
        if (v > 0) Category(skill->Type)[buff.buff] += v;
      }
    }
    for (const auto& magic : HeroCommon::GetHeroMagics(hid, true)) {
      for (const auto& buff : HeroCommon::HeroMagicBuffs(hid, magic->Id)) {
        const float v = g * buff.effectValue;
        if (v > 0) Category(magic->Type)[buff.buff] += v;
      }
    }
    auto& military = Category(kMilitary);
    for (const int64_t soulId : LongList(hero->soulIds)) {
      if (soulId > 0 && Data::SoulById(soulId)) HeroCommon::GetMarchSoulAttr(soulId, military);
    }
    const auto& trait = Config::HeroHash()[hid]->SoliderTrait;
    if (!Trim(trait).empty()) {
      ++traits[trait];
      Category(traitCategory);
    }
    const auto& ids = Config::BuffIds();
    BuffsDictAdd(hid, ids.ArmyATKRateId);
    BuffsDictAdd(hid, ids.ArmyDEFRateId);
    BuffsDictAdd(hid, ids.ArmyHPRateId);
  }
  // A trait whose count has no bonus row still gets an entry of 0, so its group is shown.
  for (const auto& [trait, count] : traits)
    Category(traitCategory)[trait] = SoldierTriatValue(count);
  for (const auto& [category, sums] : totalBuffDict_) {
    if (sums.size() > 0) buffTypeList_.push_back(category);
  }
  // The sort is stable, so categories of equal priority keep the order they have in the map.
  std::ranges::stable_sort(buffTypeList_, [](const auto& a, const auto& b) {
    return CategoryPriority(a) < CategoryPriority(b);
  });
  leadShipLabel.SetText(GameUtils::FormatPlus(GameUtils::FormatThousandNumber(leadership)));
  buffGroupList.Show<UIHeroBuffGroup>(this, buffTypeList_,
                                      [this](UIHeroBuffGroup& group, const std::string& category) {
                                        group.Init(category, totalBuffDict_[category]);
                                      });
  emptyLabel.SetVisible(buffTypeList_.empty());
}

}  // namespace torvane::military
