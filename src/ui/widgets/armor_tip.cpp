/*
 * Builds an armour's tooltip from its config row and pops it up. Init fills the fields, hides
 * those that do not apply and returns the tip itself, so ShowArmorTip can create, fill and show it
 * in one expression. ArmorPositionText gives the localized place that Init puts before the suit's
 * name.
 */
#include "ui/widgets/armor_tip.h"

#include "base/text.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "rules/things.h"
#include "toolkit/text/markup.h"
#include "ui/bubbles.h"
#include "ui/ui_uitls.h"

namespace torvane {

std::string ArmorPositionText(std::string_view position) {
  constexpr std::pair<std::string_view, LocaleKey> kPlaces[] = {
      {"helmet", LocaleKey::ChangeArmor_helmet},
      {"weapon", LocaleKey::ChangeArmor_weapon},
      {"clothes", LocaleKey::ChangeArmor_clothes},
      {"trousers", LocaleKey::ChangeArmor_trousers},
      {"accessory", LocaleKey::ChangeArmor_accessory}};
  for (const auto& [word, key] : kPlaces) {
    if (word == position) return LocaleText(key);
  }
  // A word outside the table, an empty one included, gives the boots' name.
  return LocaleText(LocaleKey::ChangeArmor_boots);
}

UISuitPopSelf& UISuitPopSelf::Init(const config::Armor& armorConfig, bool isSelf) {
  quality.Select(armorConfig.Quality);
  zdState.Select(IsZhongdong());
  name.SetText(armorConfig.Name);
  level.SetText(GameUtils::FormatLevel(armorConfig.UserLevelLimit));
  std::string place = ArmorPositionText(armorConfig.Position);
  // A blank or unknown suit id adds nothing. A place "Helmet" with a suit named "Wolf" reads
  // "Helmet(Wolf)".
  if (!Trim(armorConfig.SuitId).empty()) {
    if (const auto suit = Config::ArmorSuitHash().Find(armorConfig.SuitId)) {
      place += "(" + suit->Name + ")";
    }
  }
  position.SetText(std::move(place));
  // An ExpiredTime of 0 or less hides the time line.
  const bool hasDuration = armorConfig.ExpiredTime >= 1;
  hasTitle.SetVisible(isSelf);
  hasNum.SetVisible(isSelf);
  // The count is looked up only when it is shown.
  if (isSelf) UIUitls::Set(hasNum, UICommon::GetArmorOwnCount(armorConfig.Id));
  time.SetVisible(hasDuration);
  if (hasDuration) {
    time.SetText(LocaleText(
        LocaleKey::Common_durationTime,
        toolkit::Markup::Warning(GameUtils::FormatTimeInCityBuff(armorConfig.ExpiredTime))));
  }
  const bool hasDesc = !Trim(armorConfig.Description).empty();
  desc.SetVisible(hasDesc);
  if (hasDesc) desc.SetText(armorConfig.Description);
  return *this;
}

void ShowArmorTip(toolkit::Widget& target, const config::Armor& armor) {
  PopupV(toolkit::Create<UISuitPopSelf>(&target).Init(armor, true), target);
}

}  // namespace torvane
