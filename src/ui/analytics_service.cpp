/*
 * Each reporting call turns a game value into event names and parameters, then hands them to two
 * file-local senders: LogAppEvent for the social network and Track for the attribution service.
 * Milestones that must not repeat are checked first against engine::Prefs, under keys built from
 * the current player's uid, so Data::User() must be there before those calls. Three forms of
 * record are used: a flag for a single event, a comma-separated list for levels and spending
 * tiers, and a highest bracket for payments. The only state in the object itself is hasApp_, which
 * gates the login event of the analytics platform.
 */
#include "ui/analytics_service.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "data/data.h"
#include "engine/prefs.h"
#include "platform/analytics.h"

namespace torvane {
namespace {

// Indexed by the value of AF_CUSTOMER_EVENT, so the order here must match the enum's.
constexpr std::string_view kCustomerEventNames[] = {"LoginCompleted", "NewGame", "first_purchase"};
constexpr std::string_view kTutorialCompleted = "9999";

// Indexed by the result of PayBracket: five bounds make six brackets, so a new bound needs a new
// name at the same place. The index is also stored per player, so reordering changes what old
// records mean.
constexpr std::string_view kPayBrackets[] = {
    "purchase_less_5",          "purchase_between_5_50",     "purchase_between_50_100",
    "purchase_between_100_300", "purchase_between_300_1000", "purchase_more_1000",
};

// A value that compares with none of the bounds is in the last bracket.
int PayBracket(float dollars) {
  // Ascending, and each bound belongs to the bracket above it: 4.99 gives 0, 5 gives 1, and 1000
  // passes them all and gives 5.
  const float bounds[] = {5, 50, 100, 300, 1000};
  for (int bracket = 0; bracket < 5; ++bracket) {
    if (dollars < bounds[bracket]) return bracket;
  }
  return 5;
}

// Gives the highest tier reached, so the tests must run from the largest down: 499 gives none,
// 4999 gives 500 and 5000 gives 5000.
std::optional<int> SpendingTier(int diamonds) {
  if (diamonds > 999999) return 1000000;
  if (diamonds > 49999) return 50000;
  if (diamonds > 4999) return 5000;
  if (diamonds >= 500) return 500;
  return std::nullopt;
}

// The current player's preference of what has been reported.
std::string PlayerKey(std::string_view suffix) {
  return Format("{0}_AEO-{1}", Data::User()->uid, suffix);
}

// A stored list of numbers; a part that is not a number counts as 0.
std::vector<int> ReadList(std::string_view suffix) {
  std::vector<int> numbers;
  const std::string text = engine::Prefs::GetString(PlayerKey(suffix));
  if (text.empty()) return numbers;
  for (const auto& part : Split(text, ',')) numbers.push_back(ParseInt(part).value_or(0));
  return numbers;
}

// False if the list held the number already.
bool AddToList(std::string_view suffix, int number) {
  // Compares whole numbers rather than searching the text, so 1 is not found in "10". A new number
  // is appended to the text as stored: "3" and 7 make "3,7".
  const std::vector<int> reported = ReadList(suffix);
  if (std::ranges::find(reported, number) != reported.end()) return false;
  const std::string key = PlayerKey(suffix);
  const std::string text = engine::Prefs::GetString(key);
  engine::Prefs::SetString(key, text.empty() ? ToText(number) : Format("{0},{1}", text, number));
  return true;
}

// Null until the attribution service has started, so callers must test it. What they would have
// sent is dropped here, not queued.
platform::Attribution* StartedAttribution() {
  auto& attribution = Inst<platform::Attribution>();
  return attribution.IsStarted() ? &attribution : nullptr;
}

void Track(std::string_view name, AnalyticsService::Texts values = {}) {
  if (auto* const attribution = StartedAttribution()) {
    attribution->TrackEvent(std::string(name), std::move(values));
  }
}

void LogAppEvent(std::string_view name,
                 OrderedMap<std::string, platform::SocialKit::Value> values) {
  Inst<platform::SocialKit>().LogAppEvent(
      {.name = std::string(name), .parameters = std::move(values)});
}

}  // namespace

void AnalyticsService::Init() {
  hasApp_ = true;
  Inst<platform::AnalyticsPlatform>().SetAnalyticsCollectionEnabled(true);
}

void AnalyticsService::sendNoParamEvent_AF(std::string_view eventName) { Track(eventName); }

void AnalyticsService::sendNoParamEvent_FB(std::string_view eventName) {
  LogAppEvent(eventName, {});
}

void AnalyticsService::sendNoParamEvent_Both(std::string_view eventName) {
  sendNoParamEvent_AF(eventName);
  sendNoParamEvent_FB(eventName);
}

// The flag is looked up by `localName` alone, so two events given the same one share a single
// report.
void AnalyticsService::sendNoParamEventOnlyFirst_Both(std::string_view eventName,
                                                      std::string_view localName) {
  const std::string key = PlayerKey(localName);
  if (engine::Prefs::GetInt(key) == 1) return;
  sendNoParamEvent_Both(eventName);
  engine::Prefs::SetInt(key, 1);
}

void AnalyticsService::AF_setCustomerLog(AF_CUSTOMER_EVENT event, Texts parameters) {
  Track(kCustomerEventNames[static_cast<int>(event)], std::move(parameters));
}

// A player 42 without a server is sent as "0,42".
void AnalyticsService::AF_setCustomerUserID(std::optional<std::string_view> serverId, int64_t uid) {
  if (auto* const attribution = StartedAttribution()) {
    attribution->SetCustomerUserId(Format("{0},{1}", serverId.value_or("0"), uid));
  }
}

void AnalyticsService::FB_ActivateApp() {
  auto& kit = Inst<platform::SocialKit>();
  if (kit.IsInitialized()) kit.ActivateApp();
}

void AnalyticsService::LogLogin() {
  if (hasApp_) Inst<platform::AnalyticsPlatform>().LogEvent("login");
  sendNoParamEvent_AF("af_login");
}

// The list lets a level through once, and that check guards all the events below. Level 7 sends
// "mb_level_up" and then "mb_level_upto_7", each to both services.
void AnalyticsService::Tq_castleLevel(int level) {
  if (!AddToList("AchieveLevel", level)) return;
  LogAppEvent("mb_level_up", {{"fb_level", level}});
  Track("mb_level_up", {{"af_level", ToText(level)}});
  if (level == 7 || level == 13 || level == 19 || level == 25) {
    const std::string name = Format("mb_level_upto_{0}", level);
    LogAppEvent(name, {{"fb_level", level}});
    Track(name, {{"af_level", ToText(level)}});
  }
  if (level == 3) {
    LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}});
    Track("AchieveLevel", {{"af_level", "3"}});
  }
}

// A jump reports the steps it passed: at level 6, those for 3 and 5 are sent unless already
// flagged. The steps must ascend, because the first one out of reach ends the loop.
void AnalyticsService::Tq_turret_level_upto(int turretLevel) {
  for (const int step : {3, 5, 10}) {
    if (turretLevel < step) break;
    sendNoParamEventOnlyFirst_Both(Format("turret_level_upto_{0}", step),
                                   Format("IsFirstTurretLevelUpto{0}", step));
  }
}

// Keeps no record, so a repeated call sends the step again.
void AnalyticsService::Tq_guide(std::string_view guideId) {
  const bool completed = guideId == kTutorialCompleted;
  if (completed) {
    LogAppEvent("fb_mobile_tutorial_completion", {{"fb_content_id", std::string(guideId)}});
  }
  Track("tutorial_steps", {{"guideId", std::string(guideId)}});
  if (completed) Track("CompleteTutorial", {{"guideId", std::string(guideId)}});
}

void AnalyticsService::Tq_spendCredit(int32_t usedDiamonds, bool first) {
  const std::string text = ToText(usedDiamonds);
  if (first) {
    LogAppEvent("USER_FIRST_SPEND", {{"TotalPrice", usedDiamonds}});
    Track("UserFirstSpend", {{"usedDiamond", text}});
  }
  LogAppEvent("USER_TOTAL_SPEND", {{"TotalPrice", usedDiamonds}});
  Track("UserTotalSpend", {{"usedDiamond", text}});
  if (usedDiamonds >= 1000) {
    LogAppEvent("fb_mobile_spent_credits", {{"credits_used_total", usedDiamonds}});
    Track("spent_credits", {{"credits_used_total", text}});
  }
  const auto tier = SpendingTier(usedDiamonds);
  // The tier is tested first, so amounts under 500 never touch the list. Only the highest tier is
  // reported: a first call with 60000 sends "spent_credits_upto_50000" and nothing for 500 or
  // 5000.
  if (!tier || !AddToList("SpentDiamonds", *tier)) return;
  const std::string name = Format("spent_credits_upto_{0}", *tier);
  LogAppEvent(name, {{"credits_used_total", text}});
  Track(name, {{"credits_used_total", text}});
}

void AnalyticsService::Tq_payDollar(float dollars) {
  const int bracket = PayBracket(dollars);
  const std::string key = PlayerKey("PayDollarIndex");
  // The default of -1 lets bracket 0 through for a player with no record. After 30 has stored
  // bracket 1, a 4 is ignored, while 120 goes straight to bracket 3.
  if (bracket <= engine::Prefs::GetInt(key, -1)) return;
  engine::Prefs::SetInt(key, bracket);
  LogAppEvent(kPayBrackets[bracket], {});
  Track(kPayBrackets[bracket], {{"pay_total", ToText(dollars)}});
}

void AnalyticsService::Tq_vip_upto_level(int32_t level) {
  const std::string name = Format("vip_upto_level_{0}", level);
  LogAppEvent(name, {{"level", level}});
  Track(name, {{"level", ToText(level)}});
}

// Any other `event` sends nothing.
void AnalyticsService::Tq_alliance(const std::string& event, int64_t unionId) {
  if (event == "create") {
    LogAppEvent("CREATE_GROUP", {{"fb_content_id", unionId}});
    Track("CreateGroup", {{"unionId", ToText(unionId)}});
  } else if (event == "join") {
    LogAppEvent("JOIN_GROUP", {{"fb_content_id", unionId}});
    Track("JoinGroup", {{"unionId", ToText(unionId)}});
  }
}

}  // namespace torvane
