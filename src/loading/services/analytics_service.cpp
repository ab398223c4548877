/*
 * Forwards loading milestones to outside services, each under its own condition. Attribution
 * events need that service to be started, the login event of the analytics platform needs Init to
 * have run, and events for the social kit go out unchecked. An event whose condition fails is
 * dropped, not kept for later.
 */
#include "loading/services/analytics_service.h"

#include "base/format.h"
#include "base/registry.h"
#include "platform/analytics.h"

namespace torvane::loading {
namespace {

// Indexed by the value of AF_CUSTOMER_EVENT, so the order must match the enum: NewGame is 1 and
// picks the second name.
constexpr std::string_view kCustomerEventNames[] = {"LoginCompleted", "NewGame", "first_purchase"};

}  // namespace

void AnalyticsService::Init() {
  hasApp_ = true;
  Inst<platform::AnalyticsPlatform>().SetAnalyticsCollectionEnabled(true);
}

void AnalyticsService::sendNoParamEvent_AF(std::string_view eventName) {
  if (!Inst<platform::Attribution>().IsStarted()) return;
  Inst<platform::Attribution>().TrackEvent(std::string(eventName), {});
}

void AnalyticsService::sendNoParamEvent_FB(std::string_view eventName) {
  Inst<platform::SocialKit>().LogAppEvent({.name = std::string(eventName)});
}

void AnalyticsService::sendNoParamEvent_Both(std::string_view eventName) {
  sendNoParamEvent_AF(eventName);
  sendNoParamEvent_FB(eventName);
}

void AnalyticsService::AF_setCustomerLog(AF_CUSTOMER_EVENT event, Texts parameters) {
  if (!Inst<platform::Attribution>().IsStarted()) return;
  Inst<platform::Attribution>().TrackEvent(
      std::string(kCustomerEventNames[static_cast<int>(event)]), std::move(parameters));
}

void AnalyticsService::AF_setCustomerUserID(std::optional<std::string_view> serverId, int64_t uid) {
  if (!Inst<platform::Attribution>().IsStarted()) return;
  // Player 42 without a server is sent as "0,42", with server "7" as "7,42".
  Inst<platform::Attribution>().SetCustomerUserId(Format("{0},{1}", serverId.value_or("0"), uid));
}

void AnalyticsService::FB_ActivateApp() {
  auto& kit = Inst<platform::SocialKit>();
  if (kit.IsInitialized()) kit.ActivateApp();
}

void AnalyticsService::LogLogin() {
  if (hasApp_) Inst<platform::AnalyticsPlatform>().LogEvent("login");
  sendNoParamEvent_AF("af_login");
}

}  // namespace torvane::loading
