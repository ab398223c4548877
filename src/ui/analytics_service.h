// Turns the game's milestones into events for the outside services (platform/analytics.h): the
// analytics platform, the social network's app events and the attribution service. Each reporting
// call decides whether the milestone is worth an event, and remembers per player what it has
// reported. Nothing reaches the game server and nothing is shown.
//
//   Inst<AnalyticsService>().Tq_castleLevel(BuildingCommon::CastleLevel());
//
// Until Init, which comes when the analytics platform is ready, the analytics platform's own event
// is skipped; the social network and the attribution service are told all the same. The attribution
// service hears nothing unless it has started.
//
// Threads: main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/object.h"
#include "base/ordered_map.h"
#include "net/ports.h"

namespace torvane {

// The attribution service's own events, sent under these names.
enum class AF_CUSTOMER_EVENT { LoginCompleted, NewGame, first_purchase };

class AnalyticsService : public Object, public PushAnalytics {
 public:
  using Texts = OrderedMap<std::string, std::string>;

  void Init();
  bool HasApp() const { return hasApp_; }

  void sendNoParamEvent_AF(std::string_view eventName);
  void sendNoParamEvent_FB(std::string_view eventName);
  void sendNoParamEvent_Both(std::string_view eventName);
  // Once a player; `localName` is the flag that remembers it.
  void sendNoParamEventOnlyFirst_Both(std::string_view eventName, std::string_view localName);

  void AF_setCustomerLog(AF_CUSTOMER_EVENT event, Texts parameters = {});
  // Without a server, "0" stands for it.
  void AF_setCustomerUserID(std::optional<std::string_view> serverId, int64_t uid);
  // Only once the social network's kit has started.
  void FB_ActivateApp();

  void LogLogin();
  // Each level once a player, with more at the key levels.
  void Tq_castleLevel(int level);
  void Tq_turret_level_upto(int turretLevel);
  // A step of the tutorial that the player has not reached before; "9999" completes it.
  void Tq_guide(std::string_view guideId);

  // From the server's pushes of the player's account.
  void Tq_spendCredit(int32_t usedDiamonds, bool first) override;
  // Only a bracket of the total above any reported before.
  void Tq_payDollar(float dollars) override;
  void Tq_vip_upto_level(int32_t level) override;
  // "create" or "join".
  void Tq_alliance(const std::string& event, int64_t unionId) override;

 private:
  bool hasApp_ = false;
};

}  // namespace torvane
