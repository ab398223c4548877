/*
 * Passes every write through Reporter(), which gives null until both flags are set, so keys set
 * before then are dropped and not sent later. The user id is the exception: it is kept in uid_,
 * and both events try to send it, so the second one succeeds.
 */
#include "core/crash_keys.h"

namespace torvane {

void CustomCrashlytics::ServiceInitSuccess() {
  isServiceInit_ = true;
  SetUid();
}

void CustomCrashlytics::LoginSuccess(std::string uid) {
  isLogin_ = true;
  uid_ = std::move(uid);
  SetUid();
}

void CustomCrashlytics::SetException(const std::exception& exception, std::string_view text) {
  // The message key is set first so that it is in place when the exception is logged. An empty
  // text leaves the previous message standing.
  if (!text.empty()) SetMessage(text);
  if (const auto reporter = Reporter()) reporter->LogException(exception);
}

Ref<platform::CrashReporter> CustomCrashlytics::Reporter() const {
  return isServiceInit_ && isLogin_ ? Find<platform::CrashReporter>() : nullptr;
}

void CustomCrashlytics::SetUid() {
  if (const auto reporter = Reporter()) reporter->SetUserId(uid_);
}

void CustomCrashlytics::SetKey(std::string_view key, std::string_view value) {
  if (const auto reporter = Reporter()) reporter->SetCustomKey(key, value);
}

}  // namespace torvane
