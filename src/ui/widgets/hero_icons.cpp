/*
 * Turns ids, levels and proto records into the picture, title and controller pages of an icon.
 * UIHeroIcon shows a hero through ShowHero, which reads the config row and sets the common parts,
 * and its callers then add level, stars or fragment progress. The simpler icons pick a picture by
 * group and id with ShowPicture and may add a title from a config table. A filler changes just the
 * parts it names, so whatever an earlier one set elsewhere stays.
 */
#include "ui/widgets/hero_icons.h"

#include "base/format.h"
#include "base/text.h"
#include "config/tables/constants.h"
#include "config/tables/heroes.h"
#include "config/tables/lord.h"
#include "config/tables/research.h"
#include "config/tables/soldiers.h"
#include "core/game_utils.h"
#include "proto/hero_records.h"
#include "rules/qualities.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

// An unknown quality leaves the page as it is.
void SelectQuality(toolkit::Controller& color, EnumNumber quality) {
  const std::string page = UICommon::QualityString(quality.value);
  if (!page.empty()) color.Select(page);
}

// More stars than there are pages for show as the most.
void SelectStars(toolkit::Controller& star, int count) {
  // Pages are counted from 0, so three stars select index 2. With five pages, seven stars are
  // clamped to 5 and select index 4, and zero or fewer give -1.
  star.SelectIndex(std::clamp(count, 0, star.PageCount()) - 1);
}

}  // namespace

// Sets what the hero styles share. The hero's row is read without a test, so hid has to be a key
// of the hero table. With showQuality false the color page is left alone, for callers that take
// the quality from elsewhere.
void UIHeroIcon::ShowHero(std::string_view stylePage, std::string_view hid, bool showQuality) {
  const auto hero = Config::HeroHash()[hid];
  style.Select(stylePage);
  SetIcon(IconUrls::HeroBody(hid));
  attrIcon.SetAttr(hero->Speciality);
  soldierTraitIcon.type.Select(IsBlank(hero->SoliderTrait) ? "none" : hero->SoliderTrait);
  if (showQuality) color.Select(hero->Quality);
}

void UIHeroIcon::InitWithHid(std::string_view hid, bool showQuality) {
  ShowHero("simplehero", hid, showQuality);
}

void UIHeroIcon::OnlyShowHead() { style.Select("simplehero"); }

void UIHeroIcon::InitWithHero(const proto::Hero& hero, std::string_view designedQuality) {
  // The table's quality is skipped because the record's own quality, or designedQuality when
  // given, decides the color.
  ShowHero("hero", hero.hid, false);
  SetText(std::to_string(hero.level));
  designedQuality.empty() ? SelectQuality(color, hero.quality) : color.Select(designedQuality);
  SelectStars(star, hero.star);
}

void UIHeroIcon::InitWithDesignedHero(std::string_view hid, int level, int stars,
                                      std::string_view quality) {
  ShowHero("hero", hid, quality.empty());
  if (!quality.empty()) color.Select(quality);
  SetText(std::to_string(level));
  SelectStars(star, stars);
}

void UIHeroIcon::ShowFragments(std::string_view hid, int count) {
  const int needed = Config::Constants().SummonNeedFragmentNum;
  ShowHero("fragment", hid, true);
  // Shown again in case InitWithFragmentWithNoPb hid the bar on this icon earlier.
  fragmentPb.SetVisible(true);
  fragmentPb.SetProgress(count, needed);
  // The image appears once the count covers the price: with 10 needed, 9 hides it, while 10 and 12
  // show it.
  fragmentPb.GetChild("maxImg").SetVisible(count >= needed);
}

// Still shows the progress bar, at 0 of the needed fragments; InitWithFragmentWithNoPb is the one
// that hides it.
void UIHeroIcon::InitWithHidNoFragment(std::string_view hid) { ShowFragments(hid, 0); }

void UIHeroIcon::InitWithFragment(const proto::HeroFragment& fragment) {
  ShowFragments(fragment.hid, fragment.number);
}

void UIHeroIcon::InitWithFragmentWithNoPb(std::string_view hid) {
  ShowHero("fragment", hid, true);
  fragmentPb.SetVisible(false);
}

// With keepLeaderState the page becomes "leader" whatever the state was before. ShowHero restores
// neither attrShow nor state, so a caller that puts a hero into this icon later has to set them
// itself.
void UIHeroIcon::InitWithEmpty(bool keepLeaderState) {
  color.Select("default");
  style.Select("none");
  SetAttrShow(false);
  SetHState(keepLeaderState ? "leader" : "none");
}

void UIWarHeroIcon::InitWithHero(std::string_view hid, int stars, int level, EnumNumber quality) {
  const auto hero = Config::HeroHash()[hid];
  SetIcon(IconUrls::HeroBody(hid));
  attrIcon.SetAttr(hero->Speciality);
  SetText(std::to_string(level));
  // The table's quality wins when color has a page of that name, and the passed number is the
  // fallback. UIHeroIcon::InitWithHero goes by the record's number instead, unless a designed
  // quality is given.
  color.HasPage(hero->Quality) ? color.Select(hero->Quality) : SelectQuality(color, quality);
  SelectStars(star, stars);
  iconType.Select("hero");
}

void UIWarHeroIcon::InitWithSoldier(std::string_view sid) {
  SetIcon(IconUrls::Soldier(sid));
  SelectStars(star, Config::SoldierHash()[sid]->Star);
  color.Select("default");
  iconType.Select("soldier");
}

void UIWarHeroIcon::InitWithMonster(std::string_view mid, int level) {
  ShowPicture("Monsters", mid);
  // A battle that is not a hunt, as at a barbarian camp, passes no level.
  SetText(level > 0 ? std::to_string(level) : "");
  color.Select("default");
  iconType.Select("monster");
}

void UISkillIcon::InitWithSid(std::string_view sid) {
  InitWithSimpleSid(sid);
  attrIcon.SetAttr(Config::SkillHash()[sid]->Type);
}

void UISkillIcon::InitWithSimpleSid(std::string_view sid) {
  ShowPicture("Skills", Config::SkillHash()[sid]->Icon, sid);
}

void UISkillIcon::InitWithDragonTalent(std::string_view tid) { ShowPicture("DragonTalents", tid); }

void UISoldierIcon::InitWithSid(std::string_view sid) {
  SetIcon(IconUrls::Soldier(sid));
  SetText(std::to_string(Config::SoldierHash()[sid]->Star));
}

// Replaces the title as well, which InitWithType leaves alone, so a star set by InitWithSid does
// not linger.
void UISoldierIcon::InitWithSidTypeOnly(std::string_view type) {
  InitWithType(type);
  SetText("");
}

void UISoldierIcon::InitWithType(std::string_view type) { ShowPicture("Soldiers", type); }

void UISoldierIcon::InitWithMonster(std::string_view mid, int level) {
  ShowPicture("Monsters", mid);
  SetText(std::to_string(level));
}

void UIDragonIcon::InitWithGid(std::string_view gid) { ShowPicture("Dragons", gid); }
// The variants differ in the prefix of the picture's name: gid "7" becomes "hunt_7" here and "m_7"
// in InitWithGidM.
void UIDragonIcon::InitWithHunt(std::string_view gid) { InitWithGid(Format("hunt_{0}", gid)); }
void UIDragonIcon::InitWithGidM(std::string_view gid) { InitWithGid(Format("m_{0}", gid)); }
void UIDragonIcon::InitWithGidS(std::string_view gid) { InitWithGid(Format("s_{0}", gid)); }
void UIDragonIcon::InitWithImgGid(std::string_view gid) { InitWithGid(Format("img_{0}", gid)); }

void UIDragonIcon::InitWithDragon(const proto::Dragon& dragon) {
  InitWithDesignedDragon(dragon.gid, dragon.level);
}

void UIDragonIcon::InitWithDesignedDragon(std::string_view gid, int dragonLevel) {
  InitWithGidM(gid);
  UIUitls::Set(level, dragonLevel);
}

void UIDragonTalentIcon::InitWithTid(std::string_view tid) { ShowPicture("DragonTalents", tid); }

void UIAuraIcon::InitWithAid(std::string_view aid) { ShowPicture("Auras", aid); }

void UIMagicIcon::InitWithLock() {
  SetIcon("");
  lock.Select(true);
}

void UIMagicIcon::InitWithMid(std::string_view mid) {
  ShowPicture("Magics", mid);
  lock.Select(false);
}

// Differs from InitWithLock just in the lock page.
void UIMagicIcon::InitWithEmpty() {
  SetIcon("");
  lock.Select(false);
}

void UITelentIcon::InitWithTid(std::string_view tid) {
  const auto talent = Config::TalentHash()[tid];
  ShowPicture("Talents", talent->Icon, tid);
  SetText(GameUtils::FormatIconLabel(talent->IconLabel));
}

void UITechnologyIcon::InitWithTid(std::string_view tid) {
  const auto technology = Config::TechnologyHash()[tid];
  ShowPicture("Technologys", technology->Icon, tid);
  SetText(GameUtils::FormatIconLabel(technology->IconLabel));
}

void UITechnologyTypeIcon::InitWithTypeId(std::string_view typeId) {
  typeId_ = typeId;
  ShowPicture("TechnologyTypes", typeId_);
  SetText(Config::TechnologyTypeHash()[typeId_]->Name);
}

// Needs InitWithTypeId first, which stores the typeId_ looked up here. With an UnlockLevel of 10,
// castle level 9 locks the icon and level 10 opens it.
void UITechnologyTypeIcon::CheckLock(int castleLevel) {
  lock.Select(castleLevel < Config::TechnologyTypeHash()[typeId_]->UnlockLevel);
}

void UIMonsterIcon::InitMonster(std::string_view mid, int level) {
  ShowPicture("Monsters", mid);
  SetText(std::to_string(level));
}

}  // namespace torvane
