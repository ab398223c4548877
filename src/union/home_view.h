// The alliance's own screen: its facts, its announcement with a translation, its castle, and a
// door to every alliance feature with the mark of what waits there. Opened full screen:
//
//   OpenFull(ViewId::UnionHomeView);
//
// Also the guide for a player without an alliance, and the alert that the castle cannot stand yet.
//
// Threads: main thread only.
#pragma once

#include <vector>

#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "union/widgets.h"

namespace torvane::union_ {

// Each member is a reference bound once, while the window is being constructed, by looking a child
// up under the quoted name. Members are initialised in the order they stand here, not in the order
// of use, and a reference can't be pointed at another widget later. Renaming a member is harmless
// to the lookup; changing the string is not.
struct UIUnionHome : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionHome"};
  using Window::Window;

  toolkit::Controller& baseState = Child("baseState");
  toolkit::Controller& tabControl = Child("tabControl");
  toolkit::Controller& editState = Child("editState");
  toolkit::Controller& gauntletControl = Child("gauntletControl");
  toolkit::Button& infoButton = Child("infoButton");
  toolkit::Button& helpButton = Child("helpButton");
  // Looked up inside helpButton rather than in the window, so helpButton has to stay declared
  // above it; moved before it, this would read a reference that is not bound yet.
  toolkit::Widget& helpRedDotPos = helpButton.Child("redDotPos");
  toolkit::Button& speedHelpButton = Child("speedHelpButton");
  toolkit::Button& transportButton = Child("transportButton");
  toolkit::Button& reinforceButton = Child("reinforceButton");
  toolkit::Image& backImg = Child("backImg");
  toolkit::Text& unionNameLabel = Child("unionNameLabel");
  toolkit::Text& memberLabel = Child("memberLabel");
  toolkit::Text& languageLabel = Child("languageLabel");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& leaderNameLabel = Child("leaderNameLabel");
  UIUnionBadgeIcon& flagIcon = Child("flagIcon");
  UIHomeButton& messageButton = Child("messageButton");
  UIButtonGreenForUnionInfo& baseBtn = Child("baseBtn");
  toolkit::Text& baseLevelLabel = Child("baseLevelLabel");
  toolkit::Text& basePosLabel = Child("basePosLabel");
  toolkit::Text& baseLeftTimeLabel = Child("baseLeftTimeLabel");
  toolkit::Button& destroyBaseBtn = Child("destroyBaseBtn");
  toolkit::Button& translateButton = Child("translateButton");
  // Depends on translateButton being bound first, for the same reason as helpRedDotPos.
  toolkit::Transition& turn = translateButton.Child("turn");
  UIHomeButton& giftButton = Child("giftButton");
  UIHomeButton& diplomacyButton = Child("diplomacyButton");
  UIHomeButton& technologyButton = Child("technologyButton");
  UIHomeButton& battleButton = Child("battleButton");
  UIHomeButton& memberButton = Child("memberButton");
  UIHomeButton& manageButton = Child("manageButton");
  // The lookup takes no type argument: the declared type of the reference decides what the child
  // is taken as. The type here must therefore fit the child of that name.
  UIHomeButton3& taskButton = Child("taskButton");
  UIHomeButton2& shopButton = Child("shopButton");
  UIBillBoardItem& billBoard = Child("billBoard");
  toolkit::Widget& noticeIcon = Child("noticeIcon");
  toolkit::Widget& gauntletIcon = Child("gauntletIcon");
};

// The three public methods can be called on the view from other classes. The overrides are
// private, yet BaseView still reaches them through virtual calls, so they are not dead code.
class UnionHomeView : public BaseView<UIUnionHome> {
 public:
  static constexpr ViewId kId = ViewId::UnionHomeView;

  void SetUnionCastle();
  void RedDot4HomeBtns();
  void UpdateUnionTaskProgeress();

 private:
  std::vector<DataType> DataInterests() const override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void _redMark4TaskButton();
  void _checkUnionTaskProgress();
  void RedDot4UnionHelp();
  void SetUnionAnnouncement();
  void Translate();
  void SetTypeTabStyle();
  void SetUnionCoins();
  void LoadLeaderAndPower();
  void TapCastle();
  void TapBoard();

  // Carries the source text, its translated text and the flag that tells which of the two is
  // shown, so it has to outlive a single call of Translate.
  Translation tra;
};

// The item string is a key of its own, separate from ViewId::UnionGuideView, and the two are
// spelled differently. Making them alike on one side would change the key.
struct UIUnionGuild : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionGuild"};
  using Window::Window;

  toolkit::Loader& guiderLoader = Child("guiderLoader");
  toolkit::Button& joinButton = Child("joinButton");
  toolkit::Button& createButton = Child("createButton");
  toolkit::List& infoList = Child("infoList");
  toolkit::Text& descTxt = Child("descTxt");
};

// Declares no fields, so what it shows has to be worked out again in SetData.
class UnionGuideView : public BaseView<UIUnionGuild> {
 public:
  static constexpr ViewId kId = ViewId::UnionGuideView;

 private:
  void SetData() override;
  void Handle() override;
};

struct UIUnionAlert : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionAlert"};
  using Window::Window;

  toolkit::Button& okBtn = Child("okBtn");
  toolkit::Text& message = Child("message");
};

// Like the guide, it adds no state of its own to the base.
class UnionAlertView : public BaseView<UIUnionAlert> {
 public:
  static constexpr ViewId kId = ViewId::UnionAlertView;

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::union_
