/*
 * Fills the pop-ups and cells that explain a hero's numbers, turning values and config rows into
 * localized text. UIHeroAttrPop::Init gathers the posts that match an attribute, then gives its
 * list a renderer that fills one group per post or, when no post matches, a single group of battle
 * bonuses. The other pop-ups are filled by one call with an id. Nothing here follows later
 * changes, so a new value needs a new call.
 */
#include "hero/hero_pops.h"

#include <cmath>

#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "config/tables/buffs.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/hero_common.h"
#include "ui/ui_uitls.h"

namespace torvane::hero {
namespace {

constexpr std::string_view kStarImage = "<img src={0} width='70%' height='70%'/>";

// Groups thousands and shows a decimal only when there is one: 1234.5 reads 1,234.5 and 12 reads
// 12.
std::string OneDecimal(float value) { return ToText(value, "###,##0.#"); }

}  // namespace

void UIHeroAttr::SetAttrValue(std::string_view type, float value) {
  icon.SetAttr(type);
  SetValue(value);
}

void UIHeroAttr::SetValue(float value) {
  // Floor goes down for negative values too: -0.5 gives -1, where a bare cast would give 0.
  UIUitls::Set(label, static_cast<int64_t>(std::floor(static_cast<double>(value))));
}

void UIHeroAttrGroup::InitCastleMe(const config::CastlePosition& post, float value) {
  // A post gives one bonus: its group shows one line.
  attrType.Select("post");
  categoryTxt.SetText(LocaleText(LocaleKey::Hero_assist, post.Name));
  traitDesc1.SetText(post.Description);
  // The rate applies per 100 points of the attribute: a rate of 2 and a value of 1050 give 2 *
  // 1050 / 100 = 21, shown as a percentage.
  traitNum1.SetText(GameUtils::FormatPlus(
      GameUtils::FormatPercent(OneDecimal(post.HeroAddOnRate * value / 100))));
}

void UIHeroAttrGroup::InitBattle(std::string_view type, float value) {
  attrType.Select(type);
  categoryTxt.SetText(LocaleText(LocaleKey::Hero_battle));
  // Leadership is a plain number without a percent sign and fills one line, so the buff lines
  // below are skipped.
  if (type == "leadership") return traitNum1.SetText(GameUtils::FormatPlus(OneDecimal(value)));
  const auto& ids = Config::BuffIds();
  const auto& buffs = Config::UserBuffHash();
  traitDesc1.SetText(buffs[ids.ArmyATKRateId]->Title);
  traitDesc2.SetText(buffs[ids.ArmyDEFRateId]->Title);
  traitDesc3.SetText(buffs[ids.ArmyHPRateId]->Title);
  const std::string number = GameUtils::FormatPlus(GameUtils::FormatPercent(
      OneDecimal(Config::Constants().MilitaryAttributeRate * value / 100)));
  // The three army buffs share one rate, so a single number serves all three lines.
  for (toolkit::Text* field : {&traitNum1, &traitNum2, &traitNum3}) field->SetText(number);
}

void UIHeroAttrPop::Init(std::string_view type, float value) {
  std::vector<Ptr<const config::CastlePosition>> posts;
  const auto& table = Config::CastlePositionHash();
  for (int at = 0; at < table.size(); ++at) {
    // Looks rows up by the keys "0", "1" and so on, which lists posts in number order; a gap in
    // the keys is skipped.
    const auto post = table.Find(std::to_string(at));
    if (post && post->Type == type) posts.push_back(post);
  }
  heroAttrIcon.SetAttr(type == "leadership" ? "leaderShip" : type);
  leadShipLabel.SetText(GameUtils::FormatPlus(
      ToText(static_cast<int64_t>(std::floor(static_cast<double>(value))), "###,##0")));
  const std::string kind(type);
  // The list can call the renderer after Init has returned, so it captures copies: `type` is only
  // a view of the caller's text.
  buffGroupList.SetRenderer<UIHeroAttrGroup>(this,
                                             [posts, kind, value](int row, UIHeroAttrGroup& group) {
                                               if (posts.empty())
                                                 return group.InitBattle(kind, value);
                                               group.InitCastleMe(*posts.at(row), value);
                                             });
  // Without posts one row is still needed, for the battle group. Otherwise the count must equal
  // posts.size(), since the renderer indexes by row.
  buffGroupList.SetNumItems(posts.empty() ? 1 : posts.size());
}

void UINormalAttributeItem::InitMe(std::string_view buffId, float amount) {
  const auto& row = *Config::UserBuffHash()[buffId];
  buff.SetText(row.Title);
  value.SetText(HeroCommon::StringSuitValue(amount, row.Type));
}

void UISkillPopup::InitWithSkill(std::string_view hid, std::string_view skillId, int unlockStar,
                                 bool topMode) {
  skillIcon.InitWithSid(skillId);
  const auto& skill = *Config::SkillHash()[skillId];
  skillName.SetText(skill.Name);
  const float effect = HeroCommon::HeroSkillEffect(hid, skillId, topMode);
  if (const auto text = HeroCommon::SkillText(skillId, effect)) skillDesc.SetText(*text);
  // Top mode hides the lock line even for a locked skill, and an unlockStar of 0 means there is
  // nothing to unlock.
  lockText.SetVisible(!topMode && unlockStar > 0);
  if (lockText.IsVisible()) {
    std::string stars;
    for (int at = 0; at < unlockStar; ++at) stars += Format(kStarImage, "star:gold");
    lockText.SetText(LocaleText(LocaleKey::HeroDetail_skillUnlock, stars));
  }
  tipLabel.SetText(
      LocaleText(LocaleKey::HeroDetail_skillStrong, HeroCommon::TranslatedSpeciality(skill.Type)));
}

void UISoldierTraitPop::InitMe(std::string_view trait) {
  SelectType.Select(trait);
  const auto& rows = Config::HeroSoldierTraitList();
  toolkit::Text* fields[] = {&traitNum, &traitNum2, &traitNum3};
  // The trait only picks the page above; the numbers come from the table's first three rows, in
  // order, whatever the trait.
  for (int at = 0; at < 3; ++at) {
    fields[at]->SetText(LocaleText(LocaleKey::HeroDetail_soldierTraitDamage,
                                   GameUtils::FormatPlus(GameUtils::FormatPercent(
                                       ToText(int64_t{rows[at]->DamageBonus}, "###,##0")))));
  }
}

}  // namespace torvane::hero
