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

  // The user id that the last developer login stored; 0 without one.
  static int64_t GetUidInPrefs();

  // It gets the game server to use in place of the gateway's, or an empty text.
  void SetCallBack(Callback<void(const std::string& host)> callback) {
    _serverSelectCallback = callback;
  }

  toolkit::Button& login = Child("login");
  toolkit::Button& debugNet = Child("debugNet");
  toolkit::Button& rcNet = Child("rcNet");
  toolkit::Button& newUser = Child("newUser");
  toolkit::Input& loginUid = Child("loginUid");
  toolkit::Input& passortTxt = Child("passortTxt");
  toolkit::Input& pointHost = Child("pointHost");
  toolkit::Text& errorTip = Child("errorTip");
  toolkit::Text& obbTips = Child("obbTips");
  toolkit::Button& downObb = Child("downObb");

 private:
  void OnConstruct() override;
  void UseReleaseNet(bool release);
  void Login();
  // Whether the expansion file is in its place.
  void CheckObb();
  // Fetches the full archive of the test resource list into the expansion file's place.
  void DownloadObb();
  void OnObbList(int code, const std::string& body, const std::string& error);
  void OnObbProgress(int64_t received, int64_t total);
  void OnObbDownloaded(int code, const std::string& message);

  Callback<void(const std::string&)> _serverSelectCallback;
};

}  // namespace torvane::loading
