// The glue of a channel edition's sign-in kit (platform/channel_kit.h): it asks the kit to log in,
// pay, report the player and exit, and takes the kit's answers. A channel login of another user
// than the one remembered drops the current login and loads the game again.
//
//   auto& kit = Inst<loading::QuickEventHandle>();
//   kit.OnLogin();
//   co_await WaitWhile([&] { return kit.IsLoginDoing; });
//
// Threads: main thread only.
#pragma once

#include <string>
#include <string_view>

#include "base/object.h"
#include "platform/channel_kit.h"
#include "toolkit/widget.h"

namespace torvane::config {
struct Purchase;
}

namespace torvane::loading {

class QuickEventHandle final : public platform::ChannelKitListener {
 public:
  static constexpr char quickUidKey[] = "QUICK_UID_KEY";

  QuickEventHandle() { SetListener(); }

  bool IsInitDoing = true;
  bool IsInitSuccess = false;
  bool IsLoginDoing = false;
  bool IsLoginSuccess = false;
  // The user of the last successful login.
  platform::ChannelUser nowUserInfo;
  // A panel of the kit's messages, which onOk hides.
  Ref<toolkit::Widget> messageBox;

  void SetListener();
  void OnLogin();
  void onLogin();
  void onLogout();
  void DirectQuit();
  void onPay(const config::Purchase* purchaseItem);
  platform::ChannelRole GetGameRoleInfo() const;
  void onCreatRole();
  void onEnterGame();
  void onUpdateRoleInfo();
  // The kit's exit dialog where the channel has one, else the game's quit confirmation, shown or
  // hidden in turn.
  void onExit();
  void onExitCancel();
  void onExitConfirm();
  // Forgets the account and the home kingdom, so that the next loading signs in afresh.
  static void clearPassPort();
  static void showLog(std::string_view title, std::string_view message);

  void onShowToolbar();
  void onHideToolbar();
  void onEnterUserCenter();
  void onEnterBBS();
  void onEnterCustomer();
  void onGetGoodsInfos();
  void onPauseGame();
  void onResumeGame();
  void onUserId();
  int GetChannelType();
  std::string GetChannelName();
  void onFuctionSupport(platform::ChannelFunction type);
  void onGetConfigValue(const std::string& key);
  void onOk();

  // The kit's answers.
  void onInitSuccess() override;
  void onInitFailed(const std::string& errMsg) override;
  void onLoginSuccess(const platform::ChannelUser& user) override;
  void onSwitchAccountSuccess(const platform::ChannelUser& user) override;
  void onLoginFailed(const std::string& errMsg) override;
  void onLogoutSuccess() override;
  void onPaySuccess(const platform::ChannelPayResult& result) override;
  void onPayCancel(const platform::ChannelPayResult& result) override;
  void onPayFailed(const platform::ChannelPayResult& result) override;
  void onExitSuccess() override;
  void onSucceed(const std::string& infos) override;
  void onFailed(const std::string& message) override;

 private:
  // Whether it went back to the loading scene.
  bool OnLoginSuccess(const platform::ChannelUser& user);
  void OnLoginFailed();
  void ReportRole(platform::ChannelKit::RoleReport report, std::string_view name);
  static platform::ChannelKit& Kit();
};

// The same kit's build for the other mobile platform. Its native calls are empty on this one, so
// only its state and its handling of logins count here. Unlike QuickEventHandle it takes the first
// user on a device as the one it remembers.
class QKGame {
 public:
  static constexpr char quickUidKey[] = "QUICK_UID_KEY";

  bool IsInitDoing = true;
  bool IsInitSuccess = false;
  bool IsLoginDoing = false;
  bool IsLoginSuccess = false;
  std::string nowQuickIosUid, nowQuickIosName, nowQuickIosToken;

  void OnLogin();
  void onInit();
  void onLogin();
  void onLogout();
  void onInitSuccess();
  void onInitFailed();
  void onLoginSuccess(std::string quickIosUid, std::string quickIosName, std::string quickIosToken);
  void onLoginFailed();
  void onLogoutSuccess();
  static void clearPassPort() { QuickEventHandle::clearPassPort(); }
  void DirectQuit();
  void onPay(const config::Purchase* purchaseItem);
  void onCreatRole() { ReportRole("onCreatRole"); }
  void onEnterGame() { ReportRole("onEnterGame"); }
  void onUpdateRoleInfo() { ReportRole("onUpdateRoleInfo"); }

 private:
  void OnLoginSuccess(std::string quickIosUid, std::string quickIosName, std::string quickIosToken);
  void OnLoginFailed();
  void ReportRole(std::string_view name);
};

}  // namespace torvane::loading
