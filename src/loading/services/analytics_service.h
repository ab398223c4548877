// Turns the milestones of the road into the game into events for the outside services
// (platform/analytics.h). Nothing reaches the game server and nothing is shown.
//
//   Inst<AnalyticsService>().LogLogin();
//
// Until Init, which comes when the analytics platform is ready, the analytics platform's own event
// is skipped; the social network and the attribution service are told all the same.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"

namespace torvane::loading {

// The attribution service's own events, sent under these names.
enum class AF_CUSTOMER_EVENT { LoginCompleted, NewGame, first_purchase };

class AnalyticsService {
 public:
  using Texts = OrderedMap<std::string, std::string>;

  void Init();
  bool HasApp() const { return hasApp_; }

  void sendNoParamEvent_AF(std::string_view eventName);
  void sendNoParamEvent_FB(std::string_view eventName);
  void sendNoParamEvent_Both(std::string_view eventName);

  void AF_setCustomerLog(AF_CUSTOMER_EVENT event, Texts parameters = {});
  // Without a server, "0" stands for it.
  void AF_setCustomerUserID(std::optional<std::string_view> serverId, int64_t uid);
  // Only once the social network's kit has started.
  void FB_ActivateApp();

  void LogLogin();

 private:
  bool hasApp_ = false;
};

}  // namespace torvane::loading
