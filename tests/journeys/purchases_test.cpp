/*
 * Buys packs through the shop's own screens and checks what reaches the player's data, the mail,
 * the server and the store's list of unconfirmed purchases. Most tests first set the purchase
 * tokens on the server: with enough of them a pack is paid in tokens, with none it goes to the
 * platform store, whose outcomes a script can fix. A test then taps a buy button, waits for
 * PurchasedView, since the result comes later than the tap, and compares Data with balances noted
 * beforehand. Closing the result opens the shop anew, so widgets found earlier must be looked up
 * again.
 */
#include "config/tables/purchases.h"
#include <cstdlib>

#include "base/format.h"
#include "base/text.h"
#include "config/tables/buildings.h"
#include "config/tables/constants.h"
#include "config/tables/events.h"
#include "config/tables/items.h"
#include "config/tables/mail.h"
#include "core/game_utils.h"
#include "core/locale.h"
#include "data/data.h"
#include "platform/store.h"
#include "proto/event.h"
#include "proto/event_records.h"
#include "proto/item_records.h"
#include "proto/user_records.h"
#include "rules/building_common.h"
#include "rules/store_packs.h"
#include "rules/things.h"
#include "shop/shop_new_view.h"
#include "tests/support/game/game.h"
#include "tests/support/game/world_journey.h"
#include "toolkit/range.h"
#include "ui/param_keys.h"
#include "ui/screen.h"
#include "ui/views.h"

namespace torvane {
namespace {

// The parameter is the game's language, so labels are looked up in the tables or the locale
// instead of being written out here. As a struct it leaves OnOffer public, which the map's test
// below calls.
struct Purchases : test::GameTest, testing::WithParamInterface<const char*> {
  Purchases() : GameTest({.language = GetParam()}) {}

  static int64_t Owned(const std::string& gid) {
    // A player who owns none of a thing may have no stack at all, which counts as 0.
    const auto stack = Data::GoodsByGid(gid);
    return stack ? stack->number : 0;
  }
  static bool OnOffer(const std::string& key) {
    // A list that is not there counts as nothing on offer. A test that expects a pack to be gone
    // must therefore assert first that it was on offer.
    const auto& packs = Inst<StorePacks>().ShopDataList;
    return packs &&
           std::ranges::any_of(*packs, [&](const auto& pack) { return pack->PurchaseKey == key; });
  }
};

// The warlord's chest: $9.99 and 1,000 diamonds, sold once.
TEST_P(Purchases, ABundlePaidWithTokensIsDeliveredAndLeavesTheStore) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  // Paying away the whole stack before giving 11 makes the count exact, whatever the player
  // started with.
  game.server->Edit([&](sandbox::Player& player) {
    player.Pay(token, player.Owned(token));
    player.Give(token, 11);
  });
  game.Wait(0.5f);
  // Read after the edit and the wait, so that the difference checked below is the purchase's
  // alone.
  const int64_t diamonds = Data::User()->diamond;
  ASSERT_TRUE(OnOffer("com.torvane.warlord"));

  game.Tap("shopBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  game.TapText(Config::PurchaseCategoryHash()["superValue"]->Title);
  game.See(Config::PurchaseGroupHash()["52200001"]->Title);
  // Row 0 has to be the warlord's chest; a change in the order of the page's packs would make this
  // buy another one.
  game.Tap("superValuePage/cateList/0/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  // A token stands for a dollar and the price is rounded up: $9.99 takes 10 of the 11 tokens.
  EXPECT_EQ(Owned(token), 1);
  EXPECT_EQ(Data::User()->diamond, diamonds + 1000);
  game.See("1,000");
  EXPECT_FALSE(OnOffer("com.torvane.warlord")) << "the bundle sells once";

  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView)) << "the shop opens again at the pack";
  EXPECT_FALSE(game.Sees(Config::PurchaseGroupHash()["52200001"]->Title));
}

// The top-up period has 650 diamonds of its first tier's 1,000 bought: the warlord's chest's 1,000
// reach it, so the next tier of 5,000 is the one to reach and the store's banner starts again
// toward it, and a mail says why and brings the reached tier's things.
TEST_P(Purchases, ABoughtPackCountsTowardTheTopUpPeriodAndPaysTheTierItReaches) {
  const auto personal = Data::UserPersonalData();
  ASSERT_EQ(personal->cumulativeCharge, "88000001");
  // Kept as a number, because the purchase moves the total on and the record is fetched again
  // afterwards.
  const int bought = personal->cumulativeChargeDiamond;
  const auto& tier = *Config::CumulativeChargeHash()["88000001"];
  // These two bounds make the one pack cross the tier: 650 is below 1,000, and 650 + 1,000 = 1,650
  // is past it.
  ASSERT_LT(bought, tier.Diamond);
  ASSERT_GE(bought + 1000, tier.Diamond);
  const int64_t summons = Owned("30100001");
  const int64_t speedUps = Owned("30020004");

  game.Tap("shopBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  game.TapText(Config::PurchaseCategoryHash()["superValue"]->Title);
  game.Tap("superValuePage/cateList/0/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  EXPECT_EQ(Data::UserPersonalData()->cumulativeChargeDiamond, bought + 1000);
  EXPECT_EQ(Data::UserPersonalData()->cumulativeCharge, "88000002");
  // The chest's own 1-hour speed-ups; the tier's things wait in the mail.
  EXPECT_EQ(Owned("30100001"), summons);
  // Five come from the chest itself. The tier's five more must not be here yet, or the mail would
  // have been paid out before its claim.
  EXPECT_EQ(Owned("30020004"), speedUps + 5);

  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  const int next = Config::CumulativeChargeHash()["88000002"]->Diamond;
  // The bar shows whole percent, cut off by integer division: 1,650 * 100 / 5,000 = 33. The total
  // carries over into the new tier instead of starting from 0.
  EXPECT_EQ(game.Find<toolkit::ProgressBar>("cumulativePurchased/progressBar").Value(),
            (bought + 1000) * 100 / next);

  game.Tap("closeButton");
  game.Tap("mailBtn");
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::MailHomeView));
  // The title comes from the mail table, so the same tap finds the mail in both languages.
  game.TapText(Config::SystemMailHash()[Config::SystemMailIds().ReachCumulativeChargeId]->Title);
  game.Wait(0.5f);
  // Saves a picture of the mail only when the variable names a folder; no check depends on it. The
  // language in the file's name keeps the second run from overwriting the first.
  if (const char* folder = std::getenv("TORVANE_SHOTS")) {
    game.Shot(Format("{0}/top-up-mail-{1}.png", folder, GetParam()));
  }
  game.Tap("claimBUtton");
  game.Wait(1);
  EXPECT_EQ(Owned("30100001"), summons + 2);
  EXPECT_EQ(Owned("30020004"), speedUps + 5 + 5);
}

// The established lord has bought nothing yet, and owns 12 tokens. Whatever he buys first brings
// what the First Purchase page shows as well: it waits in a mail. A token pays one dollar, so the
// $0.99 diamonds quote one token and take one.
TEST_P(Purchases, TheFirstPurchaseBringsThePagesRewardsByMailAndTakesTheTokensItQuotes) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  // The first-purchase reward needs a player who has paid nothing; with an earlier payment the
  // rest of this test would have no meaning.
  ASSERT_LE(Data::User()->payDollar, 0);
  const int64_t tokens = Owned(token);
  ASSERT_GE(tokens, 1);
  const auto& pack = Config::TreasurePackHashList()[Config::Constants().FirstPurchasePack];
  ASSERT_FALSE(pack.empty());
  std::map<std::string, int64_t> before;
  // Keyed by thing, so the checks below hold only while the pack lists each thing in one row and
  // contains nothing that the bought diamonds also pay.
  for (const auto& row : pack) before[row->ThingId] = UICommon::GetThingOwnNumber(row->ThingId);
  const int64_t diamonds = Data::User()->diamond;

  game.Tap("shopBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  game.TapText(Config::PurchaseCategoryHash()["firstPurchase"]->Title);
  EXPECT_EQ(game.Find<toolkit::List>("firstPurchasePage/rewardList").NumItems(),
            static_cast<int>(pack.size()));
  game.TapText(Config::PurchaseCategoryHash()["normal"]->Title);
  game.See(Config::PurchaseGroupHash()["52100001"]->Title);
  // The quotes follow the same rounding up to whole dollars: $0.99 is x1 and $4.99 is x5.
  EXPECT_EQ(game.Find<toolkit::Text>("normalPage/cateList/0/buyButton/offnum").PlainText(), "x1");
  EXPECT_EQ(game.Find<toolkit::Text>("normalPage/cateList/1/buyButton/offnum").PlainText(), "x5")
      << "$4.99";
  game.Tap("normalPage/cateList/0/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  EXPECT_EQ(Owned(token), tokens - 1);
  EXPECT_EQ(Data::User()->diamond, diamonds + 110);
  // Nothing of the reward may arrive with the purchase itself; the same counts are compared again
  // once the mail is claimed.
  for (const auto& row : pack)
    EXPECT_EQ(UICommon::GetThingOwnNumber(row->ThingId), before[row->ThingId]) << "by mail";

  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  EXPECT_FALSE(game.Sees(Config::PurchaseCategoryHash()["firstPurchase"]->Title))
      << "the page goes once something is bought";
  game.Tap("closeButton");
  game.Tap("mailBtn");
  game.Wait(1);
  ASSERT_TRUE(game.IsOpen(ViewId::MailHomeView));
  game.TapText(Config::SystemMailHash()[Config::SystemMailIds().FirstPurchaseId]->Title);
  game.Tap("claimBUtton");
  game.Wait(1);
  for (const auto& row : pack) {
    EXPECT_EQ(UICommon::GetThingOwnNumber(row->ThingId), before[row->ThingId] + row->Number)
        << row->ThingId;
  }
}

// On the map as in the city, the store's list follows the verified purchase at once.
struct PurchasesOnTheMap : test::WorldJourneyTest {};

// Runs once and not per language, as its fixture takes no parameter. The 11 tokens are given
// before the player leaves the city, and cover the 10 that the chest costs.
TEST_F(PurchasesOnTheMap, ABundleBoughtOnTheMapLeavesItsStoreAtOnce) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  game.server->Edit([&](sandbox::Player& player) {
    player.Pay(token, player.Owned(token));
    player.Give(token, 11);
  });
  EnterFromTheCity();
  ASSERT_TRUE(Purchases::OnOffer("com.torvane.warlord"));
  game.Tap("shopBtn");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  game.TapText(Config::PurchaseCategoryHash()["superValue"]->Title);
  game.Tap("superValuePage/cateList/0/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  // Checked while the result is still open, so the list must have changed without the shop being
  // opened again.
  EXPECT_FALSE(Purchases::OnOffer("com.torvane.warlord"));
}

// The smallest diamond pack, $0.99: 100 diamonds and 10 more.
TEST_P(Purchases, AStorePurchaseThatWaitsIsDeliveredOnceAfterARestart) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  // With no tokens left the purchase has to go through the store, where the script below decides
  // its outcome.
  game.server->Edit([&](sandbox::Player& player) { player.Pay(token, player.Owned(token)); });
  game.Wait(0.5f);
  auto& store = Inst<platform::Store>();
  // The outcomes are used up in order, one per purchase: the first tap is declined, the second
  // stays pending.
  store.script = {{.outcome = platform::ScriptedPurchase::Outcome::Fail,
                   .reason = platform::PurchaseFailureReason::PaymentDeclined},
                  {.outcome = platform::ScriptedPurchase::Outcome::Pending}};
  const int64_t diamonds = Data::User()->diamond;
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("normal")}});
  game.Tap("normalPage/cateList/0/buyButton");
  game.See(MessageText(MessageKey::Purchase_decline));
  // A declined payment must leave nothing behind, or the restart below would have two purchases to
  // settle.
  EXPECT_TRUE(store.Unconfirmed().empty());

  game.Tap("normalPage/cateList/0/buyButton");
  game.Wait(1);
  EXPECT_EQ(Data::User()->diamond, diamonds) << "the store has not told the game yet";
  ASSERT_EQ(store.Unconfirmed().size(), 1u);

  game.Restart();
  game.WaitUntil([&] { return Data::User()->diamond == diamonds + 110; }, "the delivery");
  // The store is fetched again here instead of through the reference taken before the restart.
  EXPECT_TRUE(Inst<platform::Store>().Unconfirmed().empty());
  // The second restart shows that the delivery was confirmed: a purchase still open at the store
  // would be delivered again, and the balance would rise by 220 instead of 110.
  game.Restart();
  game.Wait(1);
  EXPECT_EQ(Data::User()->diamond, diamonds + 110) << "delivered once";
}

// A fault of the server's payment check neither delivers nor forgets a paid pack.
TEST_P(Purchases, APaidPackThatTheServerCouldNotCheckIsCheckedAgainLater) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  game.server->Edit([&](sandbox::Player& player) {
    player.Pay(token, player.Owned(token));
    // One fault only: the check made right after the purchase fails, and the one after the restart
    // goes through.
    player.Counter("purchase/faults") = 1;
  });
  game.Wait(0.5f);
  const int64_t diamonds = Data::User()->diamond;
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("normal")}});
  game.Tap("normalPage/cateList/0/buyButton");
  game.See(FailTip("FAIL"));
  EXPECT_EQ(Data::User()->diamond, diamonds);
  EXPECT_EQ(Inst<platform::Store>().Unconfirmed().size(), 1u) << "still pending at the store";

  game.Restart();
  game.WaitUntil([&] { return Data::User()->diamond == diamonds + 110; }, "the delivery");
  EXPECT_TRUE(Inst<platform::Store>().Unconfirmed().empty());
}

TEST_P(Purchases, TheDailyChestOpensOnceAndABoughtOfferStaysMarked) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  // Adds to the tokens already owned; their exact number does not matter, as no count of them is
  // checked here.
  game.server->Edit([&](sandbox::Player& player) { player.Give(token, 5); });
  game.Open(ViewId::ShopNewView, {{kCategory, std::string("dailyOffer")}});
  game.Tap("dailyOfferPage/chestIcon");
  game.WaitUntil([] { return Data::DailyLog()->freeOffer; }, "the free chest");
  game.Tap("dailyOfferPage/cateList/0/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  // Unlike a bundle that sells once, a daily offer keeps its row after the purchase, so row 0 is
  // still the offer just bought.
  EXPECT_TRUE(game.Find("dailyOfferPage/cateList/0/buyedGp").IsShown()) << "bought today";
}

// The lord's monthly depot pays 150 diamonds and resources each day; a week's depot is on sale.
TEST_P(Purchases, ASupplyDepotsAwardIsClaimedOnceADayBesideTheDepotOnSale) {
  const int64_t diamonds = Data::User()->diamond;
  game.Tap("shopBtn");
  game.TapText(Config::PurchaseCategoryHash()["supplyDepot"]->Title);
  auto& page = game.Find<shop::UISupplyDepotCom>("supplyDepotPage");
  ASSERT_TRUE(page.IsVisible());
  // Finds a cell by its group, passing over hidden rows, and looks it up afresh on each call. A
  // missing cell throws, which ends the test with the group's name instead of going on with a null
  // row.
  const auto cell = [&](const std::string& group) -> shop::UISupplyDepotItem& {
    for (auto* row : page.cateList.Rows<shop::UISupplyDepotItem>()) {
      if (row->groupId == group && row->IsVisible()) return *row;
    }
    throw std::runtime_error("no cell of " + group);
  };
  EXPECT_TRUE(cell("52400001").buyButton.IsVisible());
  ASSERT_FALSE(Data::SupplyDepots().empty());
  const auto depot = Data::SupplyDepots().front();
  // Copied before the claim, since the claim changes the depot's days.
  const int days = depot->leftDays;
  game.Tap(cell("52400002").claimButton);
  EXPECT_EQ(Data::User()->diamond, diamonds + 150);
  EXPECT_EQ(Data::SupplyDepotById(depot->id)->leftDays, days - 1);
  // Claimed for today: the mark and the button give way.
  EXPECT_TRUE(cell("52400002").claimedGp.IsVisible());
  EXPECT_FALSE(cell("52400002").claimButton.IsVisible());
}

// Each castle level of the fund waits until the fund is bought, and then until the castle has it;
// a level reached pays once and is marked claimed.
TEST_P(Purchases, TheCastleFundOffersItsLevelsOnceBoughtAndAsTheCastleReachesThem) {
  const std::string token = Config::GoodsIds().PurchaseTokenId;
  game.server->Edit([&](sandbox::Player& player) {
    player.Pay(token, player.Owned(token));
    player.Give(token, 10);
  });
  game.Wait(0.5f);
  game.Tap("shopBtn");
  game.TapText(Config::PurchaseCategoryHash()["castleFund"]->Title);
  auto& page = game.Find<shop::UICastleFundCom>("castleFundPage");
  ASSERT_TRUE(page.IsVisible());
  // The banner promises what the levels pay in diamonds, all of them together.
  int64_t promised = 0;
  for (const std::string& key : Config::CastleFundEventAwardHashList().Keys()) {
    for (const auto& reward : Config::CastleFundEventAwardHashList()[key]) {
      // Rewards of other kinds are left out of the sum, because the banner's figure is in
      // diamonds.
      if (reward->ThingId == Config::ResourceIds().DiamondId) promised += reward->Number;
    }
  }
  EXPECT_NE(page.desc.GetText().find(GameUtils::FormatThousandNumber(promised)), std::string::npos)
      << page.desc.GetText();
  const auto rows = page.cateList.Rows<shop::UICastleFundItem>();
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front()->claimButton.IsGrayed());
  // A grayed button still takes the tap: it has to explain itself and send no award request to the
  // server.
  game.Tap(rows.front()->claimButton);
  if (std::string_view(GetParam()) == "en") game.See("Buy the castle fund first.");
  EXPECT_TRUE(game.server->Received<proto::GetEventAwardReq>(MsgId::ID_GET_EVENT_AWARD).empty());

  game.Tap("castleFundPage/buyButton");
  game.WaitUntil([] { return GetOpenedView(ViewId::PurchasedView) != nullptr; }, "the result");
  EXPECT_TRUE(Data::UserFirstLog()->purchaseCastleFund);
  game.Tap("closeButton");
  ASSERT_TRUE(game.IsOpen(ViewId::ShopNewView));
  game.TapText(Config::PurchaseCategoryHash()["castleFund"]->Title);
  // The shop opened again after the result: its page is another one.
  auto& bought = game.Find<shop::UICastleFundCom>("castleFundPage");
  EXPECT_FALSE(bought.buyButton.IsVisible());
  const int castle = BuildingCommon::GetBuildingMaxLevel(Config::BuildingIds().CastleId);
  // A row's castle level, read from its condition in either language.
  const auto levelOf = [](shop::UICastleFundItem& row) {
    // The row's text is compared with the condition written for each level in the table. 0 means
    // that no level matches, which the loop below treats as a failure.
    for (const std::string& key : Config::CastleFundEventAwardHashList().Keys()) {
      const int level = ParseInt(key).value_or(0);
      if (row.conditionTxt.GetText() == LocaleText(LocaleKey::ShopNew_requireCastle, level)) {
        return level;
      }
    }
    return 0;
  };
  const auto rowAt = [&](int level) -> shop::UICastleFundItem* {
    for (auto* row : bought.cateList.Rows<shop::UICastleFundItem>()) {
      if (levelOf(*row) == level) return row;
    }
    return nullptr;
  };
  int levels = 0;
  for (auto* row : bought.cateList.Rows<shop::UICastleFundItem>()) {
    const int level = levelOf(*row);
    ASSERT_NE(level, 0) << row->conditionTxt.GetText();
    ++levels;
    // With the castle at 10, say, the row for 10 can be claimed and has its mark, while the row
    // for 11 is grayed and has none.
    EXPECT_EQ(row->claimButton.IsGrayed(), castle < level) << level;
    EXPECT_EQ(row->markTip.IsVisible(), castle >= level) << level;
  }
  EXPECT_EQ(levels, Config::CastleFundEventAwardHashList().Keys().size());

  // The lowest level the castle has reached pays its reward, once.
  const std::string& firstKey = Config::CastleFundEventAwardHashList().Keys().front();
  const int first = ParseInt(firstKey).value_or(0);
  ASSERT_GE(castle, first);
  ASSERT_NE(rowAt(first), nullptr);
  const int64_t diamonds = Data::User()->diamond;
  game.Tap(rowAt(first)->claimButton);
  // Waits for any rise, then the exact amount is checked below, so a wrong payment fails there and
  // not as a timeout.
  game.WaitUntil([&] { return Data::User()->diamond > diamonds; }, "the fund's diamonds");
  int64_t paid = 0;
  for (const auto& reward : Config::CastleFundEventAwardHashList()[firstKey]) {
    if (reward->ThingId == Config::ResourceIds().DiamondId) paid += reward->Number;
  }
  EXPECT_EQ(Data::User()->diamond, diamonds + paid);
  game.Wait(0.5f);
  // Looked up again, since the list may have been drawn anew after the claim.
  auto* claimed = rowAt(first);
  ASSERT_NE(claimed, nullptr);
  EXPECT_TRUE(claimed->claimedImg.IsVisible());
  EXPECT_FALSE(claimed->claimButton.IsVisible());
  EXPECT_FALSE(claimed->markTip.IsVisible());
  // Counts the requests of the whole test, so it also covers the tap made before the fund was
  // bought.
  EXPECT_EQ(game.server->Received<proto::GetEventAwardReq>(MsgId::ID_GET_EVENT_AWARD).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(, Purchases, testing::Values("en", "ar"));

}  // namespace
}  // namespace torvane
