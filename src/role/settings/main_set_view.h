// The settings: a button for each settings page, and the game's version. The pages open on top of
// it, so that closing one comes back here.
//
//   OpenFull(ViewId::MainSetView);
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"

namespace torvane::settings {

struct UIMainSet : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "MainSet"};
  using Window::Window;

  toolkit::Controller& isGuonei = Child("isGuonei");
  toolkit::Button& accountButton = Child("accountButton");
  toolkit::Button& languageButton = Child("languageButton");
  toolkit::Button& rankButton = Child("rankButton");
  toolkit::Button& noticeButton = Child("noticeButton");
  toolkit::Button& helpButton = Child("helpButton");
  toolkit::Button& blackListButton = Child("blackListButton");
  toolkit::Button& optionButton = Child("optionButton");
  toolkit::Button& contactUsButton = Child("contactUsButton");
  toolkit::Text& zdVersionNum = Child("zdVersionNum");
  toolkit::Text& versionNum = Child("versionNum");
  toolkit::Button& giftCodeButton = Child("giftCodeButton");
  toolkit::Button& commuityButton = Child("commuityButton");
  toolkit::Button& inviteButton = Child("inviteButton");
  toolkit::Widget& center = Child("center");
};

class MainSetView : public BaseView<UIMainSet> {
 public:
  static constexpr ViewId kId = ViewId::MainSetView;

  // The support mailbox: the Arabic one in Arabic, else the VIP one for a VIP, else the general.
  static std::string SupportAddress();
  // The support mail's body on that platform; "" where there is no mail to write.
  static std::string SupportMailBody(std::string_view platform);

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override { ReadArgs<Args>(); }
  void SetData() override;
  void Handle() override;

  void OpenRanks();
  void OpenInvite();
  void ContactUs();
};

}  // namespace torvane::settings
