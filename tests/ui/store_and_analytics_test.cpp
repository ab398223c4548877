#include <gmock/gmock.h>

#include "platform/analytics.h"
#include "platform/store.h"
#include "rules/shop_util.h"
#include "tests/support/store/store_fixture.h"
#include "ui/analytics_service.h"
#include "ui/purchase_manager.h"

namespace torvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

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
  for (const int level : {3, 3, 4, 7}) analytics.Tq_castleLevel(level);
  EXPECT_THAT(Social(), ElementsAre("mb_level_up", "fb_mobile_level_achieved", "mb_level_up",
                                    "mb_level_up", "mb_level_upto_7"));
  EXPECT_THAT(Attribution(), ElementsAre("mb_level_up", "AchieveLevel", "mb_level_up",
                                         "mb_level_up", "mb_level_upto_7"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().back().values.at("af_level"), "7");

  Data::User()->uid = 42;
  analytics.Tq_castleLevel(4);
  EXPECT_EQ(Social().size(), 6u) << "another player on the same device";
}

TEST_F(Milestones, SpendingReportsEachTierOnceAndPaymentsOnlyHigherBrackets) {
  analytics.Tq_spendCredit(600, /*first=*/true);
  analytics.Tq_spendCredit(700, /*first=*/false);
  EXPECT_THAT(Attribution(), ElementsAre("UserFirstSpend", "UserTotalSpend",
                                         "spent_credits_upto_500", "UserTotalSpend"));

  Inst<platform::Attribution>() = {};
  Inst<platform::Attribution>().SetDeveloperKey("key");
  Inst<platform::Attribution>().Init("key", "GameInstance");
  for (const float dollars : {60.f, 99.f, 4.f, 1200.f}) analytics.Tq_payDollar(dollars);
  EXPECT_THAT(Attribution(), ElementsAre("purchase_between_50_100", "purchase_more_1000"));
  EXPECT_EQ(Inst<platform::Attribution>().Events().front().values.at("pay_total"), "60");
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

  Inst<platform::Attribution>() = {};
  analytics.Tq_vip_upto_level(3);
  EXPECT_THAT(Attribution(), IsEmpty());
  EXPECT_EQ(Social().back(), "vip_upto_level_3");
}

}  // namespace
}  // namespace torvane
