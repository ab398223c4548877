// Small icons that several features show.
#pragma once

#include "ui/widgets/icon.h"

namespace torvane {

// The icon of an event's rule, set from the icon text itself or from the id of a target rule.
struct UIEventRuleIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "EventRuleIcon"};
  using Icon::Icon;

  // "name" or "folder/name".
  void InitWithRule(std::string_view iconText);
  // The id must be in the target rule table; a rule without icon text is drawn by its id.
  void InitWithTargetRules(std::string_view ruleId);
};

// The picture of a union fest quest. Ordinary and bonus quests stand in different tables, so the
// caller has to choose the method that fits the id.
struct UIFestQuestIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "FestQuestIcon"};
  using Icon::Icon;

  // "?" stands for a quest that is yet to be drawn.
  void InitWithQid(std::string_view qid);
  // Takes "?" as well.
  void InitWithBonusQid(std::string_view qid);

  // Both methods set it, so one icon can change between the two kinds.
  toolkit::Controller& isBonus = Child("isBonus");
};

struct UIBattlePassRuleIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "BattlePassRuleIcon"};
  using Icon::Icon;

  // The id must be in the table of battle pass quest rules.
  void InitWithRuleId(std::string_view ruleId);
};

// One requirement in a list, drawn by its kind. The building, queue, heal and technology pictures
// are fixed; the others follow the argument. The last call wins.
struct UIBuildNeedIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "BuildNeedIcon"};
  using Icon::Icon;

  void InitWithResource(std::string_view rid);
  void InitWithPreBuilding();
  void InitWithPreQueue();
  void InitWithPreHeal();
  void InitWithPreTechnology();
  void InitWithPreGoods(std::string_view gid);
  // Both forms of a task, number and word, get their address from IconUrls::TroopsTask.
  void InitWithTroopsTask(EnumNumber task);
  void InitWithTask(std::string_view task);
};

struct UIBuildBenefitIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "BuildBenefitIcon"};
  using Icon::Icon;

  void InitWithBid(std::string_view benefitId);
  // Shows a fixed "unlock" picture in place of one named after a benefit.
  void InitWithWord();
};

struct UIBuildingIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "BuildingIcon"};
  using Icon::Icon;

  void InitWithBid(std::string_view bid);
  // An empty address takes the picture away; InitWithBid sets one again.
  void UnloadIcon() { SetIcon(""); }
};

// A button and not an Icon: the time left is written as its own text.
struct UICityBufIcon : toolkit::Button {
  static constexpr toolkit::Item kItem{"hashicons", "CityBufIcon"};
  using Button::Button;

  void InitIcon(std::string_view boostId);
  void SetCityBufDefaultIcon();
  // Sets the page, count and time but not the picture, so InitIcon is needed as well.
  void SetTip(int boosts, int secondsLeft);
  void TimeTick(int secondsLeft);

  toolkit::Controller& leftTimeControl = Child("leftTimeControl");
  toolkit::Widget& tip = Child("tip");
};

struct UIUpgradeIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "UpgradeIcon"};
  using Icon::Icon;

  void InitWithUpgrades(std::string_view name);
  void InitWithSoldier(std::string_view sid);
  // All armour, and all research, shares one picture.
  void InitWithArmor(std::string_view aid = "");
  void InitWithTech(std::string_view tid = "");
};

struct UIMenuIcon : toolkit::Button {
  static constexpr toolkit::Item kItem{"hashicons", "MenuIcon"};
  using Button::Button;

  // Clears the number and hides the tip, so call it before RefreshNumber and SetTipIcon. The id
  // must be in the menu table.
  void InitWithMenu(std::string_view id, bool setIcon = true);
  void ChangeMenuIcon(std::string_view name);
  void ChangeGoodsIcon(std::string_view gid);
  // Lasts until the next InitWithMenu, which writes the configured name again.
  void ChangeMenuName(std::string name) { SetText(std::move(name)); }
  void RefreshNumber(int number);
  void ClearNumber() { numberText.SetText(""); }
  void SetTipIcon(std::string url);
  void HideTipIcon() { effectIconTip.SetVisible(false); }

  // Set by InitWithMenu alone; the Change methods alter what is shown and leave it as it is.
  std::string menuId;

  toolkit::Widget& numberText = Child("number");
  toolkit::Widget& effectIconTip = Child("effectIconTip");
};

struct UIMapTypeIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "MapTypeIcon"};
  using Icon::Icon;

  void InitWithMap(EnumNumber type, std::string_view configId = "");
};

struct UIMailTypeIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "MailTypeIcon"};
  using Icon::Icon;

  void InitWithMailTypeId(std::string_view id);
};

// Unlike UIMapTypeIcon, looks the id up among the monsters first, so that common ones can borrow a
// picture.
struct UITroopsTargetIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "TroopsTargetIcon"};
  using Icon::Icon;

  void InitWithTarget(EnumNumber type, std::string_view configId = "");
};

struct UITroopsTaskIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "TroopsTaskIcon"};
  using Icon::Icon;

  void InitWithTask(EnumNumber task);
  void InitWithTask(std::string_view task);
};

struct UIAlertIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "AlertIcon"};
  using Icon::Icon;

  // Upper and lower case make no difference.
  void InitWithType(std::string_view type);
};

struct UIBarbarainGoodIcon : Icon {
  static constexpr toolkit::Item kItem{"hashicons", "BarbarainGoodIcon"};
  using Icon::Icon;

  void InitWithBarbarainGoodId(std::string_view id);

  // Its pages are named after the number of stars.
  toolkit::Controller& starState = Child("starState");
};

}  // namespace torvane
