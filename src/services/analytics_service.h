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

  // A store purchase that the game server has verified, at the pack's price in dollars.
  void LogPurchase(std::string_view productId, float dollarSetting);
  // The month and week cards, the castle fund and the newbie pack.
  void Tq_pay(std::string_view payKey, float payPrice);
  // "initiated" when the store is asked for a pack, "cancelled" with the store's reason when it
  // refuses.
  void Tq_payIntention(std::string_view type, std::string_view payKey,
                       std::optional<std::string_view> reason);

  // A won stage; only the first stage of a chapter tells that the chapter before is done.
  void Tq_rpg_completed_stage(std::string_view stageId, std::string_view oldStageId);
  // "normal" or "advance".
  void Tq_summon_10(std::string_view type);
  // `day` is the days claimed before this claim.
  void Tq_complete_signin(int day);
  void Tq_complete_invested(std::string_view basicInterestId);
  void Tq_arena_challenge();
  void Tq_arena_lottery();
  void Tq_arena_store_buy();
  void Tq_guild_store_buy();
  // `dragonCount` is the dragons owned before this one.
  void Tq_get_dragon(int dragonCount);
  void Tq_upgrade_dragon();
  // From the heroes, and the armour, that the player owns now.
  void Tq_get_hero();
  void Tq_get_forge();
  void Tq_win_barbarian_fort();

  // Sends, once, what a player registered before the services counted would have reported, when
  // the server's texts switch it on.
  void FixDataLog();

 private:
  void Fb_mb_level_upto(int level);
  void Af_mb_level_upto(int level);
  void Fb_rpg_completed_stage(int chapterNumber, const std::string& chapterId);
  void Af_rpg_completed_stage(int chapterNumber, const std::string& chapterId);
  void Fb_vip_upto_level(int level);
  void Af_vip_upto_level(int level);
  void Fb_spent_credits_upto(int tier, int diamonds);
  void Af_spent_credits_upto(int tier, int diamonds);

  bool hasApp_ = false;
};

// Events of the social network's kit alone, with its own parameter names.
class FaceBookLogEvent {
 public:
  void FBLogAchieveLevelEvent(std::string_view level);
  void FBLogInitiateCheckoutEvent(std::string_view contentId, float totalPrice);
  void FBLogCompleteTutorialEvent(std::string_view contentId);
  void FBLogPurchaseCancelledEvent(std::string_view contentId, float totalPrice,
                                   std::string_view reason);
  void FBLogCreateGroupEvent(std::string_view contentId);
  void FBLogJoinGroupEvent(std::string_view contentId);
  void FBLogCompleteRegistrationEvent(std::string_view method);
  void FBLogUserFirstSpendEvent();
  void FBLogUserTotalSpendEvent(std::string_view total);
};

}  // namespace torvane
