// The second channel sign-in kit, a native library that some channel editions ship. Every function
// takes the current activity first; the kit answers with text messages that it addresses by method
// name to the scene object whose name it was given.
//
//   auto& kit = Inst<platform::SecondChannelKit>();
//   kit.setLoginListener(kit.CurrentActivity(), "YijieEventHandle", "LoginResult");
//   kit.login(kit.CurrentActivity(), "Login");  // later: glue.LoginResult(text)
//
// A desktop has no activity and no kit: each call is kept in `calls` as one line of its name and
// arguments, and nothing answers. A test answers by calling the glue's result operations.
//
// Threads: main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace torvane::platform {

// The engine's handle on the app's running activity.
struct Activity {
  int id = 0;
};

class SecondChannelKit {
 public:
  // What the kit was asked, in order, such as "login Login" or "setData levelup {...}".
  std::vector<std::string> calls;
  // The answers of the edition's activity class to the two queries of the kit's start.
  bool initDoing = true;
  bool initSuccess = false;
  std::optional<Activity> activity;

  std::optional<Activity> CurrentActivity() const { return activity; }
  bool getIsYijieInitDoing() const { return initDoing; }
  bool getIsYijieInitSuccess() const { return initSuccess; }

  void setLoginListener(std::optional<Activity>, const std::string& gameObject,
                        const std::string& listener) {
    Keep("setLoginListener " + gameObject + " " + listener);
  }
  void login(std::optional<Activity>, const std::string& customParams) {
    Keep("login " + customParams);
  }
  void logout(std::optional<Activity>, const std::string& customParams) {
    Keep("logout " + customParams);
  }
  void setData(std::optional<Activity>, const std::string& key, const std::string& value) {
    Keep("setData " + key + " " + value);
  }
  void setRoleData(std::optional<Activity>, const std::string& roleId, const std::string& roleName,
                   const std::string& roleLevel, const std::string& zoneId,
                   const std::string& zoneName) {
    Keep("setRoleData " + roleId + " " + roleName + " " + roleLevel + " " + zoneId + " " +
         zoneName);
  }
  void exit(std::optional<Activity>, const std::string& gameObject, const std::string& listener) {
    Keep("exit " + gameObject + " " + listener);
  }
  void onCreate_listener(std::optional<Activity>, const std::string& gameObject,
                         const std::string& listener) {
    Keep("onCreate_listener " + gameObject + " " + listener);
  }
  void charge(std::optional<Activity>, const std::string& gameObject, const std::string& itemName,
              int unitPrice, int count, const std::string& callBackInfo,
              const std::string& callBackUrl, const std::string& payResultListener) {
    Keep("charge " + gameObject + " " + itemName + " " + std::to_string(unitPrice) + " " +
         std::to_string(count) + " " + callBackInfo + " " + callBackUrl + " " + payResultListener);
  }
  void pay(std::optional<Activity>, const std::string& gameObject, int unitPrice,
           const std::string& unitName, int count, const std::string& callBackInfo,
           const std::string& callBackUrl, const std::string& payResultListener) {
    Keep("pay " + gameObject + " " + std::to_string(unitPrice) + " " + unitName + " " +
         std::to_string(count) + " " + callBackInfo + " " + callBackUrl + " " + payResultListener);
  }
  void payExtend(std::optional<Activity>, const std::string& gameObject, int unitPrice,
                 const std::string& unitName, const std::string& itemCode,
                 const std::string& remain, int count, const std::string& callBackInfo,
                 const std::string& callBackUrl, const std::string& payResultListener) {
    Keep("payExtend " + gameObject + " " + std::to_string(unitPrice) + " " + unitName + " " +
         itemCode + " " + remain + " " + std::to_string(count) + " " + callBackInfo + " " +
         callBackUrl + " " + payResultListener);
  }
  void extend(std::optional<Activity>, const std::string& data, const std::string& gameObject,
              const std::string& listener) {
    Keep("extend " + data + " " + gameObject + " " + listener);
  }
  bool isMusicEnabled(std::optional<Activity>) {
    Keep("isMusicEnabled");
    return true;
  }

 private:
  void Keep(std::string call) { calls.push_back(std::move(call)); }
};

}  // namespace torvane::platform
