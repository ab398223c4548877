// One alliance's card: the player's own, read from the store, or any other, passed in or asked of
// the server; with its introduction and a translation, and what the viewer may do with it.
//
//   OpenFull(ViewId::UnionInfoView, {{kUnionId, id}});
//   OpenFull(ViewId::UnionInfoView, {{kUnionId, id}, {kOtherUnionInfo, card}});
//
// Also the dialogs that share the alliance's card to chat and that recall an absent leader.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proto/user_info.h"
#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"
#include "union/widgets.h"

namespace torvane::union_ {

struct UIUnionInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionInfo"};
  using Window::Window;

  // Page "true" lets the viewer edit the introduction. TapIntro reads it back, so it is state as
  // well as looks.
  toolkit::Controller& editState = Child("editState");
  // Page "false" stands for an alliance that can be joined freely, "true" for one that has to be
  // applied to.
  toolkit::Controller& applyLimit = Child("applyLimit");
  toolkit::Controller& gauntletControl = Child("gauntletControl");
  toolkit::Text& unionNameLabel = Child("unionNameLabel");
  toolkit::Text& memberLabel = Child("memberLabel");
  toolkit::Text& languageLabel = Child("languageLabel");
  toolkit::Text& powerLabel = Child("powerLabel");
  toolkit::Text& leaderNameLabel = Child("leaderNameLabel");
  toolkit::Text& giftLvTxt = Child("giftLvTxt");
  toolkit::Text& unionCastleLevel = Child("unionCastleLevel");
  UIUnionBadgeIcon& flagIcon = Child("flagIcon");
  toolkit::Button& translateButton = Child("translateButton");
  // Bound through translateButton, which must stay declared above it. It also serves as the sign
  // that a translation is awaited.
  toolkit::Transition& turn = translateButton.Child("turn");
  UIHomeButton& diplomacyButton = Child("diplomacyButton");
  UIHomeButton& memberButton = Child("memberButton");
  UIHomeButton& applyButton = Child("applyButton");
  toolkit::Button& contactChiefButton = Child("contactChiefButton");
  UIBillBoardItem& introInput = Child("introInput");
  toolkit::Widget& noticeIcon = Child("noticeIcon");
  toolkit::Widget& gauntletIcon = Child("gauntletIcon");
};

// Serves both the player's own alliance and any other with one layout. Which source counts is read
// from IsMine and otherUnionInfo, so a new field on the card has to be filled in SetMyUnion and in
// SetOtherUnion.
class UnionInfoView : public BaseView<UIUnionInfo> {
 public:
  static constexpr ViewId kId = ViewId::UnionInfoView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

 private:
  std::vector<DataType> DataInterests() const override;
  void HandleDataChange(DataType type) override;
  void BeforeData() override;
  void SetData() override;
  void Handle() override;

  bool IsMine() const;
  void SetMyUnion();
  void SetOtherUnion();
  void FitUnionName();
  // Safe to call repeatedly: it redraws the board from the current intro and tra without asking
  // the server.
  void SetUnionIntro();
  void Translate();
  void Apply();
  void TapIntro();

  // Settled in BeforeData, before SetData and the button handlers use it.
  int64_t unionId = 0;
  // Null while the card is the player's own, or while another's has not yet arrived.
  Ptr<proto::UnionInfo> otherUnionInfo;
  // Filled by SetOtherUnion and empty until then; the player's own alliance does not use it.
  std::string leaderName;
  // Belongs to the intro in tra.original; a different intro makes SetUnionIntro reset it.
  Translation tra;
};

struct UIUnionShare : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionShare"};
  using Window::Window;

  toolkit::Controller& stateControl = Child("stateControl");
  toolkit::Input& textInput = Child("textInput");
  toolkit::Button& shareButton = Child("shareButton");
  toolkit::Text& textLeftLabel = Child("textLeftLabel");
  toolkit::Text& shareWaitLabel = Child("shareWaitLabel");
};

class UnionShareView : public BaseView<UIUnionShare> {
 public:
  static constexpr ViewId kId = ViewId::UnionShareView;

 private:
  // The cooldown is worked out from the alliance's shareTime, so a change there matters to this
  // dialog.
  std::vector<DataType> DataInterests() const override { return {DataType::UNION}; }
  void SetData() override;
  void Handle() override;
  void TimeProgress() override;

  void Share();

  // On the clock of GameUtils::NowUTC. The initial 0 lies in the past, so an alliance that has
  // never shared sees no countdown.
  int cdEndTime = 0;
};

struct UIRecallLeaderConfirm : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "RecallLeaderConfirm"};
  using Window::Window;

  toolkit::Button& recallButton = Child("recallButton");
  toolkit::Text& contentLabel = Child("contentLabel");
};

// Holds no state: both texts are computed from the constants in SetData.
class RecallLeaderView : public BaseView<UIRecallLeaderConfirm> {
 public:
  static constexpr ViewId kId = ViewId::RecallLeaderView;

 private:
  void SetData() override;
  void Handle() override;
};

}  // namespace torvane::union_
