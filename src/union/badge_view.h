// The badge designer: three endless strips of shapes, colours and totems, the part in the middle
// of each making the badge. For a new alliance it hands the badge back to the form that opened it;
// for the player's alliance it asks to change the badge.
//
//   OpenWindow(ViewId::DesignBadgeView, {{kUnionFlag, "1,3,c0392b"}});
//
// Also the choice of an alliance's language:
//
//   OpenWindow(ViewId::LanguageChooseView, {{kLanguage, "en"}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "config/tables/unions.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "union/widgets.h"

namespace torvane::union_ {

struct UIBadgeButton : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "BadgeButton"};
  using Button::Button;

  void SetShape(const std::string& id);
  void SetTotem(const std::string& id);
  void SetBColor(const std::string& id);

  std::string shapeId, colorId, totemId;

  toolkit::Graph& colorGraph = Child("colorGraph");
  UIUnionBadgeSelectIcon& badgeItem = Child("badgeItem");
};

struct UIDesignBadge : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "DesignBadge"};
  using Window::Window;

  toolkit::List& shapeList = Child("shapeList");
  toolkit::List& colorList = Child("colorList");
  toolkit::List& totemList = Child("totemList");
  toolkit::Button& randomButton = Child("randomButton");
  UIUnionBadge& unionBadge = Child("unionBadge");
  toolkit::Button& changeButton = Child("changeButton");
  toolkit::Text& changeTitle = changeButton.Child("title");
  toolkit::Button& okButton = Child("okButton");
};

class DesignBadgeView : public BaseView<UIDesignBadge> {
 public:
  static constexpr ViewId kId = ViewId::DesignBadgeView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Scrolls the strips to the parts of a badge; anything but three known parts is ignored.
  void SetUnionBadgePart(const std::string& flag, bool animated);

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void DoEffect(toolkit::List& strip);
  void DoEffects();
  void GoToIndex(toolkit::List& strip, toolkit::Widget& row);
  // The item that stands in the middle of a strip, or null.
  UIBadgeButton* Middle(toolkit::List& strip);
  void Ok();
  void Change();

  std::string _curUnionFlag;
  int midIndex = 0;
  int _shape = 0, _totem = 0, _bcolor = 0;
};

struct UILanguageItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "LanguageItem"};
  using Button::Button;

  void InitData(const config::UnionLanguage& row);

  std::string languageId;

  toolkit::Loader& flagIcon = Child("flagIcon");
};

struct UILanguageChoose : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "LanguageChoose"};
  using Window::Window;

  toolkit::List& languageList = Child("languageList");
};

class LanguageChooseView : public BaseView<UILanguageChoose> {
 public:
  static constexpr ViewId kId = ViewId::LanguageChooseView;

  int GetMatchLanguageIndex(const std::string& name) const;

 private:
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  void Pick();

  std::string _curLanguageId;
  std::string languageName;
};

}  // namespace torvane::union_
