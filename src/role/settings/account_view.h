// The player's account: his game id, the outside account that it is bound to, binding it to a
// Facebook or Google account, switching to the game account of one, and logging out of it. A
// switch or a log-out ends with the game closing, so that the next start logs in anew.
//
//   OpenFull(ViewId::AccountInfoView);
//   OpenWindow(ViewId::AccountConfirmView, {{kOperateType, "google"}});
//
// Threads: main thread only.
#pragma once

#include <string>

#include "toolkit/button.h"
#include "toolkit/picture.h"
#include "toolkit/text.h"
#include "toolkit/window.h"
#include "ui/view.h"
#include "ui/widgets/player_icons.h"

namespace torvane::settings {

struct UIButtonPlatform : toolkit::Button {
  static constexpr toolkit::Item kItem{"set", "ButtonPlatform"};
  using Button::Button;

  toolkit::Controller& platform = Child("platform");
};

struct UIAccountInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "AccountInfo"};
  using Window::Window;

  toolkit::Controller& login = Child("login");
  toolkit::Controller& binding = Child("binding");
  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Graph& idPosGraph = Child("idPosGraph");
  toolkit::Text& gameId = Child("gameId");
  toolkit::Text& loginType = Child("loginType");
  toolkit::Text& loginId = Child("loginId");
  toolkit::Button& logoutButton = Child("logoutButton");
  UIButtonPlatform& fbButton = Child("fbButton");
  UIButtonPlatform& gButton = Child("gButton");
  toolkit::Button& logoutQuickButton = Child("logoutQuickButton");
  toolkit::Widget& center = Child("center");
};

class AccountInfoView : public BaseView<UIAccountInfo> {
 public:
  static constexpr ViewId kId = ViewId::AccountInfoView;

  static std::string GetPlatformName() { return "google"; }
  static std::string GetPlatformNameFirstUp() { return "Google"; }

  // Shows the binding as it is stored now.
  void Refresh() { SetData(); }

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  std::vector<DataType> DataInterests() const override { return {DataType::USER}; }
  void BeforeData() override { ReadArgs<Args>(); }
  void SetData() override;
  void Handle() override;

  void Logout();

  // The kind of binding that this screen last showed: 1 Facebook, 2 Google, 3 Apple, 4 Huawei.
  int bindingType = 0;
};

struct UIAccountConfirm : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "AccountConfirm"};
  using Window::Window;

  toolkit::Controller& operateType = Child("operateType");
  UIButtonPlatform& bindButton = Child("bindButton");
  UIButtonPlatform& loginButton = Child("loginButton");
};

// Binding or switching for one platform: "facebook", "google" or "huawei".
class AccountConfirmView : public BaseView<UIAccountConfirm> {
 public:
  static constexpr ViewId kId = ViewId::AccountConfirmView;

 private:
  void SetData() override;
  void Handle() override;

  std::string operateType_;
};

struct UIHMSAccountInfo : toolkit::Window {
  static constexpr toolkit::Item kItem{"set", "HMSAccountInfo"};
  using Window::Window;

  UIPlayerIcon& playerIcon = Child("playerIcon");
  toolkit::Text& gameId = Child("gameId");
  toolkit::Text& loginType = Child("loginType");
  toolkit::Text& loginId = Child("loginId");
  toolkit::Widget& center = Child("center");
};

// The account as the phone maker's edition shows it: only what it is bound to.
class HMSAccountInfoView : public BaseView<UIHMSAccountInfo> {
 public:
  static constexpr ViewId kId = ViewId::HMSAccountInfoView;

 private:
  struct Args : ViewArgs {
    using ViewArgs::ViewArgs;
  };

  void BeforeData() override { ReadArgs<Args>(); }
  void SetData() override;
};

}  // namespace torvane::settings
