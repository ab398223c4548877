// The glue of the second channel kit (platform/second_channel_kit.h): it asks the kit to log in,
// report the player and exit, and takes the kit's result messages. A kit login counts only once
// the kit's login-check service has confirmed it; a login of another user than the one remembered
// drops the current login and loads the game again.
//
//   auto& glue = Inst<loading::YijieEventHandle>();
//   glue.Start();
//   glue.OnLogin();           // the kit answers with glue.LoginResult(text)
//
// Threads: main thread only. The login check blocks until its service answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"
#include "platform/second_channel_kit.h"

namespace torvane::config {
struct Purchase;
}

namespace torvane::loading {

// The kit's user, as its login result names it.
struct YijieUser {
  int64_t id = 0;
  std::string channelId, channelUserId, userName, token, productCode;
};

class YijieEventHandle {
 public:
  static constexpr char quickUidKey[] = "QUICK_UID_KEY";
  // The name of the scene object that carries the glue, to which the kit sends its results.
  static constexpr char gameObjectName[] = "YijieEventHandle";
  // The kit's login-check service, ending in "/cp/user/paylog/checkLoginP"; set by the build.
  static inline std::string CP_LOGIN_CHECK_URL;

  std::optional<platform::Activity> curActivity;
  bool IsInitDoing = true;
  bool IsInitSuccess = false;
  bool IsLoginDoing = false;
  bool IsLoginSuccess = false;
  std::optional<YijieUser> nowUserInfo;

  void Start();
  bool isYijieInitDoing() const;
  bool isYijieInitSuccess() const;
  bool IsYijieSdkInitSuccess() const;
  void SetListener();
  void OnLogin();
  void onLogin();
  void onLogout();
  void DirectQuit();
  void onPay(const config::Purchase* purchaseItem);
  Json GetGameRoleInfo() const;
  void onCreatRole();
  void onEnterGame();
  void onUpdateRoleInfo();
  void onExit();
  // Forgets the account and the home kingdom, so that the next loading signs in afresh.
  static void clearPassPort();

  // The kit's answers.
  void onInitSuccess();
  void onInitFailed();
  void onLoginSuccess(const YijieUser& user);
  void onLoginFailed();
  void onLogoutSuccess();
  void LoginResult(std::string_view text);
  void ExitResult(std::string_view text);
  void PayResult(std::string_view text);

  // Each byte of the text's UTF-8 as itself if a letter or digit, else as "%" and two lower-case
  // hexadecimal digits.
  static std::string ToUrlEncode(std::string_view text);
  // Pairs of hexadecimal digits to the bytes they stand for, spaces left out; none for an odd
  // count. A pair that is not hexadecimal gives a zero byte.
  static std::optional<std::string> HexToStr(std::string_view mHex);
  static std::string StrToHex(std::string_view mStr);
  // The address that checks the user's login, or none without a user.
  static std::optional<std::string> createLoginURL(const std::optional<YijieUser>& user);

 private:
  void LoginCheck(const std::optional<YijieUser>& user);
  void OnLoginSuccess(const YijieUser& user);
  void OnLoginFailed();
  static platform::SecondChannelKit& Kit();
};

}  // namespace torvane::loading
