// Running the alliance: the menu of what the player's rank and privileges allow, the applications
// to join, the table of privileges, and the word that guards disbanding.
//
//   OpenFull(ViewId::UnionManageView);
//   OpenWindow(ViewId::UnionApplyView);
//   OpenFull(ViewId::UnionPrivilegeView);
//   OpenWindow(ViewId::DismissAlertView, {{kYes, disband}});
//
// Threads: main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "data/record_list.h"
#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// The widgets sit inside center, not directly in the window, so center has to stay the first
// reference here.
struct UIUnionManage : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionManage"};
  using Window::Window;

  toolkit::Component& center = Child("center");
  toolkit::Button& shareButton = center.Child("shareButton");
  toolkit::Button& donateRankButton = center.Child("donateRankButton");
  toolkit::Button& leaveButton = center.Child("leaveButton");
  toolkit::Button& detailButton = center.Child("detailButton");
  toolkit::Button& applyButton = center.Child("applyButton");
  toolkit::Button& LanguageButton = center.Child("LanguageButton");
  toolkit::Button& announceButton = center.Child("announceButton");
  toolkit::Button& infoButton = center.Child("infoButton");
  toolkit::Button& recruitButton = center.Child("recruitButton");
  // The BigGp widgets are switched on and off for a whole block, while line2Gp and line3Gp are the
  // ones that get moved when the blocks are laid out.
  toolkit::Widget& line2BigGp = center.Child("line2BigGp");
  toolkit::Button& kingdomButton = center.Child("kingdomButton");
  toolkit::Button& changeTagButton = center.Child("changeTagButton");
  toolkit::Button& badgeButton = center.Child("badgeButton");
  toolkit::Button& transferButton = center.Child("transferButton");
  toolkit::Button& disbandButton = center.Child("disbandButton");
  toolkit::Widget& line3BigGp = center.Child("line3BigGp");
  toolkit::Widget& line2Gp = center.Child("line2Gp");
  toolkit::Widget& line3Gp = center.Child("line3Gp");
  // Marks the x of the first column. The layout reads it and does not move it, so it remains a
  // fixed origin.
  toolkit::Widget& stdPos = center.Child("stdPos");
};

class UnionManageView : public BaseView<UIUnionManage> {
 public:
  static constexpr ViewId kId = ViewId::UnionManageView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override;
  // Tells a change in the applications, which needs only the count refreshed, from the changes
  // that need the whole menu drawn again.
  void HandleDataChange(DataType type) override;
  void SetData() override;
  void Handle() override;

  // Shows the buttons that the privileges allow, and packs each block's from its first column.
  void SetButtonsCanTouch();
  // Depends on the visibility of the buttons being final, so it is run at the end of
  // SetButtonsCanTouch and not by itself.
  void PlaceButtons();
  void RedDot4Btns();
  void MoveKingdom();
};

struct UIApplyItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "ApplyItem"};
  using Component::Component;

  // userInfo may be null while the applicant's card is still on its way. The row can be accepted
  // or refused even then, since the commands need just applyId.
  void InitWithApply(int64_t applyId, const Ptr<proto::UserInfo>& userInfo);

  UIPlayerIcon& player = Child("player");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& killPowerLabel = Child("killPowerLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
  toolkit::Button& acceptButton = Child("acceptButton");
  toolkit::Button& refuseButton = Child("refuseButton");
};

struct UIUnionApply : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionApply"};
  using Window::Window;

  toolkit::Text& applyCountLabel = Child("applyCountLabel");
  toolkit::Label& emptyCom = Child("emptyCom");
  toolkit::List& applyList = Child("applyList");
};

class UnionApplyView : public BaseView<UIUnionApply> {
 public:
  static constexpr ViewId kId = ViewId::UnionApplyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  // An application that comes or goes is the one change this screen asks to hear of. The cards are
  // not in the store, so their arrival is handled in the reply instead.
  std::vector<DataType> DataInterests() const override { return {DataType::UNION_APPLYS}; }
  void BeforeData() override;
  void SetData() override;

  // Draws from the store's applications and the cards held so far. It sends nothing, which is why
  // both SetData and the reply can call it.
  void SetUnionApplys();
  // Gives null when no card is held for the uid.
  Ptr<proto::UserInfo> FindUserInfo(int64_t uid) const;

  // Grows as replies come in and is emptied when the screen opens. It is kept apart from the
  // applications and searched by uid, so its order does not matter.
  Records<proto::UserInfo> _applyUserInfos;
};

// One privilege per row, with a box for each of the positions 0 to 5. A press sends the edit to
// the server, and the view draws again when the store reports changed privileges.
class UIPrivilegeItem : public toolkit::Label {
 public:
  static constexpr toolkit::Item kItem{"union", "PrivilegeItem"};
  using Label::Label;

  void InitWithPrivilege(const std::string& pid);
  int FindButtonIndex(const toolkit::Button& button) const;

  toolkit::Button& check0 = Child("check0");
  toolkit::Button& check1 = Child("check1");
  toolkit::Button& check2 = Child("check2");
  toolkit::Button& check3 = Child("check3");
  toolkit::Button& check4 = Child("check4");
  toolkit::Button& check5 = Child("check5");

 private:
  void Clicked(toolkit::Button& box);

  // Remembered from InitWithPrivilege for the click handler, which sends it with the position. It
  // stays as it was when the id has no configuration entry.
  std::string pid_;
  // Holds null until InitWithPrivilege runs. The pointers refer to the row's own child buttons and
  // own nothing.
  std::array<toolkit::Button*, 6> _checkButtons{};
  bool bound_ = false;
};

struct UIUnionPrivilege : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionPrivilege"};
  using Window::Window;

  toolkit::List& privilegeList = Child("privilegeList");
};

class UnionPrivilegeView : public BaseView<UIUnionPrivilege> {
 public:
  static constexpr ViewId kId = ViewId::UnionPrivilegeView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  // Draws the table again from the store.
  void Redraw() { SetData(); }

 private:
  // An edit shows through this: the store's privileges change, and the table is rebuilt from them.
  std::vector<DataType> DataInterests() const override { return {DataType::UNION_PRIVILEGES}; }
  void SetData() override;
};

struct UIDismissAlert : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "DismissAlert"};
  using Window::Window;

  UIInputBox& inputBox = Child("inputBox");
  // Aliases the input inside inputBox, so inputBox must be declared first. The box shows the wrong
  // mark, and the field gives the text.
  toolkit::Input& inputField = inputBox.input;
  toolkit::Button& yesButton = Child("yesButton");
  toolkit::Button& noButton = Child("noButton");
  toolkit::List& contentList = Child("contentList");
};

// The action to run comes from the caller, so this window guards it without knowing what it does.
// The word must be typed before yesAction is run.
class DismissAlertView : public BaseView<UIDismissAlert> {
 public:
  static constexpr ViewId kId = ViewId::DismissAlertView;

 private:
  void SetData() override;
  void Handle() override;

  // Both may be empty and are tested before they are called. They are taken from the view
  // parameters in SetData, while the handlers read them at the press.
  Action yesAction;
  Action noAction;
};

}  // namespace torvane::union_
