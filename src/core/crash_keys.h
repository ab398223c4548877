// Keeps the crash reporter told where the player is.
//
//   Inst<CustomCrashlytics>().SetScene(sceneName);
//
// Nothing reaches the reporter until it has started and the player has logged in, in either order.
//
// Threads: main thread only.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/registry.h"
#include "platform/crash_reporter.h"

namespace torvane {

class CustomCrashlytics {
 public:
  void ServiceInitSuccess();
  void LoginSuccess(std::string uid);

  void SetScene(std::string_view sceneName) { SetKey("scene", sceneName); }
  void SetView(std::string_view viewName) { SetKey("lastOpendView", viewName); }
  // Both take a message id in decimal.
  void SetNetSend(std::string_view msgId) { SetKey("lastSetHandleProcess", msgId); }
  void SetNetResp(std::string_view msgId) { SetKey("lastHandleNetMsg", msgId); }
  void SetMessage(std::string_view text) { SetKey("message", text); }
  void SetException(const std::exception& exception, std::string_view text = {});

 private:
  // Null while nothing may be written.
  Ref<platform::CrashReporter> Reporter() const;
  void SetUid();
  void SetKey(std::string_view key, std::string_view value);

  std::string uid_;
  bool isServiceInit_ = false;
  bool isLogin_ = false;
};

}  // namespace torvane
