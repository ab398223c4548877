// Icons of heroes, soldiers, dragons and monsters, and of what they learn.
#pragma once

#include "proto/fwd.h"
#include "toolkit/range.h"
#include "ui/widgets/icon.h"

namespace torvane {

// Shows a hero's Speciality or a skill's Type as an emblem. The table's value is used as the page
// name unchanged, so the two have to match.
struct UIHeroAttrIcon : toolkit::Label {
  static constexpr toolkit::Item kItem{"common", "HeroAttrIcon"};
  using Label::Label;

  // "military", "develop", "assist" or "leaderShip".
  void SetAttr(std::string_view type) { attr.Select(type); }

  toolkit::Controller& attr = Child("attr");
};

// UIHeroIcon passes the hero's SoliderTrait through as the page of type; a blank trait selects
// "none".
struct UISoliderTraitIcon : toolkit::Label {
  static constexpr toolkit::Item kItem{"components", "SoliderTraitIcon"};
  using Label::Label;

  toolkit::Controller& type = Child("type");  // "none" or a soldier type
  toolkit::Widget& soliderTraitIcon = Child("soliderTraitIcon");
};

// A hero in one of several styles. The InitWith methods choose the style and fill the parts it
// needs. The mask, the alpha and isStarUp are left to the caller, and of these methods
// InitWithEmpty alone touches state and attrShow.
class UIHeroIcon : public QualityIcon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "HeroIcon"};
  using QualityIcon::QualityIcon;

  // Only the portrait.
  void InitWithHid(std::string_view hid, bool showQuality = true);
  // Changes the style of an icon that is already filled; the hero's picture and the other parts
  // stay as they were.
  void OnlyShowHead();
  // With level and stars.
  void InitWithHero(const proto::Hero& hero, std::string_view designedQuality = "");
  // For a hero without a record. An empty quality means the one in the hero table.
  void InitWithDesignedHero(std::string_view hid, int level, int stars,
                            std::string_view quality = "");
  // With the progress towards summoning the hero.
  void InitWithHidNoFragment(std::string_view hid);
  void InitWithFragment(const proto::HeroFragment& fragment);
  void InitWithFragmentWithNoPb(std::string_view hid);
  void InitWithEmpty(bool keepLeaderState = false);

  // "simplehero", "hero", "fragment" or "none".
  void SetHStyle(std::string_view page) { style.Select(page); }
  // "none", "leader", "expedition", "captured" or "died".
  const std::string& HState() const { return state.SelectedPage(); }
  void SetHState(std::string_view page) { state.Select(page); }
  void SetAttrShow(bool show) { attrShow.Select(show); }
  void SetMaskShow(bool show) { maskBg.SetVisible(show); }
  void SetIconAlpha(float alpha) { icon.SetAlpha(alpha); }
  void SetShowUpStar(bool show) { isStarUp.Select(show); }

  toolkit::Controller& style = Child("style");
  toolkit::Controller& state = Child("state");
  // Index 0 stands for one star, so the page index is the star count less one.
  toolkit::Controller& star = Child("star");
  toolkit::Controller& attrShow = Child("attrShow");
  toolkit::Controller& isStarUp = Child("isStarUp");
  toolkit::Widget& icon = Child("icon");
  toolkit::Widget& maskBg = Child("maskBg");
  toolkit::Widget& highLight = Child("highLight");
  UIHeroAttrIcon& attrIcon = Child("attrIcon");
  UISoliderTraitIcon& soldierTraitIcon = Child("soldierTraitIcon");
  // Fragments owned out of SummonNeedFragmentNum; its maxImg child shows once there are enough.
  toolkit::ProgressBar& fragmentPb = Child("fragmentPb");

 private:
  void ShowHero(std::string_view stylePage, std::string_view hid, bool showQuality);
  void ShowFragments(std::string_view hid, int count);
};

// One icon for three kinds of unit. Each InitWith method selects the matching iconType page, since
// the same icon may have shown another kind before.
struct UIWarHeroIcon : QualityIcon {
  static constexpr toolkit::Item kItem{"hashicons", "WarHeroIcon"};
  using QualityIcon::QualityIcon;

  // The quality argument counts just when color has no page for the hero's quality in the table.
  void InitWithHero(std::string_view hid, int stars, int level, EnumNumber quality);
  void InitWithSoldier(std::string_view sid);
  void InitWithMonster(std::string_view mid, int level);

  toolkit::Controller& star = Child("star");
  toolkit::Controller& iconType = Child("iconType");
  UIHeroAttrIcon& attrIcon = Child("attrIcon");
};

// A skill or a dragon talent. Of the fillers, InitWithSid alone sets attrIcon, so the other two
// leave an earlier emblem in place.
struct UISkillIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "SkillIcon"};
  using Icon::Icon;

  void InitWithSid(std::string_view sid);
  // Only the picture.
  void InitWithSimpleSid(std::string_view sid);
  void InitWithDragonTalent(std::string_view tid);
  void SetAttrShow(bool show) { attrShow.Select(show); }
  // The controller's page is the state itself, so no separate flag has to be kept in step.
  bool Lock() const { return lock.Is("true"); }
  void SetLock(bool locked) { lock.Select(locked); }

  toolkit::Controller& attrShow = Child("attrShow");
  toolkit::Controller& lock = Child("lock");
  UIHeroAttrIcon& attrIcon = Child("attrIcon");
};

struct UISoldierIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "SoldierIcon"};
  using Icon::Icon;

  // With the soldier's star as the title.
  void InitWithSid(std::string_view sid);
  void InitWithSidTypeOnly(std::string_view type);
  void InitWithType(std::string_view type);
  void InitWithMonster(std::string_view mid, int level);
  void SetShowUpStar(bool show) { isStarUp.Select(show); }

  toolkit::Controller& isStarUp = Child("isStarUp");
};

// A dragon's picture in one of several variants, told apart by a prefix to the gid. InitWithDragon
// and InitWithDesignedDragon use the InitWithGidM variant and also fill level.
struct UIDragonIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "DragonIcon"};
  using Icon::Icon;

  void InitWithGid(std::string_view gid);
  void InitWithHunt(std::string_view gid);
  void InitWithGidM(std::string_view gid);
  void InitWithGidS(std::string_view gid);
  void InitWithImgGid(std::string_view gid);
  void InitWithDragon(const proto::Dragon& dragon);
  void InitWithDesignedDragon(std::string_view gid, int dragonLevel);
  bool IsExpedition() const { return state.Is("expedition"); }
  void SetIsExpedition(bool away) { state.Select(away ? "expedition" : "none"); }

  toolkit::Controller& state = Child("state");
  // Changed within this class by InitWithDesignedDragon alone, so the plain picture methods keep
  // the number that was there.
  toolkit::Widget& level = Child("level");
  // Marks the dragon whose talent a picker shows.
  toolkit::Widget& highLight = Child("highLight");
};

struct UIDragonTalentIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "DragonTalentIcon"};
  using Icon::Icon;

  void InitWithTid(std::string_view tid);
};

struct UIAuraIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "AuraIcon"};
  using Icon::Icon;

  void InitWithAid(std::string_view aid);
};

// A magic slot: locked, filled or empty. Each filler sets both the picture and the lock page, so
// the states can follow one another in any order.
struct UIMagicIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "MagicIcon"};
  using Icon::Icon;

  void InitWithLock();
  void InitWithMid(std::string_view mid);
  void InitWithEmpty();

  toolkit::Controller& lock = Child("lock");
};

struct UITelentIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "TalentIcon"};
  using Icon::Icon;

  void InitWithTid(std::string_view tid);
};

struct UITechnologyIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "TechnologyIcon"};
  using Icon::Icon;

  void InitWithTid(std::string_view tid);
};

// Lock reflects the last CheckLock; filling the icon with another type does not update it.
class UITechnologyTypeIcon : public Icon {
 public:
  static constexpr toolkit::Item kItem{"hashicons", "TechnologyTypeIcon"};
  using Icon::Icon;

  void InitWithTypeId(std::string_view typeId);
  void CheckLock(int castleLevel);
  bool Lock() const { return lock.Is("true"); }

 private:
  toolkit::Controller& lock = Child("lock");
  // A copy, so that CheckLock can look the type up after the caller's string is gone.
  std::string typeId_;
};

struct UIMonsterIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "MonsterIcon"};
  using Icon::Icon;

  void InitMonster(std::string_view mid, int level);
};

}  // namespace torvane
