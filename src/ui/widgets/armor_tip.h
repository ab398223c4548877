// An armour's tooltip: its name, place and suit, level, how many the player owns and how long it
// lasts. The blacksmith's screens, the rankings' awards and the events' awards show it.
//
//   auto& tip = toolkit::Create<UISuitPopSelf>(this).Init(*Config::ArmorHash()[aid], true);
//   PopupV(tip, icon);
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "config/tables/gear.h"
#include "toolkit/component.h"
#include "toolkit/controller.h"
#include "toolkit/text.h"

namespace torvane {

// The localized name of an armour's place.
std::string ArmorPositionText(std::string_view position);

// What an armour is: its name, place, level, how many the player owns, how long it lasts.
struct UISuitPopSelf : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "SuitPopSelf"};
  using Component::Component;

  // `isSelf` false: the armour may be another lord's, so the owned count is left out.
  UISuitPopSelf& Init(const config::Armor& armorConfig, bool isSelf);

  toolkit::Controller& quality = Child("quality");
  toolkit::Controller& zdState = Child("zdState");
  toolkit::Text& name = Child("name");
  toolkit::Text& position = Child("position");
  toolkit::Text& levelTitle = Child("levelTitle");
  toolkit::Text& level = Child("level");
  toolkit::Text& desc = Child("desc");
  toolkit::Text& hasTitle = Child("hasTitle");
  toolkit::Text& hasNum = Child("hasNum");
  toolkit::Text& time = Child("time");
};

// Pops the armour's tooltip up at the widget, with the player's own count.
void ShowArmorTip(toolkit::Widget& target, const config::Armor& armor);

}  // namespace torvane
