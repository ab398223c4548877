// An alliance's diplomacy board: messages that anyone leaves for it, oldest first, each of which
// the reader may translate and a privileged member of the alliance may strike out.
//
//   OpenFull(ViewId::UnionDiplomacyView);                      // the player's own alliance
//   OpenFull(ViewId::UnionDiplomacyView, {{kUnionId, other}});
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proto/union_cooperation.h"
#include "toolkit/button.h"
#include "toolkit/list.h"
#include "toolkit/text.h"
#include "toolkit/transition.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::union_ {

// A message as the board shows it.
struct Communication {
  Ptr<proto::UnionDiplomacy> diplomacy;
  bool showTranslation = false;
  std::string translation;
  bool translating = false;
};

struct UIDiplomacyDeleteItem : toolkit::Button {
  static constexpr toolkit::Item kItem{"union", "DiplomacyDeleteItem"};
  using Button::Button;

  toolkit::Text& label = Child("label");
};

class UnionDiplomacyView;

struct UIDiplomacyItem : toolkit::Component {
  static constexpr toolkit::Item kItem{"union", "DiplomacyItem"};
  using Component::Component;

  void InitWithDiplomacy(Communication& communication, bool ownBoard, UnionDiplomacyView& view);

  toolkit::Controller& contentState = Child("contentState");
  toolkit::Controller& translationState = Child("translationState");
  UIDiplomacyDeleteItem& deleteItem = Child("deleteItem");
  toolkit::Text& messageLabel = Child("messageLabel");
  toolkit::Text& userNameLabel = Child("userNameLabel");
  toolkit::Text& timeLabel = Child("timeLabel");
  UIPlayerIcon& player = Child("player");
  toolkit::Button& translateButton = Child("translateButton");
  toolkit::Transition& turn = translateButton.Child("turn");
  toolkit::Button& deleteButton = Child("deleteButton");
};

struct UIUnionDiplomacy : toolkit::Window {
  static constexpr toolkit::Item kItem{"union", "UnionDiplomacy"};
  using Window::Window;

  toolkit::Controller& isLimitByLevel = Child("isLimitByLevel");
  toolkit::Label& emptyCom = Child("emptyCom");
  toolkit::List& diplomacyList = Child("diplomacyList");
  toolkit::Text& textLeftLabel = Child("textLeftLabel");
  toolkit::Input& messageInput = Child("messageInput");
  toolkit::Button& sendButton = Child("sendButton");
  toolkit::Text& limitTip = Child("limitTip");
};

class UnionDiplomacyView : public BaseView<UIUnionDiplomacy> {
 public:
  static constexpr ViewId kId = ViewId::UnionDiplomacyView;

  BackgroundOption Background() const override { return BackgroundOption::DIAMOND; }

  void WriteDiplomacyCallBack(const Ptr<proto::UnionDiplomacy>& diplomacy);
  void DeleteDiplomacyCallBack(int64_t diplomacyId);
  void RefreshTranslateContent() { SetUnionDiplomacy(false, false); }
  // Shows the message's translation or its own words; the first showing asks for the translation.
  void ToggleTranslation(int64_t diplomacyId);
  void TranslatedContent(Communication& communication);

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;

  void LoadInitUnionDiplomacies();
  void SetUnionDiplomacy(bool bottom, bool animate);
  void ShowLeft();
  void Translated(const std::string& id, const std::string& text);

  int64_t _unionId = 0;
  std::vector<Communication> communicationList;
};

}  // namespace torvane::union_
