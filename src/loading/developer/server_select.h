// The developer's panel on the loading screen: which account to log in with, and where.
#pragma once

#include "ui/screen.h"

namespace torvane::loading {

struct UIDebugServerSelectUI : toolkit::Component {
  static constexpr toolkit::Item kItem{"main", "DebugServerSelectUI"};
  using Component::Component;

  // With the setting DEVELOPER, unless the preference "debugServerSelect" switches it off.
  static bool IsDebugPop();
  static void SaveDebugPop();
  // The gateway of the chosen network.
  static std::string GatewayUrl();

  // It gets the game server to use in place of the gateway's, or an empty text.
  void SetCallBack(Callback<void(const std::string& host)> callback) { onLogin_ = callback; }

  toolkit::Button& login = Child("login");
  toolkit::Button& debugNet = Child("debugNet");
  toolkit::Button& rcNet = Child("rcNet");
  toolkit::Button& newUser = Child("newUser");
  toolkit::Input& loginUid = Child("loginUid");
  toolkit::Input& passortTxt = Child("passortTxt");
  toolkit::Input& pointHost = Child("pointHost");

 private:
  void OnConstruct() override;
  void UseReleaseNet(bool release);
  void Login();

  Callback<void(const std::string&)> onLogin_;
};

}  // namespace torvane::loading
