// Writing a mail: to a player by name, or to the whole alliance.
//
//   OpenFull(ViewId::WriteMailView, {{kName, name}});                      // to a player
//   OpenFull(ViewId::WriteMailView, {{kName, ""}, {kIsUnion, true}});      // to the alliance
//
// Threads: main thread only.
#pragma once

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::mail {

struct UIWriteMail : toolkit::Window {
  static constexpr toolkit::Item kItem{"mail", "WriteMail"};
  using Window::Window;

  toolkit::Controller& isLimitByLevel = Child("isLimitByLevel");
  toolkit::Input& toTxt = Child("toTxt");
  toolkit::Input& titleTxt = Child("titleTxt");
  toolkit::Button& sendButton = Child("sendButton");
  toolkit::Input& contentTxt = Child("contentTxt");
  toolkit::Text& limitTip = Child("limitTip");
  toolkit::Button& replyCheck = Child("replyCheck");
};

class WriteMailView : public BaseView<UIWriteMail> {
 public:
  static constexpr ViewId kId = ViewId::WriteMailView;

 private:
  void BeforeData() override;
  void SetData() override {}
  void Handle() override;
  void CutTitle();
  void Send();

  std::string name;
  bool isUnion = false;
};

// A battle or scout report that another player shared into chat, as that player sees it.
struct UIShareReport : toolkit::Window {
  static constexpr toolkit::Item kItem{"mail", "ShareReport"};
  using Window::Window;

  toolkit::Controller& type = Child("type");
  toolkit::Component& battleContent = Child("battleContent");
  toolkit::Component& scoutContent = Child("scoutContent");
};

class ShareReportView : public BaseView<UIShareReport> {
 public:
  static constexpr ViewId kId = ViewId::ShareReportView;

 private:
  void SetData() override;
};

}  // namespace torvane::mail
