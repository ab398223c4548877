// The windows of a hero's page: the quality upgrade to gold, the celebration of a whole new star,
// and the exchange of universal fragments for the hero's own.
//
//   OpenWindow(ViewId::UpgradeQualityView, {{"heroId", id}});
//   OpenWindow(ViewId::UpgradeStarView, {{"heroId", id}});
//   OpenWindow(ViewId::ExchangeFragView, {{"heroId", id}, {"needNum", 7}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "base/params.h"
#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/hero_icons.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/number_fields.h"
#include "ui/widgets/slot_items.h"
#include "ui/widgets/thing_icon.h"

namespace torvane::hero {

// One attribute now and once the hero is gold.
struct UIAttrChange : toolkit::Label {
  static constexpr toolkit::Item kItem{"hero", "AttrChange"};
  using Label::Label;

  void InitWithAttr(std::string_view type, std::string_view hid);

  UIHeroAttrIcon& icon = Child("attrMark");
  toolkit::Text& attrOriginLabel = Child("attrOriginLabel");
  UIHeroAttrIcon& targetIcon = Child("targetIcon");
  toolkit::Text& attrTargetLabel = Child("attrTargetLabel");
};

// Layout of the quality window: the hero before and after, three attribute comparisons, and the
// goods to be spent.
struct UIUpgradeQuality : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "UpgradeQuality"};
  using Window::Window;

  UIThingIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsCount = Child("goodsCount");
  UIHeroIcon& originHero = Child("originHero");
  UIHeroIcon& targetHero = Child("targetHero");
  UIAttrChange& developAttr = Child("developAttr");
  UIAttrChange& assistAttr = Child("assistAttr");
  UIAttrChange& militaryAttr = Child("militaryAttr");
  toolkit::Button& detailButton = Child("detailButton");
  toolkit::Button& upgradeButton = Child("upgradeButton");
  toolkit::Text& upgradeLabel = Child("upgradeLabel");
};

// Offers the upgrade and sends the command for it. BeforeData must have set heroId and gid before
// SetData and Handle use them.
class UpgradeQualityView : public BaseView<UIUpgradeQuality> {
 public:
  static constexpr ViewId kId = ViewId::UpgradeQualityView;

 private:
  // Goods are the declared interest, as the owned count is what can change while the window is
  // open.
  std::vector<DataType> DataInterests() const override { return {DataType::GOODSS}; }
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  int64_t heroId = 0;
  // Id of the goods that the upgrade consumes, taken from the config and not from the hero.
  std::string gid;
};

// Layout of the star window. Each of the four attributes has an icon, a label for the former value
// and one for the gain.
struct UIUpgradeStar : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "UpgradeStar"};
  using Window::Window;

  // "unlockSkill" when the star brings a skill, otherwise "none".
  toolkit::Controller& stateShow = Child("stateShow");
  UIHeroIcon& heroIcon = Child("heroIcon");
  UIHeroAttrIcon& developIcon = Child("developIcon");
  UIHeroAttrIcon& assistIcon = Child("assistIcon");
  UIHeroAttrIcon& militaryIcon = Child("militaryIcon");
  UIHeroAttrIcon& leadIcon = Child("leadIcon");
  toolkit::Text& developCountLabel = Child("developCountLabel");
  toolkit::Text& assistCountLabel = Child("assistCountLabel");
  toolkit::Text& militaryCountLabel = Child("militaryCountLabel");
  toolkit::Text& leadCountLabel = Child("leadCountLabel");
  toolkit::Text& developAddonLabel = Child("developAddonLabel");
  toolkit::Text& assistAddonLabel = Child("assistAddonLabel");
  toolkit::Text& militaryAddonLabel = Child("militaryAddonLabel");
  toolkit::Text& leadAddonLabel = Child("leadAddonLabel");
  UISkillIcon& skillIcon = Child("skillIcon");
  toolkit::Holder& skillHolder = Child("skillHolder");
  toolkit::Holder& effectHolder = Child("effectHolder");
};

// Shows a star that the hero already has: it sends no command, and works out the former values
// from star - 1.
class UpgradeStarView : public BaseView<UIUpgradeStar> {
 public:
  static constexpr ViewId kId = ViewId::UpgradeStarView;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void BeforeOpen() override;
  void OnClose() override;

  int64_t heroId = 0;
  // Looked up from heroId in BeforeData; empty if the hero was not found.
  std::string hid;
  // Empty unless the star unlocked a skill. It serves the skill popup, and tells OnClose whether
  // the hero's page should play the unlock effect.
  std::string unlockSkillId;
};

// Layout of the exchange window: the goods on one side, the hero's fragments on the other, and the
// controls for the number between them.
struct UIExchangeFrag : toolkit::Window {
  static constexpr toolkit::Item kItem{"hero", "ExchangeFrag"};
  using Window::Window;

  // How far the owned fragments reach: "none", "subStar", "star", or "max" for a hero whose stars
  // are full.
  toolkit::Controller& meetStarState = Child("meetStarState");
  // The chosen shortcut, "subStar" or "star"; a change of page runs OnShortcut.
  toolkit::Controller& type = Child("type");
  UIGoodsIcon& goodsIcon = Child("goodsIcon");
  toolkit::Text& goodsName = Child("goodsName");
  // Rich text, because the owned part is marked up as good or as a warning.
  toolkit::RichText& goodsCount = Child("goodsCount");
  UIHeroAloneNameItem& targetHero = Child("targetHero");
  toolkit::Text& fragCount = Child("fragCount");
  toolkit::Button& reduceButton = Child("reduceButton");
  UINumberInputLabel& numberLabel = Child("numberLabel");
  toolkit::Button& addButton = Child("addButton");
  toolkit::Button& tenButton = Child("tenButton");
  toolkit::Button& maxButton = Child("maxButton");
  toolkit::Button& exchangeButton = Child("exchangeButton");
  toolkit::Button& subStarCheck = Child("subStarCheck");
  toolkit::Button& starCheck = Child("starCheck");
};

// Exchanges universal fragments for the hero's own. The number field holds the amount: buttons and
// shortcuts write to it, and its callback SetNumber brings exchangeNum and the labels into line.
class ExchangeFragView : public BaseView<UIExchangeFrag> {
 public:
  static constexpr ViewId kId = ViewId::ExchangeFragView;
  // Least amount to exchange, and also the floor of the field's upper bound when fewer are owned.
  static constexpr int MIN = 1;
  // Wraps an amount in a size tag; {0} is where the amount goes, so 15 becomes
  // "[size=24]15[/size]".
  static constexpr std::string_view SIZE = "[size=24]{0}[/size]";

 private:
  void BeforeData() override;
  // Empty because BeforeData and the number field's callback do the drawing.
  void SetData() override {}
  void Handle() override;

  void Shortcuts(const proto::Hero& hero);
  void SetNumber();
  void OnShortcut();

  int64_t heroId = 0;
  // Amount asked for by the opener; 0 means that none was given.
  int needNum = 0;
  std::string gid;
  // Owned universal fragments, as counted in BeforeData.
  int ownGoodsNum = 0;
  // Mirror of the number field, written in SetNumber and sent with the command.
  int exchangeNum = 0;
  // Last shortcut page that the owned goods could cover, empty until there is one; a refused
  // choice falls back to it.
  std::string shortcutPage_;
  // Parameters of the exchange command, kept between taps with the hero's id already in place.
  Params command_;
};

}  // namespace torvane::hero
