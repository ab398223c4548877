/*
 * Turns ids and values, many of them looked up in config tables, into the pictures of small icons.
 * The Init methods settle on a folder and a name, or on an address from IconUrls, and hand it to
 * ShowPicture or SetIcon. RuleUrl does this for event and union fest rules, whose rows may name a
 * folder of their own. The menu and city boost buttons also carry text, which their other methods
 * refresh.
 */
#include "ui/widgets/feature_icons.h"

#include "base/log.h"
#include "base/text.h"
#include "config/tables/battle_pass.h"
#include "config/tables/events.h"
#include "config/tables/mail.h"
#include "config/tables/menus.h"
#include "config/tables/union_fest.h"
#include "config/tables/unions.h"
#include "config/tables/world.h"
#include "core/game_utils.h"
#include "rules/map_type.h"
#include "ui/ui_uitls.h"

namespace torvane {
namespace {

using UIUitls::IconPath;

// Tested before the table lookups, so it needs no row of its own.
constexpr std::string_view kUndrawnQuest = "?";
// A common monster shares the picture of the monster whose id is this much lower.
constexpr int kNormalMonsterOffset = 1000;

// A rule's icon is "name" or "folder/name"; without one, the picture is named after its id.
std::string RuleUrl(std::string_view defaultFolder, std::string_view iconText,
                    std::string_view id = "") {
  // "Gifts/box" gives the picture "box" in "Gifts", and "box" alone is sought in the default
  // folder. Text with two or more slashes is not split: it goes whole to the default folder.
  const std::vector<std::string> parts = Split(iconText, '/');
  if (parts.size() == 2) return IconPath(parts[0], parts[1]);
  return IconPath(defaultFolder, iconText.empty() ? id : iconText);
}

}  // namespace

void UIEventRuleIcon::InitWithRule(std::string_view iconText) {
  // No id is passed, so an empty text leaves the picture's name empty too.
  SetIcon(RuleUrl("ActRules", iconText));
}

void UIEventRuleIcon::InitWithTargetRules(std::string_view ruleId) {
  SetIcon(RuleUrl("ActTargetRules", Config::EventTargetRuleHash()[ruleId]->Icon, ruleId));
}

void UIFestQuestIcon::InitWithQid(std::string_view qid) {
  // Selected before the early return, so an undrawn quest also leaves the bonus page.
  isBonus.Select(false);
  if (qid == kUndrawnQuest) return ShowPicture("FestQuests", "random");
  // Two steps: the quest names its rule, and the rule holds the icon. A rule without an icon is
  // drawn by the rule's id, not by the quest's.
  const auto rule = Config::UnionFestQuestRuleHash()[Config::UnionFestQuestHash()[qid]->QuestRule];
  SetIcon(RuleUrl("FestQuests", rule->Icon, rule->Id));
}

void UIFestQuestIcon::InitWithBonusQid(std::string_view qid) {
  isBonus.Select(true);
  if (qid == kUndrawnQuest) return ShowPicture("FestQuests", "random");
  // A bonus quest holds the icon in its own row, so there is no rule to follow and the fallback is
  // the quest's id.
  SetIcon(RuleUrl("FestQuests", Config::UnionFestBonusQuestHash()[qid]->Icon, qid));
}

void UIBattlePassRuleIcon::InitWithRuleId(std::string_view ruleId) {
  // The icon's name is used as it stands; the "folder/name" form is not split here.
  ShowPicture("PassRules", Config::BattlePassQuestRuleHash()[ruleId]->Icon);
}

void UIBuildNeedIcon::InitWithResource(std::string_view rid) { SetIcon(IconUrls::Resource(rid)); }
void UIBuildNeedIcon::InitWithPreBuilding() { ShowPicture("BuildNeeds", "icon_building"); }
void UIBuildNeedIcon::InitWithPreQueue() { ShowPicture("BuildNeeds", "icon_queue"); }
void UIBuildNeedIcon::InitWithPreHeal() { ShowPicture("BuildNeeds", "icon_heal"); }
void UIBuildNeedIcon::InitWithPreTechnology() { ShowPicture("BuildNeeds", "icon_technology"); }
void UIBuildNeedIcon::InitWithPreGoods(std::string_view gid) { SetIcon(IconUrls::Goods(gid)); }
void UIBuildNeedIcon::InitWithTroopsTask(EnumNumber task) { SetIcon(IconUrls::TroopsTask(task)); }
void UIBuildNeedIcon::InitWithTask(std::string_view task) { SetIcon(IconUrls::TroopsTask(task)); }

void UIBuildBenefitIcon::InitWithBid(std::string_view benefitId) {
  ShowPicture("BuildingBenefits", benefitId);
}
void UIBuildBenefitIcon::InitWithWord() { ShowPicture("Others", "unlock"); }

void UIBuildingIcon::InitWithBid(std::string_view bid) { ShowPicture("Buildings", bid); }

void UICityBufIcon::InitIcon(std::string_view boostId) { SetIcon(IconUrls::CityBoost(boostId)); }

void UICityBufIcon::SetCityBufDefaultIcon() {
  SetIcon(IconPath("Citybuffs", "default"));
  leftTimeControl.Select("no", toolkit::Notify::No);
}

void UICityBufIcon::SetTip(int boosts, int secondsLeft) {
  leftTimeControl.Select("yes", toolkit::Notify::No);
  tip.SetText(std::to_string(boosts));
  // The count shows from two boosts up; a single one shows only its time.
  tip.SetVisible(boosts > 1);
  // Writes the first time at once. Nothing here starts a timer, so the owner has to call TimeTick
  // to keep the text current.
  TimeTick(secondsLeft);
}

void UICityBufIcon::TimeTick(int secondsLeft) { SetText(GameUtils::FormatLeftTime(secondsLeft)); }

void UIUpgradeIcon::InitWithUpgrades(std::string_view name) { ShowPicture("Upgrades", name); }
void UIUpgradeIcon::InitWithSoldier(std::string_view sid) { SetIcon(IconUrls::Soldier(sid)); }
void UIUpgradeIcon::InitWithArmor(std::string_view) { InitWithUpgrades("forge"); }
void UIUpgradeIcon::InitWithTech(std::string_view) { InitWithUpgrades("research"); }

void UIMenuIcon::InitWithMenu(std::string_view id, bool setIcon) {
  menuId = id;
  // Without setIcon the picture is emptied, not kept, so a button used again does not show the
  // former menu's.
  setIcon ? ChangeMenuIcon(menuId) : SetIcon("");
  SetText(Config::MenuHash()[menuId]->Name);
  ClearNumber();
  HideTipIcon();
}

void UIMenuIcon::ChangeMenuIcon(std::string_view name) { SetIcon(IconPath("Menus", name)); }
void UIMenuIcon::ChangeGoodsIcon(std::string_view gid) { SetIcon(IconPath("Goods", gid)); }
void UIMenuIcon::RefreshNumber(int number) { numberText.SetText(GameUtils::FormatNumber(number)); }

void UIMenuIcon::SetTipIcon(std::string url) {
  effectIconTip.SetIcon(std::move(url));
  effectIconTip.SetVisible(true);
}

void UIMapTypeIcon::InitWithMap(EnumNumber type, std::string_view configId) {
  SetIcon(IconUrls::MapType(type, configId));
}

void UIMailTypeIcon::InitWithMailTypeId(std::string_view id) {
  // An empty id keeps the present picture.
  if (id.empty()) return;
  // System mails are tested first and share one picture. Any other id is looked up among the
  // reports, and its row is dereferenced at once.
  if (Config::SystemMailHash().Contains(id)) return ShowPicture("MailTypes", "sm_gm");
  ShowPicture("MailTypes", Config::ReportHash()[id]->Icon, id);
}

void UITroopsTargetIcon::InitWithTarget(EnumNumber type, std::string_view configId) {
  LogDebug("ds{0}", static_cast<MAP_TYPE>(type.value));
  std::string variant(configId);
  if (Config::MonsterHash()[configId]->IsNormal == 1) {
    const int64_t id = ParseInt(configId).value_or(0);
    // A common monster with the id 5012 takes the picture of 4012. An id that is 0 or not a number
    // gives an empty variant.
    variant = id == 0 ? "" : std::to_string(id - kNormalMonsterOffset);
  }
  SetIcon(IconUrls::MapType(type, variant));
}

void UITroopsTaskIcon::InitWithTask(EnumNumber task) { SetIcon(IconUrls::TroopsTask(task)); }
void UITroopsTaskIcon::InitWithTask(std::string_view task) { SetIcon(IconUrls::TroopsTask(task)); }

void UIAlertIcon::InitWithType(std::string_view type) {
  // "Fire" and "fire" both give "alert-fire".
  ShowPicture("AlertTypes", "alert-" + ToLower(type));
}

void UIBarbarainGoodIcon::InitWithBarbarainGoodId(std::string_view id) {
  const auto goods = Config::BarbarianGoodsHash().Find(id);
  // An unknown id leaves both the picture and the stars as they were.
  if (!goods) return;
  SetIcon(IconUrls::BarbarianGoods());
  // The goods share one picture and differ by their stars: a Star of 3 selects the page "3".
  starState.Select(std::to_string(goods->Star));
}

}  // namespace torvane
