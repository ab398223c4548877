/*
 * Checks which products the store is told of and at what price, and which events reach the
 * attribution service and the social kit. Tables are overridden with small JSON samples, the
 * service is called, and the recorded events are compared by name, order and values. Many events
 * are remembered as sent, so the calls inside a test build on those before. Attribution records
 * events once its key and Init are set, so a test that replaces it repeats both.
 */
#include <gmock/gmock.h>

#include "engine/resources.h"
#include "platform/analytics.h"
#include "platform/store.h"
#include "rules/shop_util.h"
#include "services/analytics_service.h"
#include "services/purchase_manager.h"
#include "tests/support/store/store_fixture.h"

namespace torvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The two tables list the groups in opposite order and both groups sell pack.a, so the results
// show which table's order decides.
class Packs : public test::StoreTest {
 protected:
  Packs() {
    sample::Override("PurchaseGroup", R"({"first": {}, "second": {}})");
    sample::Override("Purchase", R"({
      "second": [{"purchaseKey": "pack.b", "price": 20}, {"purchaseKey": "pack.a", "price": 4.99}],
      "first": [{"purchaseKey": "pack.a", "price": 4.99}]})");
  }

  static const config::Purchase& Row(const char* group, int index) {
    return *Config::PurchaseHashList()[group][index];
  }
};

TEST_F(Packs, AProductBelongsToTheFirstGroupOfTheTableThatSellsIt) {
  // Row 1 of second is pack.a, which first sells too; PurchaseGroup lists first ahead of second,
  // so first wins.
  EXPECT_EQ(ShopUtil::PurchaseGroupId(Row("second", 1)), "first");
  EXPECT_EQ(ShopUtil::PurchaseGroupId(Row("second", 0)), "second");
  config::Purchase unsold = Row("first", 0);
  unsold.PurchaseKey = "pack.c";
  EXPECT_EQ(ShopUtil::PurchaseGroupId(unsold), "");
}

TEST_F(Packs, TheStoreIsToldOfEachProductOnceARun) {
  PurchaseManager manager;
  manager.Init();
  manager.Init();
  const auto& store = Inst<platform::Store>();
  // Three rows hold two products: pack.a is listed once, at the place where the Purchase table
  // first has it.
  EXPECT_THAT(store.Catalogue(), ElementsAre("pack.b", "pack.a"));
  EXPECT_EQ(store.Initializations(), 1);
  EXPECT_TRUE(manager.IsStoreReady());
  EXPECT_EQ(PurchaseManager::GetPriceStr(&Row("second", 0)), "$20");
  EXPECT_EQ(PurchaseManager::GetPriceStr(&Row("first", 0)), "$4.99");
  EXPECT_EQ(PurchaseManager::GetPriceStr(nullptr), "");
  EXPECT_FLOAT_EQ(PurchaseManager::GetQuickPrice(&Row("first", 0)), 4.99f);
}

TEST_F(Packs, AStoreThatCannotSellStaysClosedForTheRun) {
  Inst<platform::Store>().failure = platform::InitializationFailureReason::NoProductsAvailable;
  PurchaseManager manager;
  manager.Init();
  // The cause is gone before the second Init, so a retry would succeed; the count of 1 shows that
  // none is made.
  Inst<platform::Store>().failure.reset();
  manager.Init();
  EXPECT_FALSE(manager.IsStoreReady());
  EXPECT_EQ(Inst<platform::Store>().Initializations(), 1);
}

class Milestones : public test::StoreTest {
 protected:
  Milestones() {
    Data::User()->uid = 41;
    auto& attribution = Inst<platform::Attribution>();
    attribution.SetDeveloperKey("key");
    attribution.Init("key", "GameInstance");
  }

  static std::vector<std::string> Social() {
    std::vector<std::string> names;
    for (const auto& event : Inst<platform::SocialKit>().Events()) names.push_back(event.name);
    return names;
  }
  static std::vector<std::string> Attribution() {
    std::vector<std::string> names;
    for (const auto& event : Inst<platform::Attribution>().Events()) names.push_back(event.name);
    return names;
  }

  AnalyticsService analytics;
};

TEST_F(Milestones, EachCastleLevelIsReportedOnceAPlayerWithMoreAtTheKeyLevels) {
  // The repeated 3 sends nothing. Levels 3, 4 and 7 each send mb_level_up, 3 adds the
  // achieved-level event and 7 adds mb_level_upto_7, which makes five.
  for (const int level : {3, 3, 4, 7}) analytics.Tq_castleLevel(level);
  EXPECT_THAT(Social(), ElementsAre("mb_level_up", "fb_mobile_level_achieved", "mb_level_up",
                                    "mb_level_up", "mb_level_upto_7"));
  EXPECT_THAT(Attribution(), ElementsAre("mb_level_up", "AchieveLevel", "mb_level_up",
                                         "mb_level_up", "mb_level_upto_7"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().back().values.at("af_level"), "7");

  // Level 4 was already sent for player 41, but what was sent is kept by player, so 42 adds a
  // sixth event.
  Data::User()->uid = 42;
  analytics.Tq_castleLevel(4);
  EXPECT_EQ(Social().size(), 6u) << "another player on the same device";
}

TEST_F(Milestones, SpendingReportsEachTierOnceAndPaymentsOnlyHigherBrackets) {
  // 600 passes the 500 tier and is the first spending, which gives three events; 700 passes no new
  // tier and adds just UserTotalSpend.
  analytics.Tq_spendCredit(600, /*first=*/true);
  analytics.Tq_spendCredit(700, /*first=*/false);
  EXPECT_THAT(Attribution(), ElementsAre("UserFirstSpend", "UserTotalSpend",
                                         "spent_credits_upto_500", "UserTotalSpend"));

  Inst<platform::Attribution>() = {};
  Inst<platform::Attribution>().SetDeveloperKey("key");
  Inst<platform::Attribution>().Init("key", "GameInstance");
  // 60 opens the 50 to 100 bracket, 99 falls in the same one and 4 below it, so both are silent;
  // 1234.5678 reaches a higher one. pay_total holds the single payment, not the sum.
  for (const float dollars : {60.f, 99.f, 4.f, 1234.5678f}) analytics.Tq_payDollar(dollars);
  EXPECT_THAT(Attribution(), ElementsAre("purchase_between_50_100", "purchase_more_1000"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().front().values.at("pay_total"), "60");
  EXPECT_EQ(Inst<platform::Attribution>().Events().back().values.at("pay_total"), "1234.568");
}

TEST_F(Milestones, TheTurretAndTheTutorialAndNothingWithoutAnAttributionService) {
  analytics.Tq_turret_level_upto(5);
  analytics.Tq_turret_level_upto(6);
  analytics.Tq_guide("1001");
  analytics.Tq_guide("9999");
  EXPECT_THAT(Attribution(), ElementsAre("turret_level_upto_3", "turret_level_upto_5",
                                         "tutorial_steps", "tutorial_steps", "CompleteTutorial"));
  EXPECT_THAT(Social(), ElementsAre("turret_level_upto_3", "turret_level_upto_5",
                                    "fb_mobile_tutorial_completion"));

  // Without a key and Init the fresh service records nothing, while the social kit still gets the
  // event.
  Inst<platform::Attribution>() = {};
  analytics.Tq_vip_upto_level(3);
  EXPECT_THAT(Attribution(), IsEmpty());
  EXPECT_EQ(Social().back(), "vip_upto_level_3");
}

TEST_F(Milestones, PurchasesAreReportedByTheirOfferAndPrice) {
  sample::Override("PurchaseCategoryIds", R"({"supplyDepotId": "supply", "castleFundId": "fund"})");
  sample::Override("PurchaseGroupIds", R"({"noviceId": "novice"})");
  sample::Override("PurchaseGroup", R"({"99990003": {"category": "supply"},
      "99990004": {"category": "supply"}, "other": {"category": "supply"},
      "castle": {"category": "fund"}, "novice": {"category": "normal"}})");
  sample::Override("Purchase", R"({"99990003": [{"purchaseKey": "month", "price": 4.99}],
      "99990004": [{"purchaseKey": "week", "price": 0.99}],
      "other": [{"purchaseKey": "other", "price": 1}], "castle": [{"purchaseKey": "fund"}],
      "novice": [{"purchaseKey": "newbie", "price": 1.5}]})");
  // Month, week and other share the supply category, so the group's id decides between the two
  // cards, and other gives no social event. A key that no group sells gives none either: six
  // calls, four names.
  for (const char* key : {"month", "week", "other", "fund", "newbie", "unknown"}) {
    analytics.Tq_pay(key, 1.5f);
  }
  EXPECT_THAT(Social(), ElementsAre("buy_month_card", "buy_week_card", "buy_castle_fund",
                                    "buy_newbie_package"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().back().values.at("price"), "1.5");

  analytics.LogPurchase("month", 4.999f);
  const auto& purchase = Inst<platform::Attribution>().Events().back();
  EXPECT_EQ(purchase.name, "af_purchase");
  EXPECT_EQ(purchase.values.at("af_revenue"), "5.00");
  EXPECT_FLOAT_EQ(Inst<platform::SocialKit>().Purchases().at(0).amount, 5);

  analytics.Tq_payIntention("initiated", "month", std::nullopt);
  analytics.Tq_payIntention("cancelled", "gone", "UserCancelled");
  const auto& events = Inst<platform::Attribution>().Events();
  EXPECT_EQ(events.at(events.size() - 2).values.at("purchasePrice"), "4.99");
  // No row sells gone, so its price is reported as 0.
  EXPECT_EQ(events.back().values.at("purchasePrice"), "0");
  EXPECT_EQ(events.back().values.at("purchaseFailureReason"), "UserCancelled");
  EXPECT_THAT(Social(), testing::Contains("fb_mobile_initiated_checkout"));
  EXPECT_EQ(Social().back(), "PURCHASE_CANCELLED");
}

TEST_F(Milestones, FirstTimesAreReportedOnceAndCountsFromWhatThePlayerOwns) {
  // Dragons are counted from 0: the second call repeats the first and sends nothing, and 2 sends
  // the skipped second dragon along with the third.
  analytics.Tq_get_dragon(0);
  analytics.Tq_get_dragon(0);
  analytics.Tq_get_dragon(2);
  EXPECT_THAT(Attribution(), ElementsAre("get_1_dragon", "get_2_dragon", "get_3_dragon"));

  Inst<platform::Attribution>() = {};
  Inst<platform::Attribution>().SetDeveloperKey("key");
  Inst<platform::Attribution>().Init("key", "GameInstance");
  sample::Override("Hero", R"({"g": {"quality": "gold"}, "p": {"quality": "purple"}})");
  Put(proto::Hero{.hid = "p"});
  Put(proto::Hero{.hid = "gone"});
  // One purple hero and one whose id has no row are not enough for an event; the later gold hero
  // and second purple one bring the two below.
  analytics.Tq_get_hero();
  Put(proto::Hero{.hid = "p"});
  Put(proto::Hero{.hid = "g"});
  analytics.Tq_get_hero();
  EXPECT_THAT(Attribution(), ElementsAre("get_1_ssr_hero", "get_2_sr_heroes"));

  Inst<platform::Attribution>() = {};
  Inst<platform::Attribution>().SetDeveloperKey("key");
  Inst<platform::Attribution>().Init("key", "GameInstance");
  sample::Override("BasicInterest", R"({"week": {"depositDay": 7}, "day": {"depositDay": 1}})");
  // first_invested comes once over all five calls, but invested_7days comes with both week calls;
  // the one-day plan adds nothing.
  for (const char* plan : {"", "none", "week", "week", "day"}) analytics.Tq_complete_invested(plan);
  sample::Override("ChallengeStage", R"({"1021": {"chapter": "320003"},
      "1022": {"chapter": "320003"}, "1031": {"chapter": "320004"}})");
  // An event needs a change of chapter: 1021 to 1022 stays in 320003, 1041 has no row, and 1022 to
  // 1031 leaves 320003, which is the chapter reported.
  analytics.Tq_rpg_completed_stage("1022", "1021");
  analytics.Tq_rpg_completed_stage("1041", "1022");
  analytics.Tq_rpg_completed_stage("1031", "1022");
  for (const int day : {5, 6}) analytics.Tq_complete_signin(day);
  EXPECT_THAT(Attribution(), ElementsAre("first_invested", "invested_7days", "invested_7days",
                                         "rpg_completed_stage_3", "complete_signin_7days"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().at(3).values.at("chapterId"), "320003");
}

TEST_F(Milestones, TheBackFillSendsWhatAnEarlyPlayerWouldHaveReported) {
  engine::Resources::AddText("texts/en/zz.locale.txt", "FixDataIsOpen=1\n");
  sample::Override("ChallengeStage", R"({"1031": {"chapter": "320003"}})");
  Data::User()->regTime = 1560384000;
  Data::User()->useDiamond = 6000;
  Data::User()->vipLevel = 2;
  Data::UserChallengeLog()->stage = "1031";
  analytics.Tq_castleLevel(7);
  analytics.FixDataLog();
  analytics.FixDataLog();
  // 6000 credits pass the tiers 500 and 5000, vipLevel 2 gives levels 1 and 2, and stage 1031 lies
  // in 320003, so the two chapters before it count as completed. The second FixDataLog adds
  // nothing.
  EXPECT_THAT(Attribution(),
              ElementsAre("mb_level_up", "mb_level_upto_7", "spent_credits_upto_500",
                          "spent_credits_upto_5000", "rpg_completed_stage_1",
                          "rpg_completed_stage_2", "vip_upto_level_1", "vip_upto_level_2"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().at(5).values.at("chapterId"), "32000002");
  // The back-fill gives the tier's own amount, not the 6000 spent.
  EXPECT_EQ(Inst<platform::Attribution>().Events().at(3).values.at("credits_used_total"), "5000");
}

}  // namespace
}  // namespace torvane
