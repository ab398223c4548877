// A channel's sign-in kit, which channel editions use for sign-in, payment and exit in place of the
// game's own account. The kit answers through the listener that the game registers.
//
//   Inst<platform::ChannelKit>().SetListener(this);
//   Inst<platform::ChannelKit>().Login();  // later: listener->onLoginSuccess(user)
//
// A desktop has no kit: it keeps what it is asked in `requests`, `orders` and `roles`, and answers
// nothing. A test answers through Listener().
//
// Threads: main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace torvane::platform {

struct ChannelUser {
  std::string uid, userName, token, errMsg;
};

struct ChannelPayResult {
  std::string orderId, cpOrderId, extraParam;
};

struct ChannelOrder {
  std::string goodsID, goodsName, goodsDesc, quantifier, cpOrderID, callbackUrl, extrasParams;
  double price = 0, amount = 0;
  int count = 0;
};

struct ChannelRole {
  std::string serverName, serverID, gameRoleName, gameRoleID, gameRoleBalance, vipLevel,
      gameRoleLevel, partyName, roleCreateTime, gameRoleGender, gameRolePower, partyId,
      professionId, profession, partyRoleId, partyRoleName, friendlist;
};

// Functions of the kit's own screens and queries, for CallFunction.
enum class ChannelFunction {
  Forum = 101,
  UserCenter = 102,
  PauseGame = 107,
  Customer = 108,
  GoodsInfos = 109,
};

class ChannelKitListener {
 public:
  virtual void onInitSuccess() = 0;
  virtual void onInitFailed(const std::string& errMsg) = 0;
  virtual void onLoginSuccess(const ChannelUser& user) = 0;
  virtual void onSwitchAccountSuccess(const ChannelUser& user) = 0;
  virtual void onLoginFailed(const std::string& errMsg) = 0;
  virtual void onLogoutSuccess() = 0;
  virtual void onPaySuccess(const ChannelPayResult& result) = 0;
  virtual void onPayCancel(const ChannelPayResult& result) = 0;
  virtual void onPayFailed(const ChannelPayResult& result) = 0;
  virtual void onExitSuccess() = 0;
  virtual void onSucceed(const std::string& infos) = 0;
  virtual void onFailed(const std::string& message) = 0;

 protected:
  ~ChannelKitListener() = default;
};

class ChannelKit {
 public:
  enum class RoleReport { Create, EnterGame, Update };

  // What the kit was asked, in order: "login", "logout", "exit", "pay", "function 102" ...
  std::vector<std::string> requests;
  std::vector<std::pair<ChannelOrder, ChannelRole>> orders;
  std::vector<std::pair<RoleReport, ChannelRole>> roles;
  // Channels with an exit dialog of their own show it in place of the game's.
  bool hasExitDialog = false;
  int channelType = 0;
  std::string channelName;

  void SetListener(ChannelKitListener* listener) { listener_ = listener; }
  ChannelKitListener* Listener() const { return listener_; }

  void Login() { requests.push_back("login"); }
  void Logout() { requests.push_back("logout"); }
  void Exit() { requests.push_back("exit"); }
  void Pay(ChannelOrder order, ChannelRole role) {
    requests.push_back("pay");
    orders.emplace_back(std::move(order), std::move(role));
  }
  void ReportRole(RoleReport report, ChannelRole role) {
    requests.push_back("role");
    roles.emplace_back(report, std::move(role));
  }
  void ShowToolbar(bool show) { requests.push_back(show ? "show toolbar" : "hide toolbar"); }
  void CallFunction(ChannelFunction function) {
    requests.push_back("function " + std::to_string(static_cast<int>(function)));
  }
  bool IsFunctionSupported(ChannelFunction) const { return false; }
  std::string ConfigValue(const std::string&) const { return ""; }
  std::string UserId() const { return ""; }

 private:
  ChannelKitListener* listener_ = nullptr;
};

}  // namespace torvane::platform
