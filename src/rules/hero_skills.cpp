/*
 * Turns a hero's attributes and magic points into amounts of buffs. For a skill, the attribute
 * named by its type is scaled to an effect, Entries gives that effect to each buff id of the
 * skill, and AddUp sums the entries by id. Magic shares those last two steps but scales by the
 * points in its slot. HeroTotalValidBuffs joins both sums for one owned hero. The remaining
 * functions word an effect for display and tell whether fragments cover a need.
 */
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/heroes.h"
#include "core/locale.h"
#include "data/data.h"
#include "rules/hero_common.h"

namespace torvane::HeroCommon {
namespace {

// A skill's effect is given for this many attribute points.
constexpr float kPointsPerEffect = 100;
// Below this, two decimals would show nothing.
constexpr float kSmallMagicValue = 0.005f;

// With 250 points of the skill's attribute and an EffectValue of 0.02, the effect is 250 / 100 *
// 0.02 = 0.05. Leadership skills give 0 before the lookup, since GetFloat would otherwise return
// the hero's leadership.
float Effect(const config::Skill& skill, const HeroAttributes& attributes) {
  if (skill.Type == "leadership") return 0;
  return attributes.GetFloat(skill.Type) / kPointsPerEffect * skill.EffectValue;
}

// Alliance helps come in whole units.
float WholeEffect(std::string_view skillId, const HeroAttributes& attributes) {
  const auto& skill = *Config::SkillHash()[skillId];
  const float effect = Effect(skill, attributes);
  // The whole Buffs field is compared, so the rounding applies to a skill whose one buff is the
  // alliance help: 3.7 becomes 3.
  return skill.Buffs == Config::BuffIds().TechnologyUnionHelpId ? std::floor(effect) : effect;
}

// The effect is not divided: a skill with two buff ids grants the full amount of both.
std::vector<HeroBuff> Entries(std::string_view buffIds, float effect, const char* mark) {
  std::vector<HeroBuff> entries;
  for (const auto& buffId : CommaList(buffIds)) entries.push_back({buffId, effect, mark});
  return entries;
}

void AddUp(BuffAmounts& total, const std::vector<HeroBuff>& entries) {
  for (const auto& entry : entries) total[entry.buff] += entry.effectValue;
}

}  // namespace

config::Rows<config::Skill> GetHeroSkills(std::string_view hid, bool forMarch) {
  config::Rows<config::Skill> skills;
  const auto& ids = Config::Indexes().heroSkillsDict[hid];
  // A hero that is not owned has star 0, so the loop does not run. At star 3 with five ids the
  // first three are taken, which makes the order of ids the order of unlocking.
  const int star = HeroStar(hid);
  for (int i = 0; i < star && i < std::ssize(ids); ++i) {
    const auto& skill = Config::SkillHash()[ids[i]];
    if (!forMarch || skill->CastlePosition.empty()) skills.push_back(skill);
  }
  return skills;
}

config::Rows<config::Skill> GetHeroSkills(int64_t heroId, bool forMarch) {
  const auto hero = Data::HeroById(heroId);
  return hero ? GetHeroSkills(hero->hid, forMarch) : config::Rows<config::Skill>{};
}

float HeroSkillEffect(std::string_view hid, std::string_view skillId, bool topMode) {
  return WholeEffect(skillId, topMode ? HeroTopAttrParams(hid) : HeroTotalAttrParams(hid));
}

float HeroSkillEffect(std::string_view hid, std::string_view skillId, Quality quality, int level,
                      int star, int subStar) {
  // Goes to Effect directly, not through WholeEffect, which is what keeps the fraction.
  return Effect(*Config::SkillHash()[skillId],
                HeroTotalAttrParams(hid, quality, level, star, subStar));
}

float EHeroSkillEffect(std::string_view hid, std::string_view skillId) {
  return HeroSkillEffect(hid, skillId, true);
}

float ExHeroSkillEffect(std::string_view skillId, float attribute) {
  // One number fills three attributes, so the skill's type picks the same value whichever of them
  // it names. Leadership stays 0.
  return WholeEffect(skillId, {.develop = attribute, .assist = attribute, .military = attribute});
}

std::vector<HeroBuff> HeroSkillBuffs(std::string_view hid, std::string_view skillId) {
  return Entries(Config::SkillHash()[skillId]->Buffs, HeroSkillEffect(hid, skillId), "skill");
}

BuffAmounts HeroTotalSkillBuffs(std::string_view hid) {
  BuffAmounts total;
  // Computed once and shared by the loop. Calling HeroSkillBuffs for each skill would work out the
  // same totals again each time.
  const HeroAttributes attributes = HeroTotalAttrParams(hid);
  for (const auto& skill : GetHeroSkills(hid)) {
    AddUp(total, Entries(skill->Buffs, WholeEffect(skill->Id, attributes), "skill"));
  }
  return total;
}

std::string TranslatedSpeciality(std::string_view speciality) {
  if (speciality == "develop") return LocaleText(LocaleKey::HeroDetail_develop);
  if (speciality == "assist") return LocaleText(LocaleKey::HeroDetail_assist);
  if (speciality == "military") return LocaleText(LocaleKey::HeroDetail_military);
  return LocaleText(LocaleKey::None);
}

std::optional<std::string> SkillText(std::string_view skillId, float effect) {
  const auto skill = Config::SkillHash().Find(skillId);
  if (!skill) return std::nullopt;
  const std::string effectText = ToText(effect, "###,##0.##");
  // The description takes the effect with its decimals; rounding down happens only in the buff
  // texts below.
  if (!skill->Description.empty()) return ReplaceAll(skill->Description, "{0}", effectText);
  if (skill->Buffs.empty()) return std::nullopt;
  std::string joined;
  for (const std::string& id : CommaList(skill->Buffs)) {
    const auto buff = Config::UserBuffHash().Find(id);
    if (!buff) continue;
    if (!joined.empty()) joined += ",";
    // The effect is floored before the cast, since a cast alone rounds toward zero: -2.5 has to
    // show as -3, not -2.
    joined += buff->Type == "valueBuff"
                  ? Format(buff->DescriptionWithPlaceholder,
                           static_cast<int64_t>(std::floor(static_cast<double>(effect))))
                  : Format(buff->DescriptionWithPlaceholder, effectText);
  }
  while (!joined.empty() && joined.back() == ',') joined.pop_back();
  return joined;
}

config::Rows<config::Magic> GetHeroMagics(std::string_view hid, bool forMarch) {
  config::Rows<config::Magic> magics;
  // Magic slots are looked up by hid, so ownership is checked first.
  if (!HeroIsExist(hid)) return magics;
  for (const auto& slot : Data::MagicsByHid(hid)) {
    const auto& magic = Config::MagicHash()[slot->mid];
    if (!forMarch || magic->CastlePosition.empty()) magics.push_back(magic);
  }
  return magics;
}

// The effect grows evenly with the points: an EffectValue of 0.004 with 5 points gives 0.02. A
// magic the hero has no slot for gives 0.
float HeroMagicEffect(std::string_view hid, std::string_view mid) {
  const auto slot = Data::MagicByMid(hid, mid);
  return slot ? Config::MagicHash()[mid]->EffectValue * static_cast<float>(slot->point) : 0;
}

std::vector<HeroBuff> HeroMagicBuffs(std::string_view hid, std::string_view mid) {
  return Entries(Config::MagicHash()[mid]->Buffs, HeroMagicEffect(hid, mid), "magic");
}

BuffAmounts HeroTotalMagicBuffs(std::string_view hid) {
  BuffAmounts total;
  for (const auto& slot : Data::MagicsByHid(hid)) AddUp(total, HeroMagicBuffs(hid, slot->mid));
  return total;
}

BuffAmounts HeroTotalValidBuffs(int64_t heroId) {
  const auto hero = Data::HeroById(heroId);
  if (!hero) return {};
  BuffAmounts total = HeroTotalSkillBuffs(hero->hid);
  for (const auto& [buffId, amount] : HeroTotalMagicBuffs(hero->hid)) total[buffId] += amount;
  return total;
}

std::string FormatMagicNumber(float value) {
  // 0.004 would read as 0 with two decimals, so it gets a third. Zero and negative values take the
  // three-decimal format too.
  return ToText(value, value >= kSmallMagicValue ? "###,##0.##" : "###,##0.###");
}

InsightFragments CheckFragmentWhenInsight(std::string_view hid, int need) {
  // Held in 64 bits so that adding the universal fragments below cannot overflow an int.
  const int64_t own = HeroFragmentNumber(hid);
  if (own >= need) return InsightFragments::Own;
  const auto& universalId = Config::HeroHash()[hid]->UniversalHeroFragment;
  const auto universal = universalId.empty() ? nullptr : Data::GoodsByGid(universalId);
  // Both kinds count together: for a need of 10, 6 own and 4 universal fragments are enough, 6 and
  // 3 are not. A hero without a universal fragment id can only be covered by its own.
  return universal && own + universal->number >= need ? InsightFragments::WithUniversal
                                                      : InsightFragments::Lacking;
}

}  // namespace torvane::HeroCommon
