// The small pieces with which the blacksmith's screens, and some of other features, show an
// armour's attributes and suits: an attribute line with a mark, an armour row's attribute line,
// a suit's bonuses, the armour's tooltip and the suit button.
//
//   auto& popup = toolkit::Create<UISuitPop>(this);
//   popup.InitData(aid);
//
// The armour's tooltip, UISuitPopSelf, is one of the shared widgets (ui/widgets/armor_tip.h).
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "config/tables/gear.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "ui/widgets/armor_tip.h"
#include "ui/widgets/item_icons.h"

namespace torvane::smith {

struct UIAttrLabel : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "AttrLabel"};
  using Label::Label;

  // An empty mark selects "none". markId names what the mark stands for; it shows nothing more.
  void InitWithAttr(std::string_view buffId, float buffValue, std::string_view markString = "",
                    std::string_view markId = "");
  void SetTitleLabelFormat(Color color, float size = 0);
  void SetValueLabelFormat(Color color, float size = 0);

  toolkit::Controller& mark = Child("mark");
  toolkit::Text& title = Child("title");
  toolkit::Text& label = Child("label");
};

struct UIEquipAttrLabel : toolkit::Label {
  static constexpr toolkit::Item kItem{"blacksmith", "EquipAttrLabel"};
  using Label::Label;

  void InitWithAttr(std::string_view buffId, float buffValue);

  toolkit::Controller& isHighLight = Child("isHighLight");
  toolkit::Text& title = Child("title");
  toolkit::Text& label = Child("label");
};

// The bonuses of a whole suit.
struct UISuitPop : toolkit::Component {
  static constexpr toolkit::Item kItem{"blacksmith", "SuitPop"};
  using Component::Component;

  void InitData(std::string_view aid);
  // A suit that the table lacks keeps the name it showed.
  void InitSuitData(std::string_view suitId);

  toolkit::List& suitAttrsList = Child("suitAttrsList");
  toolkit::Text& suitTxt = Child("suitTxt");
};

struct UIButtonSuit : toolkit::Button {
  static constexpr toolkit::Item kItem{"blacksmith", "ButtonSuit"};
  using Button::Button;

  UISuitIcon& icon = Child("icon");
  toolkit::Button& detailButton = Child("detailButton");
};

}  // namespace torvane::smith
