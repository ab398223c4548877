// The small components that several alliance screens share: the feature doors of the home screen,
// the notice board, and the badge that a founder composes.
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/range.h"
#include "toolkit/text.h"
#include "ui/widgets/item_icons.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// A feature's door with the count or the mark of what waits there.
struct UIHomeButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "HomeButton"};
  using Button::Button;

  // "noTip", or "number" with the count ("99+" from 100), or "mark".
  void ShowNumber(int count);
  void ShowMark(bool shown);

  toolkit::Controller& tipControl = Child("tipControl");
  toolkit::Label& numberTip = Child("numberTip");
  toolkit::Label& markTip = Child("markTip");
};

struct UIHomeButton2 : UIHomeButton {
  static constexpr toolkit::Item kItem{"union", "HomeButton2"};
  using UIHomeButton::UIHomeButton;

  UIResourceIcon& subIcon = Child("subIcon");
  toolkit::Text& unionCoinTxt = Child("unionCoinTxt");
};

struct UIHomeButton3 : UIHomeButton {
  static constexpr toolkit::Item kItem{"union", "HomeButton3"};
  using UIHomeButton::UIHomeButton;

  toolkit::Controller& barControl = Child("barControl");
  toolkit::ProgressBar& progressBar = Child("progressBar");
};

struct UIButtonGreenForUnionInfo : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "ButtonGreenForUnionInfo"};
  using Button::Button;

  toolkit::Controller& deployed = Child("deployed");
};

// A notice board; its field only shows.
struct UIBillBoardItem : toolkit::Label {
  static constexpr toolkit::Item kItem{"union", "BillBoardItem"};
  using Label::Label;

  toolkit::Input& inputTxt = Child("inputTxt");
};

// A badge and the three parts it is made of.
class UIUnionBadge : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"union", "UnionBadge"};
  using Label::Label;

  // "<shape>,<totem>,<colour>"; anything else changes nothing.
  void SetBadge(std::string_view flag);
  void SetShape(std::string_view id);
  void SetTotem(std::string_view id);
  void SetColor(std::string_view id);
  std::string BadgeId() const;
  // The part of a `UnionFlag` group at that place, or "".
  static std::string GetPartId(std::string_view key, int index);

  std::string shapeId, totemId, colorId;

  UIUnionBadgeIcon& badge = Child("badge");
};

// The festival's gauntlet beside a badge: shown, in its quality, only for the legendary tier.
void ShowGauntlet(toolkit::Widget& icon, toolkit::Controller& control, const std::string& id);

// The count that a mark shows: the number below 100, else "99+".
std::string FormatNumber(int count);

// The translation of one text that a screen shows: what was shown untranslated and what it became.
struct Translation {
  void Init() {
    original = std::string();
    translation = std::string();
    showTranslation = false;
    initialised = true;
  }

  std::string original;
  std::string translation;
  bool showTranslation = false;
  bool initialised = false;  // Init has run: a text was shown.
};

}  // namespace torvane::union_
