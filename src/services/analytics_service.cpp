/*
 * Turns moments of the game, such as levels, spending, purchases and finished stages, into events
 * for the attribution service (through Track) and the social kit (through LogAppEvent); a login
 * also goes to the analytics platform. Callers say what happened, and the Tq_ functions decide
 * whether it deserves an event, pick its name and put the values in the form each service takes.
 * Things to be reported once are remembered in Prefs under a key with the player's uid, as a flag,
 * a list of numbers or a highest bracket. FixDataLog fills in those lists, and sends the events,
 * for players who registered early.
 */
#include "services/analytics_service.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "base/registry.h"
#include "base/text.h"
#include "config/tables/challenge.h"
#include "config/tables/gear.h"
#include "config/tables/heroes.h"
#include "config/tables/purchases.h"
#include "core/locale.h"
#include "data/data.h"
#include "engine/prefs.h"
#include "platform/analytics.h"
#include "rules/building_common.h"

namespace torvane {
namespace {

// Indexed by the number of an AF_CUSTOMER_EVENT, so the order here has to follow that enum.
constexpr std::string_view kCustomerEventNames[] = {"LoginCompleted", "NewGame", "first_purchase"};
constexpr std::string_view kTutorialCompleted = "9999";
// This group and the next are the only ones of the supply depot category that Tq_pay reports.
constexpr std::string_view kMonthCardGroup = "99990003";
constexpr std::string_view kWeekCardGroup = "99990004";
// Players registered after this (2019-06-13 UTC) were counted from the start.
constexpr int64_t kCountedSince = 1560384000;
// The same steps as in SpendingTier. Both feed the "SpentDiamonds" list, so a step changed in one
// has to change in the other, and FixDataLog sends them in this order.
constexpr int kSpendingTiers[] = {500, 5000, 50000, 1000000};

// Indexed by the result of PayBracket. That index is also what Tq_payDollar stores, so a new order
// would change the meaning of what players already have in Prefs.
constexpr std::string_view kPayBrackets[] = {
    "purchase_less_5",          "purchase_between_5_50",     "purchase_between_50_100",
    "purchase_between_100_300", "purchase_between_300_1000", "purchase_more_1000",
};

// A value that compares with none of the bounds is in the last bracket.
int PayBracket(float dollars) {
  // A bound belongs to the bracket above it: 4.99 gives 0, 5 gives 1 and 1000 gives 5.
  const float bounds[] = {5, 50, 100, 300, 1000};
  for (int bracket = 0; bracket < 5; ++bracket) {
    if (dollars < bounds[bracket]) return bracket;
  }
  return 5;
}

// Gives the highest tier reached and not those below it: 60000 gives 50000, and 499 gives none.
std::optional<int> SpendingTier(int diamonds) {
  if (diamonds > 999999) return 1000000;
  if (diamonds > 49999) return 50000;
  if (diamonds > 4999) return 5000;
  if (diamonds >= 500) return 500;
  return std::nullopt;
}

// The current player's preference of what has been reported.
std::string PlayerKey(std::string_view suffix) {
  // For uid 42 and "AchieveLevel" this is "42_AEO-AchieveLevel". The uid keeps players on one
  // device apart. A change to the format would lose the record of what was sent, and events meant
  // to go out once would go out again.
  return Format("{0}_AEO-{1}", Data::User()->uid, suffix);
}

// A stored list of numbers; a part that is not a number counts as 0.
std::vector<int> ReadList(std::string_view suffix) {
  std::vector<int> numbers;
  const std::string text = engine::Prefs::GetString(PlayerKey(suffix));
  // Leaves before the split, since an empty piece would be read as the number 0.
  if (text.empty()) return numbers;
  for (const auto& part : Split(text, ',')) numbers.push_back(ParseInt(part).value_or(0));
  return numbers;
}

bool ListHolds(std::string_view suffix, int number) {
  const std::vector<int> reported = ReadList(suffix);
  return std::ranges::find(reported, number) != reported.end();
}

// False if the list held the number already.
bool AddToList(std::string_view suffix, int number) {
  // Test and append are one step, so a caller can take true as leave to report the number.
  if (ListHolds(suffix, number)) return false;
  const std::string key = PlayerKey(suffix);
  const std::string text = engine::Prefs::GetString(key);
  // Numbers stay in the order they were added: "7" and then 13 become "7,13", the form that
  // ReadList splits.
  engine::Prefs::SetString(key, text.empty() ? ToText(number) : Format("{0},{1}", text, number));
  return true;
}

// Shared by the reports to both services, so that they agree on the levels.
bool IsMilestoneLevel(int level) { return level == 7 || level == 13 || level == 19 || level == 25; }

// The price of the pack with this store product, or 0.
float PriceOf(std::string_view payKey) {
  // The table is keyed by offer and not by store product, so all rows are searched and the first
  // match counts.
  for (const auto& rows : Config::PurchaseHashList()) {
    for (const auto& row : rows) {
      if (row->PurchaseKey == payKey) return row->Price;
    }
  }
  return 0;
}

// The offer that sells this store product, or empty.
std::string GroupOf(std::string_view payKey) {
  const auto& groups = Config::PurchaseHashList();
  // Keys and values are parallel: the rows at an index belong to the key at the same index.
  for (size_t index = 0; index < groups.Values().size(); ++index) {
    for (const auto& row : groups.Values()[index]) {
      if (row->PurchaseKey == payKey) return groups.Keys()[index];
    }
  }
  return "";
}

// The chapter of a stage as a number; 0 without one.
int ChapterOf(std::string_view stageId) {
  const auto stage = Config::ChallengeStageHash().Find(stageId);
  // An unknown stage and a chapter that is not a number both end as 0, which FixDataLog takes as
  // nothing to report.
  return stage ? ParseInt(stage->Chapter).value_or(0) : 0;
}

struct Counts {
  // `all` includes the other qualities too, so it can be more than gold and purple together.
  int all = 0, gold = 0, purple = 0;
};

// Records without a row of their table are not counted.
template <class Records, class Table>
Counts CountByQuality(const Records& records, const Table& table, auto idOf) {
  Counts counts;
  for (const auto& record : records) {
    // `idOf` reads the table key from a record, which lets heroes and armour share this loop.
    const auto row = table.Find(idOf(*record));
    if (!row) continue;
    ++counts.all;
    // The comparison adds 1 when true and 0 when false.
    counts.gold += row->Quality == "gold";
    counts.purple += row->Quality == "purple";
  }
  return counts;
}

// Null until the service has started. Track and AF_setCustomerUserID both ask here, and do nothing
// on null.
platform::Attribution* StartedAttribution() {
  auto& attribution = Inst<platform::Attribution>();
  return attribution.IsStarted() ? &attribution : nullptr;
}

void Track(std::string_view name, AnalyticsService::Texts values = {}) {
  // An event that comes before the service has started is dropped and not queued.
  if (auto* const attribution = StartedAttribution()) {
    attribution->TrackEvent(std::string(name), std::move(values));
  }
}

// `valueToSum` travels beside the parameters, not among them. Here just the checkout and
// cancellation events of FaceBookLogEvent set it.
void LogAppEvent(std::string_view name, OrderedMap<std::string, platform::SocialKit::Value> values,
                 std::optional<float> valueToSum = std::nullopt) {
  Inst<platform::SocialKit>().LogAppEvent(
      {.name = std::string(name), .parameters = std::move(values), .valueToSum = valueToSum});
}

// A float goes to the services as it is usually written: at most seven significant digits.
std::string PriceText(float price) { return ToText(price, "G"); }

}  // namespace

void AnalyticsService::Init() {
  // LogLogin leaves out the platform's event until this is set.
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

// Sends an event once for each player. `localName` is the mark's name in Prefs and is independent
// of the event's name, so changing it would make the event go out again.
void AnalyticsService::sendNoParamEventOnlyFirst_Both(std::string_view eventName,
                                                      std::string_view localName) {
  const std::string key = PlayerKey(localName);
  if (engine::Prefs::GetInt(key) == 1) return;
  sendNoParamEvent_Both(eventName);
  // Set after the sending, and whether or not the attribution service had started, so the event is
  // not tried a second time.
  engine::Prefs::SetInt(key, 1);
}

void AnalyticsService::AF_setCustomerLog(AF_CUSTOMER_EVENT event, Texts parameters) {
  Track(kCustomerEventNames[static_cast<int>(event)], std::move(parameters));
}

void AnalyticsService::AF_setCustomerUserID(std::optional<std::string_view> serverId, int64_t uid) {
  if (auto* const attribution = StartedAttribution()) {
    // A missing server is sent as "0", so uid 42 without one becomes "0,42".
    attribution->SetCustomerUserId(Format("{0},{1}", serverId.value_or("0"), uid));
  }
}

void AnalyticsService::FB_ActivateApp() {
  auto& kit = Inst<platform::SocialKit>();
  // A call made before the kit is ready has no effect and is not repeated later.
  if (kit.IsInitialized()) kit.ActivateApp();
}

// The two events have separate conditions: the first needs Init, the second a started attribution
// service.
void AnalyticsService::LogLogin() {
  if (hasApp_) Inst<platform::AnalyticsPlatform>().LogEvent("login");
  sendNoParamEvent_AF("af_login");
}

// Keeps no mark of its own. Tq_castleLevel and FixDataLog call it only after AddToList has
// accepted the level.
void AnalyticsService::Fb_mb_level_upto(int level) {
  if (IsMilestoneLevel(level))
    LogAppEvent(Format("mb_level_upto_{0}", level), {{"fb_level", level}});
}

void AnalyticsService::Af_mb_level_upto(int level) {
  if (IsMilestoneLevel(level))
    Track(Format("mb_level_upto_{0}", level), {{"af_level", ToText(level)}});
}

// Reports a castle level once for each player. Level 7 sends "mb_level_up" and "mb_level_upto_7"
// to both services, while level 3 sends "mb_level_up" and the achievement events.
void AnalyticsService::Tq_castleLevel(int level) {
  // The list holds single levels and not a maximum, so a lower level that comes later is still
  // reported.
  if (!AddToList("AchieveLevel", level)) return;
  LogAppEvent("mb_level_up", {{"fb_level", level}});
  Track("mb_level_up", {{"af_level", ToText(level)}});
  Fb_mb_level_upto(level);
  Af_mb_level_upto(level);
  if (level == 3) {
    LogAppEvent("fb_mobile_level_achieved", {{"fb_level", level}});
    Track("AchieveLevel", {{"af_level", "3"}});
  }
}

void AnalyticsService::Tq_turret_level_upto(int turretLevel) {
  // All steps up to the level are tried, so a jump from 2 to 6 reports both 3 and 5, and the marks
  // hold back those sent before. The steps must ascend, because the loop stops at the first one
  // not reached.
  for (const int step : {3, 5, 10}) {
    if (turretLevel < step) break;
    sendNoParamEventOnlyFirst_Both(Format("turret_level_upto_{0}", step),
                                   Format("IsFirstTurretLevelUpto{0}", step));
  }
}

// Each step of the tutorial goes to the attribution service, but the social kit hears only of its
// end.
void AnalyticsService::Tq_guide(std::string_view guideId) {
  const bool completed = guideId == kTutorialCompleted;
  if (completed) {
    LogAppEvent("fb_mobile_tutorial_completion", {{"fb_content_id", std::string(guideId)}});
  }
  Track("tutorial_steps", {{"guideId", std::string(guideId)}});
  // Comes after the general event, so the last step is recorded as a step as well as the
  // completion.
  if (completed) Track("CompleteTutorial", {{"guideId", std::string(guideId)}});
}

// The general events go out on each call, while a tier is reported once for each player.
void AnalyticsService::Tq_spendCredit(int32_t usedDiamonds, bool first) {
  const std::string text = ToText(usedDiamonds);
  if (first) {
    LogAppEvent("USER_FIRST_SPEND", {{"TotalPrice", usedDiamonds}});
    Track("UserFirstSpend", {{"usedDiamond", text}});
  }
  LogAppEvent("USER_TOTAL_SPEND", {{"TotalPrice", usedDiamonds}});
  Track("UserTotalSpend", {{"usedDiamond", text}});
  // No mark is kept for this pair, so it is repeated on each call with 1000 or more.
  if (usedDiamonds >= 1000) {
    LogAppEvent("fb_mobile_spent_credits", {{"credits_used_total", usedDiamonds}});
    Track("spent_credits", {{"credits_used_total", text}});
  }
  // Only the highest tier is looked at: going from 400 to 6000 at once reports 5000 and leaves out
  // 500.
  const auto tier = SpendingTier(usedDiamonds);
  if (!tier || !AddToList("SpentDiamonds", *tier)) return;
  Fb_spent_credits_upto(*tier, usedDiamonds);
  Af_spent_credits_upto(*tier, usedDiamonds);
}

// Takes the tier and the count separately. Tq_spendCredit passes the real count, and FixDataLog
// passes the tier for both.
void AnalyticsService::Fb_spent_credits_upto(int tier, int diamonds) {
  LogAppEvent(Format("spent_credits_upto_{0}", tier), {{"credits_used_total", ToText(diamonds)}});
}

void AnalyticsService::Af_spent_credits_upto(int tier, int diamonds) {
  Track(Format("spent_credits_upto_{0}", tier), {{"credits_used_total", ToText(diamonds)}});
}

void AnalyticsService::Tq_payDollar(float dollars) {
  const int bracket = PayBracket(dollars);
  const std::string key = PlayerKey("PayDollarIndex");
  // Only a higher bracket is reported: after 60 dollars, which is bracket 2, a call with 20
  // (bracket 1) sends nothing. The default of -1 lets bracket 0 through the first time.
  if (bracket <= engine::Prefs::GetInt(key, -1)) return;
  engine::Prefs::SetInt(key, bracket);
  LogAppEvent(kPayBrackets[bracket], {});
  Track(kPayBrackets[bracket], {{"pay_total", PriceText(dollars)}});
}

// No mark is kept, so each call sends both events, and it is for the caller to call once a level.
void AnalyticsService::Tq_vip_upto_level(int32_t level) {
  Fb_vip_upto_level(level);
  Af_vip_upto_level(level);
}

void AnalyticsService::Fb_vip_upto_level(int level) {
  LogAppEvent(Format("vip_upto_level_{0}", level), {{"level", level}});
}

void AnalyticsService::Af_vip_upto_level(int level) {
  Track(Format("vip_upto_level_{0}", level), {{"level", ToText(level)}});
}

// Words other than "create" and "join" send nothing. The social kit gets the id as a number and
// the attribution service gets it as text.
void AnalyticsService::Tq_alliance(const std::string& event, int64_t unionId) {
  if (event == "create") {
    LogAppEvent("CREATE_GROUP", {{"fb_content_id", unionId}});
    Track("CreateGroup", {{"unionId", ToText(unionId)}});
  } else if (event == "join") {
    LogAppEvent("JOIN_GROUP", {{"fb_content_id", unionId}});
    Track("JoinGroup", {{"unionId", ToText(unionId)}});
  }
}

void AnalyticsService::LogPurchase(std::string_view productId, float dollarSetting) {
  // The price is rounded to two decimals as text and then parsed back, so both services report the
  // same amount: 4.989 goes out as 4.99 to each.
  const std::string revenue = ToText(dollarSetting, "0.00");
  Inst<platform::SocialKit>().LogPurchase(ParseFloat(revenue).value_or(0), "USD");
  Track("af_purchase", {{"af_content_id", std::string(productId)},
                        {"af_currency", "USD"},
                        {"af_revenue", revenue},
                        {"af_content_type", std::string(productId)}});
}

void AnalyticsService::Tq_pay(std::string_view payKey, float payPrice) {
  // The store product leads to its offer, and the offer's row to the category. The category is
  // tested first, and the offer itself settles the rest.
  const std::string group = GroupOf(payKey);
  const auto row = Config::PurchaseGroupHash().Find(group);
  const std::string category = row ? row->Category : "";
  std::string_view name;
  if (category == Config::PurchaseCategoryIds().SupplyDepotId) {
    // Other offers of the supply depot leave the name empty and end at the check below.
    name = group == kMonthCardGroup  ? "buy_month_card"
           : group == kWeekCardGroup ? "buy_week_card"
                                     : "";
  } else if (category == Config::PurchaseCategoryIds().CastleFundId) {
    name = "buy_castle_fund";
  } else if (group == Config::PurchaseGroupIds().NoviceId) {
    // This offer sends its price along, which the shared events at the end do not, so it has its
    // own calls and returns.
    LogAppEvent("buy_newbie_package",
                {{"packageId", std::string(payKey)}, {"TotalPrice", payPrice}});
    Track("buy_newbie_package",
          {{"packageId", std::string(payKey)}, {"price", PriceText(payPrice)}});
    return;
  }
  if (name.empty()) return;
  LogAppEvent(name, {{"packageId", std::string(payKey)}});
  Track(name, {{"packageId", std::string(payKey)}});
}

// Reports a checkout that was begun or broken off; other types send nothing. The price comes from
// the table and not from the caller, and is 0 for an unknown product.
void AnalyticsService::Tq_payIntention(std::string_view type, std::string_view payKey,
                                       std::optional<std::string_view> reason) {
  const float price = PriceOf(payKey);
  const std::string key(payKey);
  if (type == "initiated") {
    // The social kit takes the price as a number, the attribution service as text from PriceText.
    LogAppEvent("fb_mobile_initiated_checkout", {{"fb_content_id", key}, {"purchasePrice", price}});
    Track("af_initiated_checkout", {{"purchaseKey", key}, {"purchasePrice", PriceText(price)}});
  } else if (type == "cancelled") {
    // Without a reason the field is still sent, but empty.
    const std::string why(reason.value_or(""));
    LogAppEvent("PURCHASE_CANCELLED",
                {{"fb_content_id", key}, {"fb_description", why}, {"purchasePrice", price}});
    Track("PurchaseCancelled", {{"purchaseKey", key},
                                {"purchasePrice", PriceText(price)},
                                {"purchaseFailureReason", why}});
  }
}

// The number goes into the event's name and the full id into its parameter.
void AnalyticsService::Fb_rpg_completed_stage(int chapterNumber, const std::string& chapterId) {
  LogAppEvent(Format("rpg_completed_stage_{0}", chapterNumber), {{"chapterId", chapterId}});
}

void AnalyticsService::Af_rpg_completed_stage(int chapterNumber, const std::string& chapterId) {
  Track(Format("rpg_completed_stage_{0}", chapterNumber), {{"chapterId", chapterId}});
}

// Reports a chapter as completed when the player arrives at the first stage of the next one.
void AnalyticsService::Tq_rpg_completed_stage(std::string_view stageId,
                                              std::string_view oldStageId) {
  const std::optional<int64_t> number = ParseLong(stageId);
  // An id ending in 1 is taken as the first stage of a chapter. It must also be in the table, so a
  // number that merely ends in 1 is not enough.
  if (!number || *number % 10 != 1 || !Config::ChallengeStageHash().Find(stageId)) return;
  // The completed chapter is that of the stage left behind. Chapter 32000005 gives
  // "rpg_completed_stage_5" with the id "32000005".
  const int chapter = ChapterOf(oldStageId);
  Fb_rpg_completed_stage(chapter % 100, ToText(chapter));
  Af_rpg_completed_stage(chapter % 100, ToText(chapter));
}

void AnalyticsService::Tq_summon_10(std::string_view type) {
  if (type == "normal") sendNoParamEvent_Both("summon_10_inarow");
  if (type == "advance") sendNoParamEvent_Both("advanced_summon_10_inarow");
}

void AnalyticsService::Tq_complete_signin(int day) {
  // Day 6 is reported as seven days, so the caller has to count from 0.
  if (day == 6) sendNoParamEvent_Both("complete_signin_7days");
}

void AnalyticsService::Tq_complete_invested(std::string_view basicInterestId) {
  if (basicInterestId.empty()) return;
  const auto plan = Config::BasicInterestHash().Find(basicInterestId);
  // An id without a plan sends nothing and does not use up the mark for the first investment.
  if (!plan) return;
  // Once for each player whatever the plan, while the events by length below are sent on every
  // call.
  sendNoParamEventOnlyFirst_Both("first_invested", "IsFirstInvested");
  switch (plan->DepositDay) {
    case 30:
      return sendNoParamEvent_Both("invested_30days");
    case 7:
      return sendNoParamEvent_Both("invested_7days");
    case 3:
      return sendNoParamEvent_Both("invested_3days");
    // Plans of another length are reported only by the first-investment event above.
    default:
      return;
  }
}

void AnalyticsService::Tq_arena_challenge() {
  sendNoParamEventOnlyFirst_Both("arena_first_challenge", "IsFirstArenaChallenge");
}

void AnalyticsService::Tq_arena_lottery() {
  sendNoParamEventOnlyFirst_Both("arena_lottery", "IsFirstArenaLottery");
}

// Sent for every purchase, unlike the guild store's event, which is marked and goes out once.
void AnalyticsService::Tq_arena_store_buy() { sendNoParamEvent_Both("arena_store_buy"); }

void AnalyticsService::Tq_guild_store_buy() {
  sendNoParamEventOnlyFirst_Both("guild_store_first_buy", "IsFirstGuildStoreBuy");
}

void AnalyticsService::Tq_get_dragon(int dragonCount) {
  // The argument is the number owned before the new dragon. With 1 passed in, two are owned, and
  // the events for 1 and 2 are tried.
  const int owned = dragonCount + 1;
  for (const int count : {1, 2, 3}) {
    if (owned < count) break;
    sendNoParamEventOnlyFirst_Both(Format("get_{0}_dragon", count),
                                   Format("IsFirstGetDragon{0}", count));
  }
}

void AnalyticsService::Tq_upgrade_dragon() { sendNoParamEvent_Both("upgrade_dragon"); }

// Counts the whole collection on each call and not just the new hero. The thresholds stay met from
// then on, so the marks are what stops repeats.
void AnalyticsService::Tq_get_hero() {
  const Counts heroes = CountByQuality(Data::Heros(), Config::HeroHash(),
                                       [](const proto::Hero& hero) { return hero.hid; });
  if (heroes.gold >= 1) sendNoParamEventOnlyFirst_Both("get_1_ssr_hero", "IsFirstGetGoldHero1");
  if (heroes.purple >= 2) {
    sendNoParamEventOnlyFirst_Both("get_2_sr_heroes", "IsFirstGetPurpleHero2");
  }
  if (heroes.all >= 10) sendNoParamEventOnlyFirst_Both("get_10_heroes", "IsFirstGetHero10");
}

// Works as Tq_get_hero does, but the event for pieces of any quality comes with the first one and
// not the tenth.
void AnalyticsService::Tq_get_forge() {
  const Counts armour = CountByQuality(Data::Armors(), Config::ArmorHash(),
                                       [](const proto::Armor& piece) { return piece.aid; });
  if (armour.gold >= 1) sendNoParamEventOnlyFirst_Both("get_1_ssr_forge", "IsFirstGetGoldForge1");
  if (armour.purple >= 2) {
    sendNoParamEventOnlyFirst_Both("get_2_sr_forge", "IsFirstGetPurpleForge2");
  }
  if (armour.all >= 1) sendNoParamEventOnlyFirst_Both("first_get_forge", "IsFirstGetForge");
}

void AnalyticsService::Tq_win_barbarian_fort() {
  sendNoParamEventOnlyFirst_Both("first_win_barbarian_fort", "IsFirstWinBarbarianFort");
}

// Catches up, once for each player, on what was reached before the lists in Prefs were kept. The
// locale text has to be exactly "1" for it to run.
void AnalyticsService::FixDataLog() {
  if (LocaleText(LocaleKey::FixDataIsOpen) != "1") return;
  const auto user = Data::User();
  const std::string fixed = PlayerKey("IsFixedData");
  if (user->regTime > kCountedSince || engine::Prefs::GetInt(fixed) == 1) return;
  // Set before the work begins, so a run that is cut short is not started again and sends nothing
  // twice.
  engine::Prefs::SetInt(fixed, 1);

  // Level 7 in the list is taken as a sign that castle levels have been dealt with already.
  if (!ListHolds("AchieveLevel", 7)) {
    const int castleLevel = BuildingCommon::CastleLevel();
    for (int level = 1; level <= castleLevel; ++level) {
      // Every level is entered but only milestones are sent: at castle level 14 the list gains 1
      // to 14 and the events are those for 7 and 13. Tq_castleLevel then stays silent about these
      // levels.
      if (!AddToList("AchieveLevel", level)) continue;
      Fb_mb_level_upto(level);
      Af_mb_level_upto(level);
    }
  }

  if (!ListHolds("SpentDiamonds", 500) && user->useDiamond >= 500) {
    for (const int tier : kSpendingTiers) {
      // Unlike Tq_spendCredit, this reports each tier reached: 6000 diamonds send both 500 and
      // 5000.
      if (tier > user->useDiamond || !AddToList("SpentDiamonds", tier)) continue;
      Fb_spent_credits_upto(tier, tier);
      Af_spent_credits_upto(tier, tier);
    }
  }

  const int chapter = ChapterOf(Data::UserChallengeLog()->stage);
  // The current chapter is not finished, so the loop stops before it: chapter 32000004 reports 1,
  // 2 and 3. Chapter 0 means none was found, and nothing is sent.
  for (int n = 1; chapter != 0 && n < chapter % 100; ++n) {
    // Two digits keep the ids in the form the table uses, so 3 becomes "32000003" and not
    // "3200003".
    const std::string chapterId = Format("320000{0}", ToText(n, "00"));
    Fb_rpg_completed_stage(n, chapterId);
    Af_rpg_completed_stage(n, chapterId);
  }

  // No list is kept for these levels, so only the mark set above keeps them from being sent again.
  for (int level = 1; level <= user->vipLevel; ++level) Tq_vip_upto_level(level);
}

// The functions from here on send to the social kit alone and keep no marks. The level goes out as
// text here and as a number from Tq_castleLevel.
void FaceBookLogEvent::FBLogAchieveLevelEvent(std::string_view level) {
  LogAppEvent("fb_mobile_level_achieved", {{"fb_level", std::string(level)}});
}

// The price goes out as the value to sum, where Tq_payIntention puts it among the parameters of
// the same event.
void FaceBookLogEvent::FBLogInitiateCheckoutEvent(std::string_view contentId, float totalPrice) {
  LogAppEvent("fb_mobile_initiated_checkout", {{"fb_content_id", std::string(contentId)}},
              totalPrice);
}

void FaceBookLogEvent::FBLogCompleteTutorialEvent(std::string_view contentId) {
  LogAppEvent("fb_mobile_tutorial_completion", {{"fb_content_id", std::string(contentId)}});
}

// The reason becomes the description and the price the value to sum.
void FaceBookLogEvent::FBLogPurchaseCancelledEvent(std::string_view contentId, float totalPrice,
                                                   std::string_view reason) {
  LogAppEvent("PURCHASE_CANCELLED",
              {{"fb_content_id", std::string(contentId)}, {"fb_description", std::string(reason)}},
              totalPrice);
}

// The id is sent as text, while Tq_alliance sends a number under the same event and parameter.
void FaceBookLogEvent::FBLogCreateGroupEvent(std::string_view contentId) {
  LogAppEvent("CREATE_GROUP", {{"fb_content_id", std::string(contentId)}});
}

void FaceBookLogEvent::FBLogJoinGroupEvent(std::string_view contentId) {
  LogAppEvent("JOIN_GROUP", {{"fb_content_id", std::string(contentId)}});
}

void FaceBookLogEvent::FBLogCompleteRegistrationEvent(std::string_view method) {
  LogAppEvent("fb_mobile_complete_registration", {{"fb_registration_method", std::string(method)}});
}

// Carries no amount, unlike the event of the same name from Tq_spendCredit.
void FaceBookLogEvent::FBLogUserFirstSpendEvent() { LogAppEvent("USER_FIRST_SPEND", {}); }

// The total is passed on as the caller's text, without being parsed or checked.
void FaceBookLogEvent::FBLogUserTotalSpendEvent(std::string_view total) {
  LogAppEvent("USER_TOTAL_SPEND", {{"TotalPrice", std::string(total)}});
}

}  // namespace torvane
