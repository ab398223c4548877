// The pieces of the city's and the world's main screens: the bottom menu and its buttons, the lord
// block, the diamond counters and the small animated buttons. Their layouts are in
// assets/ui/main/hud.xml; ui/widgets/hud_marks.h fills them.
//
// Threads: main thread only.
#pragma once

#include "toolkit/button.h"
#include "toolkit/component.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"

namespace torvane {

// A button of the bottom menu. Its mark is one of the pages "noTip", "mark", "number" and
// "markAndNumber" of `tipControl`; the number is in `numberTip`.
struct UIButtonMainMenu : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ButtonMainMenu"};
  using Button::Button;

  void ShowMark() {
    tipControl.Select("mark");
    tipPosControl.Select("markRight");
  }
  void HideMark() { tipControl.Select("noTip"); }
  // "99+" from 100; 0 hides it.
  void ShowNumber(int number);

  toolkit::Controller& tipControl = Child("tipControl");
  toolkit::Controller& tipPosControl = Child("tipPosControl");
  toolkit::Holder& effectHolder = Child("effectHolder");
  toolkit::Label& numberTip = Child("numberTip");
};

// The way between the city and the world map. The world map's screen selects "cityOut".
struct UISceneSwich : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "SceneSwich"};
  using Button::Button;

  toolkit::Controller& placeControl = Child("placeControl");
};

// A smaller button beside the menu; `tipControl` has the pages "no", "mark" and "number".
struct UIButtonMainMenuSmall : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "ButtonMainMenuSmall"};
  using Button::Button;

  toolkit::Controller& tipControl = Child("tipControl");
  toolkit::Label& numberTip = Child("numberTip");
};

struct UIBottomMenu : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "BottomMenu"};
  using Component::Component;

  UIButtonMainMenu& unionBtn = Child("unionBtn");
  UIButtonMainMenu& questButton = Child("questButton");
  UIButtonMainMenu& bagBtn = Child("bagBtn");
  UIButtonMainMenu& mailBtn = Child("mailBtn");
  UIButtonMainMenu& heroBtn = Child("heroBtn");
  UIButtonMainMenu& jungleBtn = Child("jungleBtn");
  toolkit::Widget& menuGp = Child("menuGp");
};

struct UIVipItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "VipItem"};
  using Button::Button;

  toolkit::Controller& redDotTip = Child("redDotTip");
  toolkit::Text& vipLevel = Child("vipLevel");
  toolkit::Widget& upNobilityFlag = Child("upNobilityFlag");
};

struct UINobilityItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "NobilityItem"};
  using Button::Button;

  toolkit::Controller& upgradeTip = Child("upgradeTip");
  toolkit::Widget& upNobilityFlag = Child("upNobilityFlag");
  UINobilityIcon& nobilityIcon = Child("nobilityIcon");
  toolkit::Text& nobilityName = Child("nobilityName");
};

struct UIUserHeadInfo : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "UserHeadInfo"};
  using Component::Component;

  toolkit::Controller& isZhongdong = Child("isZhongdong");
  toolkit::Widget& panel = Child("panel");
  UIPlayerIcon& userIcon = Child("userIcon");
  toolkit::Holder& upgradeEffect = Child("upgradeEffect");
  UIVipItem& vipButton = Child("vipButton");
  toolkit::Text& userLevel = Child("userLevel");
  toolkit::Widget& powerIcon = Child("powerIcon");
  toolkit::Text& powerValue = Child("powerValue");
  UINobilityItem& nobilityButton = Child("nobilityButton");
  toolkit::Widget& redTip = Child("redTip");
  toolkit::Widget& userInfoGroup = Child("userInfoGroup");
};

// The diamonds, and a tap opens the shop. Init again refreshes the amount, from the next frame on.
struct UIMainDiamondLabel : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "MainDiamondLabel"};
  using Button::Button;

  void Init();

  toolkit::Widget& diamondIcon = Child("diamondIcon");
  UINumberScroll& number = Child("number");
  bool isInit = false;

 protected:
  virtual int64_t Amount() const;
};

struct UIMainGoldDiamondLabel : UIMainDiamondLabel {
  static constexpr toolkit::Item kItem{"main", "MainGoldDiamondLabel"};
  using UIMainDiamondLabel::UIMainDiamondLabel;

 protected:
  int64_t Amount() const override;
};

// A round button that shows an animation over its still picture while it has one.
struct UIVorleButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"main", "VorleButton"};
  using Button::Button;

  toolkit::Widget& bg = Child("bg");
  toolkit::Holder& holder = Child("holder");
  toolkit::Widget& markTip = Child("markTip");
};

// A hint that floats over the scene; `t0` bobs it.
struct UIStatusIconqSquare : toolkit::Label {
  static constexpr toolkit::Item kItem{"main", "StatusIconqSquare"};
  using Label::Label;

  toolkit::Transition& t0 = Child("t0");
  toolkit::Image& arrow = Child("arrow");
};

// The resource bar of a main screen: each button wears the picture that every other screen shows
// for its resource, and opens that resource's screen.
void BindResourceBar(Object* owner, toolkit::Button& food, toolkit::Button& wood,
                     toolkit::Button& rock, toolkit::Button& iron, toolkit::Button& crystal);

}  // namespace torvane
