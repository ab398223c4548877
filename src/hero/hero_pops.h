// What a tap on a hero's number explains: the attribute pop-up with its officer posts or battle
// bonuses, the skill pop-up, the soldier-trait pop-up, and the cells they are made of.
//
//   auto& pop = toolkit::Create<UIHeroAttrPop>(this);
//   pop.Init("military", 1050);
//   PopupV(pop, target);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/hero_icons.h"

namespace torvane::config {
struct CastlePosition;
}

namespace torvane::hero {

// An attribute's mark and its value, rounded down.
struct UIHeroAttr : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "HeroAttr"};
  using Button::Button;

  void SetAttrValue(std::string_view type, float value);
  void SetValue(float value);

  UIHeroAttrIcon& icon = Child("attrMark");
  toolkit::Text& label = Child("label");
};

struct UIHeroAttrGroup : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "HeroAttrGroup"};
  using Component::Component;

  void InitCastleMe(const config::CastlePosition& post, float value);
  void InitBattle(std::string_view type, float value);

  toolkit::Controller& attrType = Child("attrType");
  toolkit::Text& categoryTxt = Child("categoryTxt");
  toolkit::Text& traitDesc1 = Child("traitDesc1");
  toolkit::Text& traitNum1 = Child("traitNum1");
  toolkit::Text& traitDesc2 = Child("traitDesc2");
  toolkit::Text& traitNum2 = Child("traitNum2");
  toolkit::Text& traitDesc3 = Child("traitDesc3");
  toolkit::Text& traitNum3 = Child("traitNum3");
};

struct UIHeroAttrPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "HeroAttrPop"};
  using Component::Component;

  void Init(std::string_view type, float value);

  UIHeroAttrIcon& heroAttrIcon = Child("heroAttrIcon");
  toolkit::Text& leadShipLabel = Child("leadShipLabel");
  toolkit::List& buffGroupList = Child("buffGroupList");
};

// One buff and its value, in the buff's own format.
struct UINormalAttributeItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "NormalAttributeItem"};
  using Component::Component;

  void InitMe(std::string_view buffId, float value);

  toolkit::Text& buff = Child("buff");
  toolkit::Text& value = Child("value");
};

struct UISkillPopup : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SkillPopup"};
  using Component::Component;

  // `unlockStar` above 0 tells at which star a locked skill comes.
  void InitWithSkill(std::string_view hid, std::string_view skillId, int unlockStar, bool topMode);

  UISkillIcon& skillIcon = Child("skillIcon");
  toolkit::Text& skillName = Child("skillName");
  toolkit::RichText& lockText = Child("lockText");
  toolkit::Text& skillDesc = Child("skillDesc");
  toolkit::Text& tipLabel = Child("tipLabel");
};

struct UISoldierTrait : toolkit::Button {
  static constexpr toolkit::Item kItem{"hero", "SoldierTrait"};
  using Button::Button;

  toolkit::Controller& SelectType = Child("SelectType");
};

struct UISoldierTraitPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"hero", "SoldierTraitPop"};
  using Component::Component;

  void InitMe(std::string_view trait);

  toolkit::Controller& SelectType = Child("SelectType");
  toolkit::Text& traitNum = Child("traitNum");
  toolkit::Text& traitNum2 = Child("traitNum2");
  toolkit::Text& traitNum3 = Child("traitNum3");
};

}  // namespace torvane::hero
